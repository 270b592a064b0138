#pragma once
// AbilityUltraBleedOff: poisons its living target for "duration" seconds with the base
// damage of "atk" times the caster's mean attack against the target, at most "max" /
// the stack limit of the target's maximum hit points per stack. Casts on a target
// already poisoned by it refresh the time and add their value up to the stack limit:
// "limit_bow" for a bow user, else "limit_dagger", cut to a whole number and at least 1.
// Team 1 slows the game for 1.2 s at 0.7 from 0.15 s before the trigger.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraBleedOff : public AbilityUltra {
 public:
  AbilityUltraBleedOff();

  bool specialStackRule() const override { return true; }
  int32_t stackNumberLimit() const override;
  void Warmup() override;
  void OnInit() override;
  void Prepare() override {}
  void Trigger() override;
  bool CanStackFurtherOn(const BattlePawn& pawn) const override;

  float maxDpsRatioPerStack() const { return mMaxDpsRatioPerStack; }

 protected:
  Formula& mPerSecondAttackRatio;
  Formula& mDuration;
  Formula& mStackLimitBow;
  Formula& mStackLimitDagger;
  Formula& mMaxPoisonPerSecondToMaxHitpointRatio;
  float mMaxDpsRatioPerStack = 0.0f;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
