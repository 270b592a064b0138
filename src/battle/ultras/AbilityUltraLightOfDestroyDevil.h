#pragma once
// AbilityUltraLightOfDestroyDevil: a magic hit on every enemy at the trigger, reckoned
// for the faction Yellow, "atk_ratio_ex" stronger on an enemy above "hp_on_ratio" of its
// hit points.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraLightOfDestroyDevil : public AbilityUltra {
 public:
  AbilityUltraLightOfDestroyDevil();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(true); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mHpOnRatio;
  Formula& mAtkRatioEx;
  float mHpOnDisValue = 0.0f;  // "hp_on_ratio" of the current cast
  std::shared_ptr<ABM::Request> mEffectAsset;
};
