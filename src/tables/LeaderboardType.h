#pragma once
// LeaderboardType: the leaderboards whose scores rank players and unlock achievements.

#include <cstdint>

enum class LeaderboardType : int32_t {
  FactionRedScore = 0,
  FactionGreenScore = 1,
  FactionBlueScore = 2,
  ChapterScore = 3,
  TowerScore = 4,
  Count = 4,  // a second name for TowerScore
  TotalBattlePower = 5,
  TeamBattlePower = 6,
  GuildBattlePower = 7,
  AccountLevel = 8,
  Ranging_BOSS_0 = 9,
  Ranging_BOSS_1 = 10,
  Ranging_BOSS_2 = 11,
  Count_1 = 12,  // in lookups: every type
};
