#pragma once
// AbilityUltraPurge: removes every purgeable negative effect from its living target at
// the trigger, with "E_Purge" at the target's chest; a missing or dead target gets
// nothing. Always in range; its parameter text is ignored. Team 1 slows the game for
// 0.3 s at 0.8 from 0.12 s before the trigger.

#include "battle/ultras/AbilityUltraEffectRemoval.h"

class AbilityUltraPurge : public AbilityUltraEffectRemoval {
 public:
  AbilityUltraPurge();
};
