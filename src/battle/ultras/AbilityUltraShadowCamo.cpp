/*
 * Puts two timed effects on the caster itself and then holds back its charge. Both effects are
 * passed as not purgeable, so a purge or expel leaves them in place.
 */
#include "battle/ultras/AbilityUltraShadowCamo.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"
#include "tables/PawnTable.h"

AbilityUltraShadowCamo::AbilityUltraShadowCamo()
    : mDuration(AddParam("duration")), mCriticalDamageRateUp(AddParam("critical_damage_rate_up")) {}

void AbilityUltraShadowCamo::Trigger() {
  if (!mPawn) return;
  const float duration = mDuration.Evaluate(this);
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::Camouflage, duration, 0.0f, false)
      .ApplyTo(*this, *mPawn, *mPawn);
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::CriticalDamageRateUp, duration,
                                          mCriticalDamageRateUp.Evaluate(this), false)
      .ApplyTo(*this, *mPawn, *mPawn);
  const PawnTable::Data* row = mPawn->heroData();
  // With a duration of 5 and a base interval of 1.2 the pause lasts 6.2 s; without a table row it
  // is just the duration.
  PauseUltraChargeFromCasting(duration + (row ? row->mAtkBaseInterval : 0.0f));
}
