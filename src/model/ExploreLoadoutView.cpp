/*
 * Fetches the Explore leader from the current roster on each call, keeping nothing.
 */
#include "model/ExploreLoadoutView.h"

#include "model/ExplorePawnView.h"
#include "model/MapModeRoster.h"

std::shared_ptr<Wrapper::Pawn> ExploreWrapper::AskLeader() {
  return MapModeWrapper::MapModeRoster::current().GetExploreLeader();
}
