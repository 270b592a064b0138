/*
 * Each passive reads its formulas into plain members at OnInit, then waits for battle hooks to
 * fire it. The three windowed ones check WindowOpen in their hook, act, and add one to
 * mTriggerTime; the shared Tick starts timing once that count reaches one and clears it when the
 * interval has run out. AbilityHarvestSoul uses a flag and a timer of its own instead, and acts
 * through a delayed event. Strikes go through NamedStrike, and the strike of AbilityCuttingEdge
 * comes back to that ability's own OnPostDealDamage, where the speed-up is decided.
 */
#include "battle/abilities/AbilityNamedWindowedReactive.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/DamageType.h"
#include "battle/abilities/AbilityNamedStrikeOnHit.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/abilities/Projectile.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/EnumFlags.h"
#include "core/ExtensionFunctions.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/TemplateAsset.h"
#include "tables/AbilityTable.h"

namespace {

bool IsLivePawn(const BattlePawn* pawn) { return pawn && pawn->alive(); }

bool IsDebuff(const DataStructure::BattleEffectApplier& applier) {
  return BattleHelper::Effect::IsNegative(applier.mType);
}

// An effect with a handler is handed over for a 0.5 s wind-down, while a plain object is destroyed
// at once. Null is accepted because callers pass the result of a weak handle straight in.
void DisposeObject(GameObject* object) {
  if (!object) return;
  if (auto* handler = object->GetComponent<VisualEffectHandler>()) {
    handler->PauseDispose(0.5f);
  } else {
    GameObject::Destroy(object);
  }
}

}  // namespace

// ---- the window

void AbilityWindowedPassive::Tick(float timeslice) {
  // Time counts only in combat and only once a firing has been made, so an unused window never
  // expires. With an interval of 10 and 2 times, firings at 3 s and 5 s close the window, and it
  // reopens at 13 s: later firings do not extend it.
  if (!mPawn || !BattleStatics::inCombat() || !(mTriggerTime >= 1.0f)) return;
  mTimer += timeslice;
  // The reset drops any overshoot, because the next window is timed from its own first firing.
  if (mTimer >= mApplyInterval) ResetWindow();
}

// ---- CoveringFire

AbilityCoveringFire::AbilityCoveringFire()
    : mProbability(AddParam("probability")),
      mAtkRatio(AddParam("atk_ratio")),
      mInterval(AddParam("interval")),
      mTriggerTimes(AddParam("times")),
      mChargeValue(AddParam("charge_value")),
      mSelf(std::make_shared<AbilityCoveringFire*>(this)) {}

AbilityCoveringFire::~AbilityCoveringFire() = default;

void AbilityCoveringFire::Warmup() {
  mEffectTrajectory = NamedStrike::PrepareEffect("E_CoveringFire_Trajectory");
  mEffectShooted = NamedStrike::PrepareEffect("E_CoveringFire_Shooted");
}

void AbilityCoveringFire::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  // The formulas are evaluated once here, so a later change in what they depend on has no effect
  // until OnInit runs again.
  mApplyProbability = mProbability.Evaluate(this);
  mApplyAtkRatio = mAtkRatio.Evaluate(this);
  mApplyInterval = mInterval.Evaluate(this);
  mApplyTriggerTimes = mTriggerTimes.Evaluate(this);
  mApplyChargeValue = mChargeValue.Evaluate(this);
  ResetWindow();
}

// Clearing the map does more than tidy up: OnApplyShootedEffect takes a missing entry to mean that
// the projectile must not strike. The ability object can outlive this call, so a callback may
// still reach it afterwards.
void AbilityCoveringFire::OnRelease() {
  // An object destroyed meanwhile reads null through its handle.
  for (const auto& [key, dispatched] : mDispatchedEffects) DisposeObject(dispatched.object.Get());
  mDispatchedEffects.clear();
}

