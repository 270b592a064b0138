#include "tools/ToolsComponents.h"

#include "battle/pawn/BattleAbilityFactory.h"
#include "tools/BattleModeServerless.h"
#include "tools/BattleModeTeamTest.h"
#include "tools/ServerlessCastle.h"

void RegisterToolsComponents() {
  ServerlessCastle::Register();
  BattleModeServerless::Register();
  BattleModeTeamTest::Register();
  // Read only in the Serverless pipeline, by the factory itself.
  BattleAbilityFactory::SetDeveloperTextReader(&ServerlessCastle::ReadAbilityDescFromFile);
}
