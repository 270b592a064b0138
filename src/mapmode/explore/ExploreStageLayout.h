#pragma once
// ExploreStageLayout: the stage of an Explore battle, laid out on the map (see
// MapStageLayout) along the line from the leader's footprint to the room the engaged
// enemy inhabits; once the enemy walker is gone the leader's own place stands in for it.
// Registered as "ExploreStageLayout".

#include "mapmode/MapStageLayout.h"

class ExploreStageLayout : public MapStageLayout {
 public:
  static void Register();

 protected:
  bool Approach(glm::vec3& footprint, glm::vec3& roomCenter) const override;
};
