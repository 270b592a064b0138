#pragma once
// MazeWrapper::Gear: the gear view of a Maze run: the default weapon of the map leader's
// loadout. Everything it does is MapModeWrapper::Gear's; the class names the mode.
// Main thread only.

#include "model/MapModeGearView.h"

namespace MazeWrapper {

class Gear : public MapModeWrapper::Gear {
 public:
  using MapModeWrapper::Gear::Gear;
};

}  // namespace MazeWrapper
