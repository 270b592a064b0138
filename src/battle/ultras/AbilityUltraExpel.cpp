/*
 * The class only chooses the effect name and the removal type.
 */
#include "battle/ultras/AbilityUltraExpel.h"

AbilityUltraExpel::AbilityUltraExpel() : AbilityUltraEffectRemoval("E_Expel", BattleEffectType::Expel) {}
