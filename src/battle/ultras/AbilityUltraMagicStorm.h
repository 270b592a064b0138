#pragma once
// AbilityUltraMagicStorm: a magic hit on every living enemy at the trigger,
// "atk_ratio_ex" stronger on an enemy that carries a purgeable negative effect.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraMagicStorm : public AbilityUltra {
 public:
  AbilityUltraMagicStorm();

  void Warmup() override;
  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mAtkRatioEx;
  float mApplyAtkRatio = 0.0f;
  float mApplyAtkRatioEx = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
