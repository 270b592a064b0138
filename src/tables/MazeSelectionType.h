#pragma once
// MazeSelectionType: what one choice of a Maze event group offers. Written as its
// i32 value; Null is an unused slot, shown as no choice.

#include <cstdint>

enum class MazeSelectionType : int32_t {
  Null = 0,
  Enemy = 1,
  Shop = 2,
  Recover = 3,
  Revive = 4,
};
