#pragma once
// AbilityUltraDrive: the base of the drive ultras, which last "duration" seconds with an
// aura on the caster. The aura (the class's effect on the caster's ground socket, the
// caster itself without a model, and its sound) shows from 0.1 s before the trigger,
// when the slow motion also starts; an abort, the clearing of effects and the class
// (through RemoveVisualEffect) end it, fading over 1.5 s.

#include <memory>

#include "battle/presentation/VisualEffectHandler.h"
#include "battle/ultras/AbilityUltra.h"
#include "platform/Ref.h"

class AbilityUltraDrive : public AbilityUltra {
 public:
  bool hasDuration() const override { return true; }
  bool specialStackRule() const override { return true; }
  void Warmup() override;
  void BeginEffectCycle() override;
  void Prepare() override {}
  void OnAbort() override { RemoveVisualEffect(); }
  void ClearVisualEffects() override { RemoveVisualEffect(); }

  VisualEffectHandler* effect() const { return mEffect.Get(); }

 protected:
  AbilityUltraDrive(const SlowMotion& slowMotion, const char* effectName, const char* sfxName);

  void PlayEffect();
  void RemoveVisualEffect();

  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  Ref<VisualEffectHandler> mEffect;

 private:
  const char* mEffectName;
  const char* mSfxName;
};
