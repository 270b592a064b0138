#include "mapmode/MapModeComponents.h"

#include "mapmode/MapAgentRegistration.h"
#include "mapmode/RealmAtmosphere.h"
#include "mapmode/RealmBattleTransitionRenderer.h"
#include "mapmode/UISystemRealmBattleTransition.h"
#include "mapmode/realm/RealmAgent.h"

void RegisterMapModeComponents() {
  RealmAtmosphere::Register();
  RealmBoundaryCloud::Register();
  MapAgent::Register();
  MapAgent::RegisterAs<RealmAgent>("RealmAgent");
  RealmBattleTransitionRenderer::Register();
  UISystemRealmBattleTransition::Register();
}
