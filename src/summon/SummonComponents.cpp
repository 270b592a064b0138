#include "summon/SummonComponents.h"

#include "summon/SummonHelper.h"
#include "summon/SummonScene.h"
#include "summon/TeamStrategyShowcase.h"
#include "summon/UISystemSummon.h"
#include "summon/UISystemSummonPopup.h"
#include "summon/UISystemSummonResult.h"
#include "summon/UISystemSummonShowcase.h"
#include "summon/UISystemTeamEditing.h"
#include "summon/UISystemTeamSettings.h"
#include "summon/UISystemTeamStrategy.h"
#include "summon/UISystemTeamSynergyViewer.h"
#include "ui/widgets/UISystemTray.h"

void RegisterSummonComponents() {
  UISystemTeamSettings::Register();
  UISystemTeamEditing::Register();
  UISystemTeamStrategy::Register();
  UISystemTeamSynergyViewer::Register();
#ifdef GAME_DEVELOPER_BUILD
  TeamStrategyShowcase::Register();
#endif
  UISystemSummon::Register();
  SummonScene::Register();
  UISystemSummonShowcase::Register();
  UISystemSummonResult::Register();
  UISystemSummonPopup::Register();
  UISystemTray::summonBatchAvailable = &SummonHelper::IsAnyPoolBatchAvailable;
}
