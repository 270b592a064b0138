#pragma once
// CheatMode: what a developer cheat-console line grants or does. Command is handled
// by the console itself and never sent.

#include <cstdint>

enum class CheatMode : int16_t {
  Nothing = 0,
  Money_0 = 1,
  Money_1 = 2,
  Summon = 10,
  Stamina = 11,
  ExpScroll = 12,
  Badge = 13,
  Ore = 14,
  Dust = 15,
  ExpeditionBooster = 16,
  BattleTicket = 17,
  GuildChapterParticipate = 18,
  SkinShard = 19,
  AwakeningJewel = 20,
  HalidomReinforcePoint = 21,
  LegionCoin = 22,
  Lootcrate = 23,
  VipTicket = 24,
  Chapter = 25,
  IdleReward = 26,
  SkillExp = 27,
  Crystal = 28,
  Gear = 100,
  Pawn = 200,
  RealmCredit = 301,
  RealmArtifact = 302,
  Command = 1001,
};
