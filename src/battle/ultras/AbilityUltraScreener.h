#pragma once
// AbilityUltraScreener: for "duration" seconds the caster's team receives "heal_up" more
// healing and its enemies "heal_down" less, or none at all from 0.99 on; the caster's
// charge gain pauses as long. A new cast first removes a still shown screen. A duration
// of 0 or less applies nothing and shows nothing.

#include "battle/ultras/AbilityUltra.h"
#include "platform/Animator.h"
#include "platform/Ref.h"

class AbilityUltraScreener : public AbilityUltra {
 public:
  static constexpr float kBlockFrom = 0.99f;  // "heal_down" from which healing is blocked

  AbilityUltraScreener();

  bool hasDuration() const override { return true; }
  void Warmup() override;
  void Prepare() override {}
  void ClearVisualEffects() override { RemoveEffect(); }
  void Trigger() override;

  Animator* effectAnimator() const { return mEffectAnimator.Get(); }

 protected:
  void RemoveEffect();

  Formula& mDuration;
  Formula& mHealUp;
  Formula& mHealDown;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  Ref<Animator> mEffectAnimator;
};
