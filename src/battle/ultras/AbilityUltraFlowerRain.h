#pragma once
// AbilityUltraFlowerRain: a hit with "atk_ratio" at the trigger on every enemy within
// "radius" of the target. Each effective critical hit of it, extra hits included, calls
// one extra hit with "ex_atk_ratio" on the same living pawn, up to kMaxChain in a row.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraFlowerRain : public AbilityUltra {
 public:
  static constexpr int32_t kMaxChain = 8;  // extra hits after one hit of the cast

  AbilityUltraFlowerRain();

  void Trigger() override;
  void OnPostDealDamage(DataStructure::BattleDamage& damage) override;

 protected:
  Formula& mAtkRatio;
  Formula& mExAtkRatio;
  Formula& mRadius;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyExAtkRatio{*this, mExAtkRatio};
  CastValue mApplyRadius{*this, mRadius};
  int32_t mChainDepth = 0;  // extra hits running inside the current hit
};
