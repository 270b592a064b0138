/*
 * Lets auto actions, dodges and battle time drive bonuses on a unit, by way of counters, stacks
 * and timers kept in each passive. Damage and heal hooks filter what counts, then act at once or
 * schedule a delayed event whose callback does the work; ticks move the bonuses that depend on
 * time. Lasting bonuses are one held effect whose value is rewritten, so no new effect is added
 * for every step. OnInit has to run first where a passive has counters or timers, as it loads
 * their starting values.
 */
#include "battle/abilities/AbilityCountingPassive.h"

#include <algorithm>

#include "battle/BattleDamage.h"
#include "battle/BattleDamageCalc.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectApplier.h"
#include "battle/pawn/BattlePawn.h"
#include "core/EnumFlags.h"

namespace {

// An action without an ability is not auto, so it neither advances a counter nor touches the
// stacks.
bool IsAutoCounted(const BattleAbility* ability) { return ability && ability->isAuto(); }

// A lasting, unpurgeable effect of the passive on its own unit, not recorded.
BattlePawn::EffectHandle ApplyOwn(BattleAbility& ability, BattlePawn& pawn, BattleEffectType type, float value) {
  return PassiveEffect::Apply(ability, pawn, pawn, type, BattleEffectSpan::ControlledByScript, value, false, false);
}

}  // namespace

// ---- 3032

AbilityStockpileCriticalRate::AbilityStockpileCriticalRate()
    : mInterval(AddParam("interval")), mIncrement(AddParam("increment")) {}

void AbilityStockpileCriticalRate::OnInit() {
  if (!mPawn) return;
  // Held from the start at 0, so that Tick and Clear have an effect to rewrite.
  mEffect.Hold(ApplyOwn(*this, *mPawn, BattleEffectType::CriticalRateUp, 0.0f));
  mTimer = mInterval.Evaluate(this);
}

void AbilityStockpileCriticalRate::Tick(float timeslice) {
  mTimer -= timeslice;
  // The reload drops any overshoot: with an interval of 1 and ticks of 0.4 the timer goes 0.6,
  // 0.2, -0.2, so the third tick adds a step and a full interval starts again. A timer at exactly
  // 0 waits one more tick.
  if (!(mTimer < 0.0f)) return;
  mTimer = mInterval.Evaluate(this);
  mEffect.SetValue(mEffect.value() + mIncrement.Evaluate(this));
}

void AbilityStockpileCriticalRate::Clear() {
  // The effect stays held and just loses its value; restarting the timer puts the next step a
  // whole interval away.
  mEffect.SetValue(0.0f);
  mTimer = mInterval.Evaluate(this);
}

void AbilityStockpileCriticalRate::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  // No auto filter here: a critical hit by another kind of ability clears the bonus too.
  if (HasFlag(damage.mDamageFlag, DamageFlag::Critical)) Clear();
}

void AbilityStockpileCriticalRate::OnPostApplyHeal(DataStructure::BattleEffect& effect) {
  if (effect.mAbility && effect.mCritical) Clear();
}

// ---- 3034

AbilityLeechOnNthAttack::AbilityLeechOnNthAttack()
    : mDelay(AddParam("delay")), mNumber(AddParam("number")), mRate(AddParam("rate")) {}

// Ties go to the even number: 2.5 loads 2, while 3.5 loads 4.
void AbilityLeechOnNthAttack::Reset() { mCounter = PassiveEffect::HalfEven(mNumber.Evaluate(this)); }

void AbilityLeechOnNthAttack::Count(float reference) {
  // Hits and heals share this countdown. With 3 loaded it goes 2, 1, 0 and the third action
  // releases, using that action's own amount. A number of 0 or less releases on every action.
  if (--mCounter > 0) return;
  Apply(reference);
  Reset();
}

void AbilityLeechOnNthAttack::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (IsAutoCounted(damage.mAbility)) Count(damage.mNumber);
}

void AbilityLeechOnNthAttack::OnPostApplyHeal(DataStructure::BattleEffect& effect) {
  if (IsAutoCounted(effect.mAbility)) Count(effect.mEffectData);
}

void AbilityLeechOnNthAttack::Apply(float reference) {
  // The heal is worked out now and captured by value, so the event needs neither the damage record
  // nor a later reading of the rate.
  const float value = mRate.Evaluate(this) * reference;
  SetupDelayedEvent(mDelay.Evaluate(this), [this, value] { SelfHeal(value); });
}

