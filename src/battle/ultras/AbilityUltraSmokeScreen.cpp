/*
 * Only configures the placed blast base, which does the work.
 */
#include "battle/ultras/AbilityUltraSmokeScreen.h"

AbilityUltraSmokeScreen::AbilityUltraSmokeScreen()
    : AbilityUltraPlacedBlast("E_SmokeScreen", "SFX_SmokeScreen", true) {}
