#pragma once
// AbilityUltraChargeAll: for "duration" seconds of battle time the caster's other allies
// gain "ultra_up" charge once a second, the first time on the frame after the trigger;
// the feeding goes on after the caster's death. The caster's own charge gain pauses as
// long. "ultra_slow" is only shown in descriptions. A duration of 0 or less feeds
// nothing and shows nothing.

#include "battle/ultras/AbilityUltra.h"
#include "platform/Animator.h"
#include "platform/Ref.h"

class AbilityUltraChargeAll : public AbilityUltra {
 public:
  static constexpr float tickInterval = 1.0f;

  AbilityUltraChargeAll();

  bool hasDuration() const override { return true; }
  void Warmup() override;
  void Prepare() override {}
  void ClearVisualEffects() override { RemoveEffect(); }
  void TickEvenWhenDead(float timeslice) override;
  void Trigger() override;

  Animator* effectAnimator() const { return mEffectAnimator.Get(); }
  float effectEndTime() const { return mEffectEndTime; }

 protected:
  void RemoveEffect();

  Formula& mDuration;
  Formula& mUltraUpRate;
  Formula& mUltraSlow;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  Ref<Animator> mEffectAnimator;
  float mEffectEndTime = 0.0f;
  float mTickTimer = 0.0f;
};
