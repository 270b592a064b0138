#pragma once
// DamageType: flags saying how a damage is computed and applied. Fixed skips the attack
// formula; Undodgeable, Unblockable and CannotCrit skip their rolls; IgnoreBarrier
// passes barriers; CannotKill leaves at least 1 hit point; IgnoreArmor counts the
// defence as 0.

#include <cstdint>

#include "core/EnumFlags.h"

enum class DamageType : int32_t {
  None = 0,
  Unused_0 = 1,
  Fixed = 2,
  Undodgeable = 4,
  Unblockable = 8,
  CannotCrit = 16,
  IgnoreBarrier = 32,
  CannotKill = 64,
  Insignificant = 128,
  IgnoreArmor = 256,
};

template <>
inline constexpr bool kEnumFlags<DamageType> = true;
