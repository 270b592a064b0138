#pragma once
// GuildQuestTable ("GuildQuestData"): the guild delegations, timed quests that members
// send a team on, with their rewards and the power and classes the team needs. A list
// in file order with no key check: of two rows of one number, lookups find the first.
//
// Columns: number, publisher, name (its decimal text is the localisation key) (i32);
// required guild level (i16); duration in seconds (i32); reward count n (i32) and n
// merchandise triples; required team power (i32); class requirement count c (i32) and
// c pairs of base class (i32) and hero count (i16). A count below 1 reads no further
// column for its group. A row whose counts promise more columns than it holds fails
// the load. The publisher and the guild level are kept, read by nothing.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class GuildQuestTable : public ListTable<GuildQuestTable> {
 public:
  struct PawnClassRequirement {
    int32_t mBaseClass = 0;
    int16_t mRequirement = 0;  // heroes of that class the team needs
  };

  struct Data {
    int32_t mIndex = 0;
    int32_t mPublisher = 0;
    int32_t mNameIndex = 0;
    int16_t mRequireGuildLevel = 0;
    int32_t mLastTime = 0;     // seconds
    int32_t mRewardCount = 0;  // as written
    std::vector<std::shared_ptr<MerchInfo>> mRewards;
    int32_t mRequirePower = 0;
    int32_t mRequireClassNum = 0;  // as written
    std::vector<PawnClassRequirement> mClassRequirement;

    // Each requirement's base class repeated by its hero count, requirements in column
    // order (2 of class 3 and 1 of class 1 give 3, 3, 1); a count below 1 adds none.
    std::vector<int32_t> GetRequiredClasses() const;
  };

  static constexpr std::string_view kAsset = "GuildQuestData";
  static constexpr auto kLookupKey = &Data::mIndex;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
