#pragma once
// GemUpgradeTable ("GemUpgradeData"): the money and dust cost of each gem level, levels
// 1 to 20, and the running money total from level 1 (dust does not accumulate). A
// level given twice keeps the later costs, in its row and in the totals.
// Columns: level (1 to 20), money, dust (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/LevelCostTotals.h"

class GemUpgradeTable : public KeyedTable<GemUpgradeTable, int32_t> {
 public:
  static constexpr int32_t kMaxLevel = 20;

  struct Data {
    int32_t mLevel = 0;
    int32_t mMoneyPrice = 0;
    int32_t mDustPrice = 0;
  };

  static constexpr std::string_view kAsset = "GemUpgradeData";
  static constexpr auto kKey = &Data::mLevel;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  // A level outside 1 to 20 fails the load.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The cost of upgrading from level for levels 1 to 19; both 0 for any other level.
  static void Get(int32_t level, int32_t& moneyPrice, int32_t& dustPrice);
  // The money from level 1 to level for levels 1 to 20 (0 for level 1); 0 else.
  static int32_t GetAccumulation(int32_t level);

  static void Clear() {
    KeyedTable::Clear();
    mAccumulationList.Clear();
  }

 private:
  friend class TableBase<GemUpgradeTable>;
  // Stores the row's money in the totals, in place of an earlier row of its level.
  static void Added(const std::shared_ptr<Data>& row);

  static inline LevelCostTotals<kMaxLevel> mAccumulationList;
};
