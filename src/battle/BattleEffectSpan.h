#pragma once
// BattleEffectSpan: how long an effect lasts.

#include <cstdint>

enum class BattleEffectSpan : int32_t {
  None = 0,
  ControlledByScript = 1,  // until the applying ability removes it
  Timed = 2,               // until its end time
  Instantaneous = 3,       // acts once when applied
};
