#pragma once
// AbilityUltraExpelPulse: a ring from the caster over its enemies; each enemy it reaches
// that holds an expellable positive effect loses all of them. Always in range. Team 1
// slows the game for 0.5 s at 0.8 from 0.12 s before the trigger.

#include "battle/ultras/AbilityUltraRingPulse.h"

class AbilityUltraExpelPulse : public AbilityUltraRingPulse {
 public:
  AbilityUltraExpelPulse();

 protected:
  const std::vector<BattlePawn*>& PulseList() const override;
  void ApplyEffectOn(BattlePawn& pawn) override;
};
