#pragma once
// VipLevelTable ("VipLevelData"): one row per VIP level with the points needed to
// reach it, its daily reward and its one-time level reward with the price of that
// reward. A level given twice fails the load; hot-fix rows are dropped.
//
// Columns: level, price of the one-time reward (in Money1), its bonus figure (shown
// with "disparity_bonus_multiply"; 0 or less shows none), the localisation key of the
// level's description (written as a number), VIP points needed (counted from 0),
// daily reward count n and n merchandise triples, then one-time reward count m and m
// triples (a count below 1 reads none).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class VipLevelTable : public KeyedTable<VipLevelTable, int32_t> {
 public:
  struct Data {
    int32_t mLevel = 0;
    int32_t mUpgradeRewardFare = 0;
    int32_t mUpgradeRewardDiscount = 0;
    int32_t mUpgradeDescKey = 0;
    int32_t mPoint = 0;
    int32_t mDailyRewardNum = 0;  // above 0: the level has a daily reward
    std::vector<std::shared_ptr<MerchInfo>> mDailyRewards;
    int32_t mUpgradeRewardNum = 0;  // above 0: the level has a one-time reward
    std::vector<std::shared_ptr<MerchInfo>> mUpgradeRewards;
  };

  static constexpr std::string_view kAsset = "VipLevelData";
  static constexpr auto kKey = &Data::mLevel;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
