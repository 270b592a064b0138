#pragma once
// AbilityUltraHeavyAttack1: one heavy contact blow on the current target, 0.5 s after
// the trigger. Its effect shows at the target's chest 0.1 s after the trigger, facing
// from the caster; team 1 slows the game just before the trigger. The target never
// shows the default hit effect for it.

#include "battle/ultras/AbilityUltraHeavyStrike.h"

class AbilityUltraHeavyAttack1 : public AbilityUltraHeavyStrike {
 public:
  static constexpr float kBlowDelay = 0.5f;

  AbilityUltraHeavyAttack1();

  bool PlaySpecificHitEffect(DataStructure::BattleDamage& /*damage*/) override { return true; }
};
