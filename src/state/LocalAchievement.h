#pragma once
// LocalAchievement: the leaderboard achievements. Per achievement type (the leaderboard
// types 0 to 4) the highest score the server reports and the highest among the records
// loaded so far; the achievement records loaded (each naming the player who set it); the
// player's reward records. The achievement screen pages through the records here and
// the mode selection and leaderboard screens ask whether a reward waits.
//
// Paging: each record page asks from the last record id received of its type, so a
// second page continues after the first instead of repeating it.
//
// The open achievement screen installs screenListener: it hears every message, with the
// achievement row whose reward was just received (else null) for the reward notice.
//
// State is process-wide and static. The component comes with the scenes: when its object
// wakes it empties only the reward records and subscribes its handlers on the world
// connection; logout empties everything. Every handler reads its whole body before it
// changes anything. Main thread only.

#include <array>
#include <cstdint>
#include <functional>

#include <tsl/ordered_map.h>

#include "model/AchievementInstance.h"
#include "model/AchievementRewardRecord.h"
#include "platform/Component.h"
#include "tables/AchievementTable.h"
#include "tables/LeaderboardType.h"

class NetReader;

class LocalAchievement : public Component {
 public:
  // Achievement types 0 to 4, the leaderboard types up to TowerScore.
  static constexpr std::size_t kTypeCount = 5;

  using Listener = std::function<void(const AchievementTable::Data* rewardReceived)>;
  // Installed while the achievement screen is open; empty otherwise.
  static inline Listener screenListener;

  static const DataStructure::AchievementRewardRecord* GetRewardRecord(int32_t achievementID);
  static const DataStructure::AchievementInstance* GetAchievementInstance(int32_t achievementID);
  // Whether a reached achievement of the type (0 to 3; Count_1 for all of them) has not
  // had its reward taken. False while the leaderboard feature is locked.
  static bool HasRewardToAccept(LeaderboardType type);
  // Asks for the type's next page of records while fewer are loaded than reported, else
  // for the reported scores again. Nothing for a type outside 0 to 4.
  static void RequestMoreRecord(LeaderboardType type);

  // Per type, the highest score reported and the highest loaded; 0 outside 0 to 4.
  static int32_t MaxRecord(LeaderboardType type);
  static int32_t LoadedMaxRecord(LeaderboardType type);
  static const tsl::ordered_map<int32_t, DataStructure::AchievementInstance>& achievementRecords() {
    return mAchievementRecords;
  }
  static const tsl::ordered_map<int32_t, DataStructure::AchievementRewardRecord>& rewardRecords() {
    return mRewardRecords;
  }

  // Empties everything: the records, the reward records and the scores.
  static void Clear();

  // i16 count, then that many i32 scores by type; the first five are kept.
  void HandleQueryMaxScore(NetReader& reader);
  // i16 count, the achievement records.
  void HandleQueryRecord(NetReader& reader);
  // One reward record, the reply to accepting a reward.
  void HandleAcceptReward(NetReader& reader);
  // i16 count, the reward records.
  void HandleQueryRewardRecord(NetReader& reader);
  void OnLogout();

  static void Register();

 protected:
  void Awake() override;

 private:
  static bool IsType(int32_t type) { return type >= 0 && static_cast<std::size_t>(type) < kTypeCount; }
  static void Notify(const AchievementTable::Data* rewardReceived);

  // Written only by the handlers above and Clear.
  static inline tsl::ordered_map<int32_t, DataStructure::AchievementRewardRecord> mRewardRecords;
  static inline tsl::ordered_map<int32_t, DataStructure::AchievementInstance> mAchievementRecords;
  static inline std::array<int32_t, kTypeCount> mMaxRecords{};
  static inline std::array<int32_t, kTypeCount> mLoadedMaxRecord{};
  // The id of the last record received of each type: where the next page starts.
  static inline std::array<int32_t, kTypeCount> mLastRecordID{};
};
