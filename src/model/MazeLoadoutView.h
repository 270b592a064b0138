#pragma once
// MazeWrapper::Loadout: the Maze map leader's loadout. Its hero is the Maze cache's map
// leader, asked for once and kept; it holds only the leader's default weapon. Main
// thread only.

#include <memory>

#include "model/MapModeLoadoutView.h"
#include "model/MazeGearView.h"

namespace MazeWrapper {

// The Maze cache's map leader.
std::shared_ptr<Wrapper::Pawn> AskLeader();

class Loadout : public MapModeWrapper::LeaderLoadout<Gear, &AskLeader> {
 public:
  using LeaderLoadout::LeaderLoadout;
};

}  // namespace MazeWrapper
