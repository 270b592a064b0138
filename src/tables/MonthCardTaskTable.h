#pragma once
// MonthCardTaskTable ("MonthCardTaskData"): the month-card tasks with their
// thresholds and rewards, a list in text order (duplicates kept; searches find the
// first). Columns: task id (a MonthTaskMode), threshold, reward type, data0 and
// amount (i32 each). The login task compares the threshold with the claimed daily
// logins, the chapter task with the current campaign chapter.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/MonthTaskMode.h"

class MonthCardTaskTable : public ListTable<MonthCardTaskTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;  // a MonthTaskMode value
    int32_t mCondition = 0;
    int32_t mKindId = 0;
    int32_t mSubId = 0;
    int32_t mCount = 0;
  };

  static constexpr std::string_view kAsset = "MonthCardTaskData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new triple of the task's reward; null when no task has the id.
  static std::shared_ptr<MerchInfo> GetMerch(int32_t keyId);
};
