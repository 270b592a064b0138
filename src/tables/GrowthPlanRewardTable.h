#pragma once
// GrowthPlanRewardTable ("GrowthPlanRewardData"): the reward slots of each growth plan
// with the condition that unlocks them, as a list in text order (the screens list a
// plan's rows in that order; repeated ids kept, lookups return the first). Hot-fix
// rows are dropped.
//
// Columns: reward id, plan id, the slot's index among the plan record's 50 states,
// condition kind (1 = account level, 201 = current campaign chapter), a second
// condition figure, the target to reach (at least equal), reward count n and n
// merchandise triples (a count below 1 reads none).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class GrowthPlanRewardTable : public ListTable<GrowthPlanRewardTable> {
 public:
  static constexpr int32_t kConditionAccountLevel = 1;
  static constexpr int32_t kConditionChapter = 201;

  struct Data {
    int32_t mKeyId = 0;
    int32_t mPlanId = 0;
    int32_t mRewardSlot = 0;  // 0 to 49
    int32_t mCondition1 = 0;
    int32_t mCondition2 = 0;  // kept with the row; nothing reads it
    int32_t mCondition3 = 0;
    int32_t mCount = 0;
    std::vector<std::shared_ptr<MerchInfo>> mRewards;
  };

  static constexpr std::string_view kAsset = "GrowthPlanRewardData";
  static constexpr auto kLookupKey = &Data::mKeyId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
