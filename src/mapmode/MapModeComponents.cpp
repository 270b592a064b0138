/*
 * Calls the static Register of six component types, one after another; a further shared map
 * component gets its include and its call here.
 */
#include "mapmode/MapModeComponents.h"

#include "mapmode/MapAgent.h"
#include "mapmode/RealmAtmosphere.h"
#include "mapmode/RealmBattleTransitionRenderer.h"
#include "mapmode/RealmMapCell.h"
#include "mapmode/UISystemRealmBattleTransition.h"

void RegisterMapModeComponents() {
  RealmAtmosphere::Register();
  RealmBoundaryCloud::Register();
  RealmBattleTransitionRenderer::Register();
  UISystemRealmBattleTransition::Register();
  RealmMapCell::Register();
  MapAgent::Register();
}