void AbilityLeechOnNthAttack::SelfHeal(float value) {
  if (mPawn) PassiveEffect::SelfHeal(*this, *mPawn, value, false);
}

// ---- 3035

AbilityCriticalOnNthAttack::AbilityCriticalOnNthAttack() : mNumber(AddParam("number")) {}

// Rounding up means a fraction lengthens the cycle: 2.1 loads 3.
void AbilityCriticalOnNthAttack::Reset() { mCounter = PassiveEffect::Ceiling(mNumber.Evaluate(this)); }

bool AbilityCriticalOnNthAttack::Count() {
  // Reloads before reporting the release, so the caller has nothing to restore.
  if (--mCounter > 0) return false;
  Reset();
  return true;
}

void AbilityCriticalOnNthAttack::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  // Above 1, so that the critical roll passes whatever it draws.
  if (IsAutoCounted(calc.mAbility) && Count()) calc.mCriticalRate = 1.01f;
}

void AbilityCriticalOnNthAttack::OnPreApplyHealCalc(DataStructure::BattleEffectApplier& applier) {
  // A heal takes a critical flag directly, where a damage calculation takes a rate. Count comes
  // after the auto test, as it changes the counter and other abilities must not use it up.
  if (IsAutoCounted(applier.mAbility) && Count()) applier.mCritical = true;
}

// ---- 3036

AbilityUltraChargeOnNthAttack::AbilityUltraChargeOnNthAttack()
    : mDelay(AddParam("delay")), mNumber(AddParam("number")), mIncrement(AddParam("increment")) {}

void AbilityUltraChargeOnNthAttack::Reset() { mCounter = PassiveEffect::HalfEven(mNumber.Evaluate(this)); }

void AbilityUltraChargeOnNthAttack::Count() {
  // A pause freezes the countdown instead of resetting it: a counter at 2 is still at 2 when
  // counting resumes.
  if (!mPawn || mPawn->ultraChargePaused()) return;
  if (--mCounter > 0) return;
  Apply();
  Reset();
}

void AbilityUltraChargeOnNthAttack::OnPreDealDamageCalcOtherAbility(DataStructure::BattleDamageCalc& calc) {
  if (IsAutoCounted(calc.mAbility)) Count();
}

void AbilityUltraChargeOnNthAttack::OnPreApplyHealCalc(DataStructure::BattleEffectApplier& applier) {
  if (IsAutoCounted(applier.mAbility)) Count();
}

void AbilityUltraChargeOnNthAttack::Apply() {
  // Fixed when the count is reached; the delayed callback receives the number and does not
  // evaluate the formula again.
  const float increment = mIncrement.Evaluate(this);
  SetupDelayedEvent(mDelay.Evaluate(this), [this, increment] { DelayedEffect(increment); });
}

void AbilityUltraChargeOnNthAttack::DelayedEffect(float increment) {
  if (!mPawn) return;
  (void)PassiveEffect::Apply(*this, *mPawn, *mPawn, BattleEffectType::UltraCharge, BattleEffectSpan::Instantaneous,
                             increment, false, false);
}

// ---- 3049

AbilityStockpileAttackAfterBeingDodged::AbilityStockpileAttackAfterBeingDodged()
    : mAtk(AddParam("atk")), mDelay(AddParam("delay")), mStockpileLimit(AddParam("stockpile")) {}

void AbilityStockpileAttackAfterBeingDodged::OnInit() {
  if (!mPawn) return;
  mBuff.Hold(ApplyOwn(*this, *mPawn, BattleEffectType::AttackUp, 0.0f));
  mStockpile = 0;
}

void AbilityStockpileAttackAfterBeingDodged::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (!IsAutoCounted(damage.mAbility)) return;
  if (HasFlag(damage.mDamageFlag, DamageFlag::Dodged)) {
    // The event carries no value: limit, stacks and attack share are read when it fires.
    SetupDelayedEvent(mDelay.Evaluate(this), [this] { ApplyEffect(); });
  } else {
    mBuff.SetValue(0.0f);
    mStockpile = 0;
  }
}

