#pragma once
// AttributeType: the hero attributes that the level curves drive, by the number the
// attribute display uses.

#include <cstdint>

enum class AttributeType : int32_t {
  Hitpoints = 4,
  Attack = 5,
  Defense = 6,
  Resistance = 7,
  Accuracy = 8,
  Evasion = 9,
  CriticalRate = 10,
  CriticalDamageRate = 11,
  BlockRate = 12,
  BlockDamageRate = 13,
};