// The cheap gates come first, then the roll, and only then are the projectile, the charge and the
// count dealt with. The charge and the count do not depend on the launch, so a hit that killed its
// target still charges the unit and uses up one firing.
void AbilityCoveringFire::OnAllyDealDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !mPawn->alive() || damage.mInstigator == mPawn || !IsLivePawn(damage.mInstigator) || !WindowOpen() ||
      HasFlag(damage.mType, DamageType::Insignificant))
    return;
  // A probability of 1 or more skips the roll and draws no random number. At 0.3, a draw of 0.29
  // fires and a draw of 0.3 does not. A failed roll returns before the count, so it costs no
  // firing.
  if (mApplyProbability < 1.0f && Random::Value() >= mApplyProbability) return;
  SetTarget(damage.mTarget);
  Launch(damage.mTarget);
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::UltraCharge, BattleEffectSpan::Instantaneous,
                             mApplyChargeValue, false, false);
  ++mTriggerCount;
  mTriggerTime += 1;
}

// The trajectory effect itself becomes the projectile: it is spawned on the unit's spell socket,
// detached, and given a Projectile component aimed at the target. Without a model or a handler
// nothing flies.
void AbilityCoveringFire::Launch(BattlePawn* target) {
  PawnModelLayout* model = mPawn->modelLayout();
  VisualEffectHandler* handler =
      model ? PlayEffectAttachedToTransformWithHandler(mEffectTrajectory, model->spellSocket()) : nullptr;
  if (!handler) return;
  // The effect has already been spawned at this point, so a dead or null target has to wind it
  // down before leaving.
  if (!IsLivePawn(target)) {
    handler->PauseDispose(0.5f);
    return;
  }
  GameObject* object = &handler->gameObject();
  // While attached, the object would keep following the caster's socket, so it is freed before the
  // projectile starts to move it.
  DetachFromTransform(*object);
  auto* projectile = ExtensionFunctions::AddMissingComponent<Projectile>(object);
  if (!projectile) return;
  const PawnModelLayout* targetModel = target->modelLayout();
  // The target's own object stands in when it has no model or no chest socket, so the projectile
  // still has something to home on.
  GameObject* chest = targetModel && targetModel->chestSocket() ? targetModel->chestSocket() : &target->gameObject();
  // The lambda captures a weak copy instead of this. mSelf is the only lasting strong reference,
  // so lock fails once the ability is destroyed, and the arriving object is then merely disposed
  // of.
  std::weak_ptr<AbilityCoveringFire*> self = mSelf;
  projectile->Setup(chest, [self](GameObject* arrived, const glm::vec3& /*position*/) {
    if (const auto alive = self.lock()) {
      (*alive)->OnApplyShootedEffect(arrived);
    } else {
      DisposeObject(arrived);
    }
  });
  projectile->SetMaxSpeed(kProjectileSpeed);
  // The raw pointer serves as a lookup key only; reaching the object or the target goes through
  // the weak handles, since either may be destroyed during the flight.
  mDispatchedEffects[object] = Dispatched{Ref<GameObject>(object), Ref<BattlePawn>(target)};
}

// Runs when a projectile arrives. The object is disposed of whether or not an entry exists, so the
// visual ends even when no strike follows.
void AbilityCoveringFire::OnApplyShootedEffect(GameObject* object) {
  const auto found = mDispatchedEffects.find(object);
  DisposeObject(object);
  // A projectile released with its unit never strikes.
  if (found == mDispatchedEffects.end()) return;
  // The target is read before the erase, which invalidates the iterator.
  BattlePawn* target = found->second.target.Get();
  mDispatchedEffects.erase(found);
  if (!target) return;
  const PawnModelLayout* model = target->modelLayout();
  // The impact effect is started before the strike, so it is already placed on the chest socket
  // whatever the damage does to the target.
  VisualEffectHandler* impact =
      model ? PlayEffectAttachedToTransformWithHandler(mEffectShooted, model->chestSocket()) : nullptr;
  if (mPawn) NamedStrike::Strike(*this, *mPawn, target, mApplyAtkRatio, false, DamageType::None);
  if (impact) impact->PauseDispose(0.5f);
}

// ---- CuttingEdge

