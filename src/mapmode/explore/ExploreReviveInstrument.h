#pragma once
// ExploreReviveInstrument: the revive spring of an Explore revive zone still at its base
// level, placed by the run at the zone's centre (see MapReviveInstrument): the
// revive-ally screen on contact while the run explores; the revive reply sets the party
// up again and the spring vanishes. Main thread only.

#include "mapmode/MapReviveInstrument.h"
#include "mapmode/explore/ExploreMapObject.h"

class ExploreReviveInstrument : public MapReviveInstrument<ExploreMapObject> {
 public:
  static void Register();
};
