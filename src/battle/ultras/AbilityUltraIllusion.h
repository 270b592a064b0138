#pragma once
// AbilityUltraIllusion: a magic hit on the living target at the trigger that steals
// attack: the target loses and the caster gains "steal_atk_up_ratio" x the target's mean
// attack before the hit, for "duration" seconds.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraIllusion : public AbilityUltra {
 public:
  AbilityUltraIllusion();

  void Trigger() override;
  float stealAtkValue() const { return mStealAtkValue; }

 protected:
  // The cast values; nothing stolen yet.
  void Reset() override;

  Formula& mAtkRatio;
  Formula& mStealAtkUpRatio;
  Formula& mDuration;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyStealAtkUpRatio{*this, mStealAtkUpRatio};
  CastValue mApplyDuration{*this, mDuration};
  float mStealAtkValue = 0.0f;  // the attack taken from the target in the current cast
};
