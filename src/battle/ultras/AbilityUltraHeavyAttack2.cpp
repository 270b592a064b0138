/*
 * Supplies a blow with both kind flags off to the strike base.
 */
#include "battle/ultras/AbilityUltraHeavyAttack2.h"

AbilityUltraHeavyAttack2::AbilityUltraHeavyAttack2()
    : AbilityUltraHeavyStrike(
          {"E_HeavyAttack2", "SFX_HeavyAttack2", -0.1f, {0.05f, 0.6f, 0.3f, true}, kBlowDelay, false, false}) {}
