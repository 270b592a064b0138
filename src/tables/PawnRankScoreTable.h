#pragma once
// PawnRankScoreTable ("PawnRankScoreData"): the leaderboard score of a hero. Rows
// with level 1 and up score a rarity; rows with level 10 + step score a limit-break
// step. Rows stay in text order; a lookup takes the first row of a level.
// Columns: level, score (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class PawnRankScoreTable : public ListTable<PawnRankScoreTable> {
 public:
  // The level of a limit-break step's row is the step plus this offset.
  static constexpr int32_t kLimitBreakOffset = 10;

  struct Data {
    int32_t mLevel = 0;
    int32_t mScore = 0;
  };

  static constexpr std::string_view kAsset = "PawnRankScoreData";
  static constexpr auto kLookupKey = &Data::mLevel;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The score of a hero at this rarity and limit-break step: the rarity row's score
  // (0 without one) plus, for a step above 0, the score of row step + 10 when it
  // exists. The sum saturates at the ends of i32.
  static int32_t GetPawnScore(int32_t rarity, int32_t limitBreakLevel);
};
