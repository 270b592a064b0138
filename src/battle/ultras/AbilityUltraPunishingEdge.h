#pragma once
// AbilityUltraPunishingEdge: an undodgeable hit on the living target at the trigger;
// then its purgeable positive effects are expelled and new ones blocked for "duration"
// seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraPunishingEdge : public AbilityUltra {
 public:
  AbilityUltraPunishingEdge();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mDuration;
  float mApplyAtkRatio = 0.0f;
  float mApplyDuration = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
