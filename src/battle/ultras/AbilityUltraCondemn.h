#pragma once
// AbilityUltraCondemn: two contact hits on the living target at the trigger: one at
// "atk_ratio", then one whose attack is the caster's maximum hit points x
// "atk_by_hp_ratio", dealt even when the first hit killed the target.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraCondemn : public AbilityUltra {
 public:
  AbilityUltraCondemn();

  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mAtkByHpRatio;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyAtkByHpRatio{*this, mAtkByHpRatio};
};
