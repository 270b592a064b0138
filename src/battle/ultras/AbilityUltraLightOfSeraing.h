#pragma once
// AbilityUltraLightOfSeraing: a magic hit of "atk_ratio" at the trigger on every living
// enemy within "radius" of the caster, and an unpurgeable cut of the damage the caster
// takes ("damage_reduction") for "duration" seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraLightOfSeraing : public AbilityUltra {
 public:
  AbilityUltraLightOfSeraing();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mDamageReduction;
  Formula& mDuration;
  Formula& mRadius;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyDamageReduction{*this, mDamageReduction};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyRadius{*this, mRadius};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
