#pragma once
// AbilityUltraArcaneStorm: at the trigger the living enemies within "radius" of the
// living target lose their removable buffs and cannot gain new ones for "duration"
// seconds; then every "interval" seconds, "times" times, the living enemies within
// "radius" of the target (while it lives) take a magic hit of "atk_ratio". A new cast
// restarts the sequence.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraArcaneStorm : public AbilityUltra {
 public:
  AbilityUltraArcaneStorm();

  void Warmup() override;
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;

  bool firing() const { return mSteps.mFiring; }
  int32_t counter() const { return mSteps.mCounter; }

 protected:
  // The cast values; the sequence starts over.
  void Reset() override;
  // The living enemies within the radius of the living cast target.
  std::vector<Ref<BattlePawn>> Victims() const;
  void HitStep();

  Formula& mTimes;
  Formula& mAtkRatio;
  Formula& mDuration;
  Formula& mInterval;
  Formula& mRadius;
  CastValue mApplyTimes{*this, mTimes};
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyInterval{*this, mInterval};
  CastValue mApplyRadius{*this, mRadius};
  std::shared_ptr<ABM::Request> mEffectAsset;
  StepSequence mSteps;
};
