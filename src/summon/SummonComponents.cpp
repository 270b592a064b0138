#include "summon/SummonComponents.h"

#include "summon/TeamStrategyShowcase.h"
#include "summon/UISystemTeamEditing.h"
#include "summon/UISystemTeamSettings.h"
#include "summon/UISystemTeamStrategy.h"
#include "summon/UISystemTeamSynergyViewer.h"

void RegisterSummonComponents() {
  UISystemTeamSettings::Register();
  UISystemTeamEditing::Register();
  UISystemTeamStrategy::Register();
  UISystemTeamSynergyViewer::Register();
#ifdef GAME_DEVELOPER_BUILD
  TeamStrategyShowcase::Register();
#endif
}
