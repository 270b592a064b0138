/*
 * Turns a run of quality and weight columns into an insertion-ordered map.
 */
#include "tables/QualityWeights.h"

#include <fmt/format.h>

#include "tables/TableError.h"
#include "tables/TableReader.h"

QualityWeights::Map QualityWeights::Read(TableReader& row, size_t pairs) {
  Map weights;
  for (size_t j = 0; j < pairs; ++j) {
    const int32_t quality = row.ReadInt32();
    const int32_t weight = row.ReadInt32();
    // emplace keeps the first weight and returns false when the quality is already there.
    if (!weights.emplace(quality, weight).second) {
      throw TableError(fmt::format("line {0}: quality {1} is given twice", row.line(), quality));
    }
  }
  return weights;
}
