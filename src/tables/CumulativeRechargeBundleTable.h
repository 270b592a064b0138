#pragma once
// CumulativeRechargeBundleTable ("CumulativeRechargeBundleData"): the reward tiers of
// the cumulative recharge total of a daily, weekly or limited period. The tiers are
// held per period, in text order, the periods in the order of their first line; every
// line is kept (repeated ids included). Hot-fix rows are dropped.
//
// Columns: reward id, period (CumulativeRechargeType), the period's recharge total at
// which the tier can be claimed, reward count n and n merchandise triples (a count
// below 1 reads none).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "tables/CumulativeRechargeType.h"
#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class CumulativeRechargeBundleTable : public ListTable<CumulativeRechargeBundleTable> {
 public:
  struct Data {
    int32_t mID = 0;
    CumulativeRechargeType mKind = CumulativeRechargeType::Daily;
    int32_t mAmount = 0;
    std::vector<std::shared_ptr<MerchInfo>> mRewardInfos;

    void Clear() { mRewardInfos.clear(); }
  };

  using Rows = std::vector<std::shared_ptr<Data>>;
  using Map = tsl::ordered_map<CumulativeRechargeType, Rows>;

  static constexpr std::string_view kAsset = "CumulativeRechargeBundleData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const Map& GetAll() { return mDataList; }
  // The tiers of a period; null when no line has that period.
  static const Rows* Get(CumulativeRechargeType kind);
  // The first tier with the id, searching the periods in order and each in text order.
  static std::shared_ptr<Data> Get(int32_t id);
  // Empties the rewards of every row held (also for holders of a row), then the table.
  static void Clear();

 private:
  friend class TableBase<CumulativeRechargeBundleTable>;
  static void Added(const std::shared_ptr<Data>& row) { mDataList[row->mKind].push_back(row); }

  static inline Map mDataList;
};
