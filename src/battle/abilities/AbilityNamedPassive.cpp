/*
 * Runs passives that keep a changing state about the fight and turn it into effects or damage
 * bonuses for their unit. Several place an effect with value 0 in OnInit, hold its handle and
 * later write new values into it, so the effect changes in place instead of being added again.
 * OnInit therefore has to run before the hooks and Tick that use such a handle. It can run again
 * after a revive, so counters kept there start over and the skirmish subscription is guarded
 * against doubling. Subscriptions made here are taken back in OnRelease.
 */
#include "battle/abilities/AbilityNamedPassive.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "battle/BattleAggroOffset.h"
#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/AnimationEventReceiver.h"
#include "battle/presentation/BattlePawnVisualDirector.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/VisualEffectHandler.h"
#include "core/EnumFlags.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/TemplateAsset.h"

namespace {

// A lasting effect of the passive on its own unit.
BattlePawn::EffectHandle ApplySelf(BattleAbility& ability, BattlePawn& pawn, BattleEffectType type, float value,
                                   bool purgeable) {
  return PassiveEffect::Apply(ability, pawn, pawn, type, BattleEffectSpan::ControlledByScript, value, purgeable, false);
}

Animator* AnimatorOf(const BattlePawn& pawn) {
  PawnModelLayout* model = pawn.modelLayout();
  return model ? model->animator() : nullptr;
}

}  // namespace

// ---- 4001

AbilityChivalry::AbilityChivalry() : mAttackUp(AddParam("attack_up")) {}

// Distance is measured from the owner to the ally who was hit, not to the attacker, and compared
// squared, which spares a square root. A hit within range draws the attacker's aggro towards the
// owner and marks the attacker for the bonus in OnPreDealDamageCalcOtherAbility.
void AbilityChivalry::OnAllyTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mPawn || !damage.mTarget || !damage.mInstigator) return;
  const glm::vec3 d = damage.mTarget->position() - mPawn->position();
  if (d.x * d.x + d.y * d.y + d.z * d.z > defendRangeSq) return;
  Log::Info("Chivalry");
  if (HasFlag(damage.mType, DamageType::Insignificant)) return;
  DataStructure::BattleAggroOffset offset;
  offset.mSource = BattleAggroSource::Ability;
  offset.mInstigator = damage.mInstigator;
  offset.mTarget = mPawn;
  offset.mOffset = std::min(damage.mNumber, 1.0f);
  mPawn->ApplyAggroOffset(offset);
  // Enemies are remembered by battle id. Further hits by the same enemy enter nothing new, so the
  // attack bonus against it does not stack.
  mEvaluatedEnemies.insert(damage.mInstigator->battleInfo().mID);
}

void AbilityChivalry::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (calc.mTarget && mEvaluatedEnemies.count(calc.mTarget->battleInfo().mID) != 0)
    calc.mBonusDamageMakingUp += mAttackUp.Evaluate(this);
}

// ---- 4002

AbilityReliant::AbilityReliant()
    : mAtkUp(AddParam("atk_up")),
      mAtkDown(AddParam("atk_down")),
      mUpper(AddParam("upper")),
      mLower(AddParam("lower")) {}

// Both effects exist from the start at 0; OnPreApplyBattleEffect then moves their values. Clearing
// the map forgets the trigger counts seen so far.
void AbilityReliant::OnInit() {
  mAbsoluteValue = 0;
  mAppliedAbilities.clear();
  if (!mPawn) return;
  mBattleEffectUp.Hold(ApplySelf(*this, *mPawn, BattleEffectType::AttackUp, 0.0f, false));
  mBattleEffectDn.Hold(ApplySelf(*this, *mPawn, BattleEffectType::AttackDown, 0.0f, false));
}

// Makes one activation count once, however many effects it applies. If an ability at trigger count
// 5 applies three effects, the first stores 5 and the other two are turned down; at count 6 it
// counts again. Buffs and debuffs share the map, so when one activation brings both, the first to
// arrive decides the direction.
bool AbilityReliant::IsValidApplier(const BattleAbility* ability) {
  // An effect without a source ability has no trigger count to follow: it counts each time.
  if (!ability) return true;
  const auto found = mAppliedAbilities.find(ability);
  if (found != mAppliedAbilities.end() && found->second == ability->triggerCount()) return false;
  mAppliedAbilities[ability] = ability->triggerCount();
  return true;
}

