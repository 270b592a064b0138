#pragma once
// AbilityUltraPunishingEdge: an undodgeable hit on the living target at the trigger;
// then its purgeable positive effects are expelled and new ones blocked for "duration"
// seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraPunishingEdge : public AbilityUltra {
 public:
  AbilityUltraPunishingEdge();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mDuration;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyDuration{*this, mDuration};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
