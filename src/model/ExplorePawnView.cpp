/*
 * Supplies the Explore leader's loadout: each call builds a new view that takes over the record
 * pointer passed in.
 */
#include "model/ExplorePawnView.h"

#include <utility>

#include "model/ExploreLoadoutView.h"

namespace ExploreWrapper {

std::shared_ptr<MapModeWrapper::Loadout> Pawn::MakeLoadout(
    std::shared_ptr<DataStructure::PawnLoadoutInstance> record) const {
  return std::make_shared<Loadout>(std::move(record));
}

}  // namespace ExploreWrapper
