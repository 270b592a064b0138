#pragma once
// AbilityUltraSmokeScreen: a magic hit of "atk_ratio" at the trigger on every enemy
// within "radius" of the caster; the smoke shows at the target's chest as it stood when
// the cast began, 0.1 s after the trigger. Cast from up to 20 away.

#include "battle/ultras/AbilityUltraPlacedBlast.h"

class AbilityUltraSmokeScreen : public AbilityUltraPlacedBlast {
 public:
  AbilityUltraSmokeScreen();

  float maxRange() const override { return 20.0f; }
};
