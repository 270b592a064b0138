#pragma once
// The type of a merchandise triple. Any other i32 read from a table or a message is
// stored as it stands.

#include <cstdint>
#include <string_view>

enum class MerchType : int32_t {
  Nothing = 0,
  Money0 = 1,
  Money1 = 2,
  Summon = 10,
  TarotCard = 16,
  ExpScroll = 20,
  Badge = 21,
  Ore = 22,
  Dust = 23,
  AccountExp = 24,
  PawnExp = 25,
  ArenaMedal = 30,
  FormationCredit = 40,
  SummonByproduct = 41,
  ExpeditionBooster = 42,
  BattleTicket = 43,
  VipTicket = 44,
  FestivalPoint = 45,
  XenoMoney = 50,
  LegionCoin = 60,
  AccelerationTicketSilver = 61,
  AccelerationTicketExperience = 62,
  AccelerationTicketHangUp = 63,
  ReinforceOil = 64,
  AccelerationTicketBadge = 65,
  PassiveSkillRandBox = 66,
  Crystal = 67,
  XarenaHonor = 68,
  RandomFactionPawnShard3 = 69,
  TalentPoint = 90,
  Pawn = 100,
  Gear = 200,
  PawnShard = 1001,
  GearShard = 1002,
  SkinShard = 1003,
  PawnGachaShard = 1101,
  PawnGachaFactionShard0 = 1110,
  PawnGachaFactionShard1 = 1111,
  PawnGachaFactionShard2 = 1112,
  PawnGachaFactionShard3 = 1113,
  PawnGachaFactionShard4 = 1114,
  PawnGachaFactionShard5 = 1115,
  Lootcrate = 2001,
  LootcrateKey = 2002,
  GuildPoint = 3001,
  AwakeningJewel = 3002,
  HalidomReinforcePoint = 3003,
  SkillExp = 3004,
  FriendPoint = 3005,
  RealmCredit = 4001,
  RealmCurrency = 4002,
  RealmEnergy = 4003,
  RealmArtifact = 4010,
  MazeReviveStone = 4101,
};

// A type written as the name of a value, letter case ignored, or as its decimal
// number (any i32, named or not). False for anything else.
bool TryParseMerchType(std::string_view text, MerchType& out);

// The name of the value as the enumeration spells it; empty for a value without a name.
std::string_view MerchTypeName(MerchType type);
