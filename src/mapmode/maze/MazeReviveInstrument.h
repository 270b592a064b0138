#pragma once
// MazeReviveInstrument: a revive spring on the Maze map (see MapReviveInstrument): the
// revive-ally screen on contact while exploring; the revive reply sets the party up
// again and the spring vanishes. The run holds its template and spawning operation, but
// the Maze's zones place none: fallen heroes are revived from the barracks. Main thread
// only.

#include "mapmode/MapReviveInstrument.h"
#include "mapmode/maze/MazeMapObject.h"

class MazeReviveInstrument : public MapReviveInstrument<MazeMapObject> {
 public:
  static void Register();
};
