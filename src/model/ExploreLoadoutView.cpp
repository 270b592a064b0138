#include "model/ExploreLoadoutView.h"

#include <utility>

#include "model/ExploreGearView.h"
#include "model/ExplorePawnView.h"
#include "model/MapModeRoster.h"

namespace ExploreWrapper {

std::shared_ptr<Wrapper::Pawn> Loadout::pawn() {
  return KeepLeader([] { return MapModeWrapper::MapModeRoster::current().GetExploreLeader(); });
}

std::shared_ptr<MapModeWrapper::Gear> Loadout::WrapDefaultWeapon(
    std::shared_ptr<DataStructure::RealmGear> record) const {
  return std::make_shared<Gear>(std::move(record));
}

}  // namespace ExploreWrapper
