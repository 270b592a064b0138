#pragma once
// RealmWrapper::Pawn: the hero view of a Realm run, one per hero of the Realm cache's
// list. It is MapModeWrapper::Pawn with the Realm's team (the cache's four-slot party)
// and a Realm loadout. Main thread only.

#include <memory>

#include "model/MapModePawnView.h"

namespace RealmWrapper {

class Loadout;

class Pawn : public MapModeWrapper::Pawn {
 public:
  using MapModeWrapper::Pawn::Pawn;

  // Whether a hero of the Realm party has this hero's id.
  bool isInActiveTeam() const override;

 protected:
  std::shared_ptr<MapModeWrapper::Loadout> MakeLoadout(
      std::shared_ptr<DataStructure::PawnLoadoutInstance> record) const override;
};

}  // namespace RealmWrapper
