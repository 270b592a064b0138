#pragma once
// BattleAbilityCategory: what an ability is for, as it tells of itself. Informational:
// no battle logic consults it.

#include <cstdint>

enum class BattleAbilityCategory : int32_t {
  Nothing = 0,
  Offense = 1,
  Defense = 2,
  Support = 3,
  Passive = 4,
};