bool AbilityReliant::OnPreApplyBattleEffect(DataStructure::BattleEffectApplier& applier) {
  // Effects the unit puts on itself do not count, which also covers the two effects this passive
  // applies in OnInit.
  if (applier.mInstigator == mPawn) return true;
  if (BattleHelper::Effect::IsPositive(applier.mType)) {
    if (IsValidApplier(applier.mAbility)) mAbsoluteValue += mAtkUp.Evaluate(this);
  } else if (BattleHelper::Effect::IsNegative(applier.mType)) {
    if (IsValidApplier(applier.mAbility)) mAbsoluteValue -= mAtkDown.Evaluate(this);
  }
  // A text with lower above upper holds the value at lower.
  const float lower = mLower.Evaluate(this);
  // The running total itself is clamped, so nothing builds up beyond the limits: with "upper" at
  // 0.3, further buffs at 0.3 are lost and the next debuff lowers the value right away.
  mAbsoluteValue = std::clamp(mAbsoluteValue, lower, std::max(lower, mUpper.Evaluate(this)));
  // The signed total is split so that at most one effect is nonzero: 0.1 gives attack up 0.1 and
  // down 0, while -0.2 gives up 0 and down 0.2.
  if (mAbsoluteValue > 0.0f) {
    mBattleEffectUp.SetValue(mAbsoluteValue);
    mBattleEffectDn.SetValue(0.0f);
  } else {
    mBattleEffectUp.SetValue(0.0f);
    mBattleEffectDn.SetValue(-mAbsoluteValue);
  }
  // The passive just observes; it refuses no effect.
  return true;
}

// ---- 4003

AbilityRusher::AbilityRusher() = default;

AbilityRusher::~AbilityRusher() = default;

// Each field becomes a parameter named after its index, such as "playrate0". There is one
// threshold fewer than there are rates, since thresholds lie between neighbouring rates. Fields
// beyond the wanted number are ignored.
void AbilityRusher::SerializeLine(std::string_view key, const std::vector<std::string_view>& fields) {
  std::vector<Formula*>* target = nullptr;
  const char* format = nullptr;
  size_t wanted = 0;
  if (key == "playrate") {
    target = &mPlayrate;
    format = "playrate{0}";
    wanted = numRange;
  } else if (key == "threshold") {
    target = &mThreshold;
    format = "threshold{0}";
    wanted = numRange - 1;
  } else {
    return;
  }
  // A short line reads what it has; the rate then stays unchanged.
  const size_t n = std::min(wanted, fields.size());
  for (size_t i = 0; i < n; ++i) {
    // A parameter is added the first time its index is seen; a repeated line reads into the
    // existing one.
    if (i >= target->size()) target->push_back(&AddParam(fmt::format(fmt::runtime(format), i)));
    (*target)[i]->Read(fields[i]);
  }
}

void AbilityRusher::OnInit() {
  if (!mPawn) return;
  // The melee auto attack is preferred over the ranged one. With neither, the pointer stays null,
  // no ability matches it and the passive does nothing.
  mAutoAttack = mPawn->GetBattleAbility<AbilityAutoAttack>();
  if (!mAutoAttack) mAutoAttack = mPawn->GetBattleAbility<AbilityAutoAttackRanged>();
}

