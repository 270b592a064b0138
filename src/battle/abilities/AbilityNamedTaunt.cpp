/*
 * Runs four passives that silence or taunt enemies, on timers, on gathered ultra charge or in
 * answer to hits. Tick advances the clocks, and the damage hooks act on hits or queue a delayed
 * strike. Effects go through one shared applier, which must be filled and applied for one target
 * before the next. A taunt stores the owner's battle ID in its target, which is how the bramble
 * passive later tells whether it still holds. Strikes sent back are marked Insignificant, and the
 * hooks that cause them ignore such hits, so they cannot feed themselves.
 */
#include "battle/abilities/AbilityNamedTaunt.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffectApplier.h"
#include "battle/BattleHelper.h"
#include "battle/BattleStatics.h"
#include "battle/abilities/PassiveEffect.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"
#include "core/MathU.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "model/PawnView.h"
#include "platform/Mathf.h"
#include "platform/Random.h"

namespace {

// The shared applier for a timed effect of the passive whose value the passive does not
// name: the value keeps what the applier held.
DataStructure::BattleEffectApplier& TimedEffect(BattleAbility& ability, BattlePawn& owner, BattlePawn& target,
                                                BattleEffectType type, float duration, bool purgeable) {
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(ability, owner, target, type, BattleEffectSpan::Timed,
                          BattleStatics::reusableBattleEffectApplier().mInputValue, purgeable);
  ap.mDuration = duration;
  return ap;
}

// Makes the target attack the owner for `duration` seconds; not recorded.
void TauntOnto(BattleAbility& ability, BattlePawn& owner, BattlePawn& target, float duration) {
  DataStructure::BattleEffectApplier& ap =
      TimedEffect(ability, owner, target, BattleEffectType::AggroOverride, duration, false);
  // The ID is what TauntLost later compares with the target's aggro override.
  ap.mInputValueInt = owner.battleInfo().mID;
  (void)target.ApplyBattleEffect(ap, false, false);
}

}  // namespace

// ---- 4052

void AbilityAnticaster::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  BattlePawn* target = damage.mTarget;
  if (!mPawn || !target || !BattleHelper::IsEffectiveDamage(damage) ||
      !HasFlag(damage.mDamageFlag, DamageFlag::Critical))
    return;
  DataStructure::BattleEffectApplier& ap =
      TimedEffect(*this, *mPawn, *target, BattleEffectType::Silence, mDuration.Evaluate(this), true);
  (void)target->ApplyBattleEffect(ap, true, false);
}

// ---- 4053

void AbilityChargedTaunt::Tick(float /*timeslice*/) {
  if (!mPawn) return;
  const float charge = mPawn->ultraCharge();
  // The cached charge starts at zero, so charge present on the first tick counts as gained.
  // Readings of 40, 100, 0 and 30 add up to 40 + 60 + 30 = 130. A change too small to pass this
  // test leaves the cache alone, so slow gains build up instead of being lost.
  if (!Mathf::Approximately(charge, mCachedCharge)) {
    // Spending the ultra lowers the charge; only gains count.
    if (charge > mCachedCharge) mAccumulatedCharge += charge - mCachedCharge;
    mCachedCharge = charge;
  }
  if (mAccumulatedCharge >= mRequiredCharge.Evaluate(this)) {
    Activate();
    // The surplus is dropped: 130 gathered against a requirement of 100 triggers once and starts
    // again from zero.
    mAccumulatedCharge = 0.0f;
  }
}

void AbilityChargedTaunt::Activate() {
  ++mTriggerCount;
  const float duration = mDuration.Evaluate(this);
  // A copy: the unit's lists may be refreshed by what an application sets off.
  const BattlePawn::PawnList enemies = mPawn->enemies();
  for (BattlePawn* enemy : enemies) {
    if (enemy) TauntOnto(*this, *mPawn, *enemy, duration);
  }
  // Filled only after the loop, because every taunt writes to the same shared applier.
  DataStructure::BattleEffectApplier& ap =
      PassiveEffect::Fill(*this, *mPawn, *mPawn, BattleEffectType::HealReceiveUp, BattleEffectSpan::Timed,
                          mHealBonus.Evaluate(this), false);
  ap.mDuration = duration;
  (void)mPawn->ApplyBattleEffect(ap, false, false);
}

// ---- 4054

