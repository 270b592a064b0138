/*
 * Only configures the placed blast base, which does the work.
 */
#include "battle/ultras/AbilityUltraShadowEye.h"

AbilityUltraShadowEye::AbilityUltraShadowEye() : AbilityUltraPlacedBlast("E_ShadowEye_New", "SFX_ShadowEye", false) {}
