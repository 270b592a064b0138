/*
 * Decides which table objects are made and in what order. One compile-time list, kOrder, binds
 * each position to a class name, an asset name and a factory; the lookups and CreateAll walk it
 * from front to back, and nothing changes it at run time. What can change is mInstalled: while
 * Install has set it, CreateAll uses those factories instead, until Clear returns to kOrder. The
 * name lookups read kOrder in both cases. ClearIndexes stands apart from this switch and empties
 * data that loading tables fill, so it has to run before a load begins.
 */
#include "tables/TableRegistry.h"

#include <utility>

#include "tables/AbilityTable.h"
#include "tables/AccountLevelTable.h"
#include "tables/AchievementTable.h"
#include "tables/AlertEventTable.h"
#include "tables/ArenaBotTable.h"
#include "tables/ArenaDailyRewardTable.h"
#include "tables/ArenaSeasonRewardTable.h"
#include "tables/ArenaTierTable.h"
#include "tables/AvatarTable.h"
#include "tables/AwakeningTable.h"
#include "tables/BountyLevelTable.h"
#include "tables/BountyTaskTable.h"
#include "tables/BundleTable.h"
#include "tables/CampaignCatalogTable.h"
#include "tables/CampaignMapColorTable.h"
#include "tables/CensorshipTable.h"
#include "tables/ChapterClearRewardTable.h"
#include "tables/ChapterDialogueTable.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterLevelTable.h"
#include "tables/ChapterLootTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/ChapterRewardTable.h"
#include "tables/ChapterTable.h"
#include "tables/CharacterGrowthChaGrowthTable.h"
#include "tables/CharacterGrowthObtainResourcesTable.h"
#include "tables/CharacterGrowthQAndATable.h"
#include "tables/CharacterGrowthRecommendSquadTable.h"
#include "tables/ClassTable.h"
#include "tables/CommonTalentCostTable.h"
#include "tables/ConstellationTable.h"
#include "tables/ConveneRewardTable.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "tables/DailyLoginRewardTable.h"
#include "tables/DisparityBundleTable.h"
#include "tables/DropTable.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/EventRoyalSupplyTable.h"
#include "tables/ExpeditionBoosterTable.h"
#include "tables/ExpeditionPathTable.h"
#include "tables/ExploreEnemyTable.h"
#include "tables/ExploreSkillTable.h"
#include "tables/ExpressAwakeningTable.h"
#include "tables/ExpressGearReinforceTable.h"
#include "tables/ExpressLimitBreakTable.h"
#include "tables/FactionTable.h"
#include "tables/FestivalDailyLoginTable.h"
#include "tables/FestivalEventBundleTable.h"
#include "tables/FestivalEventTable.h"
#include "tables/FestivalSeasonTable.h"
#include "tables/FirstRechargeTable.h"
#include "tables/GearFactionMappingTable.h"
#include "tables/GearFeedTable.h"
#include "tables/GearRefineTable.h"
#include "tables/GearReinforceTable.h"
#include "tables/GearSalvageTable.h"
#include "tables/GearTable.h"
#include "tables/GearUpgradeTable.h"
#include "tables/GearVariantTable.h"
#include "tables/GemHarmonicTable.h"
#include "tables/GemReinforceTable.h"
#include "tables/GemSalvageTable.h"
#include "tables/GemUpgradeTable.h"
#include "tables/GoldBundleTable.h"
#include "tables/GrowthGroupTable.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/GrowthPlanTypeTable.h"
#include "tables/GuideTable.h"
#include "tables/GuildChapterRewardTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildQuestPartyTable.h"
#include "tables/GuildQuestTable.h"
#include "tables/GuildWarGuildMemberRewardTable.h"
#include "tables/GuildWarGuildRewardTable.h"
#include "tables/GuildWarTable.h"
#include "tables/HarmonicTable.h"
#include "tables/LegionCatalogTable.h"
#include "tables/LegionChapterTable.h"
#include "tables/LegionEnemyBuffTable.h"
#include "tables/LoadingTable.h"
#include "tables/LootTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MarketshopTable.h"
#include "tables/MaterialBundleTable.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeGroupTable.h"
#include "tables/MazeRewardTable.h"
#include "tables/MazeShopTable.h"
#include "tables/MazeSkillTable.h"
#include "tables/MerchantArenaTable.h"
#include "tables/MerchantBlackMarketTable.h"
#include "tables/MerchantGuildTable.h"
#include "tables/MerchantLegionTable.h"
#include "tables/MerchantRealmTable.h"
#include "tables/MerchantSummonTable.h"
#include "tables/MerchantXarenaTable.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/MilestoneTable.h"
#include "tables/MissionShopTable.h"
#include "tables/MonthCardTable.h"
#include "tables/MonthCardTaskTable.h"
#include "tables/MonthFundRewardTable.h"
#include "tables/MonthFundTypeTable.h"
#include "tables/MonthlyBundleTable.h"
#include "tables/NewComerLoginRewardTable.h"
#include "tables/OnlineRewardTable.h"
#include "tables/OverLimitTable.h"
#include "tables/ParalogueTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnFetterTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnRankScoreTable.h"
#include "tables/PawnSalvageTable.h"
#include "tables/PawnStrategyTable.h"
#include "tables/PawnTable.h"
#include "tables/PawnUpgradeTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/QuestChainTable.h"
#include "tables/QuestTable.h"
#include "tables/RangingMonsterAttributeTable.h"
#include "tables/RangingTable.h"
#include "tables/RealmEncounterTable.h"
#include "tables/RealmLeaderboardRewardTable.h"
#include "tables/RealmLevelTable.h"
#include "tables/RealmPassportBundleTable.h"
#include "tables/RealmPassportTable.h"
#include "tables/RealmTutorTable.h"
#include "tables/ResonatingCrystalUnlockTable.h"
#include "tables/RollingBannerTable.h"
#include "tables/SelectableProductChoicesTable.h"
#include "tables/SelectableProductsListTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/SkillHandbookTable.h"
#include "tables/SkillScrollSalvageTable.h"
#include "tables/SkillUpgradeTable.h"
#include "tables/SkinReinforceTable.h"
#include "tables/SkinshopBundleTable.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/SuitMapTable.h"
#include "tables/SummonAppointTable.h"
#include "tables/SummonPoolTable.h"
#include "tables/Table.h"
#include "tables/TalentResetTable.h"
#include "tables/TalentTable.h"
#include "tables/TalentUpgradeTable.h"
#include "tables/TarotCardCostTable.h"
#include "tables/TarotCardMerchTable.h"
#include "tables/TeamStrategyOptionUnlockTable.h"
#include "tables/TeamSynergyTable.h"
#include "tables/TemplateAbilityTable.h"
#include "tables/UIHelperTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/UnlockablePawnVoiceTable.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/XarenaBotTable.h"
#include "tables/XarenaBotTeamTable.h"
#include "tables/XarenaTierTable.h"
#include "tables/XenoChapterRewardTable.h"
#include "tables/XenoChapterTable.h"
#include "tables/XenoTable.h"

