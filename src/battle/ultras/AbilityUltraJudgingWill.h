#pragma once
// AbilityUltraJudgingWill: one undodgeable contact hit on the living target at the
// trigger, with its effect at the target's ground.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraJudgingWill : public AbilityUltra {
 public:
  AbilityUltraJudgingWill();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
