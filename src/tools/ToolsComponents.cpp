#include "tools/ToolsComponents.h"

#include "battle/pawn/BattleAbilityFactory.h"
#include "tools/BattleModeServerless.h"
#include "tools/BattleModeTeamTest.h"
#include "tools/GearTools.h"
#include "tools/GearToolsWidgets.h"
#include "tools/ServerlessCastle.h"
// REGISTER-INCLUDES

void RegisterToolsComponents() {
  ServerlessCastle::Register();
  BattleModeServerless::Register();
  BattleModeTeamTest::Register();
  // Read only in the Serverless pipeline, by the factory itself.
  BattleAbilityFactory::SetDeveloperTextReader(&ServerlessCastle::ReadAbilityDescFromFile);
#ifdef GAME_DEVELOPER_BUILD
  // The designers' editors, reached with --scene in developer builds only.
  GearTools::Register();
  GearToolsSceneButtons::Register();
  // REGISTER-LINES
#endif
}
