#pragma once
// AbilityUltraCuttingEdgeHarvesting: first a purgeable loss of critical-rate reduction
// ("luck_down_ratio" for "duration" seconds) on every living enemy, then a hit with
// "atk_ratio" on every enemy within "radius" of the target.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraCuttingEdgeHarvesting : public AbilityUltra {
 public:
  AbilityUltraCuttingEdgeHarvesting();

  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mLuckDownRatio;
  Formula& mDuration;
  Formula& mRadius;
  float mApplyAtkRatio = 0.0f;
  float mApplyLuckDownRatio = 0.0f;
  float mApplyDuration = 0.0f;
  float mApplyRadius = 0.0f;
};
