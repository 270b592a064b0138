#pragma once
// AbilityUltraFinale: at the trigger the living target takes one magic hit of
// "atk_ratio" for each living enemy within "radius" of it, itself included.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraFinale : public AbilityUltra {
 public:
  AbilityUltraFinale();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mRadius;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyRadius{*this, mRadius};
  std::shared_ptr<ABM::Request> mFirstAsset;
  std::shared_ptr<ABM::Request> mSecondAsset;
};
