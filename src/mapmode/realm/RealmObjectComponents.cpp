/*
 * Registers the marker and map object components one after another; each type's own Register does
 * the work, and nothing is kept or returned here.
 */
#include "mapmode/realm/RealmObjectComponents.h"

#include "mapmode/realm/RealmCollectible.h"
#include "mapmode/realm/RealmPortal.h"
#include "mapmode/realm/RealmReviveInstrument.h"
#include "mapmode/realm/RealmTreasure.h"
#include "mapmode/realm/RealmTrigger.h"
#include "mapmode/realm/RealmZoneFacility.h"
#include "mapmode/realm/UISystemRealmMarkers.h"

void RegisterRealmObjectComponents() {
  UISystemRealmMarkers::Register();
  RealmPortal::Register();
  RealmTreasure::Register();
  RealmReviveInstrument::Register();
  RealmZoneFacility::Register();
  RealmCollectible::Register();
  RealmTrigger::Register();
}
