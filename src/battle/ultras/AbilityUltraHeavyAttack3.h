#pragma once
// AbilityUltraHeavyAttack3: one heavy magic blow on the current target 0.3 s after the
// trigger; its effect lies on the target's chest with the target's ground rotation 0.1 s
// after the trigger. No default hit effect on the target.

#include "battle/ultras/AbilityUltra.h"

class AbilityUltraHeavyAttack3 : public AbilityUltra {
 public:
  static constexpr float kBlowDelay = 0.3f;

  AbilityUltraHeavyAttack3();

  void Warmup() override;
  void BeginEffectCycle() override;
  void Trigger() override;
  bool PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) override { return true; }

 protected:
  Formula& mAttackRatio;
  std::shared_ptr<ABM::Request> mEffectAsset;
  std::shared_ptr<ABM::Request> mSfxAsset;
};
