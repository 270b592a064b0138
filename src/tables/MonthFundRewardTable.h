#pragma once
// MonthFundRewardTable ("MonthFundRewardData"): the day-by-day rewards of each month
// fund, a list in text order (duplicates kept; Get finds the first). Columns: reward
// id, fund id, day (i32); the reward triple; highlight mark (i32).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class MonthFundRewardTable : public ListTable<MonthFundRewardTable> {
 public:
  struct Data {
    int32_t mKeyId = 0;
    int32_t mFundId = 0;  // a fund id of MonthFundTypeTable
    int32_t mDayId = 0;
    std::array<std::shared_ptr<MerchInfo>, 1> mRewards;
    int32_t mMark = 0;  // not 0: the highlighted cell design
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "MonthFundRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first reward of the id; null when none has it.
  static std::shared_ptr<Data> Get(int32_t keyId);
  // A new list of the fund's rewards in text order; empty when it has none.
  static Rows GetRewards(int32_t fundId);
};
