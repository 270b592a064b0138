#pragma once
// MazeEnemyInfo: an enemy placed on the Maze map.
// Layout and readers are those of MapModeEnemyInfo; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeEnemyInfo.h"

namespace DataStructure {

class MazeEnemyInfo : public MapModeEnemyInfo {};

}  // namespace DataStructure
