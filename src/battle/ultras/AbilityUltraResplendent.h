#pragma once
// AbilityUltraResplendent: a hit with "atk_ratio" at the trigger on every enemy within
// "radius" of the target, then on each that lives an unpurgeable rise of the damage it
// takes ("taking_dmg_up_ratio") for "duration" seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraResplendent : public AbilityUltra {
 public:
  AbilityUltraResplendent();

  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mRadius;
  Formula& mDuration;
  Formula& mTakingDmgUpRatio;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyRadius{*this, mRadius};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyTakingDmgUpRatio{*this, mTakingDmgUpRatio};
};
