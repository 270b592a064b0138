#pragma once
// UnlockableFeature: the features that open as the player advances, and UnlockCondition:
// what opens them (an account level, a campaign chapter, a number of daily-login claims).

#include <cstdint>
#include <string>

enum class UnlockableFeature : int16_t {
  Nothing = 0,
  Campaign = 1,
  Arena = 2,
  Ranging = 3,
  Constellation = 4,
  Workshop = 5,
  BlackMarket = 6,
  PawnMerge = 7,
  TalentTree = 8,
  GearRefine = 9,
  GuildOpen = 10,
  Xeno = 11,
  Skill = 12,
  Barracks = 13,
  Summon = 14,
  PeriodicalBundle = 15,
  MissionBundle = 16,
  Leaderboard = 17,
  FriendList = 18,
  Paralogue = 19,
  ChallengeTower = 20,
  Convene = 21,
  Adventure = 22,
  AnotherRealm = 101,
  Legion = 102,
  Jewellery = 103,
  CampaignNightmare = 104,
  GuildDelegationQuickSet = 105,
  Xarena = 106,
  Crystal = 107,
  TarotCard = 108,
  DailyLogin = 109,
  TeamStrategy = 110,
  MonthFund = 111,
  BountyTask = 112,
  GrowthPlan = 113,
  Maze = 114,
  SelectableProducts = 115,
};

// The value's name ("Arena"), which the unlock texts' keys end with; a number outside
// the enumeration gives its decimal digits.
std::string UnlockableFeatureName(UnlockableFeature feature);

enum class UnlockCondition : int16_t {
  AccountLevel = 1,
  CampaignChapter = 2,
  DailyLoginClaimCount = 3,
};
