#pragma once
// AbilityUltraJudgingWill: one undodgeable contact hit on the living target at the
// trigger, with its effect at the target's ground.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraJudgingWill : public AbilityUltra {
 public:
  AbilityUltraJudgingWill();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  float mApplyAtkRatio = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
