#pragma once
// Registers the battle screens of this library with the component factory and makes
// the result screen the one a battle opens when it ends.

void RegisterUIBattleComponents();

// Connects the screen framework below the battle to it: the loading screen the battle
// closes, the battle entrance's fade and popup box, the battle the client session reads,
// pauses and leaves, the battle modes' popup box and result screen query, and the rounds
// of a Xarena series. RegisterUIBattleComponents calls it.
void InstallBattleScreenHooks();
