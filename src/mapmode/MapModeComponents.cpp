#include "mapmode/MapModeComponents.h"

#include "mapmode/RealmAtmosphere.h"

void RegisterMapModeComponents() {
  RealmAtmosphere::Register();
  RealmBoundaryCloud::Register();
}
