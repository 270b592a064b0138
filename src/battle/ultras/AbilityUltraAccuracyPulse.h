#pragma once
// AbilityUltraAccuracyPulse: shows "E_Accuracy_Pulse" at the caster's feet and plays its sound at the
// trigger; nothing else. Always in range. Team 1 slows the game for 0.5 s at 0.8 from
// 0.12 s before the trigger.

#include "battle/ultras/AbilityUltraPulseShow.h"

class AbilityUltraAccuracyPulse : public AbilityUltraPulseShow {
 public:
  AbilityUltraAccuracyPulse();
};
