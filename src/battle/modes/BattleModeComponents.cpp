/*
 * Ties each concrete battle mode class to the text name under which the component registry knows
 * it. A new mode needs both its include and its own line here before it can be created by name.
 * Shared bases such as BattleModeChapterIntro have no entry.
 */
#include "battle/modes/BattleModeComponents.h"

#include "battle/modes/BattleModeArena.h"
#include "battle/modes/BattleModeCampaign.h"
#include "battle/modes/BattleModeChallenge.h"
#include "battle/modes/BattleModeExplore.h"
#include "battle/modes/BattleModeFriendly.h"
#include "battle/modes/BattleModeGuildWar.h"
#include "battle/modes/BattleModeLegion.h"
#include "battle/modes/BattleModeMaze.h"
#include "battle/modes/BattleModeRanging.h"
#include "battle/modes/BattleModeRealm.h"
#include "battle/modes/BattleModeReplay.h"
#include "battle/modes/BattleModeXarena.h"
#include "platform/ComponentRegistry.h"

void RegisterBattleModeComponents() {
  // The key is plain text that the compiler does not check against the class, so a renamed class,
  // its key and the scenes that use it must be kept in step.
  ComponentRegistry::Register<BattleModeCampaign>("BattleModeCampaign");
  ComponentRegistry::Register<BattleModeChallenge>("BattleModeChallenge");
  ComponentRegistry::Register<BattleModeRanging>("BattleModeRanging");
  ComponentRegistry::Register<BattleModeArena>("BattleModeArena");
  ComponentRegistry::Register<BattleModeGuildWar>("BattleModeGuildWar");
  ComponentRegistry::Register<BattleModeFriendly>("BattleModeFriendly");
  ComponentRegistry::Register<BattleModeXarena>("BattleModeXarena");
  ComponentRegistry::Register<BattleModeRealm>("BattleModeRealm");
  ComponentRegistry::Register<BattleModeMaze>("BattleModeMaze");
  ComponentRegistry::Register<BattleModeExplore>("BattleModeExplore");
  ComponentRegistry::Register<BattleModeLegion>("BattleModeLegion");
  ComponentRegistry::Register<BattleModeReplay>("BattleModeReplay");
}
