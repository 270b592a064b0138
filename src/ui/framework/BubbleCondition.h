/*
 * Packs bubble conditions into a 64-bit set: operator| builds a combination and HasAny tests
 * whether two sets share a bit. Both are constexpr and keep no state, so combinations can be
 * formed at compile time.
 */
#pragma once
// BubbleCondition: the conditions a BubbleManager registration can ask for, one bit
// each; a registration may combine several and shows while any one holds. The meaning
// of the three data values of each is given with BubbleManager::CheckCondition.

#include <cstdint>

// Bits 0 to 63 are all taken, so the underlying type has no room for another condition. The
// unsigned 64-bit type and the ull literals are needed for the shifts from 32 up and for bit 63. A
// combined value has no enumerator of its own, so a switch over single names would not match it.
enum class BubbleCondition : uint64_t {
  Nothing = 0,
  // An Any condition and its Specific partner are separate bits and neither implies the other:
  // HasAny(MailAny, MailSpecific) is false.
  MailAny = 1ull << 0,
  MailSpecific = 1ull << 1,
  EventRoyalSupplyAny = 1ull << 2,
  EventEarlyAdopterAny = 1ull << 3,
  EventEarlyAdopterAnyInCatalog = 1ull << 4,
  PawnShardAny = 1ull << 5,
  PawnShardSpecific = 1ull << 6,
  GearShardAny = 1ull << 7,
  GearShardSpecific = 1ull << 8,
  PawnGachaShardAny = 1ull << 9,
  PawnGachaShardSpecific = 1ull << 10,
  DailyQuestAny = 1ull << 11,
  BlackMarketFreeRestock = 1ull << 12,
  RangingAttempt = 1ull << 13,
  ExpeditionCollectibleAny = 1ull << 14,
  ExpeditionCollectibleSpecific = 1ull << 15,
  CampaignNewChapter = 1ull << 16,
  HasUpgradableGearWithinCrystalSlotPawn = 1ull << 17,
  FirstTimeSummon = 1ull << 18,
  FirstTimeExpedition = 1ull << 19,
  ArenaDefenseTeam = 1ull << 20,
  HasUpgradableGearWithinActiveTeam = 1ull << 21,
  HasUpgradableGearOnPawnInActiveTeam = 1ull << 22,
  IsUpgradableGearSlotOnPawnInActiveTeam = 1ull << 23,
  HasDeployableSlotInActiveTeam = 1ull << 24,
  HasDeployableAtTeamSlot = 1ull << 25,
  CampaignHasNewChapterOfDifficulty = 1ull << 26,
  CampaignHasNewChapterOfDifficultyRelateToCatalog = 1ull << 27,
  CampaignCatalogRewardAvailableAtIndex = 1ull << 28,
  CampaignCatalogRewardAvailableRelateToCatalog = 1ull << 29,
  LootcrateAvailable = 1ull << 30,
  GearReinforceAvailable = 1ull << 31,
  HasArenaTierReward = 1ull << 32,
  ParalogueHasNewChapter = 1ull << 33,
  MilestonePromote = 1ull << 34,
  FirstRechargeBonus = 1ull << 35,
  NewComerLoginBonus = 1ull << 36,
  XenoNewChapter = 1ull << 37,
  XenoHasNewChapterOfDifficulty = 1ull << 38,
  XenoHasNewChapterOfDifficultyRelateToCatalog = 1ull << 39,
  XenoCatalogRewardAvailableAtIndex = 1ull << 40,
  XenoCatalogRewardAvailableRelateToCatalog = 1ull << 41,
  EmailLink = 1ull << 42,
  SkinShardAny = 1ull << 43,
  SkinShardSpecific = 1ull << 44,
  MissionShopReward = 1ull << 45,
  FreePeriodicalBundle = 1ull << 46,
  TalentTree = 1ull << 47,
  FriendBtn = 1ull << 48,
  FriendTab_0 = 1ull << 49,
  FriendTab_1 = 1ull << 50,
  ExpeditionNewChapterAny = 1ull << 51,
  ExpeditionNewChapterSpecific = 1ull << 52,
  FestivalEvent = 1ull << 53,
  HasMergeableOnPawnInActiveTeam = 1ull << 54,
  UpgradeablePawnInActiveTeam = 1ull << 55,
  PawnFetterSettings = 1ull << 56,
  PawnHandbookRewardAny = 1ull << 57,
  PawnHandbookRewardSpecific = 1ull << 58,
  DailyLoginBonus = 1ull << 59,
  Convene = 1ull << 60,
  CumulativeRecharge = 1ull << 61,
  RandomFactionPawnShard3Any = 1ull << 62,
  RandomFactionPawnShard3Specific = 1ull << 63,
};

// A scoped enum has no built-in |, hence the casts. MailAny | DailyQuestAny is 1 + 2048 = 2049,
// and combining with Nothing changes nothing.
constexpr BubbleCondition operator|(BubbleCondition a, BubbleCondition b) {
  return static_cast<BubbleCondition>(static_cast<uint64_t>(a) | static_cast<uint64_t>(b));
}
// One shared bit is enough, not all of them: the set 2049 tested against MailAny | MailSpecific
// (3) shares bit 0 and gives true. Nothing on either side gives false.
constexpr bool HasAny(BubbleCondition set, BubbleCondition bits) {
  return (static_cast<uint64_t>(set) & static_cast<uint64_t>(bits)) != 0;
}
