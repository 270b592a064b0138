#pragma once
// BattleUnitInfo: a unit's identity in a battle.

#include <cstdint>

namespace DataStructure {

struct BattleUnitInfo {
  int32_t mID = 0;           // battle unit id, from 1
  int32_t mTeam = 0;         // 1 = the player's side, 2 = the opposing side
  int32_t mIndexInTeam = 0;  // slot 0 to 3, or -1 for a unit spawned from an enemy description
};

}  // namespace DataStructure
