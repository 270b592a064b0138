/*
 * Trigger applies the taunt and the healing, then opens a window in which OnPostTakeDamage gathers
 * damage. A timer of the same length closes the window through EndEffect, which pays out the sum
 * as one heal.
 */
#include "battle/ultras/AbilityUltraShieldOfGuard.h"

#include "battle/BattleDamage.h"
#include "battle/BattleHelper.h"
#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraShieldOfGuard::AbilityUltraShieldOfGuard()
    : AbilityUltra({0.1f, 1.2f, 0.5f, false}),
      mHealOverTime(AddParam("heal_over_time")),
      mDuration(AddParam("duration")),
      mAbsorbHealRatio(AddParam("absorb_heal_ratio")) {}

void AbilityUltraShieldOfGuard::Trigger() {
  Reset();
  ApplyEffect();
  mOnStatus = true;
  // A negative duration is raised to 0 for the timer.
  AddTimer(mApplyDuration > 0.0f ? mApplyDuration : 0.0f, [this] { EndEffect(); });
  PauseUltraChargeFromCasting(mApplyDuration);
}

void AbilityUltraShieldOfGuard::Reset() {
  AbilityUltra::Reset();
  // Each cast starts gathering from nothing, so no sum is carried over from the one before.
  mAbsorbValue = 0.0f;
}

void AbilityUltraShieldOfGuard::ApplyEffect() {
  if (!mPawn) return;
  AbilityUltraSupportApplier taunt{BattleEffectType::AggroOverride, BattleEffectSpan::Timed, mApplyDuration, 0.0f,
                                   false};
  // The taunt names the unit to attack by its battle id, here the caster's.
  taunt.valueInt = mPawn->battleInfo().mID;
  for (const Ref<BattlePawn>& enemy : EnemyHandles()) {
    if (!Lives(enemy.Get())) continue;
    (void)taunt.ApplyTo(*this, *mPawn, *enemy.Get());
  }
  (void)AbilityUltraSupportApplier{BattleEffectType::HealOverTime, BattleEffectSpan::Timed, mApplyDuration,
                                   mApplyHealOverTime * mPawn->attributes().mMaxHitpoints}
      .ApplyTo(*this, *mPawn, *mPawn);
}

void AbilityUltraShieldOfGuard::OnPostTakeDamage(DataStructure::BattleDamage& damage) {
  if (!mOnStatus || !BattleHelper::IsEffectiveDamage(damage)) return;
  // With a ratio of 0.5, blows of 200 and 80 gather 100 + 40, so the closing heal is 140.
  mAbsorbValue += damage.mNumber * mApplyAbsorbHealRatio;
}

void AbilityUltraShieldOfGuard::EndEffect() {
  // Closed before the caster check, so the window ends even when the caster is gone.
  mOnStatus = false;
  if (!mPawn) return;
  // Both critical fields 0: the closing heal never turns critical.
  (void)AbilityUltraSupportApplier{BattleEffectType::Heal, BattleEffectSpan::Instantaneous, 0.0f, mAbsorbValue}.ApplyTo(
      *this, *mPawn, *mPawn);
}
