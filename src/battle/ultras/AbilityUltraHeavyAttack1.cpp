/*
 * Supplies the values of a contact blow; the strike base runs the cast.
 */
#include "battle/ultras/AbilityUltraHeavyAttack1.h"

AbilityUltraHeavyAttack1::AbilityUltraHeavyAttack1()
    : AbilityUltraHeavyStrike(
          {"E_HeavyAttack1", "SFX_HeavyAttack1", -0.1f, {0.05f, 0.8f, 0.4f, true}, kBlowDelay, true, false}) {}