void AbilityRusher::OnAbilityActivate(BattleAbility& ability) {
  if (!mPawn || &ability != mAutoAttack) return;
  BattlePawn* target = mAutoAttack->target();
  // The count carries over from attack to attack on the same target and starts at 0 when the
  // target changes.
  if (target != mPreviousTarget.Get()) {
    mCount = 0;
    mPreviousTarget = target;
  }
  PawnModelLayout* model = mPawn->modelLayout();
  AnimationEventReceiver* events = model ? model->animationEvents() : nullptr;
  if (events) {
    // Removing the old handler first keeps a single one in place; two would count each strike
    // twice.
    Unsubscribe();
    // The handler holds a weak pointer, so a trigger that arrives after the ability is gone does
    // nothing. Unsubscribe builds the same name text to remove it, so the two formats must stay
    // equal.
    events->OnActTrigger.Add({nullptr, fmt::format("Rusher:{}", static_cast<const void*>(this)),
                              [self = std::weak_ptr<AbilityRusher*>(mSelf)] {
                                if (const auto rusher = self.lock()) (*rusher)->OnAttackUnleash();
                              }});
    mSubscribed = true;
  }
  // The base rate has to be read before ResetPlayrate overwrites the same animator value. Later
  // calls during this attack multiply the stored base, so the rates do not compound.
  if (Animator* animator = AnimatorOf(*mPawn)) mOriginPlayrate = animator->GetFloat("ActPlayRate");
  ResetPlayrate();
}

// Counts when the animation trigger fires, not at activation, so an attack cut off before its
// trigger adds nothing.
void AbilityRusher::OnAttackUnleash() {
  ++mCount;
  ResetPlayrate();
}

void AbilityRusher::OnAbilityDeactivate(BattleAbility& ability) {
  if (&ability == mAutoAttack) Unsubscribe();
}

void AbilityRusher::OnRelease() { Unsubscribe(); }

void AbilityRusher::Unsubscribe() {
  if (!mSubscribed || !mPawn) return;
  mSubscribed = false;
  PawnModelLayout* model = mPawn->modelLayout();
  if (AnimationEventReceiver* events = model ? model->animationEvents() : nullptr)
    events->OnActTrigger.Remove({nullptr, fmt::format("Rusher:{}", static_cast<const void*>(this)), nullptr});
}

// With thresholds 3 and 6, counts 0 to 2 use the first rate, 3 to 5 the second and 6 upwards the
// third. If any rate or threshold is missing, the animator is left alone.
void AbilityRusher::ResetPlayrate() {
  if (!mPawn || mPlayrate.size() < numRange || mThreshold.size() < numRange - 1) return;
  Animator* animator = AnimatorOf(*mPawn);
  if (!animator) return;
  float p = 0;
  if (static_cast<float>(mCount) < mThreshold[0]->Evaluate(this)) p = mPlayrate[0]->Evaluate(this);
  else if (static_cast<float>(mCount) < mThreshold[1]->Evaluate(this)) p = mPlayrate[1]->Evaluate(this);
  else p = mPlayrate[2]->Evaluate(this);
  animator->SetFloat("ActPlayRate", p * mOriginPlayrate);
}

// ---- 4004

AbilityDuelyst::AbilityDuelyst() : mDuration(AddParam("duration")) {}

AbilityDuelyst::~AbilityDuelyst() { Unsubscribe(); }

void AbilityDuelyst::OnInit() {
  if (!mPawn) return;
  mController = mPawn->aiController();
  mApplicable = true;
  if (!mListener) mListener = std::make_shared<SkirmishListener>(SkirmishListener{this});
  // A revive runs this again: one subscription at a time.
  if (!mSkirmishExitHandler)
    mSkirmishExitHandler = Events::Subscribe(EventEnum::SkirmishExit, mListener, &SkirmishListener::OnSkirmishExit);
}

// Waits until the AI has a living opponent, then grants the speed burst once. Clearing mApplicable
// stops it from being granted again before OnInit or the end of a skirmish sets the flag.
void AbilityDuelyst::Tick(float /*timeslice*/) {
  if (!mPawn || !mApplicable) return;
  mController = mPawn->aiController();
  BattlePawn* opponent = mController ? mController->targetOpponent() : nullptr;
  if (!opponent || !opponent->alive()) return;
  if (BattlePawnVisualDirector* director = mPawn->visualDirector()) director->PlayExclamation();
  mMovementSpeedBuff.Hold(ApplySelf(*this, *mPawn, BattleEffectType::MovementSpeedUp, speedModifier, false));
  mApplicable = false;
}