AbilityCuttingEdge::AbilityCuttingEdge()
    : mInterval(AddParam("interval")),
      mAtkRatio(AddParam("atk_ratio")),
      mTriggerTimes(AddParam("times")),
      mAutoSpeedUpValue(AddParam("auto_speed_up")),
      mDuration(AddParam("duration")) {}

void AbilityCuttingEdge::Warmup() {
  mEffectAssetSelf = NamedStrike::PrepareEffect("E_CuttingEdge_Self");
  mEffectAssetTarget = NamedStrike::PrepareEffect("E_CuttingEdge_Target");
}

void AbilityCuttingEdge::OnInit() {
  BattleAbility::OnInit();
  Warmup();
  mApplyInterval = mInterval.Evaluate(this);
  mApplyAtkRatio = mAtkRatio.Evaluate(this);
  mApplyTriggerTimes = mTriggerTimes.Evaluate(this);
  mApplyAutoSpeedUpValue = mAutoSpeedUpValue.Evaluate(this);
  mApplyDuration = mDuration.Evaluate(this);
  ResetWindow();
}

// Cancels an incoming auto attack by flagging it immune before the damage is taken, then answers
// with a strike. One firing is spent even when the enemies list is empty.
void AbilityCuttingEdge::OnPreTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !WindowOpen() || !damage.mAbility || !damage.mAbility->isAuto()) return;
  damage.mDamageFlag |= DamageFlag::Immune;
  // The unit's own enemies list is sorted, fewest hit points first.
  BattlePawn::PawnList& enemies = mPawn->enemiesForSorting();
  // The sort works in place through the reference, so later readers of this list see the new
  // order. Hit points of 300, 120 and 450 put the pawn with 120 in front. Null entries rank as 0,
  // which keeps the comparison consistent.
  std::sort(enemies.begin(), enemies.end(), [](const BattlePawn* a, const BattlePawn* b) {
    const float ha = a ? a->hitpoints() : 0.0f;
    const float hb = b ? b->hitpoints() : 0.0f;
    return ha < hb;
  });
  BattlePawn* weakest = enemies.empty() ? nullptr : enemies.front();
  // AbilityCoveringFire filters out hits of the Insignificant type, so this counter-strike is not
  // meant to set off a teammate's covering fire.
  NamedStrike::Strike(*this, *mPawn, weakest, mApplyAtkRatio, false, DamageType::Insignificant);
  mTriggerTime += 1;
}

// Comparing the ability with this limits the speed-up to damage from the counter-strike, leaving
// out the unit's ordinary attacks.
void AbilityCuttingEdge::OnPostDealDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !mPawn->alive() || damage.mAbility != this || HasFlag(damage.mDamageFlag, DamageFlag::Dodged)) return;
  NamedStrike::ApplyTimed(*this, *mPawn, *mPawn, BattleEffectType::AutoAttackSpeedUp, mApplyAutoSpeedUpValue,
                          mApplyDuration);
}

// ---- SeeThrough

AbilitySeeThrough::AbilitySeeThrough()
    : mInterval(AddParam("interval")),
      mAtkRatioByBarrier(AddParam("atk_ratio_by_barrier")),
      mTriggerTimes(AddParam("times")),
      mDuration(AddParam("duration")) {}

void AbilitySeeThrough::OnInit() {
  BattleAbility::OnInit();
  mApplyInterval = mInterval.Evaluate(this);
  mApplyAtkRatioByBarrier = mAtkRatioByBarrier.Evaluate(this);
  mApplyTriggerTimes = mTriggerTimes.Evaluate(this);
  mApplyDuration = mDuration.Evaluate(this);
  ResetWindow();
}

