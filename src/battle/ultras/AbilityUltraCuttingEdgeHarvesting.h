#pragma once
// AbilityUltraCuttingEdgeHarvesting: first a purgeable loss of critical-rate reduction
// ("luck_down_ratio" for "duration" seconds) on every living enemy, then a hit with
// "atk_ratio" on every enemy within "radius" of the target.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraCuttingEdgeHarvesting : public AbilityUltra {
 public:
  AbilityUltraCuttingEdgeHarvesting();

  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mLuckDownRatio;
  Formula& mDuration;
  Formula& mRadius;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyLuckDownRatio{*this, mLuckDownRatio};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyRadius{*this, mRadius};
};
