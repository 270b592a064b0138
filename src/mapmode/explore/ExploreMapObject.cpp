/*
 * Instantiates the shared map object for Explore here, where its four types are complete; the
 * header only forward-declares them.
 */
#include "mapmode/explore/ExploreMapObject.h"

#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreMode.h"
#include "mapmode/explore/UISystemExploreMarkers.h"

template class MapRunObject<ExploreMode, ExploreController, ExploreEncounter, UISystemExploreMarkers>;
