/*
 * Resolves a loadout's hero on demand through the current map-mode roster and wraps run gear
 * records in the Realm's gear view.
 */
#include "model/RealmLoadoutView.h"

#include <utility>

#include "model/MapModeRoster.h"
#include "model/RealmGearView.h"
#include "model/RealmPawnView.h"

namespace RealmWrapper {

std::shared_ptr<Wrapper::Pawn> Loadout::pawn() {
  if (auto held = mPawn.lock()) return held;
  std::shared_ptr<Wrapper::Pawn> found = MapModeWrapper::MapModeRoster::current().GetPawn(mInstance->mPawnID);
  // When the lookup gave null, the next call searches the roster again.
  mPawn = found;
  return found;
}

std::shared_ptr<MapModeWrapper::Gear> Loadout::WrapDefaultWeapon(
    std::shared_ptr<DataStructure::RealmGear> record) const {
  return std::make_shared<Gear>(std::move(record));
}

}  // namespace RealmWrapper
