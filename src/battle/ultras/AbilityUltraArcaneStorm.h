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
  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;
  void TickEvenWhenDead(float timeslice) override;

  bool firing() const { return mFiring; }
  int32_t counter() const { return mCounter; }

 protected:
  // The formulas' values for this cast; the sequence starts over.
  void Reset();
  // The living enemies within the radius of the living cast target.
  std::vector<Ref<BattlePawn>> Victims() const;
  void HitStep();

  Formula& mTimes;
  Formula& mAtkRatio;
  Formula& mDuration;
  Formula& mInterval;
  Formula& mRadius;
  float mApplyTimes = 0.0f;
  float mApplyAtkRatio = 0.0f;
  float mApplyDuration = 0.0f;
  float mApplyInterval = 0.0f;
  float mApplyRadius = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
  float mTimer = 0.0f;
  bool mFiring = false;
  int32_t mCounter = 0;
};
