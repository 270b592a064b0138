#pragma once
// AbilityUltraHealingWhirl: every living member of the caster's team (the caster too)
// heals over "duration" seconds about "heal" times an attack draw of its own, and takes
// "taking_damage_down" less damage meanwhile. The whirl shows at the caster 0.4 s before
// the trigger and fades when the duration has passed or the ultra is released. A
// duration of 0 or less applies nothing (its per-second rate would not be finite).

#include "battle/presentation/VisualEffectHandler.h"
#include "battle/ultras/AbilityUltra.h"
#include "platform/Ref.h"

class AbilityUltraHealingWhirl : public AbilityUltra {
 public:
  AbilityUltraHealingWhirl();

  bool hasDuration() const override { return true; }
  void Warmup() override;
  void ClearVisualEffects() override;
  void BeginEffectCycle() override;
  void Prepare() override {}
  void Trigger() override;

  VisualEffectHandler* effect() const { return mEffect.Get(); }

 protected:
  void PlayEffect();

  Formula& mDuration;
  Formula& mTotalHeal;
  Formula& mTakingDamageDown;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  Ref<VisualEffectHandler> mEffect;
};
