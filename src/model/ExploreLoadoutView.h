#pragma once
// ExploreWrapper::Loadout: the Explore map leader's loadout. Its hero is the Explore
// cache's map leader, asked for once and kept; it collects no run gear, so it holds only
// the leader's default weapon. Main thread only.

#include <memory>

#include "model/MapModeLoadoutView.h"

namespace ExploreWrapper {

class Loadout : public MapModeWrapper::Loadout {
 public:
  using MapModeWrapper::Loadout::Loadout;

  std::shared_ptr<Wrapper::Pawn> pawn() override;

 protected:
  bool collectsRunGear() const override { return false; }
  std::shared_ptr<MapModeWrapper::Gear> WrapDefaultWeapon(
      std::shared_ptr<DataStructure::RealmGear> record) const override;
};

}  // namespace ExploreWrapper
