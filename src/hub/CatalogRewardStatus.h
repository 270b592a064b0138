#pragma once
// CatalogRewardStatus: where the reward of one star threshold of a catalog stands.

#include <cstdint>

enum class CatalogRewardStatus : int32_t {
  Locked = 0,
  Acquireable = 1,
  Acquired = 2,
};
