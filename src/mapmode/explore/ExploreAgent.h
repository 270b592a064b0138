#pragma once
// ExploreAgent: the Explore map's walker: the party leader and the zone's enemies and
// bosses (see MapAgent). When a battle is engaged the leader steps away from the enemy
// (MoveBackFromEnemy); the party's cell is not reported for it. Registered for templates
// as "ExploreAgent".

#include "mapmode/MapAgent.h"

class ExploreAgent : public MapAgent {
 public:
  // Stops the walker at once; after delay seconds of game time puts it on the line from
  // the enemy through it, twice as far from the enemy as it then is (MapAgent's
  // StepAwayFrom). A walker standing on the enemy's position, or a call without an enemy,
  // does not move.
  void MoveBackFromEnemy(ExploreAgent* enemy, float delay);
};
