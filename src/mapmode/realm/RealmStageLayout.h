#pragma once
// RealmStageLayout: the stage of a Realm battle, laid out on the map (see MapStageLayout)
// along the line from the party walker's footprint to the room the engaged enemy
// inhabits. Registered as "RealmStageLayout".

#include "mapmode/MapStageLayout.h"

class RealmStageLayout : public MapStageLayout {
 public:
  static void Register();

 protected:
  bool Approach(glm::vec3& footprint, glm::vec3& roomCenter) const override;
};
