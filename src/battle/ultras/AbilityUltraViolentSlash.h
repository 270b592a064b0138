#pragma once
// AbilityUltraViolentSlash: a hit on the living target at the trigger, "atk_ratio_ex"
// stronger while its hit points are below "hp_on_ratio" of its maximum, then a stun on
// it while it lives.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraViolentSlash : public AbilityUltra {
 public:
  AbilityUltraViolentSlash();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mStunDuration;
  Formula& mHpOnRatio;
  Formula& mAtkRatioEx;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyStunDuration{*this, mStunDuration};
  CastValue mApplyHpOnRatio{*this, mHpOnRatio};
  CastValue mApplyAtkRatioEx{*this, mAtkRatioEx};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
