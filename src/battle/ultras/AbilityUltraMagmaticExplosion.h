#pragma once
// AbilityUltraMagmaticExplosion: a wind-up at the caster's feet, then 0.5 s after the
// trigger an explosion that strikes every living enemy with an undodgeable physical
// contact hit of "atk_ratio" and raises the damage it takes by
// "damage_taking_up_ratio" until purged.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraMagmaticExplosion : public AbilityUltra {
 public:
  static constexpr float kWindUp = 0.5f;

  AbilityUltraMagmaticExplosion();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mDamageTakingUpRatio;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyDamageTakingUpRatio{*this, mDamageTakingUpRatio};
  std::shared_ptr<ABM::Request> mReadyAsset;
  std::shared_ptr<ABM::Request> mExplosionAsset;
};
