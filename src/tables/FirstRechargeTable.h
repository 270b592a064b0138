#pragma once
// FirstRechargeTable ("FirstRechargeData"): the rewards of the first-recharge offer
// by kind and day, a list in text order (duplicates kept; Get finds the first).
// Each line holds a kind and three day blocks and yields three rows: column 0 the
// kind, then per block a day (i32) and three reward triples (31 columns in all).

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class FirstRechargeTable : public ListTable<FirstRechargeTable> {
 public:
  static constexpr size_t kDaysPerLine = 3;
  static constexpr size_t kRewardsPerDay = 3;

  struct Data {
    int32_t mKind = 0;
    int32_t mDay = 0;
    std::array<std::shared_ptr<MerchInfo>, kRewardsPerDay> mContent;
  };

  static constexpr std::string_view kAsset = "FirstRechargeData";
  static void ReadLine(TableReader& row);

  // The first row of the kind and day; null when none has both.
  static std::shared_ptr<Data> Get(int32_t kind, int32_t day);
};
