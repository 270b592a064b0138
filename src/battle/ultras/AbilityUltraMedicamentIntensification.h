#pragma once
// AbilityUltraMedicamentIntensification: the living ally with the highest average
// attack (of equals the later in the ally list; never the caster) attacks
// "atk_speed_up" faster and "atk_up_ratio" harder for "duration" seconds, and loses
// "lose_hp_ratio" of its current hit points to a fixed, undodgeable blow of the ultra.
// Either team slows the game for 0.3 s at 0.8 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraMedicamentIntensification : public AbilityUltra {
 public:
  AbilityUltraMedicamentIntensification();

  void Warmup() override;
  void Trigger() override;

  BattlePawn* SelectTarget() const;

 protected:
  void ApplyEffect(BattlePawn* target);
  void ApplyDamageTarget(BattlePawn* target);
  void PlayEffect(BattlePawn* target);

  Formula& mAtkSpeedUp;
  Formula& mAtkUpRatio;
  Formula& mDuration;
  Formula& mLoseHpRatio;
  CastValue mApplyAtkSpeedUp{*this, mAtkSpeedUp};
  CastValue mApplyAtkUpRatio{*this, mAtkUpRatio};
  CastValue mApplyDuration{*this, mDuration};
  CastValue mApplyLoseHpRatio{*this, mLoseHpRatio};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
