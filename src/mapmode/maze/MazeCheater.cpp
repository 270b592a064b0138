/*
 * Gives the shared developer actions the party's zone as 16 bits.
 */
#include "mapmode/maze/MazeCheater.h"

#include "state/LocalMaze.h"

int16_t MazeCheater::PartyZone() { return static_cast<int16_t>(LocalMaze::zoneId()); }

void MazeCheater::Register() { RegisterOn("MazeCheater", "MazeBase"); }
