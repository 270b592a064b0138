#pragma once
// GuildChapterRewardTable ("GuildChapterRewardData"): the reward bonus of members by
// their damage rank in a guild chapter. Bands in file order with both ends included;
// the first band that holds a rank answers.
//
// Columns: first rank, last rank (i32), bonus rate (f32).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class GuildChapterRewardTable : public ListTable<GuildChapterRewardTable> {
 public:
  struct Data {
    int32_t mMinRank = 0;
    int32_t mMaxRank = 0;
    float mBonusRate = 0.0f;
  };

  static constexpr std::string_view kAsset = "GuildChapterRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The bonus rate of the first band with min rank <= rank <= max rank; 0 without one.
  static float GetBonusRate(int32_t rank);
};
