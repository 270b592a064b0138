#pragma once
// AbilityUltraExpel: removes every expellable positive effect from its living target at
// the trigger, with "E_Expel" at the target's chest; a missing or dead target gets
// nothing. Always in range; its parameter text is ignored; it never slows the game.

#include "battle/ultras/AbilityUltraEffectRemoval.h"

class AbilityUltraExpel : public AbilityUltraEffectRemoval {
 public:
  AbilityUltraExpel();
};
