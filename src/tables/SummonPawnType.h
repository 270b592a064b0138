#pragma once
// SummonPawnType: how a hero sits in a summon pool; only TimeLimited heroes carry the
// lucky weights of a pool that is not Normal. Written as its i32 value.

#include <cstdint>

enum class SummonPawnType : int32_t {
  Normal = 0,
  TimeLimited = 1,
};