void AbilityDuelyst::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  // A rival stays the rival after the timed effects run out, so further hits on it do not renew
  // them. Hitting someone else starts a new duel.
  if (!mPawn || !calc.mTarget || calc.mTarget == mRival.Get()) return;
  if (mMovementSpeedBuff.held()) mMovementSpeedBuff.Delete(*mPawn);
  // Ends the previous duel before mRival is overwritten; afterwards the old rival could no longer
  // be reached to remove its effect.
  EndEffect();
  BattlePawn& rival = *calc.mTarget;
  mRival = &rival;
  if (!rival.alive()) return;
  const float duration = mDuration.Evaluate(this);
  DataStructure::BattleEffectApplier& onRival =
      PassiveEffect::Fill(*this, *mPawn, rival, BattleEffectType::AggroOverride, BattleEffectSpan::Timed, 0.0f, false);
  onRival.mDuration = duration;
  // The ids are crossed: the rival's effect carries the owner's id, and the owner's effect carries
  // the rival's.
  onRival.mInputValueInt = mPawn->battleInfo().mID;
  (void)rival.ApplyBattleEffect(onRival, false, false);
  DataStructure::BattleEffectApplier& onSelf =
      PassiveEffect::Fill(*this, *mPawn, *mPawn, BattleEffectType::AggroOverride, BattleEffectSpan::Timed, 0.0f, false);
  onSelf.mDuration = duration;
  onSelf.mInputValueInt = rival.battleInfo().mID;
  (void)mPawn->ApplyBattleEffect(onSelf, false, false);
}

void AbilityDuelyst::EndEffect() {
  if (BattlePawn* rival = mRival.Get()) rival->DeleteBattleEffectFromAbility(this);
  mRival = nullptr;
  if (mPawn) mPawn->DeleteBattleEffectFromAbility(this);
  // The speed burst went with the unit's effects of this passive.
  mMovementSpeedBuff.Forget();
}

void AbilityDuelyst::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& /*damage*/) {
  if (&deceased == mRival.Get()) EndEffect();
}

// The unit is armed again, so the next skirmish can bring a new speed burst.
void AbilityDuelyst::OnSkirmishExit() {
  EndEffect();
  mApplicable = true;
}

void AbilityDuelyst::OnRelease() {
  EndEffect();
  Unsubscribe();
}

// Resetting the handler lets a later OnInit subscribe again and makes a second call harmless, as
// when the destructor follows OnRelease.
void AbilityDuelyst::Unsubscribe() {
  if (mSkirmishExitHandler) Events::Unsubscribe(EventEnum::SkirmishExit, mSkirmishExitHandler);
  mSkirmishExitHandler.reset();
}

// ---- 4006

AbilityBerserker::AbilityBerserker()
    : mTier(AddParam("tier")), mAttackBuff(AddParam("attack_buff")), mCriticalBuff(AddParam("critical_buff")) {}

void AbilityBerserker::OnInit() {
  mTimer = 0;
  const float tier = mTier.Evaluate(this);
  // Fewer than two tiers have no steps to climb: the bonus stays at 0.
  mTierConversion = tier >= 2.0f ? 1.0f / (tier - 1.0f) : 0.0f;
  if (!mPawn) return;
  mAttackBuffEffect.Hold(ApplySelf(*this, *mPawn, BattleEffectType::AttackUp, 0.0f, false));
  mCriticalBuffEffect.Hold(ApplySelf(*this, *mPawn, BattleEffectType::CriticalRateUp, 0.0f, false));
}

// Recomputes once per evaluationInterval instead of on every tick; the time beyond the interval is
// dropped when the timer returns to 0.
void AbilityBerserker::Tick(float timeslice) {
  if (!mPawn) return;
  mTimer += timeslice;
  if (mTimer < evaluationInterval) return;
  mTimer = 0;
  const float tiers = mTier.Evaluate(this);
  const float maxHp = mPawn->attributes().mMaxHitpoints;
  float x = 0;
  if (tiers >= 2.0f && maxHp > 0.0f) {
    // Hit points are rounded up to a tier, and the cube keeps the bonus small until they run low.
    // With 4 tiers the conversion is 1/3: at 60 % hit points k = ceil(2.4) = 3, x = 1 - (1 - 1/3)
    // = 1/3 and its cube is about 0.04. Full hit points give 0, and 25 % or less gives 1. The
    // clamp covers k = 0, which would give 4/3.
    const float k = std::ceil(mPawn->hitpoints() / maxHp * tiers);
    x = std::clamp(1.0f - (k * mTierConversion - mTierConversion), 0.0f, 1.0f);
    x = x * x * x;
  }
  mAttackBuffEffect.SetValue(x * mAttackBuff.Evaluate(this));
  mCriticalBuffEffect.SetValue(x * mCriticalBuff.Evaluate(this));
}

