#pragma once
// RealmCheater: the developer actions on a Realm run (see MapCheater), from the party's
// zone of LocalRealm over RealmMode's routes.

#include <cstdint>

#include "mapmode/MapCheater.h"

class RealmMode;

class RealmCheater : public MapCheater<RealmCheater, RealmMode> {
 public:
  static int16_t PartyZone();
  // The component, on an object added to the scene "RealmBase" (developer builds only).
  static void Register();
};
