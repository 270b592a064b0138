#pragma once
// AbilityUltraHeavyAttack2: one heavy blow on the current target, neither contact nor
// magic, 0.5 s after the trigger; its effect faces from the caster at the target's
// chest 0.1 s after the trigger. No default hit effect on the target.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraHeavyAttack2 : public AbilityUltra {
 public:
  static constexpr float kBlowDelay = 0.5f;

  AbilityUltraHeavyAttack2();

  void Warmup() override;
  void BeginEffectCycle() override;
  void Trigger() override;
  bool PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) override { return true; }

 protected:
  Formula& mAttackRatio;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
