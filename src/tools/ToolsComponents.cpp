#include "tools/ToolsComponents.h"

#include "battle/pawn/BattleAbilityFactory.h"
#include "tools/BattleModeServerless.h"
#include "tools/BattleModeTeamTest.h"
#include "tools/BattleOnScreenLog.h"
#include "tools/ConstellationTools.h"
#include "tools/GearTools.h"
#include "tools/GearToolsWidgets.h"
#include "tools/PawnDebugTag.h"
#include "tools/PawnDebugTagManager.h"
#include "tools/ServerlessCastle.h"
#include "tools/TeamTester.h"
#include "tools/TestBehaviours.h"
// REGISTER-INCLUDES

void RegisterToolsComponents() {
  ServerlessCastle::Register();
  BattleModeServerless::Register();
  BattleModeTeamTest::Register();
  // Read only in the Serverless pipeline, by the factory itself.
  BattleAbilityFactory::SetDeveloperTextReader(&ServerlessCastle::ReadAbilityDescFromFile);
#ifdef GAME_DEVELOPER_BUILD
  // The designers' editors, reached with --scene in developer builds only.
  RegisterTestBehaviours();  // the small test behaviours developers place by hand
  ConstellationTools::Register();
  GearTools::Register();
  GearToolsSceneButtons::Register();
  // The battle debug overlays, placed by the client's --battle-overlays.
  PawnDebugTagManager::Register();
  PawnDebugTag::Register();
  BattleOnScreenLog::Register();
  TeamTester::Register();  // also the receiver of the team test battles' summaries
  // REGISTER-LINES
#endif
}