// Every path returns true: the debuff is neutralised by rewriting its type in the caller's
// applier, not by refusing the application.
bool AbilitySeeThrough::OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) {
  if (!mPawn || !WindowOpen() || !IsDebuff(applier)) return true;
  const AbilityTable::Data* row = applier.mAbility ? applier.mAbility->data() : nullptr;
  // Effects from a CrazyChain ability pass through unchanged and cost no firing. An applier
  // without an ability or a data row is handled as an ordinary debuff.
  if (row && row->mType == BattleAbilityType::CrazyChain) return true;
  applier.mType = BattleEffectType::Nothing;
  if (mPawn->alive()) {
    const DataStructure::BattleAttributes& attributes = mPawn->attributes();
    DataStructure::BattleEffectApplier& ap = mBarrierApplier;
    ap.mInstigator = mPawn;
    ap.mAbility = this;
    ap.mTarget = mPawn;
    ap.mType = BattleEffectType::Barrier;
    ap.mSpan = BattleEffectSpan::Timed;
    ap.mDuration = mApplyDuration;
    ap.mCanBePurgedOrExpelled = true;
    // The barrier is the ratio times the average attack. With a ratio of 2 and attack from 80 to
    // 120, it is 2 x 200 x 0.5 = 200.
    ap.mInputValue = mApplyAtkRatioByBarrier * (attributes.mMaxAttack + attributes.mMinAttack) * 0.5f;
    (void)mPawn->ApplyBattleEffect(ap, false, false);
  }
  // The firing is counted for the cancelled debuff, so it is spent even if the unit was dead and
  // got no barrier.
  mTriggerTime += 1;
  return true;
}

// ---- HarvestSoul

AbilityHarvestSoul::AbilityHarvestSoul()
    : mHealByHpRatio(AddParam("heal_by_hp_ratio")),
      mUltraCharge(AddParam("ultraCharge")),
      mInterval(AddParam("interval")) {}

void AbilityHarvestSoul::Warmup() { mVfxAsset = NamedStrike::PrepareEffect("E_ChargeSteal"); }

void AbilityHarvestSoul::OnInit() {
  BattleAbility::Warmup();
  Warmup();
  mApplyHealByHpRatio = mHealByHpRatio.Evaluate(this);
  mApplyUltraCharge = mUltraCharge.Evaluate(this);
  mApplyInteval = mInterval.Evaluate(this);
  mTimer = 0;
  mOnStatus = false;
}

// The check comes before the addition, so the cooldown ends on the tick after the timer has passed
// the interval. With an interval of 1 and ticks of 0.5, the timer reads 0.5, 1.0 and 1.5, and the
// fourth tick ends it.
void AbilityHarvestSoul::Tick(float timeslice) {
  if (!mOnStatus) return;
  if (mTimer > mApplyInteval) {
    mOnStatus = false;
    mTimer = 0;
  } else {
    mTimer += timeslice;
  }
}

bool AbilityHarvestSoul::OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) {
  if (mPawn && !mOnStatus && IsDebuff(applier)) {
    // The flag is raised when the harvest is scheduled, not when it runs. Further debuffs within
    // the 0.1 s delay, or the same debuff seen by the other hook, therefore queue no second
    // harvest.
    mOnStatus = true;
    SetupDelayedEvent(kDelay, [this] { Harvest(); });
  }
  return true;
}

// The receiver is ignored on purpose of the rule that a debuff on any pawn counts; the cooldown
// flag is shared with OnPreApplyBattleEffect.
void AbilityHarvestSoul::OnPawnPostApplyBattleEffect(BattlePawn& /*receiver*/,
                                                     DataStructure::BattleEffectApplier& applier) {
  if (!mPawn || mOnStatus || !IsDebuff(applier)) return;
  mOnStatus = true;
  SetupDelayedEvent(kDelay, [this] { Harvest(); });
}

void AbilityHarvestSoul::Harvest() {
  // The unit may have died during the delay, so its life is checked again here. The cooldown keeps
  // running in that case.
  if (!IsLivePawn(mPawn)) return;
  DataStructure::BattleEffectApplier& charge = PassiveEffect::Fill(
      *this, *mPawn, *mPawn, BattleEffectType::UltraCharge, BattleEffectSpan::Instantaneous, mApplyUltraCharge, false);
  // The charge's own visual is switched off on the filled applier, which has to happen before it
  // is applied.
  charge.mNoVisualEffect = true;
  (void)mPawn->ApplyBattleEffect(charge, false, false);
  PassiveEffect::SelfHeal(*this, *mPawn, mPawn->attributes().mMaxHitpoints * mApplyHealByHpRatio, false);
}
