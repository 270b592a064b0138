#pragma once
// ExploreWrapper::Pawn: the hero view of the Explore map leader, which the Explore cache makes
// afresh over a run copy of the roster's first hero: a leader hero view
// (MapModeWrapper::LeaderPawn), always in the team, with an Explore loadout. Main thread
// only.

#include "model/ExploreLoadoutView.h"
#include "model/MapModeLeaderViews.h"

namespace ExploreWrapper {

class Pawn : public MapModeWrapper::LeaderPawn<Loadout> {
 public:
  using LeaderPawn::LeaderPawn;
};

}  // namespace ExploreWrapper