void AbilityBrambleTaunt::Tick(float timeslice) {
  if (!mPawn) return;
  mActivateTimer += timeslice;
  const BattlePawn::PawnList& enemies = mPawn->enemies();
  // Without enemies the timer keeps growing, so the taunt comes on the first tick that finds one.
  // A cooldown shorter than the duration moves the effect to a new pick before the old one has run
  // out.
  if (mActivateTimer >= mCoolDown.Evaluate(this) && !enemies.empty()) {
    const int count = static_cast<int>(enemies.size());
    // An earlier taunt keeps running on its enemy until its own duration is over.
    mTauntTarget = enemies[static_cast<std::size_t>(Random::Range(0, count))];
    Taunt();
    return;
  }
  if (!mInEffect) return;
  mInEffectTimer += timeslice;
  // With a cooldown of 8 and a duration of 5, a taunt at 8 ends at 13 and the next follows at 16,
  // since both timers start with the taunt.
  if (mInEffectTimer >= mDuration.Evaluate(this) || TauntLost()) EndTaunt();
}

void AbilityBrambleTaunt::Taunt() {
  ++mTriggerCount;
  if (BattlePawn* target = mTauntTarget.Get()) TauntOnto(*this, *mPawn, *target, mDuration.Evaluate(this));
  mInEffect = true;
  mActivateTimer = 0.0f;
  mInEffectTimer = 0.0f;
}

// True also when the target is gone, never took the taunt, or now carries another unit's ID. A
// false result guarantees that the owner and the target both exist, which Reflect relies on.
bool AbilityBrambleTaunt::TauntLost() const {
  const BattlePawn* target = mTauntTarget.Get();
  return !mPawn || !target || target->attributes().mAggroOverride != mPawn->battleInfo().mID;
}

void AbilityBrambleTaunt::EndTaunt() {
  // Has to come before the reference is cleared, as it is the only way back to the taunted enemy.
  if (BattlePawn* target = mTauntTarget.Get()) target->DeleteBattleEffectFromAbility(this);
  mTauntTarget = nullptr;
  mInEffectTimer = 0.0f;
  mInEffect = false;
}

void AbilityBrambleTaunt::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mInEffect || HasFlag(damage.mType, DamageType::Insignificant)) return;
  // Copied by value because the callback runs after this hook has returned and must not touch the
  // damage report.
  const float number = damage.mNumber;
  SetupDelayedEvent(kReflectDelay, [this, number] { Reflect(number); });
}

void AbilityBrambleTaunt::Reflect(float number) {
  // The taunt may have ended or moved during the delay. EndTaunt clears the target, so a pending
  // strike then does nothing; after a new pick it hits the new target.
  if (TauntLost()) return;
  BattlePawn* target = mTauntTarget.Get();
  if (!target->alive()) return;
  DataStructure::BattleDamageCalc& calc = BattleStatics::GetReusableBattleDamageCalc(*mPawn, 1.0f);
  calc.mTarget = target;
  calc.mAbility = this;
  calc.mType = DamageType::Insignificant | DamageType::Fixed;
  // Equal bounds leave no spread: a hit of 120 gives 120 for both, with a multiplier of 1.
  calc.mMinAttack = number;
  calc.mMaxAttack = number;
  calc.mContactDamage = false;
  calc.mMagicDamage = false;
  mPawn->DoDamage(calc);
}

// ---- 4055

AbilityShadowSpace::AbilityShadowSpace()
    : mCoolDown(AddParam("cooldown")),
      mDuration(AddParam("duration")),
      mBaseAtk(AddParam("atk")),
      mAtkBonus(AddParam("atk_bonus")) {}

// The listener holds a bare pointer to this ability, so the subscription must not outlive it.
AbilityShadowSpace::~AbilityShadowSpace() { Unsubscribe(); }

void AbilityShadowSpace::OnInit() {
  if (!mPawn) return;
  // Once per life: a second initialisation without a release in between does not
  // subscribe twice.
  Unsubscribe();
  if (!mListener) mListener = std::make_shared<SkirmishListener>(SkirmishListener{this});
  mSkirmishEnterHandler = Events::Subscribe(EventEnum::SkirmishEnter, mListener, &SkirmishListener::OnSkirmishEnter);
  if (const Wrapper::Pawn* wrapper = mPawn->wrapper()) {
    // The flags are only ever set here, never cleared, and CoolDown and Duration add their
    // adjustments on each call: 20 seconds become 15, and 8 become 13.
    for (const auto& suit : PawnHelper::GetListOfSuit(*wrapper, mPawn->listOfGears())) {
      if (!suit) continue;
      if (suit->kind() == CoolDownSuitKind) mCoolDownSuitEquipped = true;
      if (suit->kind() == DurationSuitKind) mDurationSuitEquipped = true;
    }
  }
}

void AbilityShadowSpace::OnRelease() { Unsubscribe(); }

void AbilityShadowSpace::Unsubscribe() {
  if (mSkirmishEnterHandler) Events::Unsubscribe(EventEnum::SkirmishEnter, mSkirmishEnterHandler);
  // Clearing the handler makes repeated calls harmless, so OnInit, OnRelease and the destructor
  // may each call this.
  mSkirmishEnterHandler.reset();
}

