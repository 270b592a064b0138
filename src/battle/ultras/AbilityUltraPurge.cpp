/*
 * Only configures the removal base, which does the work.
 */
#include "battle/ultras/AbilityUltraPurge.h"

AbilityUltraPurge::AbilityUltraPurge()
    : AbilityUltraEffectRemoval({0.12f, 0.3f, 0.8f, true}, "E_Purge", BattleEffectType::Purge) {}
