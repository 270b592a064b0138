#pragma once
// AbilityUltraHeavyAttack3: one heavy magic blow on the current target 0.3 s after the
// trigger; its effect lies on the target's chest with the target's ground rotation 0.1 s
// after the trigger. No default hit effect on the target.

#include "battle/ultras/AbilityUltraHeavyStrike.h"

class AbilityUltraHeavyAttack3 : public AbilityUltraHeavyStrike {
 public:
  static constexpr float kBlowDelay = 0.3f;

  AbilityUltraHeavyAttack3();

  bool PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) override { return true; }

 protected:
  void EffectStage(BattlePawn& victim) override;
};
