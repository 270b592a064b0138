#pragma once
// RealmWrapper::Gear: the gear view of a Realm run: the gear of the run's gear list, and
// a pending find the item pickers show. Everything it does is MapModeWrapper::Gear's;
// the class names the mode. Main thread only.

#include "model/MapModeGearView.h"

namespace RealmWrapper {

class Gear : public MapModeWrapper::Gear {
 public:
  using MapModeWrapper::Gear::Gear;
};

}  // namespace RealmWrapper
