#pragma once
// MazeZoneInfo: the state of a visited Maze zone.
// Layout and readers are those of MapModeZoneInfo; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeZoneInfo.h"

namespace DataStructure {

class MazeZoneInfo : public MapModeZoneInfo {};

}  // namespace DataStructure
