#pragma once
// OnlineRewardTable ("OnlineRewardData"): the online-time rewards, each due after a
// number of minutes online, a list in text order (duplicates kept; searches find the
// first). Columns: reward id, cumulative minutes, merchandise type, data0, amount,
// highlight (i32 each).
//
// Each row's wait (mTimeNeed, seconds) is computed when it is stored: its minutes
// less those of the row stored before it whose id is one less (when there is one),
// times 60. With rows in rising id order the waits are the differences of
// consecutive times.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class OnlineRewardTable : public ListTable<OnlineRewardTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mTime = 0;  // minutes
    int32_t mKindId = 0;
    int32_t mSubId = 0;
    int32_t mCount = 0;
    int32_t mSpecial = 0;   // not 0: shown with a highlight
    int32_t mTimeNeed = 0;  // seconds since the previous reward
  };

  static constexpr std::string_view kAsset = "OnlineRewardData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new triple (type, data0, amount) of the id's row; null when none has it.
  static std::shared_ptr<MerchInfo> GetMerch(int32_t keyId);
};
