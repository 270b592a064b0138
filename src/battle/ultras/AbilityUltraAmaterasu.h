#pragma once
// AbilityUltraAmaterasu: every enemy burns: from the first tick after the trigger, one
// magic hit of "atk_ratio" on each enemy every "interval" seconds, "repeat" times. The
// sequence goes on after the caster's death and blocks a new cast while it runs.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraAmaterasu : public AbilityUltra {
 public:
  AbilityUltraAmaterasu();

  bool CanActivate() const override { return AbilityUltra::CanActivate() && !mSteps.mFiring; }
  void Warmup() override;
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;

  bool firing() const { return mSteps.mFiring; }

 protected:
  void HitStep();

  Formula& mAtkRatio;
  Formula& mInterval;
  Formula& mRepeat;
  std::shared_ptr<ABM::Request> mEffectAsset;
  StepSequence mSteps;
};
