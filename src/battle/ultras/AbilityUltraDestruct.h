#pragma once
// AbilityUltraDestruct: 0.5 s before the trigger the target is marked (effect at its
// ground, sound) and slowed for 1 s; 0.5 s after the trigger a magic blow lands on it.
// Team 1 slows the game shortly after the trigger.

#include "battle/ultras/AbilityUltraHeavyStrike.h"

class AbilityUltraDestruct : public AbilityUltraHeavyStrike {
 public:
  static constexpr float kBlowDelay = 0.5f;
  static constexpr float kSlowDuration = 1.0f;
  static constexpr float kSlowValue = 2.0f;

  AbilityUltraDestruct();

 protected:
  void EffectStage(BattlePawn& victim) override;
};
