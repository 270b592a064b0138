#pragma once
// AbilityUltraCombatFury: every living member of the caster's team, the caster too,
// gains "def_and_res_up_ratio" defence and then resistance for "duration" seconds.
// Team 1 slows the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraCombatFury : public AbilityUltra {
 public:
  AbilityUltraCombatFury();

  void Warmup() override {}
  void Trigger() override;

 protected:
  void ApplyEffect();

  Formula& mDefAndResUpRatio;
  Formula& mDuration;
  CastValue mApplyDefAndResUpRatio{*this, mDefAndResUpRatio};
  CastValue mApplyDuration{*this, mDuration};
};
