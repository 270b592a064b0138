#pragma once
// AbilityUltraCleftingWind: an undodgeable contact hit on the living target at the
// trigger, with an effect that follows the target, then a stun on it while it lives.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraCleftingWind : public AbilityUltra {
 public:
  AbilityUltraCleftingWind();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mStunDuration;
  float mApplyAtkRatio = 0.0f;
  float mApplyStunDuration = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
