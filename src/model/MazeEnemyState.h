#pragma once
// MazeEnemyState: the remaining life of a Maze enemy team.
// Layout and readers are those of MapModeEnemyState; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeEnemyState.h"

namespace DataStructure {

class MazeEnemyState : public MapModeEnemyState {};

}  // namespace DataStructure
