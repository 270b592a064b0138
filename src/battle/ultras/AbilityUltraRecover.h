#pragma once
// AbilityUltraRecover: heals its target at the trigger by an attack draw of the caster
// times "heal_ratio"; the heal may turn critical with the caster's critical rate. A
// missing or dead target gets nothing, not even the effect.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraRecover : public AbilityUltra {
 public:
  AbilityUltraRecover();

  void Warmup() override;
  void Prepare() override {}
  void Trigger() override;

 protected:
  Formula& mHealRatio;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
