#pragma once
// AbilityUltraShadowEye: a hit of "atk_ratio" of the caster weapon's own kind at the
// trigger on every enemy within "radius" of the caster; its effect shows at the target's
// chest as it stood when the cast began, 0.1 s after the trigger. Always in range.

#include "battle/ultras/AbilityUltraPlacedBlast.h"

class AbilityUltraShadowEye : public AbilityUltraPlacedBlast {
 public:
  AbilityUltraShadowEye();

  bool ignoreRange() const override { return true; }
};
