#pragma once
// AbilityUltraShadowErupt: a magic hit at the trigger on up to two living enemies (all
// of them when fewer than three live, else two drawn on the unseeded generator), worth
// "atk_ratio" + "atk_ratio_extra" per amulet its caster's AmuletWitch passive consumed.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraShadowErupt : public AbilityUltra {
 public:
  static constexpr size_t kMaxTargets = 2;

  AbilityUltraShadowErupt();

  void Warmup() override;
  void Trigger() override;

 protected:
  // The amulets the caster's AmuletWitch passive consumed (0 without one).
  int32_t ConsumedAmulets() const;

  Formula& mAtkRatio;
  Formula& mAtkRatioEx;
  CastValue mApplyAtkRatio{*this, mAtkRatio};
  CastValue mApplyAtkRatioEx{*this, mAtkRatioEx};
  std::shared_ptr<ABM::Request> mEffectAsset;
};
