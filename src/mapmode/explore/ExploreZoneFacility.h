#pragma once
// ExploreZoneFacility: the camp of a cleared Explore zone, placed by the run once the
// zone's record says its facility is unlocked (MapZoneFacility over the Explore run's
// map objects; the menu reads LocalExplore's current zone). Main thread only.

#include "mapmode/MapZoneFacility.h"
#include "mapmode/explore/ExploreMapObject.h"

class ExploreZoneFacility : public MapZoneFacility<ExploreMapObject> {
 public:
  static void Register();
};
