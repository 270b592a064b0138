#pragma once
// RealmZoneFacility: the camp beside the boss room of a cleared Realm zone
// (MapZoneFacility over the Realm's map objects). Main thread only.

#include "mapmode/MapZoneFacility.h"
#include "mapmode/realm/RealmMapObject.h"

class RealmZoneFacility : public MapZoneFacility<RealmMapObject> {
 public:
  static void Register();
};
