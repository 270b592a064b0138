/*
 * Gives a timed speed bonus to the living members of the team and after that a barrier to the
 * caster alone. Without a caster neither is given.
 */
#include "battle/ultras/AbilityUltraLightOfInspiration.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraLightOfInspiration::AbilityUltraLightOfInspiration()
    : AbilityUltra(InstantStrikeSlowMotion(true)),
      mAutoAtkSpeedUp(AddParam("autoAtk_speedUp_ratio")),
      mBarrierByHpRatio(AddParam("barrier_byHp_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraLightOfInspiration::Trigger() {
  Reset();
  ApplyEffect();
}

// The barrier is a flat amount reckoned from maximum, not current, hit points: a ratio of 0.2 on
// 5000 gives 1000.
void AbilityUltraLightOfInspiration::ApplyEffect() {
  if (!mPawn) return;
  for (const Ref<BattlePawn>& member : AbilityUltraSupportApplier::Handles(mPawn->teamList())) {
    if (!Lives(member.Get())) continue;
    (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AutoAttackSpeedUp, mApplyDuration, mApplyAutoAtkSpeedUp,
                                            true)
        .ApplyTo(*this, *mPawn, *member.Get());
  }
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::Barrier, mApplyDuration,
                                          mApplyBarrierByHpRatio * mPawn->attributes().mMaxHitpoints, false)
      .ApplyTo(*this, *mPawn, *mPawn);
}
