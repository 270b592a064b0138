#pragma once
// MazeWrapper::Pawn: the hero view of the Maze map leader, which the Maze cache makes
// afresh over a run copy of the roster's first hero. It is MapModeWrapper::Pawn, always
// in the team, with a Maze loadout. Main thread only.

#include <memory>

#include "model/MapModePawnView.h"
#include "model/MazeLoadoutView.h"

namespace MazeWrapper {

class Pawn : public MapModeWrapper::LeaderPawn<Loadout> {
 public:
  using LeaderPawn::LeaderPawn;
};

}  // namespace MazeWrapper
