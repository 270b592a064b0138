/*
 * Trigger lowers critical-rate reduction first and strikes second, so the hits are dealt after the
 * loss was applied. The loss goes to the living enemies at large, the hits only to those
 * EnemiesAroundTarget returns.
 */
#include "battle/ultras/AbilityUltraCuttingEdgeHarvesting.h"

#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraCuttingEdgeHarvesting::AbilityUltraCuttingEdgeHarvesting()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mLuckDownRatio(AddParam("luck_down_ratio")),
      mDuration(AddParam("duration")),
      mRadius(AddParam("radius")) {}

void AbilityUltraCuttingEdgeHarvesting::Trigger() {
  Reset();
  if (!mPawn) return;
  ApplyToLivingEnemies(BattleEffectType::AttackerCriticalRateReductionDown, BattleEffectSpan::Timed, mApplyDuration,
                       mApplyLuckDownRatio, true);
  for (const Ref<BattlePawn>& handle : EnemiesAroundTarget(mApplyRadius)) {
    // The handle is resolved just before its hit, so an enemy that no longer exists is skipped.
    if (BattlePawn* enemy = handle.Get()) Hit(*enemy, mApplyAtkRatio, false, false);
  }
}
