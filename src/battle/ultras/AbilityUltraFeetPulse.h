#pragma once
// AbilityUltraFeetPulse<Base>: what the pulse ultras that are always in range share: the
// class's pulse effect, prepared at warm-up and shown at the caster's feet for 1.5 s.
// Base is AbilityUltra (a pulse that only shows itself) or AbilityUltraPulsing (one whose
// ring starts with it).

#include <memory>

#include "battle/ultras/AbilityUltra.h"

template <class Base>
class AbilityUltraFeetPulse : public Base {
 public:
  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }

 protected:
  AbilityUltraFeetPulse(const AbilityUltra::SlowMotion& slowMotion, const char* pulseEffect)
      : Base(slowMotion), mPulseEffect(pulseEffect) {}

  void PreparePulse() { mPulseAsset = AbilityUltra::PrepareEffect(mPulseEffect); }
  // Nothing without a caster.
  void ShowPulse() const {
    if (const BattlePawn* caster = this->mPawn)
      (void)AbilityUltra::EffectAt(mPulseAsset, AbilityUltra::GroundSocket(*caster), *caster,
                                   AbilityUltra::GroundRotation(*caster), 1.5f);
  }

  std::shared_ptr<ABM::Request> mPulseAsset;

 private:
  const char* mPulseEffect;
};
