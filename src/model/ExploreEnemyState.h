#pragma once
// ExploreEnemyState: the remaining life of an Explore enemy team.
// Layout and readers are those of MapModeEnemyState; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeEnemyState.h"

namespace DataStructure {

class ExploreEnemyState : public MapModeEnemyState {};

}  // namespace DataStructure
