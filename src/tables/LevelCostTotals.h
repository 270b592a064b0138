#pragma once
// LevelCostTotals: the running totals of a cost per level, levels 1 to Levels, that an
// upgrade table keeps beside its rows: the total of level l is what the steps from level
// 1 up to l cost together (0 for level 1). Sums are held at the i32 bounds rather than
// wrapping on absurd costs.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Saturate.h"

template <size_t Levels>
class LevelCostTotals {
 public:
  // Adds the cost of the step from `level` to `level + 1` into the totals of every
  // later level; a level outside 1 to Levels - 1 adds to none.
  void Add(int32_t level, int32_t cost) {
    if (level < 1) return;
    for (size_t i = static_cast<size_t>(level); i < mTotals.size(); ++i) {
      mTotals[i] = SaturateToInt32(int64_t{mTotals[i]} + cost);
    }
  }
  // The total from level 1 to level for levels 1 to Levels; 0 for any other level.
  int32_t At(int32_t level) const {
    if (level < 1 || level > static_cast<int32_t>(Levels)) return 0;
    return mTotals[static_cast<size_t>(level - 1)];
  }
  void Clear() { mTotals.fill(0); }

 private:
  std::array<int32_t, Levels> mTotals{};  // [l - 1]: levels 1 to l
};
