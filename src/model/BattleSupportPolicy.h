#pragma once
// BattleSupportPolicy: whom a hero's strategy supports.

#include <cstdint>

enum class BattleSupportPolicy : int16_t {
  Nothing = -1,
  UseOnMostNeededAlly = 0,
  UseOnSetAlly = 1,
  DontUseOnSetAlly = 2,
  UseOnSetClass = 3,
  Count = 4,
};
