#pragma once
// AbilityUltraHeavyAttack2: one heavy blow on the current target, neither contact nor
// magic, 0.5 s after the trigger; its effect faces from the caster at the target's
// chest 0.1 s after the trigger. No default hit effect on the target.

#include "battle/ultras/AbilityUltraHeavyStrike.h"

class AbilityUltraHeavyAttack2 : public AbilityUltraHeavyStrike {
 public:
  static constexpr float kBlowDelay = 0.5f;

  AbilityUltraHeavyAttack2();

  bool PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) override { return true; }
};
