#pragma once
// AbilityUltraLightOfSeraing: a magic hit of "atk_ratio" at the trigger on every living
// enemy within "radius" of the caster, and an unpurgeable cut of the damage the caster
// takes ("damage_reduction") for "duration" seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraLightOfSeraing : public AbilityUltra {
 public:
  AbilityUltraLightOfSeraing();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(true); }
  void Trigger() override;

 protected:
  void Reset();

  Formula& mAtkRatio;
  Formula& mDamageReduction;
  Formula& mDuration;
  Formula& mRadius;
  float mApplyAtkRatio = 0.0f;
  float mApplyDamageReduction = 0.0f;
  float mApplyDuration = 0.0f;
  float mApplyRadius = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
