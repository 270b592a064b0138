#pragma once
// AbilityUltraLightOfDestroyDevil: a magic hit on every enemy at the trigger, reckoned
// for the faction Yellow, "atk_ratio_ex" stronger on an enemy above "hp_on_ratio" of its
// hit points.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraLightOfDestroyDevil : public AbilityUltra {
 public:
  AbilityUltraLightOfDestroyDevil();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mHpOnRatio;
  Formula& mAtkRatioEx;
  CastValue mHpOnDisValue{*this, mHpOnRatio};  // "hp_on_ratio" of the current cast
  std::shared_ptr<ABM::Request> mEffectAsset;
};
