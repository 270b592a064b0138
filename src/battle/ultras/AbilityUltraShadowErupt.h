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
  void BeginEffectCycle() override { SlowMotionAt(0.15f, 1.0f, 0.8f, true); }
  void Trigger() override;

 protected:
  // The formulas' values for this cast.
  void Reset();
  // The amulets the caster's AmuletWitch passive consumed (0 without one).
  int32_t ConsumedAmulets() const;

  Formula& mAtkRatio;
  Formula& mAtkRatioEx;
  float mApplyAtkRatio = 0.0f;
  float mApplyAtkRatioEx = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
};
