#pragma once
// MailType: what a mail was sent for; its two parameters depend on it.

#include <cstdint>

enum class MailType : int16_t {
  Custom = 0,
  ArenaDailyReward = 1,
  ArenaTierReward = 2,
  ArenaSeasonalReward = 3,
  NewVersionReward = 4,
  RedeemCodeReward = 5,
  GuildChapterFirstClearReward = 10,
  GuildChapterRankReward = 11,
  GuildWarGuildReward = 20,
  GuildWarGuildMemberReward = 21,
  RealmLeaderboardReward = 30,
  RealNameRegistrationReward = 40,
  XarenaSeasonReward = 50,
  Auto = 99,
};
