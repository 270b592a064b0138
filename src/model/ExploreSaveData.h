#pragma once
// ExploreSaveData: the player's save record of the running Explore season.
// Layout and readers are those of MapModeSaveData; the type of its own keeps the two modes'
// records apart.

#include "model/MapModeSaveData.h"

namespace DataStructure {

class ExploreSaveData : public MapModeSaveData {};

}  // namespace DataStructure
