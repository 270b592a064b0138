#pragma once
// LevelCostTotals: the cost of each level's step, levels 1 to Levels, and the running
// totals that an upgrade table keeps beside its rows: the total of level l is what the
// steps from level 1 up to l cost together (0 for level 1). A level set twice keeps its
// later cost, so the totals are always the sums of the costs as stored. Sums are held at
// the i32 bounds rather than wrapping on absurd costs.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Saturate.h"

template <size_t Levels>
class LevelCostTotals {
 public:
  // Stores the cost of the step from `level` to `level + 1` in place of any earlier one
  // and recomputes the totals; a level outside 1 to Levels - 1 counts in no total.
  void Set(int32_t level, int32_t cost) {
    if (level < 1 || level >= static_cast<int32_t>(Levels)) return;
    mCosts[static_cast<size_t>(level - 1)] = cost;
    int64_t sum = 0;  // Levels i32 costs cannot overflow an i64
    for (size_t i = 1; i < Levels; ++i) {
      sum += mCosts[i - 1];
      mTotals[i] = SaturateToInt32(sum);
    }
  }
  // The total from level 1 to level for levels 1 to Levels; 0 for any other level.
  int32_t At(int32_t level) const {
    if (level < 1 || level > static_cast<int32_t>(Levels)) return 0;
    return mTotals[static_cast<size_t>(level - 1)];
  }
  void Clear() {
    mCosts.fill(0);
    mTotals.fill(0);
  }

 private:
  std::array<int32_t, Levels> mCosts{};   // [l - 1]: the step from l to l + 1
  std::array<int32_t, Levels> mTotals{};  // [l - 1]: levels 1 to l
};
