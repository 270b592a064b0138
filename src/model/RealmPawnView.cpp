#include "model/RealmPawnView.h"

#include <algorithm>
#include <utility>

#include "model/MapModeRoster.h"
#include "model/RealmLoadoutView.h"

namespace RealmWrapper {

bool Pawn::isInActiveTeam() const {
  const auto party = MapModeWrapper::MapModeRoster::current().party();
  return std::any_of(party.begin(), party.end(), [this](const auto& member) { return member && member->id() == id(); });
}

std::shared_ptr<MapModeWrapper::Loadout> Pawn::MakeLoadout(
    std::shared_ptr<DataStructure::PawnLoadoutInstance> record) const {
  return std::make_shared<Loadout>(std::move(record));
}

}  // namespace RealmWrapper
