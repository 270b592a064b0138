#pragma once
// ExploreCheater: the developer actions on an Explore run (see MapCheater), from the
// zone of the Explore save over ExploreMode's routes.

#include <cstdint>

#include "mapmode/MapCheater.h"

class ExploreMode;

class ExploreCheater : public MapCheater<ExploreCheater, ExploreMode> {
 public:
  static int16_t PartyZone();
  // The component, on an object added to the scene "ExploreBase" (developer builds only).
  static void Register();
};
