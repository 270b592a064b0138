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
  void Trigger() override;

 protected:
  void ApplyEffect();

  Formula& mAtkUpRatio;
  Formula& mCriDmgUpRatio;
  Formula& mDuration;
  CastValue mApplyAtkUpRatio{*this, mAtkUpRatio};
  CastValue mApplyCriDmgUpRatio{*this, mCriDmgUpRatio};
  CastValue mApplyDuration{*this, mDuration};
};
