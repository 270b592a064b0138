#pragma once
// ExploreEnemyInfo: an enemy placed on the Explore map.
// Layout and readers are those of MapModeEnemyInfo; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeEnemyInfo.h"

namespace DataStructure {

class ExploreEnemyInfo : public MapModeEnemyInfo {};

}  // namespace DataStructure
