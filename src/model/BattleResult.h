#pragma once
// BattleResult: how a battle ended, 16 bits on the wire.

#include <cstdint>

enum class BattleResult : int16_t {
  Undecided = 0,
  Victory = 1,
  Defeat = 2,
  Draw = 3,
};