namespace {

// One position of the order, its class named once: the class name, the class's own
// asset name (kAsset) and its factory all come from it.
#define TABLE(position, Class) \
  TableRegistry::Position { position, #Class, Class::kAsset, &TableRegistry::Make<Class> }

// The registration order. A table class joins it with its include above and one line
// here; a position whose class does not exist yet is written with its names and no
// factory ({N, "NameTable", "NameData"}) and is passed over. The order of this list is
// binding. RealmTalentTable stays out of it on purpose: it is never loaded at login.
constexpr TableRegistry::Position kOrder[] = {
    TABLE(1, AccountLevelTable), TABLE(2, AbilityTable),  // takes hot-fix rows
    TABLE(3, PawnTable), TABLE(4, PawnAttributeTable),    // takes hot-fix rows
    TABLE(5, PawnStrategyTable), TABLE(6, GearTable),     // takes hot-fix rows
    TABLE(7, GearVariantTable), TABLE(8, ClassTable), TABLE(9, ConstellationTable), TABLE(10, ChapterRewardTable),
    TABLE(11, ChapterClearRewardTable), TABLE(12, XenoChapterRewardTable), TABLE(13, XenoTable), TABLE(14, GuideTable),
    TABLE(15, PawnUpgradeTable), TABLE(16, GearUpgradeTable), TABLE(17, GearReinforceTable), TABLE(18, GemUpgradeTable),
    TABLE(19, GemReinforceTable), TABLE(20, GemHarmonicTable), TABLE(21, SkinReinforceTable), TABLE(22, PawnMergeTable),
    TABLE(23, PawnLimitBreakTable), TABLE(24, GearRefineTable), TABLE(25, PawnSalvageTable),
    TABLE(26, GearSalvageTable), TABLE(27, GemSalvageTable), TABLE(28, SkillScrollSalvageTable),
    TABLE(29, ArenaTierTable), TABLE(30, ArenaDailyRewardTable), TABLE(31, ArenaSeasonRewardTable),
    TABLE(32, ArenaBotTable), TABLE(33, MerchantBlackMarketTable), TABLE(34, MerchantArenaTable),
    TABLE(35, MerchantSummonTable), TABLE(36, DailyLoginRewardTable), TABLE(37, NewComerLoginRewardTable),
    TABLE(38, QuestTable), TABLE(39, EventEarlyAdopterTable), TABLE(40, EventRoyalSupplyTable),
    TABLE(41, MilestoneTable), TABLE(42, MilestoneQuestTable), TABLE(43, CommonTalentCostTable), TABLE(44, TalentTable),
    TABLE(45, TalentUpgradeTable), TABLE(46, TalentResetTable), TABLE(47, LootcrateTable),
    TABLE(48, SummonAppointTable), TABLE(49, SummonPoolTable),  // takes hot-fix rows
    TABLE(50, AvatarTable),                                     // takes hot-fix rows
    TABLE(51, BundleTable), TABLE(52, PopupBundleTable), TABLE(53, CumulativeRechargeBundleTable),
    TABLE(54, UnlockableFeatureTable), TABLE(55, MonthlyBundleTable), TABLE(56, CensorshipTable),
    TABLE(57, GuildOfficialTable), TABLE(58, GuildLevelTable), TABLE(59, GuildWarTable),  // takes hot-fix rows
    TABLE(60, GuildWarGuildRewardTable), TABLE(61, GuildWarGuildMemberRewardTable), TABLE(62, ExpeditionBoosterTable),
    TABLE(63, MerchantGuildTable), TABLE(64, GuildChapterTable), TABLE(65, GuildChapterRewardTable),
    TABLE(66, RealmLevelTable), TABLE(67, RealmEncounterTable), TABLE(68, RealmTutorTable),
    TABLE(69, MerchantRealmTable),  // takes hot-fix rows
    TABLE(70, GuildQuestTable), TABLE(71, GuildQuestPartyTable), TABLE(72, DisparityBundleTable),
    TABLE(73, MaterialBundleTable), TABLE(74, MissionShopTable), TABLE(75, PeriodicalBundleTable),
    TABLE(76, RealmPassportTable), TABLE(77, RealmPassportBundleTable), TABLE(78, ExpeditionPathTable),
    TABLE(79, AchievementTable), TABLE(80, FactionTable), TABLE(81, AwakeningTable),
    TABLE(82, RealmLeaderboardRewardTable), TABLE(83, MarketshopTable), TABLE(84, LootcrateKeyTable),
    TABLE(85, LegionChapterTable), TABLE(86, LegionCatalogTable),
    TABLE(87, LegionEnemyBuffTable),  // takes hot-fix rows
    TABLE(88, SkinshopBundleTable), TABLE(89, GearFeedTable), TABLE(90, SuitMapTable), TABLE(91, MerchantLegionTable),
    TABLE(92, VipLevelTable), TABLE(93, VipPrivilegeTable), TABLE(94, ShopBundlesVipPointTable),
    TABLE(95, ExpressLimitBreakTable), TABLE(96, ExpressAwakeningTable), TABLE(97, ExpressGearReinforceTable),
    TABLE(98, FestivalSeasonTable), TABLE(99, FestivalEventTable), TABLE(100, FestivalDailyLoginTable),
    TABLE(101, FestivalEventBundleTable), TABLE(102, RollingBannerTable),  // takes hot-fix rows
    TABLE(103, TeamSynergyTable),                                          // takes hot-fix rows
    TABLE(104, DropTable), TABLE(105, LootTable),                          // takes hot-fix rows
    TABLE(106, ChapterLayoutTable),                                        // takes hot-fix rows
    TABLE(107, ChapterMonsterTable),                                       // takes hot-fix rows
    TABLE(108, ChapterLootTable),                                          // takes hot-fix rows
    TABLE(109, ChapterDialogueTable), TABLE(110, ParalogueTable),          // takes hot-fix rows
    TABLE(111, RangingTable),                                              // takes hot-fix rows
    TABLE(112, PawnFetterTable), TABLE(113, CampaignCatalogTable),         // takes hot-fix rows
    TABLE(114, PawnHandbookTable), TABLE(115, SkillHandbookTable), TABLE(116, SkillUpgradeTable),
    TABLE(117, ChapterLevelTable), TABLE(118, ResonatingCrystalUnlockTable), TABLE(119, XarenaTierTable),
    TABLE(120, XarenaBotTable), TABLE(121, XarenaBotTeamTable), TABLE(122, MerchantXarenaTable),
    TABLE(123, TemplateAbilityTable), TABLE(124, GrowthGroupTable),  // takes hot-fix rows
    TABLE(125, PawnRankScoreTable), TABLE(126, TarotCardCostTable), TABLE(127, TarotCardMerchTable),
    TABLE(128, UIHelperTable), TABLE(129, FirstRechargeTable), TABLE(130, OnlineRewardTable),
    TABLE(131, MonthCardTable), TABLE(132, MonthCardTaskTable), TABLE(133, GrowthPlanRewardTable),
    TABLE(134, GrowthPlanTypeTable), TABLE(135, MonthFundRewardTable), TABLE(136, MonthFundTypeTable),
    TABLE(137, LoadingTable), TABLE(138, BountyLevelTable), TABLE(139, BountyTaskTable), TABLE(140, GoldBundleTable),
    TABLE(141, HarmonicTable), TABLE(142, StarStoneReinforceTable), TABLE(143, ConveneRewardTable),
    TABLE(144, CampaignMapColorTable), TABLE(145, UnlockablePawnVoiceTable), TABLE(146, CharacterGrowthChaGrowthTable),
    TABLE(147, CharacterGrowthObtainResourcesTable), TABLE(148, CharacterGrowthRecommendSquadTable),
    TABLE(149, CharacterGrowthQAndATable), TABLE(150, QuestChainTable), TABLE(151, OverLimitTable),
    TABLE(152, TeamStrategyOptionUnlockTable), TABLE(153, RangingMonsterAttributeTable),  // takes hot-fix rows
    TABLE(154, MazeChapterTable), TABLE(155, MazeGroupTable), TABLE(156, MazeEnemyTable), TABLE(157, MazeShopTable),
    TABLE(158, MazeSkillTable), TABLE(159, MazeRewardTable), TABLE(160, ExploreEnemyTable),
    TABLE(161, ExploreSkillTable), TABLE(162, SelectableProductsListTable), TABLE(163, SelectableProductChoicesTable),
    TABLE(164, GearFactionMappingTable), TABLE(165, AlertEventTable),
    // Positions past 165 extend the fixed order at its end, so every earlier position
    // keeps its place: tables the game looks up that the order never held.
    TABLE(166, ChapterTable),      // takes hot-fix rows; campaign, expedition and battle set-up read it
    TABLE(167, XenoChapterTable),  // the Xeno screens, cache and battle set-up read it
};

#undef TABLE

// The indexes that tables fill while they load (the shop bundles' product index),
// emptied by AddAll.
const std::vector<void (*)()>& IndexClears() {
  // Each entry is a function without arguments, so an index can be emptied with no object of its
  // table at hand. A table that starts to fill an index while loading needs its clear function
  // added here; otherwise ClearIndexes would pass that index over between two loads. The list is
  // built on the first call and kept from then on.
  static const std::vector<void (*)()> clears = {&ShopBundlesTable::Clear};
  return clears;
}

}  // namespace

// The span points at kOrder itself, which lives as long as the program, so a caller may keep it. A
// position may lack a factory, so mFactory has to be tested before it is called. The array index
// is one below the position: AbilityTable has position 2 and is element 1. The numbers are typed
// by hand and no code in this file compares them with the index; a line added at the end takes the
// next number, 168.
std::span<const TableRegistry::Position> TableRegistry::order() { return kOrder; }

// Compares the whole class name with its case, so "PawnTable" finds position 3 and "pawntable"
// finds nothing; asset names are not searched. Installed factories are not consulted either, as
// they carry no names. While Install is in force the answer can therefore be a class that
// CreateAll does not make.
TableRegistry::Factory TableRegistry::FactoryOf(std::string_view className) {
  for (const Position& position : kOrder) {
    // A position listed without a factory matches here and returns its null mFactory, the same
    // answer as for an unknown name. A caller that must tell the two apart has to look through
    // order().
    if (position.mClassName == className) return position.mFactory;
  }
  // RealmTalentTable ends up here: it has no position in kOrder, so this lookup gives no factory
  // for it.
  return nullptr;
}

// The names are views of the string literals that the TABLE macro makes from the class names, so
// they stay valid after the returned vector is gone. Install does not change this list.
std::vector<std::string_view> TableRegistry::builtClassNames() {
  std::vector<std::string_view> names;
  for (const Position& position : kOrder) {
    // The same test as in CreateAll, so while nothing is installed name i belongs to table i.
    // Changing it in one place only would break that pairing.
    if (position.mFactory) names.push_back(position.mClassName);
  }
  return names;
}

// The two sources are never mixed: the objects come either all from the installed factories or all
// from kOrder. The built factories make a new object on each call and the registry keeps none of
// them, so the caller has to hold the returned pointers.
std::vector<std::shared_ptr<Table>> TableRegistry::CreateAll() {
  std::vector<std::shared_ptr<Table>> tables;
  // Asks whether a list was installed, not whether it holds anything. After installing an empty
  // vector this branch still runs and returns no tables; it does not fall back to the built
  // classes.
  if (mInstalled) {
    // Called without a null test, so each installed factory must be non-null, unlike in kOrder,
    // where null marks a position to pass over. A factory must not call Install or Clear, since
    // either would change the vector this loop is walking.
    for (const Factory factory : *mInstalled) tables.push_back(factory());
    return tables;
  }
  for (const Position& position : kOrder) {
    // A position that is passed over leaves neither a gap nor a null pointer. If position 3 had no
    // factory, the result would begin with AccountLevelTable, AbilityTable and PawnAttributeTable,
    // the last at index 2 instead of 3. An index into the result is thus no sure guide to the
    // position number.
    if (position.mFactory) tables.push_back(position.mFactory());
  }
  return tables;
}

// Does not look at mInstalled: the listed indexes are emptied even while other factories are
// installed. Run in the middle of a load, it would throw away entries that a table loaded earlier
// had just added.
void TableRegistry::ClearIndexes() {
  for (const auto clear : IndexClears()) clear();
}

// Takes the list by value and moves it in, so a caller that passes a temporary pays for no copy. A
// second Install drops the first list whole; lists do not stack, and one Clear is enough to return
// to kOrder. Tables already made stay as they are, as only later CreateAll calls see the change.
// mInstalled is shared by the whole process and has no lock here, so Install and Clear must not
// overlap a CreateAll on another thread.
void TableRegistry::Install(std::vector<Factory> factories) { mInstalled = std::move(factories); }

// Resets the optional instead of emptying the vector, because an empty vector would still count as
// installed and CreateAll would return nothing. The indexes are left alone; ClearIndexes handles
// those. With nothing installed the call has no effect, so it may be repeated.
void TableRegistry::Clear() { mInstalled.reset(); }
