#pragma once
// AbilityUltraCleftingWind: an undodgeable contact hit on the living target at the
// trigger, with an effect that follows the target, then a stun on it while it lives.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraCleftingWind : public AbilityUltra {
 public:
  AbilityUltraCleftingWind();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mStunDuration;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyStunDuration{*this, mStunDuration};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
