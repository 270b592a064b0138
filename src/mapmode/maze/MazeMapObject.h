#pragma once
// MazeMapObject: the Maze's map objects (portals, treasures, the event figure, the
// revive instrument, the facility) over the shared MapObject: the Maze's markers screen,
// player walker, touch control and run state (MapRunObject). Main thread only.

#include "mapmode/MapRunObject.h"

class MazeController;
class MazeEncounter;
class MazeMode;
class UISystemMazeMarkers;

extern template class MapRunObject<MazeMode, MazeController, MazeEncounter, UISystemMazeMarkers>;

class MazeMapObject : public MapRunObject<MazeMode, MazeController, MazeEncounter, UISystemMazeMarkers> {};
