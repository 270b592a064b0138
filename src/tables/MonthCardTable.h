#pragma once
// MonthCardTable ("MonthCardData"): the month cards, a list in text order
// (duplicates kept; searches find the first). Columns: card id, days the card runs,
// points it requires, daily reward type, data0 and amount (i32 each). A card's total
// reward shows as days times amount.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class MonthCardTable : public ListTable<MonthCardTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mDays = 0;
    int32_t mPoints = 0;
    int32_t mKindId = 0;
    int32_t mSubId = 0;
    int32_t mCount = 0;
  };

  static constexpr std::string_view kAsset = "MonthCardData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new triple of the card's daily reward; null when no card has the id.
  static std::shared_ptr<MerchInfo> GetMerch(int32_t keyId);
};
