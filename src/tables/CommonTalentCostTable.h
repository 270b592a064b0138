#pragma once
// CommonTalentCostTable ("CommonTalentCostData"): per common talent level (unique) the
// cost of investing at it and the cap it sets on the other talents. The rows are
// walked in ascending order of level, whatever the file order. Columns: level, cost,
// limit level (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/Table.h"
#include "tables/TableRows.h"

class CommonTalentCostTable : public Table {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mCost = 0;
    int32_t mLimitLevel = 0;  // highest level the other talents may reach at this level
  };

  std::string_view assetname() const override { return "CommonTalentCostData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  // The row of the greatest level at most `level`, a level above MaxKey lowered to it;
  // null for a negative level, an empty table or no level that low.
  static std::shared_ptr<Data> Get(int32_t level);
  // The row at a position in ascending order of level, or null outside the rows.
  static std::shared_ptr<Data> GetByIndex(int32_t index);
  // The highest level loaded; -1 when none.
  static int32_t MaxKey() { return mMaxKey; }
  static const TableRows<int32_t, Data>& GetAll() { return mDataList; }
  // The first level above commonTalentLevel, below the number of rows, whose limit
  // exceeds limitLevel: the common talent level that lifts a talent's cap; 0 when none.
  // A level missing from the table is passed over.
  static int32_t GetNextLevel(int32_t limitLevel, int32_t commonTalentLevel);

  static void Clear() {
    mDataList.Clear();
    mMaxKey = -1;
  }

 private:
  static inline TableRows<int32_t, Data> mDataList;
  static inline int32_t mMaxKey = -1;
};
