#pragma once
// MazeTreasure: a small chest on the Maze map (see MapTreasure). A tap on its marker sends
// the map-mode RealmOpenTreasure (no input block); the reply, whose body is not read,
// opens it. Its opening effect comes with its template (the child "Glow", hidden until
// the chest opens). Main thread only.

#include "mapmode/MapChest.h"
#include "mapmode/maze/MazeMapObject.h"

class MazeTreasure : public MapTreasure<MazeMapObject> {
 public:
  static void Register();
};
