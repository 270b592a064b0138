#pragma once
// AbilityUltraGuardScherm: at the trigger every other ally heals by an attack draw of
// the caster times "heal_ratio" (critical as the caster's attacks), then each gets a
// one-hit shield for "duration" seconds. The caster itself gets neither. Either team
// slows the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraGuardScherm : public AbilityUltra {
 public:
  AbilityUltraGuardScherm();

  void Warmup() override;
  void Trigger() override;

 protected:
  void ApplyHeal();
  void ApplyShield();
  void PlayEffect();

  Formula& mHealRatio;
  Formula& mDuration;
  CastValue mApplyHealRatio{*this, mHealRatio};
  CastValue mApplyDuration{*this, mDuration};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
