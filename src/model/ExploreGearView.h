#pragma once
// ExploreWrapper::Gear: the gear view of an Explore run: the default weapon of the map
// leader's loadout. Everything it does is MapModeWrapper::Gear's; the class names the
// mode. Main thread only.

#include "model/MapModeGearView.h"

namespace ExploreWrapper {

class Gear : public MapModeWrapper::Gear {
 public:
  using MapModeWrapper::Gear::Gear;
};

}  // namespace ExploreWrapper
