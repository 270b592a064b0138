#pragma once
// MazeGroupType: the progress of the Maze event group of the current room.

#include <cstdint>

enum class MazeGroupType : int32_t {
  Inited = 1,
  Selected = 2,
  Rewarded = 3,
  Finished = 4,
};
