#include "battle/modes/BattleModeComponents.h"

#include "battle/modes/BattleModeArena.h"
#include "battle/modes/BattleModeCampaign.h"
#include "battle/modes/BattleModeChallenge.h"
#include "battle/modes/BattleModeFriendly.h"
#include "battle/modes/BattleModeGuildWar.h"
#include "battle/modes/BattleModeRanging.h"
#include "platform/ComponentRegistry.h"

void RegisterBattleModeComponents() {
  ComponentRegistry::Register<BattleModeCampaign>("BattleModeCampaign");
  ComponentRegistry::Register<BattleModeChallenge>("BattleModeChallenge");
  ComponentRegistry::Register<BattleModeRanging>("BattleModeRanging");
  ComponentRegistry::Register<BattleModeArena>("BattleModeArena");
  ComponentRegistry::Register<BattleModeGuildWar>("BattleModeGuildWar");
  ComponentRegistry::Register<BattleModeFriendly>("BattleModeFriendly");
}
