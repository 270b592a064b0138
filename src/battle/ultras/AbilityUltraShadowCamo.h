#pragma once
// AbilityUltraShadowCamo: camouflages the caster and raises its critical damage by
// "critical_damage_rate_up" for "duration" seconds; its charge gain pauses for the
// duration and one base attack interval more. No effect, sound or slow motion.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraShadowCamo : public AbilityUltra {
 public:
  AbilityUltraShadowCamo();

  bool hasDuration() const override { return true; }
  void Trigger() override;

 protected:
  Formula& mDuration;
  Formula& mCriticalDamageRateUp;
};
