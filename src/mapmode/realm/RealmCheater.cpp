/*
 * Takes the party's zone from LocalRealm's save for the shared cheats.
 */
#include "mapmode/realm/RealmCheater.h"

#include "state/LocalRealm.h"

int16_t RealmCheater::PartyZone() { return LocalRealm::saveState().mCurrentZone; }

void RealmCheater::Register() { RegisterOn("RealmCheater", "RealmBase"); }
