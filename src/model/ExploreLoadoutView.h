#pragma once
// ExploreWrapper::Loadout: the Explore map leader's loadout. Its hero is the Explore cache's map
// leader, asked for once and kept; it holds only the leader's default weapon. Main
// thread only.

#include <memory>

#include "model/ExploreGearView.h"
#include "model/MapModeLoadoutView.h"

namespace ExploreWrapper {

// The Explore cache's map leader.
std::shared_ptr<Wrapper::Pawn> AskLeader();

class Loadout : public MapModeWrapper::LeaderLoadout<Gear, &AskLeader> {
 public:
  using LeaderLoadout::LeaderLoadout;
};

}  // namespace ExploreWrapper
