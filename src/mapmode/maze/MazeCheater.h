#pragma once
// MazeCheater: the developer actions on a Maze run (see MapCheater), from the party's
// zone of LocalMaze (its number within the chapter) over MazeMode's routes.

#include <cstdint>

#include "mapmode/MapCheater.h"

class MazeMode;

class MazeCheater : public MapCheater<MazeCheater, MazeMode> {
 public:
  static int16_t PartyZone();
  // The component, on an object added to the scene "MazeBase" (developer builds only).
  static void Register();
};
