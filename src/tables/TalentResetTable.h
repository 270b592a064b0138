#pragma once
// TalentResetTable ("TalentResetData"): the price of a talent-tree reset by the number
// of resets already made, keyed by count (unique). The row of the highest count seen
// since the process started answers every count beyond the table; a reload does not
// forget it. Columns: count, price (i32 each).

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class TalentResetTable : public KeyedTable<TalentResetTable, int32_t> {
 public:
  struct Data {
    int32_t mCount = 0;
    int32_t mPrice = 0;
  };

  static constexpr std::string_view kAsset = "TalentResetData";
  static constexpr auto kKey = &Data::mCount;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The row of the count, else the row of the highest count seen; null only when no
  // row was ever loaded.
  static std::shared_ptr<Data> Get(int32_t count);
  static int32_t maxResetCount() { return mMaxResetCount; }
  // Forgets the rows and the highest count seen, as at process start (tests, tools).
  static void Reset() {
    storage().Clear();
    mMaxResetCount = 0;
    mMaxData = nullptr;
  }

 private:
  friend TableBase<TalentResetTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static inline int32_t mMaxResetCount = 0;
  static inline std::shared_ptr<Data> mMaxData;
};
