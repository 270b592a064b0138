#pragma once
// Registers the battle screens of this library with the component factory and makes
// the result screen the one a battle opens when it ends.

void RegisterUIBattleComponents();
