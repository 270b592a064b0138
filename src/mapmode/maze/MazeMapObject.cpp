/*
 * Holds the instantiation of the Maze's map object base that the header declares extern.
 */
#include "mapmode/maze/MazeMapObject.h"

#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeMode.h"
#include "mapmode/maze/UISystemMazeMarkers.h"

template class MapRunObject<MazeMode, MazeController, MazeEncounter, UISystemMazeMarkers>;
