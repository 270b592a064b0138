#pragma once
// RealmReviveInstrument: the revive spring at the centre of a revive zone (see
// MapReviveInstrument). Walking in while the run explores opens the revive-ally screen;
// once that screen's revive is answered, the party's walkers are rebuilt and the spring
// plays its effect and goes, so it serves once per visit. Main thread only.

#include "mapmode/MapReviveInstrument.h"
#include "mapmode/realm/RealmMapObject.h"

class RealmReviveInstrument : public MapReviveInstrument<RealmMapObject> {
 public:
  static void Register();
};
