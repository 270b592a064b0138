#pragma once
// SpecialTeam: the team ids the server keeps for the modes' own teams, beside the saved
// presets 0 to 10: the arena defence team, the guild-war team, the Xarena defence and
// attack teams and the challenge-tower teams (210 + tower kind).

#include <cstdint>

enum class SpecialTeam : int32_t {
  ArenaDefense = 101,
  First = ArenaDefense,
  GuildWar = 102,
  Xarena_Def_0 = 201,
  Xarena_Def_1 = 202,
  Xarena_Def_2 = 203,
  Xarena_Att_0 = 204,
  Xarena_Att_1 = 205,
  Xarena_Att_2 = 206,
  ChallengeTower_0 = 210,
  ChallengeTower_1 = 211,
  ChallengeTower_2 = 212,
  ChallengeTower_3 = 213,
  ChallengeTower_4 = 214,
};
