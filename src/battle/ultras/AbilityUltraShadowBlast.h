#pragma once
// AbilityUltraShadowBlast: 1.5 s after the trigger every living enemy in reach takes an
// undodgeable magic contact blow of "atk_ratio" and then has its auto attacks and
// movement slowed for "duration" seconds. The blows come from the process-wide timer,
// so the caster's death or the end of the cast does not stop them. Either team slows
// the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraShadowBlast : public AbilityUltra {
 public:
  static constexpr float kDelay = 1.5f;

  AbilityUltraShadowBlast();

  void Warmup() override { mEffectAsset = PrepareEffect("E_ShadowStrike"); }
  void Trigger() override;

 protected:
  void PlayEffect();
  void ApplyDamage();
  void ApplyEffect();

  Formula& mAtkRatio;
  Formula& mAutoSpeedDownRatio;
  Formula& mMoveSpeedDownRatio;
  Formula& mDuration;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyAutoSpeedDownRatio{*this, mAutoSpeedDownRatio};
  CastValue mApplyMoveSpeedDownRatio{*this, mMoveSpeedDownRatio};
  CastValue mApplyDuration{*this, mDuration};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
