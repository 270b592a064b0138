/*
 * Trigger gives the caster two timed buffs and then stuns each living enemy, all through the
 * support applier.
 */
#include "battle/ultras/AbilityUltraDominatorOfBattlefield.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraDominatorOfBattlefield::AbilityUltraDominatorOfBattlefield()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkUpRatio(AddParam("atk_up_ratio")),
      mCriDmgUpRatio(AddParam("critical_damage_up_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraDominatorOfBattlefield::Trigger() {
  Reset();
  ApplyEffect();
}

void AbilityUltraDominatorOfBattlefield::ApplyEffect() {
  if (!mPawn) return;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::AttackUp, mApplyDuration, mApplyAtkUpRatio, false)
      .ApplyTo(*this, *mPawn, *mPawn);
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::CriticalDamageRateUp, mApplyDuration, mApplyCriDmgUpRatio,
                                          false)
      .ApplyTo(*this, *mPawn, *mPawn);
  // The span is ControlledByScript with a length of 0, so "duration" sets the length of the buffs
  // but not of the stun. One applier serves all the enemies, and it is made purgeable before the
  // first use.
  AbilityUltraSupportApplier stun{BattleEffectType::Stun, BattleEffectSpan::ControlledByScript, 0.0f, 0.0f, false};
  stun.purgeable = true;
  for (const Ref<BattlePawn>& enemy : EnemyHandles()) {
    if (Lives(enemy.Get())) (void)stun.ApplyTo(*this, *mPawn, *enemy.Get());
  }
}
