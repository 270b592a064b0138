#include "mapmode/MapModeComponents.h"

#include "mapmode/MapAgent.h"
#include "mapmode/RealmAtmosphere.h"

void RegisterMapModeComponents() {
  RealmAtmosphere::Register();
  RealmBoundaryCloud::Register();
  MapAgent::Register();
}
