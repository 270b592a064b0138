#pragma once
// MazeMapObject: the Maze's map objects (portals, treasures, the event figure, the
// revive instrument, the facility) over the shared MapObject: the Maze's markers screen,
// player walker, touch control and run state. Main thread only.

#include "mapmode/MapObject.h"

class UISystemMazeMarkers;

class MazeMapObject : public MapObject {
 protected:
  // The HUD's markers screen; null when none is open.
  static UISystemMazeMarkers* Markers();

  UISystemMapMarkers* MarkersScreen() const override;
  bool IsParty(const Collider& other) const override;
  void RouteTowards(const glm::vec3& position) const override;
  bool Exploring() const override;
  void RefreshParty() const override;
};
