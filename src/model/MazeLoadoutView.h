#pragma once
// MazeWrapper::Loadout: the Maze map leader's loadout, a leader loadout
// (MapModeWrapper::LeaderLoadout) whose hero is the Maze cache's map leader. Main
// thread only.

#include <memory>

#include "model/MapModeLeaderViews.h"
#include "model/MazeGearView.h"

namespace MazeWrapper {

// The Maze cache's map leader, as the map-mode roster gives it.
std::shared_ptr<Wrapper::Pawn> MapLeader();

class Loadout : public MapModeWrapper::LeaderLoadout<Gear, &MapLeader> {
 public:
  using LeaderLoadout::LeaderLoadout;
};

}  // namespace MazeWrapper
