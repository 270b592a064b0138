#pragma once
// BattleObjectiveType: what wins a battle: rout the enemy, or survive for a time.

#include <cstdint>

enum class BattleObjectiveType : int32_t {
  Nothing = 0,
  Rout = 1,
  TimedSurvival = 2,
};
