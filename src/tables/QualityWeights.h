#pragma once
// QualityWeights: the quality -> weight pairs that the map-mode enemy rows carry
// (how likely each skill quality is after beating the party), in column order.
// A quality given twice in one row fails the load.

#include <cstddef>
#include <cstdint>

#include <tsl/ordered_map.h>

class TableReader;

class QualityWeights {
 public:
  using Map = tsl::ordered_map<int32_t, int32_t>;

  // `pairs` pairs of quality and weight (i32 each).
  static Map Read(TableReader& row, size_t pairs);
};
