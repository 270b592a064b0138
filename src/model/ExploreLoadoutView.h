#pragma once
// ExploreWrapper::Loadout: the Explore map leader's loadout, a leader loadout
// (MapModeWrapper::LeaderLoadout) whose hero is the Explore cache's map leader. Main
// thread only.

#include <memory>

#include "model/ExploreGearView.h"
#include "model/MapModeLeaderViews.h"

namespace ExploreWrapper {

// The Explore cache's map leader, as the map-mode roster gives it.
std::shared_ptr<Wrapper::Pawn> MapLeader();

class Loadout : public MapModeWrapper::LeaderLoadout<Gear, &MapLeader> {
 public:
  using LeaderLoadout::LeaderLoadout;
};

}  // namespace ExploreWrapper
