#pragma once
// AbilityUltraDragonsBreath: a wind-up at the caster's head, then 0.6 s after the
// trigger a breath that strikes every living enemy with an undodgeable magic contact hit
// of "atk_ratio" and burns it for "duration" seconds; the breath lands even when the
// caster died meanwhile.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraDragonsBreath : public AbilityUltra {
 public:
  static constexpr float kWindUp = 0.6f;

  AbilityUltraDragonsBreath();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mDuration;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyDuration{*this, mDuration};
  std::shared_ptr<ABM::Request> mReadyAsset;
  std::shared_ptr<ABM::Request> mBreathAsset;
};
