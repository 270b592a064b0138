#include "tables/PawnRankScoreTable.h"

#include <algorithm>
#include <limits>

#include "core/Saturate.h"
#include "tables/TableReader.h"

std::shared_ptr<PawnRankScoreTable::Data> PawnRankScoreTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mLevel = row.ReadInt32();
  data->mScore = row.ReadInt32();
  return data;
}

int32_t PawnRankScoreTable::GetPawnScore(int32_t rarity, int32_t limitBreakLevel) {
  const auto base = Get(rarity);
  if (!base) return 0;
  int64_t score = base->mScore;
  // The step's level is formed in 64 bits: a step near the i32 maximum has no row.
  if (limitBreakLevel > 0 &&
      static_cast<int64_t>(limitBreakLevel) + kLimitBreakOffset <= std::numeric_limits<int32_t>::max()) {
    if (const auto step = Get(limitBreakLevel + kLimitBreakOffset)) score += step->mScore;
  }
  return SaturateToInt32(score);
}
