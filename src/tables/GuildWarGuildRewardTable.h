#pragma once
// GuildWarGuildRewardTable ("GuildWarGuildRewardData"): the guild war rewards of a
// guild by its final rank, and the multiplier of its members' rewards. Bands in
// ascending order of their last rank: a band covers the ranks above the previous
// band's up to its own.
//
// Columns: last rank of the band (i32); member reward coefficient (f32); reward count
// n (i32) and n merchandise triples (a count below 1 reads no further column).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class GuildWarGuildRewardTable : public ListTable<GuildWarGuildRewardTable> {
 public:
  struct Data {
    int32_t mRank = 0;  // last rank of the band, inclusive
    float mMemberRewardCoefficient = 0.0f;
    std::vector<std::shared_ptr<MerchInfo>> mRewards;
  };

  static constexpr std::string_view kAsset = "GuildWarGuildRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first band in file order whose last rank is at least `rank`; null beyond the
  // last band. Ranks below 1 are not refused (0 gives the first band).
  static std::shared_ptr<Data> Get(int32_t rank);
};
