#pragma once
// The kind of ground under a model, named by the ground objects of a stage.

#include <cstdint>

enum class GroundSurfaceType : int32_t {
  Nothing = 0,
  Wood = 1,
  Metal = 2,
  Water = 3,
  Grass = 4,
  Dirt = 5,
  Snow = 6,
  Concrete = 7,
};
