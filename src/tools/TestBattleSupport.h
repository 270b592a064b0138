#pragma once
// What the two developer test battle modes share.

#include "model/BattleResult.h"

namespace TestBattleSupport {

// One enemy proxy per enemy description of the set-up record; the proxies join the
// skirmish zones that hold their spawn positions.
void CreateEnemyProxies();
// Opens the battle result screen for the result, when this build has one (the screen
// library registers it by name); logged otherwise.
void ShowResultScreen(BattleResult result);

}  // namespace TestBattleSupport
