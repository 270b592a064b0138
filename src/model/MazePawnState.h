#pragma once
// MazePawnState: a hero's remaining life and ultra charge in the Maze run.
// Layout and readers are those of MapModePawnState; the type of its own keeps the two modes'
// records apart.

#include "model/MapModePawnState.h"

namespace DataStructure {

class MazePawnState : public MapModePawnState {};

}  // namespace DataStructure
