#pragma once
// AbilityUltraDefensePulse: shows "E_Defense_Pulse" at the caster's feet and plays its sound at the
// trigger; nothing else. Always in range. Team 1 slows the game for 1.0 s at 0.6 from
// 0.12 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraDefensePulse : public AbilityUltra {
 public:
  AbilityUltraDefensePulse();

  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }
  void Warmup() override;
  void Prepare() override {}
  void Trigger() override;

 protected:
  std::shared_ptr<ABM::Request> mPulseAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
