#include "modes/arena/ArenaComponents.h"

#include "modes/arena/UIModuleArenaDefenseRecord.h"
#include "modes/arena/UIModuleArenaLeaderboard.h"
#include "modes/arena/UIModuleArenaRewards.h"

void RegisterArenaComponents() {
  // UIModuleArenaRewards, UIModuleArenaLeaderboard, UIModuleArenaDefenseRecord
  UIModuleArenaRewards::Register();
  UIModuleArenaLeaderboard::Register();
  UIModuleArenaDefenseRecord::Register();
}

void InstallArenaHooks() {}
