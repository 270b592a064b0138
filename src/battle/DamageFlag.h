#pragma once
// DamageFlag: what happened to one damage.

#include <cstdint>

#include "core/EnumFlags.h"

enum class DamageFlag : int32_t {
  None = 0,
  Dodged = 1,
  Critical = 2,
  Blocked = 4,
  Immune = 8,
  FinalBlowReplay = 16,  // the recorded blow that killed its target in a replay
};

template <>
inline constexpr bool kEnumFlags<DamageFlag> = true;
