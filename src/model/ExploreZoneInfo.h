#pragma once
// ExploreZoneInfo: the state of a visited Explore zone.
// Layout and readers are those of MapModeZoneInfo; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeZoneInfo.h"

namespace DataStructure {

class ExploreZoneInfo : public MapModeZoneInfo {};

}  // namespace DataStructure
