#pragma once
// BattleMode: the kind of a battle; the first field of every battle-start message and
// the mode of a battle-ticket sweep, 16 bits on the wire.

#include <cstdint>

enum class BattleMode : int16_t {
  Campaign = 0,
  Arena = 1,
  Challenge = 2,
  Ranging = 3,
  Xeno = 4,
  GuildChapter = 5,
  GuildWar = 6,
  Legion = 7,
  Paralogue = 8,
  ChallengeTower = 9,
  Xarena = 10,
  Realm = 11,
  Explore = 12,
  Maze = 13,
  TestBattle = 100,
  TestChallenge = 101,
  Replay = 1000,
  Friendly = 2000,
};
