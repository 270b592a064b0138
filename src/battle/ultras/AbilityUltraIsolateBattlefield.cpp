/*
 * Raises the caster's block rate and puts a taunt on the living enemies for the same time, then
 * shows the effect. The gameplay part needs a living caster, while the effect asks just for a
 * caster that exists.
 */
#include "battle/ultras/AbilityUltraIsolateBattlefield.h"

#include "battle/ultras/AbilityUltraSupportApplier.h"

AbilityUltraIsolateBattlefield::AbilityUltraIsolateBattlefield()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mBlockRatio(AddParam("block_ratio")),
      mDuration(AddParam("duration")) {}

void AbilityUltraIsolateBattlefield::Trigger() {
  Reset();
  ApplyEffect();
  PlayEffect();
}

void AbilityUltraIsolateBattlefield::ApplyEffect() {
  if (!Lives(mPawn)) return;
  (void)AbilityUltraSupportApplier::Timed(BattleEffectType::BlockRateUp, mApplyDuration, mApplyBlockRate, true)
      .ApplyTo(*this, *mPawn, *mPawn);
  // One applier serves the whole loop; the caster's id in valueInt names whom the taunted enemies
  // turn to.
  AbilityUltraSupportApplier taunt =
      AbilityUltraSupportApplier::Timed(BattleEffectType::AggroOverride, mApplyDuration, 0.0f, true);
  taunt.valueInt = mPawn->battleInfo().mID;
  for (const Ref<BattlePawn>& enemy : EnemyHandles()) {
    if (Lives(enemy.Get())) (void)taunt.ApplyTo(*this, *mPawn, *enemy.Get());
  }
}

void AbilityUltraIsolateBattlefield::PlayEffect() {
  if (!mPawn) return;
  GameObject* chest = ChestSocket(*mPawn);
  (void)PlayEffectAttachedToTransform(mEffectAsset, chest ? chest : &mPawn->gameObject(), true,
                                      mApplyDuration > 0.0f ? mApplyDuration : 0.0f);
}
