#pragma once
// AbilityUltraIllusion: a magic hit on the living target at the trigger that steals
// attack: the target loses and the caster gains "steal_atk_up_ratio" x the target's mean
// attack before the hit, for "duration" seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraIllusion : public AbilityUltra {
 public:
  AbilityUltraIllusion();

  void BeginEffectCycle() override { InstantStrikeSlowMotion(false); }
  void Trigger() override;
  float stealAtkValue() const { return mStealAtkValue; }

 protected:
  // The formulas' values for this cast.
  void Reset();

  Formula& mAtkRatio;
  Formula& mStealAtkUpRatio;
  Formula& mDuration;
  float mApplyAtkRatio = 0.0f;
  float mApplyStealAtkUpRatio = 0.0f;
  float mApplyDuration = 0.0f;
  float mStealAtkValue = 0.0f;  // the attack taken from the target in the current cast
};
