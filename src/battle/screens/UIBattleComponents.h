#pragma once
// Registers the battle screens of this library with the component factory and makes
// the result screen the one a battle opens when it ends.

void RegisterUIBattleComponents();

// Connects the screen framework below the battle to it: the loading screen the battle
// closes, the battle entrance's fade and popup box, and the battle the client session
// reads, pauses and leaves. RegisterUIBattleComponents calls it.
void InstallBattleScreenHooks();
