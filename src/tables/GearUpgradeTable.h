#pragma once
// GearUpgradeTable ("GearUpgradeData"): the money cost of each gear level, levels 1 to
// 50, and the running total from level 1. A level given twice keeps the later cost, in
// its row and in the totals. Columns: level (1 to 50), cost of upgrading from that
// level to the next (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/LevelCostTotals.h"

class GearUpgradeTable : public KeyedTable<GearUpgradeTable, int32_t> {
 public:
  static constexpr int32_t kMaxLevel = 50;

  struct Data {
    int32_t mLevel = 0;
    int32_t mCost = 0;  // from that level to the next
  };

  static constexpr std::string_view kAsset = "GearUpgradeData";
  static constexpr auto kKey = &Data::mLevel;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // A level outside 1 to 50 fails the load.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The cost from level to level + 1 for levels 1 to 49; 0 for any other level.
  static int32_t Get(int16_t level);
  // The total cost from level 1 to level for levels 1 to 50 (0 for level 1); 0 else.
  static int32_t GetAccumulation(int16_t level);
  // The highest level reachable from curLevel with money, at most min(maxLevel, 50);
  // totalCost receives what is paid. A cost equal to the money left is still paid.
  static int16_t LimitReachableLevelWithGivenMoney(int16_t curLevel, int16_t maxLevel, int64_t money,
                                                   int64_t& totalCost);

  static void Clear() {
    KeyedTable::Clear();
    mAccumulationList.Clear();
  }

 private:
  friend class TableBase<GearUpgradeTable>;
  // Stores the row's cost in the totals, in place of an earlier row of its level.
  static void Added(const std::shared_ptr<Data>& row);

  static inline LevelCostTotals<kMaxLevel> mAccumulationList;
};