void AbilityStockpileAttackAfterBeingDodged::ApplyEffect() {
  // The comparison is strict, so a limit of 3 admits stacks 1, 2 and 3. A limit of 2.5 also
  // reaches 3, because 2 is still below it.
  if (!(mStockpileLimit.Evaluate(this) > static_cast<float>(mStockpile))) return;
  ++mStockpile;
  // Rebuilt from the stack count instead of added to, so a changed share applies to old stacks as
  // well: 3 stacks at 0.1 give 0.3.
  mBuff.SetValue(mAtk.Evaluate(this) * static_cast<float>(mStockpile));
}

// ---- 3055

AbilityLeechOnHit::AbilityLeechOnHit() : mRate(AddParam("rate")), mDelay(AddParam("delay")) {}

void AbilityLeechOnHit::OnPostDealDamageOtherAbility(DataStructure::BattleDamage& damage) {
  if (IsAutoCounted(damage.mAbility)) Apply(damage.mNumber);
}

void AbilityLeechOnHit::OnPostApplyHeal(DataStructure::BattleEffect& effect) {
  if (IsAutoCounted(effect.mAbility)) Apply(effect.mEffectData);
}

void AbilityLeechOnHit::Apply(float reference) {
  const float value = mRate.Evaluate(this) * reference;
  // Small heals are dropped before an event is scheduled: at a rate of 0.1, a hit of 9 gives 0.9
  // and nothing happens, while 12 gives 1.2.
  if (!(value >= 1.0f)) return;
  SetupDelayedEvent(mDelay.Evaluate(this), [this, value] { SelfHeal(value); });
}

void AbilityLeechOnHit::SelfHeal(float value) {
  if (mPawn) PassiveEffect::SelfHeal(*this, *mPawn, value, true);
}

// ---- 3066

AbilitySlowlyGainAttack::AbilitySlowlyGainAttack()
    : mStart(AddParam("start")),
      mCap(AddParam("cap")),
      mStackPerSecond(AddParam("stack_per_second")),
      mInterval(AddParam("interval")) {}

// Starts full, so the first tick past the start time already makes a step.
void AbilitySlowlyGainAttack::OnInit() { mTimer = mInterval.Evaluate(this); }

void AbilitySlowlyGainAttack::Tick(float timeslice) {
  if (!mPawn) return;
  const float interval = mInterval.Evaluate(this);
  if (!(PassiveEffect::SinceKickoff() > mStart.Evaluate(this))) return;
  mTimer += timeslice;
  if (!(mTimer > interval)) return;
  // Subtracting keeps the overshoot for the next step, so uneven ticks do not slow the pace. One
  // tick makes at most one step.
  mTimer -= interval;
  if (!mAttackBuff.Get()) mAttackBuff.Hold(ApplyOwn(*this, *mPawn, BattleEffectType::AttackUp, 0.0f));
  // The gain is per second, scaled to the step: an interval of 0.5 at 0.04 per second adds 0.02,
  // until the cap holds it.
  mAttackBuff.SetValue(std::min(mCap.Evaluate(this), mAttackBuff.value() + interval * mStackPerSecond.Evaluate(this)));
}

// ---- 3069

AbilityOpeningCritDamage::AbilityOpeningCritDamage()
    : mDecayStart(AddParam("decay_start")),
      mInitialValue(AddParam("initial_value")),
      mDecayPerSecond(AddParam("decay_per_second")),
      mInterval(AddParam("interval")) {}

void AbilityOpeningCritDamage::OnInit() {
  if (!mPawn) return;
  mTimer = mInterval.Evaluate(this);
  mCurrentValue = mInitialValue.Evaluate(this);
  mCritDamageBuff.Hold(ApplyOwn(*this, *mPawn, BattleEffectType::CriticalDamageRateUp, mCurrentValue));
}

void AbilityOpeningCritDamage::Tick(float timeslice) {
  // Once the bonus is no longer held, ticks stop here and the timer stands still.
  if (!mPawn || !mCritDamageBuff.held()) return;
  const float interval = mInterval.Evaluate(this);
  if (!(PassiveEffect::SinceKickoff() > mDecayStart.Evaluate(this))) return;
  mTimer += timeslice;
  if (!(mTimer > interval)) return;
  mTimer -= interval;
  mCurrentValue -= interval * mDecayPerSecond.Evaluate(this);
  // From 0.25 at 0.1 a step the value goes 0.15, 0.05, -0.05, and the third step removes the
  // effect. A value of exactly 0 keeps it until the next step.
  if (mCurrentValue < 0.0f) {
    mCritDamageBuff.Delete(*mPawn);
  } else {
    mCritDamageBuff.SetValue(mCurrentValue);
  }
}
