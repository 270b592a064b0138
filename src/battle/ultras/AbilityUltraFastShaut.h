#pragma once
// AbilityUltraFastShaut: an undodgeable contact hit on the living target at the trigger.
// While the caster holds the attack boost of its own StrongWind passive, a draw on the
// seeded sequence below "odds" makes it a fixed blow of ten times a non-boss target's
// maximum hit points; otherwise the attack is doubled.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraFastShaut : public AbilityUltra {
 public:
  AbilityUltraFastShaut();

  void Warmup() override;
  void Trigger() override;

 protected:
  Formula& mAtkRatio;
  Formula& mOdds;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyOdds{*this, mOdds};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
