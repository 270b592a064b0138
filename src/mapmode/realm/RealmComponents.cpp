/*
 * Makes the Realm's walker known to templates by its name.
 */
#include "mapmode/realm/RealmComponents.h"

#include "mapmode/MapAgentRegistration.h"
#include "mapmode/realm/RealmAgent.h"

void RegisterRealmComponents() { MapAgent::RegisterAs<RealmAgent>("RealmAgent"); }
