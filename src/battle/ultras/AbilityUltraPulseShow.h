#pragma once
// AbilityUltraPulseShow: the base of the pulses that only show themselves: at the trigger
// the class's pulse effect at the caster's feet for 1.5 s and its sound. Always in range.

#include "battle/ultras/AbilityUltraFeetPulse.h"

class AbilityUltraPulseShow : public AbilityUltraFeetPulse<AbilityUltra> {
 public:
  void Warmup() override;
  void Trigger() override;

 protected:
  AbilityUltraPulseShow(const SlowMotion& slowMotion, const char* pulseEffect, const char* sfx);

  std::shared_ptr<ABM::Request> mSfxAsset;

 private:
  const char* mSfx;
};
