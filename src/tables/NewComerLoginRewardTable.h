#pragma once
// NewComerLoginRewardTable ("NewComerLoginRewardData"): the newcomer login rewards,
// one per day, a list in text order: row i is day i + 1 and the list's length is the
// number of newcomer days. Columns: day number (i32), reward triple.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class NewComerLoginRewardTable : public ListTable<NewComerLoginRewardTable> {
 public:
  struct Data {
    int32_t mIndex = 0;  // claimed once the account's claimed daily-login count reaches it
    std::shared_ptr<MerchInfo> mReward;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "NewComerLoginRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const Rows& GetNewComerRewardList() { return storage(); }
};
