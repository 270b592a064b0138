#pragma once
// RealmTreasure: the large treasure at the centre of a treasure zone. Walking in shows
// its HUD marker; a tap asks the server to open it (RealmOpenTreasure, no input block),
// and the reply plays the opening (the glow shows, the chest goes) before the object
// goes 2.6 s later (see MapTreasure). Main thread only.

#include "mapmode/MapChest.h"
#include "mapmode/realm/RealmMapObject.h"

class RealmTreasure : public MapTreasure<RealmMapObject> {
 public:
  static void Register();
};
