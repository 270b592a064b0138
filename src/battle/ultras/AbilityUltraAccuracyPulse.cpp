/*
 * Only hands its pulse base the slow motion and asset names.
 */
#include "battle/ultras/AbilityUltraAccuracyPulse.h"

AbilityUltraAccuracyPulse::AbilityUltraAccuracyPulse()
    : AbilityUltraPulseShow({0.12f, 0.5f, 0.8f, true}, "E_Accuracy_Pulse", "SFX_AccuracyPulse") {}
