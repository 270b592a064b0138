#include "mapmode/realm/RealmObjectComponents.h"

#include "mapmode/realm/UISystemRealmMarkers.h"

void RegisterRealmObjectComponents() { UISystemRealmMarkers::Register(); }
