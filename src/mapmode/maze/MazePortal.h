#pragma once
// MazePortal: the gate on a connected side of a Maze zone (see MapRunPortal). The Maze
// numbers zones by zone index (a chapter-table key); the way to the next index is
// locked, unlocked (the furthest zone reached with its event group finished) or opened
// (reached before), as LocalMaze's door state says. A tap on the marker of a locked way
// says so; otherwise it sends the zone-enter request, at most once per portal object
// (input stays blocked until the reply, within the blocker's timeout); the zone change
// is the run's handling of the reply. Main thread only.

#include <cstdint>

#include "mapmode/MapPortal.h"
#include "mapmode/maze/MazeMapObject.h"
#include "state/LocalMaze.h"

class MazePortal : public MapRunPortal<MazeMapObject, LocalMaze> {
 public:
  // The next zone's index: its map zone id in the current chapter.
  int32_t nextIndex() const;
  bool serverRequest() const { return mServerRequest; }

  static void Register();

 protected:
  void OnOpenPortalTapped(ExploreDoorState state) override;
  int32_t NextZone() const override { return nextIndex(); }

 private:
  bool mServerRequest = false;
};
