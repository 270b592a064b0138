#pragma once
// AbilityUltraLightOfInspiration: every living member of the caster's team, the caster
// too, attacks "autoAtk_speedUp_ratio" faster for "duration" seconds; then the caster
// gets a barrier of "barrier_byHp_ratio" of its maximum hit points for as long. Team 1
// slows the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraLightOfInspiration : public AbilityUltra {
 public:
  AbilityUltraLightOfInspiration();

  void Warmup() override {}
  void Trigger() override;

 protected:
  void ApplyEffect();

  Formula& mAutoAtkSpeedUp;
  Formula& mBarrierByHpRatio;
  Formula& mDuration;
  CastValue mApplyAutoAtkSpeedUp{*this, mAutoAtkSpeedUp};
  CastValue mApplyBarrierByHpRatio{*this, mBarrierByHpRatio};
  CastValue mApplyDuration{*this, mDuration};
};
