#include "model/MazeLoadoutView.h"

#include <utility>

#include "model/MapModeRoster.h"
#include "model/MazeGearView.h"
#include "model/MazePawnView.h"

namespace MazeWrapper {

std::shared_ptr<Wrapper::Pawn> Loadout::pawn() {
  return KeepLeader([] { return MapModeWrapper::MapModeRoster::current().GetMazeLeader(); });
}

std::shared_ptr<MapModeWrapper::Gear> Loadout::WrapDefaultWeapon(
    std::shared_ptr<DataStructure::RealmGear> record) const {
  return std::make_shared<Gear>(std::move(record));
}

}  // namespace MazeWrapper
