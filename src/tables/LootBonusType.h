#pragma once
// LootBonusType: the player's loot bonuses, and the bonus a timed loot entry follows.
// Written as its i32 value. Count shares the value of the last bonus.

#include <cstdint>

enum class LootBonusType : int32_t {
  None = 0,
  AccountExp = 1,
  PawnExp = 2,
  Silver = 3,
  Bonus_1 = 4,
  Bonus_2 = 5,
  Bonus_3 = 6,
  Count = 6,
};
