#pragma once
// AchievementTable ("AchievementData"): leaderboard achievements, each unlocked by a
// score on one leaderboard type, as a list in text order (repeated ids kept; Get
// returns the first). Hot-fix rows are dropped.
//
// Columns: id (the player's reward records name it), leaderboard type, score, name
// key, description key, reward merchandise triple.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/LeaderboardType.h"
#include "tables/MerchInfo.h"

class AchievementTable : public ListTable<AchievementTable> {
 public:
  struct Data {
    int32_t mID = 0;
    LeaderboardType mType = LeaderboardType::FactionRedScore;
    int32_t mScore = 0;
    std::string mNameKey;
    std::string mDescKey;
    std::shared_ptr<MerchInfo> mReward;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "AchievementData";
  static constexpr auto kLookupKey = &Data::mID;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // A new list of the achievements of a type, in text order; Count_1 gives all.
  static Rows GetAll(LeaderboardType type);
};
