#pragma once
// BattleEntranceReturn: how a mode screen hands over to the team entry screen and comes
// back. The screen transitions out and the team entry opens for the mode, the chapter and
// the mode's sub-data; 0.1 s of game time later the screen adds a close callback to the
// open team entry, so that it transitions in again when the entry closes (at once when no
// team entry opened, so that the screen never stays hidden). Main thread only.

#include <cstdint>

#include "model/BattleMode.h"

class UISystem;

namespace BattleEntranceReturn {

// Seconds of game time before the team entry is looked for.
inline constexpr float kWatchDelay = 0.1f;

void Open(UISystem& screen, BattleMode mode, int32_t chapter, int32_t subData);

}  // namespace BattleEntranceReturn
