#pragma once
// RealmLeaderboardRewardTable ("RealmLeaderboardRewardData"): the Realm season rewards
// by leaderboard standing. Bands in file order, ascending by their last standing: a
// band covers the standings from the previous band's last plus one (1 for the first)
// to its own last, and a last standing below 1 marks the final, open band.
//
// Columns: last standing of the band (i32), then four merchandise triples (a triple of
// type 0 is an empty slot).

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class RealmLeaderboardRewardTable : public ListTable<RealmLeaderboardRewardTable> {
 public:
  static constexpr size_t kRewardSlots = 4;

  struct Data {
    int32_t mMaxStandingInclusive = 0;                              // below 1: the open band
    std::array<std::shared_ptr<MerchInfo>, kRewardSlots> mRewards;  // always four
  };

  static constexpr std::string_view kAsset = "RealmLeaderboardRewardData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first standing of the band at `index` of GetAll: the previous band's last plus
  // one, 1 for the first band; 0 for an index past the list.
  static int32_t GetMinStandingInclusive(size_t index);
  // The band that covers a standing (from 1); null below 1 and past the last band
  // when no open band ends the list.
  static std::shared_ptr<Data> GetByStanding(int32_t standing);
};
