/*
 * Turns a tap on the gate into a zone-enter request for the next zone's index.
 */
#include "mapmode/maze/MazePortal.h"

#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"

void MazePortal::Register() { ComponentRegistry::Register<MazePortal>("MazePortal"); }

int32_t MazePortal::nextIndex() const { return LocalMaze::switchZoneId(nextZoneId(), false); }

void MazePortal::OnOpenPortalTapped(ExploreDoorState state) {
  (void)state;
  // Nothing here clears the flag, so later taps end at this test.
  if (mServerRequest) return;
  mServerRequest = true;
  ServerRequest::MazeZoneEnter(nextIndex());
}
