#pragma once
// AbilityUltraPurgePulse: a ring from the caster over its team; each member it reaches
// that holds a purgeable negative effect loses one of them, chosen at random. Always in
// range. Team 1 slows the game for 0.8 s at 0.6 from 0.12 s before the trigger.

#include "battle/ultras/AbilityUltraRingPulse.h"

class AbilityUltraPurgePulse : public AbilityUltraRingPulse {
 public:
  AbilityUltraPurgePulse();

 protected:
  const std::vector<BattlePawn*>& PulseList() const override;
  void ApplyEffectOn(BattlePawn& pawn) override;
};
