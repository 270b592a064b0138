#pragma once
// MazeSaveData: the player's save record of the running Maze season.
// Layout and readers are those of MapModeSaveData; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeSaveData.h"

namespace DataStructure {

class MazeSaveData : public MapModeSaveData {};

}  // namespace DataStructure
