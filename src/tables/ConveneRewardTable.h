#pragma once
// ConveneRewardTable ("ConveneRewardData"): the rewards of the convene event, each
// unlocked by a number of heroes summoned during the event, as a list in text order.
// Hot-fix rows are dropped.
//
// Columns: reward id, heroes summoned needed, hero rarity figure, reward count n and
// n merchandise triples; a negative count fails the load.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class ConveneRewardTable : public ListTable<ConveneRewardTable> {
 public:
  struct Data {
    int32_t mRewardID = 0;
    int32_t mAmount = 0;
    int32_t mPawnRarity = 0;  // kept with the row; nothing reads it
    std::vector<std::shared_ptr<MerchInfo>> mRewards;
  };

  static constexpr std::string_view kAsset = "ConveneRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row with the id; null when none has it.
  static std::shared_ptr<Data> Get(int32_t rewardID);
};
