#pragma once
// AbilityUltraDefensePulse: shows "E_Defense_Pulse" at the caster's feet and plays its sound at the
// trigger; nothing else. Always in range. Team 1 slows the game for 1.0 s at 0.6 from
// 0.12 s before the trigger.

#include "battle/ultras/AbilityUltraPulseShow.h"

class AbilityUltraDefensePulse : public AbilityUltraPulseShow {
 public:
  AbilityUltraDefensePulse();
};
