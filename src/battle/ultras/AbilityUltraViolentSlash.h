#pragma once
// AbilityUltraViolentSlash: a hit on the living target at the trigger, "atk_ratio_ex"
// stronger while its hit points are below "hp_on_ratio" of its maximum, then a stun on
// it while it lives.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraViolentSlash : public AbilityUltra {
 public:
  AbilityUltraViolentSlash();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(true); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mStunDuration;
  Formula& mHpOnRatio;
  Formula& mAtkRatioEx;
  float mApplyAtkRatio = 0.0f;
  float mApplyStunDuration = 0.0f;
  float mApplyHpOnRatio = 0.0f;
  float mApplyAtkRatioEx = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
