/*
 * Makes the zone's camp known to the component registry by name.
 */
#include "mapmode/maze/MazeZoneFacility.h"

void MazeZoneFacility::Register() { ComponentRegistry::Register<MazeZoneFacility>("MazeZoneFacility"); }
