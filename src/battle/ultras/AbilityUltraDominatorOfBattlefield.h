#pragma once
// AbilityUltraDominatorOfBattlefield: the caster gains "atk_up_ratio" attack and
// "critical_damage_up_ratio" critical damage for "duration" seconds, and every enemy in
// reach is stunned (for the battle core's fixed stun time). Either team slows the game
// for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraDominatorOfBattlefield : public AbilityUltra {
 public:
  AbilityUltraDominatorOfBattlefield();

  void Warmup() override {}
  void BeginEffectCycle() override { PlaySlowMotion(); }
  void Trigger() override;

 protected:
  void PlaySlowMotion() { SlowMotionAt(0.15f, 0.3f, 0.8f, false); }
  void Reset();
  void ApplyEffect();

  Formula& mAtkUpRatio;
  Formula& mCriDmgUpRatio;
  Formula& mDuration;
  float mApplyAtkUpRatio = 0.0f;
  float mApplyCriDmgUpRatio = 0.0f;
  float mApplyDuration = 0.0f;
};
