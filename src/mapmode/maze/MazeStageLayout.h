#pragma once
// MazeStageLayout: the stage of a Maze battle, laid out on the map (see MapStageLayout)
// along the line from the leader's footprint to the room the engaged enemy inhabits.
// The engaged enemy's walker is held weakly by the mode: once it is gone the room under
// the leader stands in for it, so the battle still starts where the party is.
// Registered as "MazeStageLayout".

#include "mapmode/MapStageLayout.h"

class MazeStageLayout : public MapStageLayout {
 public:
  static void Register();

 protected:
  bool Approach(glm::vec3& footprint, glm::vec3& roomCenter) const override;
};
