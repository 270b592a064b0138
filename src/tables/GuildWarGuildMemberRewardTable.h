#pragma once
// GuildWarGuildMemberRewardTable ("GuildWarGuildMemberRewardData"): the guild war
// rewards of a member by the member's own rank. Bands in ascending order of their last
// rank: a band covers the ranks above the previous band's up to its own.
//
// Columns: last rank of the band (i32); reward count n (i32) and n merchandise triples
// (a count below 1 reads no further column).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class GuildWarGuildMemberRewardTable : public ListTable<GuildWarGuildMemberRewardTable> {
 public:
  struct Data {
    int32_t mRank = 0;  // last rank of the band, inclusive
    std::vector<std::shared_ptr<MerchInfo>> mRewards;
  };

  static constexpr std::string_view kAsset = "GuildWarGuildMemberRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Null for a rank of 0 or below; otherwise the first band in file order whose last
  // rank is at least `rank`, or null beyond the last band.
  static std::shared_ptr<Data> Get(int32_t rank);
};
