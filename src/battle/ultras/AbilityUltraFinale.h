#pragma once
// AbilityUltraFinale: at the trigger the living target takes one magic hit of
// "atk_ratio" for each living enemy within "radius" of it, itself included.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraFinale : public AbilityUltra {
 public:
  AbilityUltraFinale();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;

 protected:
  void Reset();

  Formula& mAtkRatio;
  Formula& mRadius;
  float mApplyAtkRatio = 0.0f;
  float mApplyRadius = 0.0f;
  std::shared_ptr<ABM::Request> mFirstAsset;
  std::shared_ptr<ABM::Request> mSecondAsset;
};
