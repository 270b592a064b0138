/*
 * Trigger collects its targets once, hits them with one shared multiplier, then walks the same
 * list again for the accuracy loss. The second pass starts after the last hit, so an enemy killed
 * by any of them gets no debuff.
 */
#include "battle/ultras/AbilityUltraDarkCorrugation.h"

#include "battle/abilities/AbilityNamedTimedProgramme.h"
#include "battle/pawn/BattlePawn.h"
#include "platform/GameObject.h"

AbilityUltraDarkCorrugation::AbilityUltraDarkCorrugation()
    : AbilityUltra(InstantStrikeSlowMotion(false)),
      mAtkRatio(AddParam("atk_ratio")),
      mAccuracyDownRatio(AddParam("accuracy_down_ratio")),
      mDuration(AddParam("duration")),
      mRadius(AddParam("radius")),
      mExAtkRatio(AddParam("ex_atk_ratio")) {}

float AbilityUltraDarkCorrugation::DarknessPoints() const {
  const auto* darkness = mPawn ? mPawn->GetBattleAbility<AbilityNurtureDarkness>() : nullptr;
  return darkness ? static_cast<float>(darkness->darkPoints()) + static_cast<float>(darkness->deathPoints()) : 0.0f;
}

void AbilityUltraDarkCorrugation::Trigger() {
  Reset();
  if (!mPawn) return;
  const std::vector<Ref<BattlePawn>> targets = EnemiesAroundTarget(mApplyRadius);
  // Worked out before the first hit, so points that change during the hits do not matter. With
  // ratios of 2.0 and 0.1, 3 dark and 2 death points give 2.0 + 5 * 0.1 = 2.5.
  const float multiplier = mApplyAtkRatio + DarknessPoints() * mApplyExAtkRatio;
  for (const Ref<BattlePawn>& handle : targets) {
    if (BattlePawn* enemy = handle.Get()) Hit(*enemy, multiplier, false, true);
  }
  for (const Ref<BattlePawn>& handle : targets) {
    if (BattlePawn* enemy = handle.Get(); Lives(enemy)) {
      ApplyEffect(*enemy, BattleEffectType::AccuracyDown, BattleEffectSpan::Timed, mApplyDuration,
                  mApplyAccuracyDownRatio, true, false);
    }
  }
}
