#include "modes/arena/ArenaComponents.h"

#include "modes/arena/UIModuleArenaChallenge.h"
#include "modes/arena/UIModuleArenaDefenseRecord.h"
#include "modes/arena/UIModuleArenaEntrance.h"
#include "modes/arena/UIModuleArenaLeaderboard.h"
#include "modes/arena/UIModuleArenaRewards.h"
#include "modes/arena/UISystemArena.h"

void RegisterArenaComponents() {
  // UISystemArena, UIModuleArenaEntrance
  UISystemArena::Register();
  UIModuleArenaEntrance::Register();

  // UIModuleArenaChallenge
  UIModuleArenaChallenge::Register();

  // UIModuleArenaRewards, UIModuleArenaLeaderboard, UIModuleArenaDefenseRecord
  UIModuleArenaRewards::Register();
  UIModuleArenaLeaderboard::Register();
  UIModuleArenaDefenseRecord::Register();
}

void InstallArenaHooks() {}
