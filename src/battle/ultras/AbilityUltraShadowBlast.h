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
  void BeginEffectCycle() override { PlaySlowMotion(); }
  void Trigger() override;

 protected:
  void PlaySlowMotion() { SlowMotionAt(0.15f, 0.3f, 0.8f, false); }
  void Reset();
  void PlayEffect();
  void ApplyDamage();
  void ApplyEffect();

  Formula& mAtkRatio;
  Formula& mAutoSpeedDownRatio;
  Formula& mMoveSpeedDownRatio;
  Formula& mDuration;
  float mApplyAtkRatio = 0.0f;
  float mApplyAutoSpeedDownRatio = 0.0f;
  float mApplyMoveSpeedDownRatio = 0.0f;
  float mApplyDuration = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