float AbilityShadowSpace::CoolDown() {
  return mCoolDown.Evaluate(this) + (mCoolDownSuitEquipped ? CoolDownBonus : 0.0f);
}

float AbilityShadowSpace::Duration() {
  return mDuration.Evaluate(this) + (mDurationSuitEquipped ? DurationBonus : 0.0f);
}

void AbilityShadowSpace::OnBattleBegin() {
  // Open clears the flag for good, so later skirmishes, even after another initialisation, no
  // longer trigger a silence.
  if (!mPawn || !mFirstTime) return;
  Silence();
  Open();
}

void AbilityShadowSpace::Open() {
  mActivateTimer = 0.0f;
  mInEffectTimer = 0.0f;
  mInEffect = true;
  mFirstTime = false;
}

void AbilityShadowSpace::Tick(float timeslice) {
  if (!mPawn) return;
  mActivateTimer += timeslice;
  // The cooldown counts from the opening of the window and is tested first. At 15 seconds against
  // a duration of 18, each reopening resets the effect timer and the window never closes.
  if (mActivateTimer >= CoolDown()) {
    Silence();
    Open();
    return;
  }
  if (!mInEffect) return;
  mInEffectTimer += timeslice;
  if (mInEffectTimer >= Duration()) {
    mInEffect = false;
    mInEffectTimer = 0.0f;
  }
}

void AbilityShadowSpace::Silence() {
  ++mTriggerCount;
  std::vector<BattlePawnView*> living;
  BattleStatics::GetListOfPawnNotInTeam(mPawn->team(), living, true);
  std::vector<BattlePawn*> enemies;
  enemies.reserve(living.size());
  for (BattlePawnView* view : living) {
    if (auto* enemy = dynamic_cast<BattlePawn*>(view)) enemies.push_back(enemy);
  }
  // Taking the first entries of a shuffled order picks different enemies without redrawing: for
  // three enemies and the order 2, 0, 1, the third and the first are silenced. With no enemies
  // nothing is applied, yet the trigger is counted and the callers still open the window.
  const std::vector<int32_t> order = MathU::GenerateShuffleList(static_cast<int32_t>(enemies.size()));
  const float duration = Duration();
  const std::size_t count = std::min(order.size(), static_cast<std::size_t>(EffectedEnemyCount));
  for (std::size_t i = 0; i < count; ++i) {
    BattlePawn& enemy = *enemies[static_cast<std::size_t>(order[i])];
    DataStructure::BattleEffectApplier& ap =
        TimedEffect(*this, *mPawn, enemy, BattleEffectType::Silence, duration, false);
    ap.mCanBeDeflected = false;
    (void)enemy.ApplyBattleEffect(ap, true, false);
  }
}

void AbilityShadowSpace::OnEnemyDealDamage(DataStructure::BattleDamage& damage) {
  if (!mInEffect || HasFlag(damage.mType, DamageType::Insignificant) ||
      !HasFlag(damage.mDamageFlag, DamageFlag::Critical))
    return;
  // Here the enemy is the one who dealt the hit; in OnEnemyTakeDamage it is the target.
  Punish(damage.mInstigator);
}

void AbilityShadowSpace::OnEnemyTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mInEffect || HasFlag(damage.mType, DamageType::Insignificant) ||
      !(HasFlag(damage.mDamageFlag, DamageFlag::Dodged) || HasFlag(damage.mDamageFlag, DamageFlag::Blocked)))
    return;
  Punish(damage.mTarget);
}

void AbilityShadowSpace::Punish(BattlePawn* enemy) {
  if (!mPawn || !enemy) return;
  // These hooks run inside the enemy's own hit, whose shared calculation and report
  // are still in use: the strike waits for the owner's next update.
  Ref<BattlePawn> victim = enemy;
  SetupDelayedEvent(0.0f, [this, victim = std::move(victim)] {
    if (BattlePawn* pawn = victim.Get(); pawn && pawn->alive()) Strike(*pawn);
  });
}

void AbilityShadowSpace::Strike(BattlePawn& enemy) {
  if (!mPawn) return;
  // The level scales the multiplier: a base of 1.5 and a bonus of 0.2 at level 3 give 2.1. Without
  // a wrapper the level is zero and the base stands alone.
  const float level = mPawn->wrapper() ? static_cast<float>(mPawn->wrapper()->limitBreakLevel()) : 0.0f;
  DataStructure::BattleDamageCalc& calc =
      BattleStatics::GetReusableBattleDamageCalc(*mPawn, mBaseAtk.Evaluate(this) + level * mAtkBonus.Evaluate(this));
  calc.mTarget = &enemy;
  calc.mAbility = this;
  calc.mType = DamageType::Insignificant | DamageType::Unblockable | DamageType::Undodgeable;
  calc.mContactDamage = false;
  calc.mMagicDamage = false;
  mPawn->DoDamage(calc);
}
