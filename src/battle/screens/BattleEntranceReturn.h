#pragma once
// BattleEntranceReturn: how a mode screen hands over to the team entry screen and comes
// back. The screen transitions out and the team entry opens for the mode, the chapter and
// the mode's sub-data; the screen transitions in again when the entry closes (through
// UISystemBattleEntrance2::WhenClosed, which also brings it back when no team entry
// opened). Main thread only.

#include <cstdint>

#include "model/BattleMode.h"

class UISystem;

namespace BattleEntranceReturn {

void Open(UISystem& screen, BattleMode mode, int32_t chapter, int32_t subData);

}  // namespace BattleEntranceReturn
