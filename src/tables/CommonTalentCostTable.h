#pragma once
// CommonTalentCostTable ("CommonTalentCostData"): per common talent level (unique) the
// cost of investing at it and the cap it sets on the other talents. The rows are
// walked in ascending order of level, whatever the file order. Columns: level, cost,
// limit level (i32 each).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"

class CommonTalentCostTable : public KeyedTable<CommonTalentCostTable, int32_t> {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mCost = 0;
    int32_t mLimitLevel = 0;  // highest level the other talents may reach at this level
  };

  static constexpr std::string_view kAsset = "CommonTalentCostData";
  static constexpr auto kKey = &Data::mLevel;
  // The rows stored are put in level order, after an error too.
  static constexpr bool kLoadedOnError = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The row of the greatest level at most `level`, a level above MaxKey lowered to it;
  // null for a negative level, an empty table or no level that low.
  static std::shared_ptr<Data> Get(int32_t level);
  // The row at a position in ascending order of level, or null outside the rows.
  static std::shared_ptr<Data> GetByIndex(int32_t index);
  // The highest level loaded; -1 when none.
  static int32_t MaxKey() { return mMaxKey; }
  // The first level above commonTalentLevel, below the number of rows, whose limit
  // exceeds limitLevel: the common talent level that lifts a talent's cap; 0 when none.
  // A level missing from the table is passed over.
  static int32_t GetNextLevel(int32_t limitLevel, int32_t commonTalentLevel);

  static void Clear() {
    KeyedTable::Clear();
    mMaxKey = -1;
  }

 private:
  friend class TableBase<CommonTalentCostTable>;
  static void Added(const std::shared_ptr<Data>& row) { mMaxKey = std::max(mMaxKey, row->mLevel); }
  static void Loaded();

  static inline int32_t mMaxKey = -1;
};
