/*
 * Asks the current MapModeRoster for the leader at each call and keeps nothing here.
 */
#include "model/MazeLoadoutView.h"

#include "model/MapModeRoster.h"
#include "model/MazePawnView.h"

std::shared_ptr<Wrapper::Pawn> MazeWrapper::AskLeader() {
  return MapModeWrapper::MapModeRoster::current().GetMazeLeader();
}
