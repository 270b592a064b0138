#pragma once
// AbilityUltraShelter: a ring from the caster over its team; each member it reaches, the
// caster too, gets a barrier without time limit of "health" times the caster's maximum
// hit points at that moment. Cast within 20 units of its target. The shelter shows and
// sounds at the trigger for either team; team 1 also slows the game for 1.2 s at 0.7
// from 0.12 s before the trigger.

#include "battle/ultras/AbilityUltraPulsing.h"

class AbilityUltraShelter : public AbilityUltraPulsing {
 public:
  static constexpr float kMaxRange = 20.0f;

  AbilityUltraShelter();

  bool overrideWeaponRange() const override { return true; }
  float maxRange() const override { return kMaxRange; }
  void Warmup() override;
  void BeginEffectCycle() override;
  void Prepare() override {}
  void Trigger() override { StartPulse(); }

 protected:
  void PlayEffect();
  const std::vector<BattlePawn*>& PulseList() const override;
  void ApplyEffectOn(BattlePawn& pawn) override;

  Formula& mBarrierHealth;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
