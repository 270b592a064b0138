#pragma once
// BountyTaskTable ("BountyTaskData"): the timed tasks of the bounty board.
// Columns: task id, name key, star level, weight, hours, minimum hero rarity, how many
// heroes need it, heroes taken, three factions (one per hero slot), reward group.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class BountyTaskTable : public ListTable<BountyTaskTable> {
 public:
  struct Data {
    int32_t mTaskId = 0;
    std::string mNameKey;
    int32_t mStarLv = 0;
    int32_t mWeight = 0;
    int32_t mHours = 0;  // done once the server time passes the start by hours x 3600
    int32_t mRarity = 0;
    int32_t mRarityCount = 0;
    int32_t mTotalCount = 0;
    int32_t mFaction1 = 0;
    int32_t mFaction2 = 0;
    int32_t mFaction3 = 0;
    std::shared_ptr<MerchInfo> mReward;
  };

  static constexpr std::string_view kAsset = "BountyTaskData";
  static constexpr auto kLookupKey = &Data::mTaskId;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The three faction columns in order, zeros included; none without a row.
  static std::optional<std::vector<int32_t>> GetFactions(int32_t taskId);
};
