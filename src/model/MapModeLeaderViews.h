#pragma once
// MapModeWrapper::LeaderLoadout and LeaderPawn: the views of a map mode whose hero is its
// map leader (Explore, Maze). The leader's loadout asks for its hero once, when it is first
// needed, and keeps it (a map leader is a fresh view that nothing else holds); it collects
// no run gear, so it holds only the leader's default weapon, in the mode's gear view. The
// leader's hero view makes that loadout. Each mode names its classes over these two.
// Main thread only.

#include <memory>
#include <utility>

#include "model/MapModeLoadoutView.h"
#include "model/MapModePawnView.h"

namespace MapModeWrapper {

// ModeGear: the mode's gear view; AskLeader: the mode's map leader.
template <class ModeGear, std::shared_ptr<Wrapper::Pawn> (*AskLeader)()>
class LeaderLoadout : public Loadout {
 public:
  using Loadout::Loadout;

  std::shared_ptr<Wrapper::Pawn> pawn() override { return KeepLeader(AskLeader); }

 protected:
  bool collectsRunGear() const override { return false; }
  std::shared_ptr<Gear> WrapDefaultWeapon(std::shared_ptr<DataStructure::RealmGear> record) const override {
    return std::make_shared<ModeGear>(std::move(record));
  }
};

// ModeLoadout: the mode's leader loadout.
template <class ModeLoadout>
class LeaderPawn : public Pawn {
 public:
  using Pawn::Pawn;

 protected:
  std::shared_ptr<Loadout> MakeLoadout(std::shared_ptr<DataStructure::PawnLoadoutInstance> record) const override {
    return std::make_shared<ModeLoadout>(std::move(record));
  }
};

}  // namespace MapModeWrapper
