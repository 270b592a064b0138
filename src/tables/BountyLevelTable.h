#pragma once
// BountyLevelTable ("BountyLevelData"): the levels of the bounty board, ascending: the
// star range of the tasks each offers and the finished tasks the next level needs.
//
// Columns: level, name key, condition count, first star level and count, second star
// level and count, lowest and highest task star level, four weights.

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"

class BountyLevelTable : public ListTable<BountyLevelTable> {
 public:
  struct Data {
    int32_t mLevel = 0;
    std::string mNameKey;
    int32_t mConditionCount = 0;
    int32_t mStarLv1 = 0;
    int32_t mCount1 = 0;
    int32_t mStarLv2 = 0;
    int32_t mCount2 = 0;
    int32_t mMinLevel = 0;
    int32_t mMaxLevel = 0;
    std::array<int32_t, 4> mWeights{};
  };

  static constexpr std::string_view kAsset = "BountyLevelData";
  static constexpr auto kLookupKey = &Data::mLevel;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The level of the last row; 0 for an empty table.
  static int32_t GetMaxLevel();
  // Star level -> finished tasks needed, for each condition with both values above 0;
  // a second condition on the same star level replaces the first one's count.
  static tsl::ordered_map<int32_t, int32_t> GetConditions(int32_t level);
};
