#pragma once
// ExploreWrapper::Pawn: the hero view of the Explore map leader, which the Explore cache
// makes afresh over a run copy of the roster's first hero. It is MapModeWrapper::Pawn,
// always in the team, with an Explore loadout. Main thread only.

#include <memory>

#include "model/ExploreLoadoutView.h"
#include "model/MapModePawnView.h"

namespace ExploreWrapper {

class Pawn : public MapModeWrapper::LeaderPawn<Loadout> {
 public:
  using LeaderPawn::LeaderPawn;
};

}  // namespace ExploreWrapper
