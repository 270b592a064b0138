#pragma once
// ExplorePawnState: a hero's remaining life and ultra charge in the Explore run.
// Layout and readers are those of MapModePawnState; the type of its own keeps the two modes'
// records apart.

#include "model/MapModePawnState.h"

namespace DataStructure {

class ExplorePawnState : public MapModePawnState {};

}  // namespace DataStructure
