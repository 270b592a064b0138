#pragma once
// BotTeamMember: one hero of a computer opponent's team as the bot tables give it:
// hero kind, rarity and level. Whoever fields the bot turns it into a full team
// member record (every other field at its default); kind 0 is an empty place.

#include <cstdint>

struct BotTeamMember {
  int32_t mKind = 0;
  int16_t mRarity = 0;
  int16_t mLevel = 0;
};
