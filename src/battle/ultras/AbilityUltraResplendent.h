#pragma once
// AbilityUltraResplendent: a hit with "atk_ratio" at the trigger on every enemy within
// "radius" of the target, then on each that lives an unpurgeable rise of the damage it
// takes ("taking_dmg_up_ratio") for "duration" seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraResplendent : public AbilityUltra {
 public:
  AbilityUltraResplendent();

  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mRadius;
  Formula& mDuration;
  Formula& mTakingDmgUpRatio;
  float mApplyAtkRatio = 0.0f;
  float mApplyRadius = 0.0f;
  float mApplyDuration = 0.0f;
  float mApplyTakingDmgUpRatio = 0.0f;
};
