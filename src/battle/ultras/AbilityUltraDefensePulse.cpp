/*
 * The class only passes slow-motion values and asset names to AbilityUltraPulseShow.
 */
#include "battle/ultras/AbilityUltraDefensePulse.h"

AbilityUltraDefensePulse::AbilityUltraDefensePulse()
    : AbilityUltraPulseShow({0.12f, 1.0f, 0.6f, true}, "E_Defense_Pulse", "SFX_DefensePulse") {}
