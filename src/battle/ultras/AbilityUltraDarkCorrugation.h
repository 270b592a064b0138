#pragma once
// AbilityUltraDarkCorrugation: a magic hit at the trigger on every enemy within "radius"
// of the target, worth "atk_ratio" + "ex_atk_ratio" per dark and death point of its
// caster's NurtureDarkness passive, then a purgeable accuracy loss on each that lives.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraDarkCorrugation : public AbilityUltra {
 public:
  AbilityUltraDarkCorrugation();

  void Trigger() override;

 protected:
  // Dark plus death points of the caster's NurtureDarkness passive (0 without one).
  float DarknessPoints() const;

  Formula& mAtkRatio;
  Formula& mAccuracyDownRatio;
  Formula& mDuration;
  Formula& mRadius;
  Formula& mExAtkRatio;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyAccuracyDownRatio{*this, mAccuracyDownRatio};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyRadius{*this, mRadius};
  CastValue mApplyExAtkRatio{*this, mExAtkRatio};
};
