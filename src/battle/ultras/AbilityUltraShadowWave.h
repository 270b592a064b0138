#pragma once
// AbilityUltraShadowWave: a ring from the caster over its enemies; each enemy it reaches
// takes one ranged hit of "atk" that is critical unless the enemy lowers the rate, magic
// when the caster's weapon is. Always in range. Team 1 slows the game for 0.5 s at 0.8
// from 0.12 s before the trigger.

#include "battle/ultras/AbilityUltraRingPulse.h"

class AbilityUltraShadowWave : public AbilityUltraRingPulse {
 public:
  static constexpr float kCriticalRate = 2.0f;

  AbilityUltraShadowWave();

 protected:
  const std::vector<BattlePawn*>& PulseList() const override;
  void ApplyEffectOn(BattlePawn& pawn) override;

  Formula& mAttackRatio;
};
