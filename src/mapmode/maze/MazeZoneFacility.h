#pragma once
// MazeZoneFacility: the camp of a cleared Maze zone, placed by the run once the zone's
// record says its facility is unlocked (MapZoneFacility over the Maze's map objects).
// Main thread only.

#include "mapmode/MapZoneFacility.h"
#include "mapmode/maze/MazeMapObject.h"

class MazeZoneFacility : public MapZoneFacility<MazeMapObject> {
 public:
  static void Register();
};
