#pragma once
// AbilityUltraJudgement: a fixed blow at the trigger worth "base_dmg" + "dmg" x the
// damage its caster took since its last blow (overflow included, from any source, cast
// or not). Always in range. A missing or dead target keeps the sum for the next cast.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraJudgement : public AbilityUltra {
 public:
  AbilityUltraJudgement();

  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return true; }
  void Warmup() override;
  void BeginEffectCycle() override;
  void Trigger() override;
  void OnPostTakeDamage(DataStructure::BattleDamage& damage) override;

  float accumulation() const { return mAccumulation; }

 protected:
  Formula& mDamageRatio;
  Formula& mBaseDamage;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
  float mAccumulation = 0.0f;
};
