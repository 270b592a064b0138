#pragma once
// ExploreMapObject: the Explore run's map objects (doors, the large treasure, the
// revive instrument, the facility) over the shared MapObject: the Explore markers
// screen, player walker, touch control and run state (MapRunObject). Main thread only.

#include "mapmode/MapRunObject.h"

class ExploreController;
class ExploreEncounter;
class ExploreMode;
class UISystemExploreMarkers;

extern template class MapRunObject<ExploreMode, ExploreController, ExploreEncounter, UISystemExploreMarkers>;

class ExploreMapObject : public MapRunObject<ExploreMode, ExploreController, ExploreEncounter, UISystemExploreMarkers> {
};