// ---- 4007

AbilityReaper::AbilityReaper() : mIncrement(AddParam("increment")), mLimit(AddParam("limit")) {}

// The increment is evaluated once here and used for later hits, while the limit is evaluated again
// at each enemy death.
void AbilityReaper::OnInit() {
  mCounter = 0;
  mIncrementValue = mIncrement.Evaluate(this);
}

// Any death on another team counts, whoever caused it. A fractional limit works as if rounded up:
// at 2.5 the counter still goes from 2 to 3.
void AbilityReaper::OnPawnDeath(BattlePawn& deceased, DataStructure::BattleDamage& /*damage*/) {
  if (!mPawn || deceased.battleInfo().mTeam == mPawn->battleInfo().mTeam) return;
  if (mLimit.Evaluate(this) > static_cast<float>(mCounter)) ++mCounter;
}

void AbilityReaper::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  calc.mBonusDamageMakingUp += mIncrementValue * static_cast<float>(mCounter);
}

// ---- 4009

AbilitySafeMode::AbilitySafeMode() : mBarrier(AddParam("barrier")), mAtk(AddParam("atk")) {}

AbilitySafeMode::~AbilitySafeMode() = default;

void AbilitySafeMode::Warmup() {
  if (!mEffectAsset) mEffectAsset = ABM::Prepare<TemplateAsset>("effects", "E_SafeMode");
}

// The attack effect starts at 0 even though the barrier is applied right here; the next Tick that
// sees a barrier raises it.
void AbilitySafeMode::OnInit() {
  mEffective = false;
  Warmup();
  if (!mPawn) return;
  mAttackBuff.Hold(ApplySelf(*this, *mPawn, BattleEffectType::AttackUp, 0.0f, false));
  (void)ApplySelf(*this, *mPawn, BattleEffectType::BarrierHealthUp, mBarrier.Evaluate(this), false);
}

// Acts only when the barrier appears or disappears; mEffective remembers the last state, so the
// visual is not started anew on every tick.
void AbilitySafeMode::Tick(float /*timeslice*/) {
  if (!mPawn) return;
  if (mPawn->hasBarrier() && !mEffective) {
    mEffective = true;
    mAttackBuff.SetValue(mAtk.Evaluate(this));
    PawnModelLayout* model = mPawn->modelLayout();
    if (GameObject* ground = model ? model->groundSocket() : nullptr)
      mEffectHandler = PlayEffectAttachedToTransformWithHandler(mEffectAsset, ground);
  } else if (!mPawn->hasBarrier() && mEffective) {
    mEffective = false;
    mAttackBuff.SetValue(0.0f);
    RemoveEffect();
  }
}

void AbilitySafeMode::RemoveEffect() {
  if (VisualEffectHandler* handler = mEffectHandler.Get()) handler->PauseDispose(2.0f);
  mEffectHandler = nullptr;
}

// ---- 4010

AbilitySharpEye::AbilitySharpEye() : mMax(AddParam("max")), mIncrement(AddParam("increment")) {}

void AbilitySharpEye::OnInit() {
  if (mPawn) mEffect.Hold(ApplySelf(*this, *mPawn, BattleEffectType::AccuracyUp, 0.0f, true));
}

// Climbs by one increment per auto hit up to the maximum: with 0.05 and a maximum of 0.12 the
// values are 0.05, 0.10 and 0.12.
void AbilitySharpEye::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!damage.mAbility || !damage.mAbility->isAuto()) return;
  mEffect.SetValue(std::min(mMax.Evaluate(this), mEffect.value() + mIncrement.Evaluate(this)));
}

bool AbilitySharpEye::OnExpelPositiveBattleEffect(DataStructure::BattleEffect& effect) {
  effect.mInputValue = 0.0f;
  return false;
}
