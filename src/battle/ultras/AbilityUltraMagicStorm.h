#pragma once
// AbilityUltraMagicStorm: a magic hit on every living enemy at the trigger,
// "atk_ratio_ex" stronger on an enemy that carries a purgeable negative effect.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraMagicStorm : public AbilityUltra {
 public:
  AbilityUltraMagicStorm();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mAtkRatioEx;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyAtkRatioEx{*this, mAtkRatioEx};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
