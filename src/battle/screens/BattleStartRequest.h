#pragma once
// BattleStartRequest: the battle-start request of the modes the team screens start the
// same way, from the chapter, the mode's sub-data (rival index, level, rival player id)
// and the team. The challenge tower, the map modes and the modes started elsewhere are
// left to the caller.

#include <cstdint>

#include "model/BattleMode.h"

namespace BattleStartRequest {

// Sends the request of the mode and returns true; returns false, sending nothing, for a
// mode it does not start.
bool Send(BattleMode mode, int32_t chapter, int32_t subData, int16_t team);

// Whether the mode fights the monsters of its chapter, which the entry screens show as
// the enemy line-up; the other modes' enemies come from elsewhere or are not shown.
bool FightsChapterMonsters(BattleMode mode);

}  // namespace BattleStartRequest
