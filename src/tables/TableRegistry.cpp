#include "tables/TableRegistry.h"

#include <utility>

#include "tables/Table.h"
#include "tables/SkillHandbookTable.h"
#include "tables/SkillScrollSalvageTable.h"
#include "tables/SkillUpgradeTable.h"
#include "tables/SkinReinforceTable.h"
#include "tables/SkinshopBundleTable.h"
#include "tables/SummonAppointTable.h"
#include "tables/SummonPoolTable.h"
#include "tables/TarotCardCostTable.h"
#include "tables/TarotCardMerchTable.h"
#include "tables/TeamStrategyOptionUnlockTable.h"
#include "tables/TeamSynergyTable.h"
#include "tables/FactionTable.h"
#include "tables/GearFactionMappingTable.h"
#include "tables/GearFeedTable.h"
#include "tables/GearRefineTable.h"
#include "tables/GearReinforceTable.h"
#include "tables/GearSalvageTable.h"
#include "tables/GearTable.h"
#include "tables/SuitMapTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnFetterTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnStrategyTable.h"
#include "tables/PawnTable.h"
#include "tables/PawnUpgradeTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnSalvageTable.h"
#include "tables/ExpressLimitBreakTable.h"
#include "tables/ExpressAwakeningTable.h"
#include "tables/ExpressGearReinforceTable.h"
#include "tables/PawnRankScoreTable.h"
#include "tables/OverLimitTable.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/TalentTable.h"
#include "tables/TalentUpgradeTable.h"
#include "tables/TalentResetTable.h"
#include "tables/AccountLevelTable.h"
#include "tables/AbilityTable.h"
#include "tables/GearVariantTable.h"
#include "tables/ClassTable.h"
#include "tables/ConstellationTable.h"
#include "tables/GearUpgradeTable.h"
#include "tables/GemUpgradeTable.h"
#include "tables/GemReinforceTable.h"
#include "tables/GemHarmonicTable.h"
#include "tables/GemSalvageTable.h"
#include "tables/CommonTalentCostTable.h"
#include "tables/AvatarTable.h"
#include "tables/AwakeningTable.h"
#include "tables/ResonatingCrystalUnlockTable.h"
#include "tables/TemplateAbilityTable.h"
#include "tables/GrowthGroupTable.h"
#include "tables/HarmonicTable.h"
#include "tables/UnlockablePawnVoiceTable.h"
#include "tables/QuestTable.h"
#include "tables/QuestChainTable.h"
#include "tables/ParalogueTable.h"
#include "tables/RangingTable.h"
#include "tables/RangingMonsterAttributeTable.h"
#include "tables/RealmEncounterTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/MonthlyBundleTable.h"
#include "tables/FirstRechargeTable.h"
#include "tables/FestivalSeasonTable.h"
#include "tables/FestivalEventTable.h"
#include "tables/FestivalDailyLoginTable.h"
#include "tables/FestivalEventBundleTable.h"
#include "tables/NewComerLoginRewardTable.h"
#include "tables/OnlineRewardTable.h"
#include "tables/MonthCardTable.h"
#include "tables/MonthCardTaskTable.h"
#include "tables/MonthFundTypeTable.h"
#include "tables/MonthFundRewardTable.h"
#include "tables/LootTable.h"
#include "tables/LootcrateTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/MarketshopTable.h"
#include "tables/ArenaTierTable.h"
#include "tables/ArenaDailyRewardTable.h"
#include "tables/ArenaSeasonRewardTable.h"
#include "tables/ArenaBotTable.h"
#include "tables/XarenaTierTable.h"
#include "tables/XarenaBotTable.h"
#include "tables/XarenaBotTeamTable.h"
#include "tables/XenoTable.h"
#include "tables/XenoChapterRewardTable.h"
#include "tables/XenoChapterTable.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeGroupTable.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeShopTable.h"
#include "tables/MazeSkillTable.h"
#include "tables/MazeRewardTable.h"
#include "tables/ExploreEnemyTable.h"
#include "tables/ExploreSkillTable.h"
#include "tables/LegionCatalogTable.h"
#include "tables/LegionChapterTable.h"
#include "tables/LegionEnemyBuffTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildWarTable.h"
#include "tables/GuildWarGuildRewardTable.h"
#include "tables/GuildWarGuildMemberRewardTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/GuildChapterRewardTable.h"
#include "tables/GuildQuestTable.h"
#include "tables/GuildQuestPartyTable.h"
#include "tables/RealmLevelTable.h"
#include "tables/RealmTutorTable.h"
#include "tables/RealmPassportTable.h"
#include "tables/RealmPassportBundleTable.h"
#include "tables/RealmLeaderboardRewardTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/AlertEventTable.h"
#include "tables/BountyLevelTable.h"
#include "tables/BountyTaskTable.h"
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
#include "tables/DropTable.h"
#include "tables/ExpeditionBoosterTable.h"
#include "tables/ExpeditionPathTable.h"
#include "tables/GuideTable.h"
#include "tables/LoadingTable.h"
#include "tables/UIHelperTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "tables/MerchantBlackMarketTable.h"
#include "tables/MerchantArenaTable.h"
#include "tables/MerchantSummonTable.h"
#include "tables/MerchantGuildTable.h"
#include "tables/MerchantRealmTable.h"
#include "tables/MerchantLegionTable.h"
#include "tables/MerchantXarenaTable.h"
#include "tables/BundleTable.h"
#include "tables/GoldBundleTable.h"
#include "tables/MaterialBundleTable.h"
#include "tables/DisparityBundleTable.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"
#include "tables/GrowthPlanTypeTable.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/MissionShopTable.h"
#include "tables/SelectableProductsListTable.h"
#include "tables/SelectableProductChoicesTable.h"
#include "tables/RollingBannerTable.h"
#include "tables/DailyLoginRewardTable.h"
#include "tables/ConveneRewardTable.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/EventRoyalSupplyTable.h"
#include "tables/MilestoneTable.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/AchievementTable.h"

// A table class joins the registry with one line in Built() below, for example
//   {"PawnTable", &TableRegistry::Make<PawnTable>},
// and its include above; its position in kOrder decides where AddAll registers it.

namespace {

// The registration order: position, class, asset name. Every position stays listed
// whether its class exists or not; the order of this list is binding.
constexpr TableRegistry::Position kOrder[] = {
    {1, "AccountLevelTable", "AccountLevelData"},
    {2, "AbilityTable", "AbilityData"},  // takes hot-fix rows
    {3, "PawnTable", "PawnData"},
    {4, "PawnAttributeTable", "PawnAttributeData"},  // takes hot-fix rows
    {5, "PawnStrategyTable", "PawnStrategyData"},
    {6, "GearTable", "GearData"},  // takes hot-fix rows
    {7, "GearVariantTable", "GearVariantData"},
    {8, "ClassTable", "ClassData"},
    {9, "ConstellationTable", "ConstellationData"},
    {10, "ChapterRewardTable", "ChapterRewardData"},
    {11, "ChapterClearRewardTable", "ChapterClearRewardData"},
    {12, "XenoChapterRewardTable", "XenoChapterRewardData"},
    {13, "XenoTable", "XenoData"},
    {14, "GuideTable", "GuideData"},
    {15, "PawnUpgradeTable", "PawnUpgradeData"},
    {16, "GearUpgradeTable", "GearUpgradeData"},
    {17, "GearReinforceTable", "GearReinforceData"},
    {18, "GemUpgradeTable", "GemUpgradeData"},
    {19, "GemReinforceTable", "GemReinforceData"},
    {20, "GemHarmonicTable", "GemHarmonicData"},
    {21, "SkinReinforceTable", "SkinReinforceData"},
    {22, "PawnMergeTable", "PawnMergeData"},
    {23, "PawnLimitBreakTable", "PawnLimitBreakData"},
    {24, "GearRefineTable", "GearRefineData"},
    {25, "PawnSalvageTable", "PawnSalvageData"},
    {26, "GearSalvageTable", "GearSalvageData"},
    {27, "GemSalvageTable", "GemSalvageData"},
    {28, "SkillScrollSalvageTable", "SkillScrollSalvageData"},
    {29, "ArenaTierTable", "ArenaTierData"},
    {30, "ArenaDailyRewardTable", "ArenaDailyRewardData"},
    {31, "ArenaSeasonRewardTable", "ArenaSeasonRewardData"},
    {32, "ArenaBotTable", "ArenaBotData"},
    {33, "MerchantBlackMarketTable", "MerchantBlackMarketData"},
    {34, "MerchantArenaTable", "MerchantArenaData"},
    {35, "MerchantSummonTable", "MerchantSummonData"},
    {36, "DailyLoginRewardTable", "DailyLoginRewardData"},
    {37, "NewComerLoginRewardTable", "NewComerLoginRewardData"},
    {38, "QuestTable", "QuestData"},
    {39, "EventEarlyAdopterTable", "EventEarlyAdopterData"},
    {40, "EventRoyalSupplyTable", "EventRoyalSupplyData"},
    {41, "MilestoneTable", "MilestoneData"},
    {42, "MilestoneQuestTable", "MilestoneQuestData"},
    {43, "CommonTalentCostTable", "CommonTalentCostData"},
    {44, "TalentTable", "TalentData"},
    {45, "TalentUpgradeTable", "TalentUpgradeData"},
    {46, "TalentResetTable", "TalentResetData"},
    {47, "LootcrateTable", "LootcrateData"},
    {48, "SummonAppointTable", "SummonAppointData"},
    {49, "SummonPoolTable", "SummonPoolData"},  // takes hot-fix rows
    {50, "AvatarTable", "AvatarData"},          // takes hot-fix rows
    {51, "BundleTable", "BundleData"},
    {52, "PopupBundleTable", "PopupBundleData"},
    {53, "CumulativeRechargeBundleTable", "CumulativeRechargeBundleData"},
    {54, "UnlockableFeatureTable", "UnlockableFeatureData"},
    {55, "MonthlyBundleTable", "MonthlyBundleData"},
    {56, "CensorshipTable", "CensorshipData"},
    {57, "GuildOfficialTable", "GuildOfficialData"},
    {58, "GuildLevelTable", "GuildLevelData"},
    {59, "GuildWarTable", "GuildWarData"},  // takes hot-fix rows
    {60, "GuildWarGuildRewardTable", "GuildWarGuildRewardData"},
    {61, "GuildWarGuildMemberRewardTable", "GuildWarGuildMemberRewardData"},
    {62, "ExpeditionBoosterTable", "ExpeditionBoosterData"},
    {63, "MerchantGuildTable", "MerchantGuildData"},
    {64, "GuildChapterTable", "GuildChapterData"},
    {65, "GuildChapterRewardTable", "GuildChapterRewardData"},
    {66, "RealmLevelTable", "RealmLevelData"},
    {67, "RealmEncounterTable", "RealmEncounterData"},
    {68, "RealmTutorTable", "RealmTutorData"},
    {69, "MerchantRealmTable", "MerchantRealmData"},  // takes hot-fix rows
    {70, "GuildQuestTable", "GuildQuestData"},
    {71, "GuildQuestPartyTable", "GuildQuestPartyData"},
    {72, "DisparityBundleTable", "DisparityBundleData"},
    {73, "MaterialBundleTable", "MaterialBundleData"},
    {74, "MissionShopTable", "MissionShopData"},
    {75, "PeriodicalBundleTable", "PeriodicalBundleData"},
    {76, "RealmPassportTable", "RealmPassportData"},
    {77, "RealmPassportBundleTable", "RealmPassportBundleData"},
    {78, "ExpeditionPathTable", "ExpeditionPathData"},
    {79, "AchievementTable", "AchievementData"},
    {80, "FactionTable", "FactionData"},
    {81, "AwakeningTable", "AwakeningData"},
    {82, "RealmLeaderboardRewardTable", "RealmLeaderboardRewardData"},
    {83, "MarketshopTable", "MarketshopData"},
    {84, "LootcrateKeyTable", "LootcrateKeyData"},
    {85, "LegionChapterTable", "LegionChapterData"},
    {86, "LegionCatalogTable", "LegionCatalogData"},
    {87, "LegionEnemyBuffTable", "LegionEnemyBuffData"},  // takes hot-fix rows
    {88, "SkinshopBundleTable", "SkinshopBundleData"},
    {89, "GearFeedTable", "GearFeedData"},
    {90, "SuitMapTable", "SuitMapData"},
    {91, "MerchantLegionTable", "MerchantLegionData"},
    {92, "VipLevelTable", "VipLevelData"},
    {93, "VipPrivilegeTable", "VipPrivilegeData"},
    {94, "ShopBundlesVipPointTable", "ShopBundlesVipPointData"},
    {95, "ExpressLimitBreakTable", "ExpressLimitBreakData"},
    {96, "ExpressAwakeningTable", "ExpressAwakeningData"},
    {97, "ExpressGearReinforceTable", "ExpressGearReinforceData"},
    {98, "FestivalSeasonTable", "FestivalSeasonData"},
    {99, "FestivalEventTable", "FestivalEventData"},
    {100, "FestivalDailyLoginTable", "FestivalDailyLoginData"},
    {101, "FestivalEventBundleTable", "FestivalEventBundleData"},
    {102, "RollingBannerTable", "RollingBannerData"},  // takes hot-fix rows
    {103, "TeamSynergyTable", "TeamSynergyData"},      // takes hot-fix rows
    {104, "DropTable", "DropData"},
    {105, "LootTable", "LootData"},                      // takes hot-fix rows
    {106, "ChapterLayoutTable", "ChapterLayoutData"},    // takes hot-fix rows
    {107, "ChapterMonsterTable", "ChapterMonsterData"},  // takes hot-fix rows
    {108, "ChapterLootTable", "ChapterLootData"},        // takes hot-fix rows
    {109, "ChapterDialogueTable", "ChapterDialogueData"},
    {110, "ParalogueTable", "ParalogueData"},  // takes hot-fix rows
    {111, "RangingTable", "RangingData"},      // takes hot-fix rows
    {112, "PawnFetterTable", "PawnFetterData"},
    {113, "CampaignCatalogTable", "CampaignCatalogData"},  // takes hot-fix rows
    {114, "PawnHandbookTable", "PawnHandbookData"},
    {115, "SkillHandbookTable", "SkillHandbookData"},
    {116, "SkillUpgradeTable", "SkillUpgradeData"},
    {117, "ChapterLevelTable", "ChapterLevelData"},
    {118, "ResonatingCrystalUnlockTable", "ResonatingCrystalUnlockData"},
    {119, "XarenaTierTable", "XarenaTierData"},
    {120, "XarenaBotTable", "XarenaBotData"},
    {121, "XarenaBotTeamTable", "XarenaBotTeamData"},
    {122, "MerchantXarenaTable", "XarenaMerchantData"},
    {123, "TemplateAbilityTable", "TemplateAbilityData"},
    {124, "GrowthGroupTable", "GrowthGroupData"},  // takes hot-fix rows
    {125, "PawnRankScoreTable", "PawnRankScoreData"},
    {126, "TarotCardCostTable", "TarotCardCostData"},
    {127, "TarotCardMerchTable", "TarotCardMerchData"},
    {128, "UIHelperTable", "UIHelperData"},
    {129, "FirstRechargeTable", "FirstRechargeData"},
    {130, "OnlineRewardTable", "OnlineRewardData"},
    {131, "MonthCardTable", "MonthCardData"},
    {132, "MonthCardTaskTable", "MonthCardTaskData"},
    {133, "GrowthPlanRewardTable", "GrowthPlanRewardData"},
    {134, "GrowthPlanTypeTable", "GrowthPlanTypeData"},
    {135, "MonthFundRewardTable", "MonthFundRewardData"},
    {136, "MonthFundTypeTable", "MonthFundTypeData"},
    {137, "LoadingTable", "LoadingData"},
    {138, "BountyLevelTable", "BountyLevelData"},
    {139, "BountyTaskTable", "BountyTaskData"},
    {140, "GoldBundleTable", "GoldBundleData"},
    {141, "HarmonicTable", "HarmonicData"},
    {142, "StarStoneReinforceTable", "StarStoneReinforceData"},
    {143, "ConveneRewardTable", "ConveneRewardData"},
    {144, "CampaignMapColorTable", "CampaignMapColorData"},
    {145, "UnlockablePawnVoiceTable", "UnlockablePawnVoiceData"},
    {146, "CharacterGrowthChaGrowthTable", "CharacterGrowthChaGrowthData"},
    {147, "CharacterGrowthObtainResourcesTable", "CharacterGrowthObtainResourcesData"},
    {148, "CharacterGrowthRecommendSquadTable", "CharacterGrowthRecommendSquadData"},
    {149, "CharacterGrowthQAndATable", "CharacterGrowthQAndAData"},
    {150, "QuestChainTable", "QuestChainData"},
    {151, "OverLimitTable", "OverLimitData"},
    {152, "TeamStrategyOptionUnlockTable", "TeamStrategyOptionUnlockData"},
    {153, "RangingMonsterAttributeTable", "RangingMonsterAttributeData"},  // takes hot-fix rows
    {154, "MazeChapterTable", "MazeChapterData"},
    {155, "MazeGroupTable", "MazeGroupData"},
    {156, "MazeEnemyTable", "MazeEnemyData"},
    {157, "MazeShopTable", "MazeShopData"},
    {158, "MazeSkillTable", "MazeSkillData"},
    {159, "MazeRewardTable", "MazeRewardData"},
    {160, "ExploreEnemyTable", "ExploreEnemyData"},
    {161, "ExploreSkillTable", "ExploreSkillData"},
    {162, "SelectableProductsListTable", "SelectableProductsListData"},
    {163, "SelectableProductChoicesTable", "SelectableProductChoicesData"},
    {164, "GearFactionMappingTable", "GearFactionMappingData"},
    {165, "AlertEventTable", "AlertEventData"},
    // Positions past 165 extend the fixed order at its end, so every earlier position
    // keeps its place: tables the game looks up that the order never held.
    {166, "ChapterTable", "ChapterData"},  // takes hot-fix rows; campaign, expedition and battle set-up read it
    {167, "XenoChapterTable", "XenoChapterData"},  // the Xeno screens, cache and battle set-up read it
};

// The built table classes, by class name, in any order: AddAll creates them in the
// order of kOrder. A class listed here but missing from kOrder is never registered.
const std::vector<std::pair<std::string_view, TableRegistry::Factory>>& Built() {
  static const std::vector<std::pair<std::string_view, TableRegistry::Factory>> built = {
      {"SkinReinforceTable", &TableRegistry::Make<SkinReinforceTable>},
      {"SkinshopBundleTable", &TableRegistry::Make<SkinshopBundleTable>},
      {"SkillScrollSalvageTable", &TableRegistry::Make<SkillScrollSalvageTable>},
      {"SummonAppointTable", &TableRegistry::Make<SummonAppointTable>},
      {"SummonPoolTable", &TableRegistry::Make<SummonPoolTable>},
      {"TeamSynergyTable", &TableRegistry::Make<TeamSynergyTable>},
      {"SkillHandbookTable", &TableRegistry::Make<SkillHandbookTable>},
      {"SkillUpgradeTable", &TableRegistry::Make<SkillUpgradeTable>},
      {"TarotCardCostTable", &TableRegistry::Make<TarotCardCostTable>},
      {"TarotCardMerchTable", &TableRegistry::Make<TarotCardMerchTable>},
      {"TeamStrategyOptionUnlockTable", &TableRegistry::Make<TeamStrategyOptionUnlockTable>},
      {"PawnTable", &TableRegistry::Make<PawnTable>},
      {"PawnAttributeTable", &TableRegistry::Make<PawnAttributeTable>},
      {"PawnStrategyTable", &TableRegistry::Make<PawnStrategyTable>},
      {"FactionTable", &TableRegistry::Make<FactionTable>},
      {"PawnFetterTable", &TableRegistry::Make<PawnFetterTable>},
      {"PawnHandbookTable", &TableRegistry::Make<PawnHandbookTable>},
      {"GearTable", &TableRegistry::Make<GearTable>},
      {"SuitMapTable", &TableRegistry::Make<SuitMapTable>},
      {"GearReinforceTable", &TableRegistry::Make<GearReinforceTable>},
      {"GearRefineTable", &TableRegistry::Make<GearRefineTable>},
      {"GearSalvageTable", &TableRegistry::Make<GearSalvageTable>},
      {"GearFeedTable", &TableRegistry::Make<GearFeedTable>},
      {"GearFactionMappingTable", &TableRegistry::Make<GearFactionMappingTable>},
      {"PawnUpgradeTable", &TableRegistry::Make<PawnUpgradeTable>},
      {"PawnMergeTable", &TableRegistry::Make<PawnMergeTable>},
      {"PawnLimitBreakTable", &TableRegistry::Make<PawnLimitBreakTable>},
      {"PawnSalvageTable", &TableRegistry::Make<PawnSalvageTable>},
      {"ExpressLimitBreakTable", &TableRegistry::Make<ExpressLimitBreakTable>},
      {"ExpressAwakeningTable", &TableRegistry::Make<ExpressAwakeningTable>},
      {"ExpressGearReinforceTable", &TableRegistry::Make<ExpressGearReinforceTable>},
      {"PawnRankScoreTable", &TableRegistry::Make<PawnRankScoreTable>},
      {"OverLimitTable", &TableRegistry::Make<OverLimitTable>},
      {"StarStoneReinforceTable", &TableRegistry::Make<StarStoneReinforceTable>},
      {"TalentTable", &TableRegistry::Make<TalentTable>},
      {"TalentUpgradeTable", &TableRegistry::Make<TalentUpgradeTable>},
      {"TalentResetTable", &TableRegistry::Make<TalentResetTable>},
      {"AccountLevelTable", &TableRegistry::Make<AccountLevelTable>},
      {"AbilityTable", &TableRegistry::Make<AbilityTable>},
      {"GearVariantTable", &TableRegistry::Make<GearVariantTable>},
      {"ClassTable", &TableRegistry::Make<ClassTable>},
      {"ConstellationTable", &TableRegistry::Make<ConstellationTable>},
      {"GearUpgradeTable", &TableRegistry::Make<GearUpgradeTable>},
      {"GemUpgradeTable", &TableRegistry::Make<GemUpgradeTable>},
      {"GemReinforceTable", &TableRegistry::Make<GemReinforceTable>},
      {"GemHarmonicTable", &TableRegistry::Make<GemHarmonicTable>},
      {"GemSalvageTable", &TableRegistry::Make<GemSalvageTable>},
      {"CommonTalentCostTable", &TableRegistry::Make<CommonTalentCostTable>},
      {"AvatarTable", &TableRegistry::Make<AvatarTable>},
      {"AwakeningTable", &TableRegistry::Make<AwakeningTable>},
      {"ResonatingCrystalUnlockTable", &TableRegistry::Make<ResonatingCrystalUnlockTable>},
      {"TemplateAbilityTable", &TableRegistry::Make<TemplateAbilityTable>},
      {"GrowthGroupTable", &TableRegistry::Make<GrowthGroupTable>},
      {"HarmonicTable", &TableRegistry::Make<HarmonicTable>},
      {"UnlockablePawnVoiceTable", &TableRegistry::Make<UnlockablePawnVoiceTable>},
      {"QuestTable", &TableRegistry::Make<QuestTable>},
      {"QuestChainTable", &TableRegistry::Make<QuestChainTable>},
      {"ParalogueTable", &TableRegistry::Make<ParalogueTable>},
      {"RangingTable", &TableRegistry::Make<RangingTable>},
      {"RangingMonsterAttributeTable", &TableRegistry::Make<RangingMonsterAttributeTable>},
      {"RealmEncounterTable", &TableRegistry::Make<RealmEncounterTable>},
      {"ShopBundlesVipPointTable", &TableRegistry::Make<ShopBundlesVipPointTable>},
      {"PeriodicalBundleTable", &TableRegistry::Make<PeriodicalBundleTable>},
      {"PopupBundleTable", &TableRegistry::Make<PopupBundleTable>},
      {"MonthlyBundleTable", &TableRegistry::Make<MonthlyBundleTable>},
      {"FirstRechargeTable", &TableRegistry::Make<FirstRechargeTable>},
      {"FestivalSeasonTable", &TableRegistry::Make<FestivalSeasonTable>},
      {"FestivalEventTable", &TableRegistry::Make<FestivalEventTable>},
      {"FestivalDailyLoginTable", &TableRegistry::Make<FestivalDailyLoginTable>},
      {"FestivalEventBundleTable", &TableRegistry::Make<FestivalEventBundleTable>},
      {"NewComerLoginRewardTable", &TableRegistry::Make<NewComerLoginRewardTable>},
      {"OnlineRewardTable", &TableRegistry::Make<OnlineRewardTable>},
      {"MonthCardTable", &TableRegistry::Make<MonthCardTable>},
      {"MonthCardTaskTable", &TableRegistry::Make<MonthCardTaskTable>},
      {"MonthFundTypeTable", &TableRegistry::Make<MonthFundTypeTable>},
      {"MonthFundRewardTable", &TableRegistry::Make<MonthFundRewardTable>},
      {"LootTable", &TableRegistry::Make<LootTable>},
      {"LootcrateTable", &TableRegistry::Make<LootcrateTable>},
      {"LootcrateKeyTable", &TableRegistry::Make<LootcrateKeyTable>},
      {"MarketshopTable", &TableRegistry::Make<MarketshopTable>},
      {"ArenaTierTable", &TableRegistry::Make<ArenaTierTable>},
      {"ArenaDailyRewardTable", &TableRegistry::Make<ArenaDailyRewardTable>},
      {"ArenaSeasonRewardTable", &TableRegistry::Make<ArenaSeasonRewardTable>},
      {"ArenaBotTable", &TableRegistry::Make<ArenaBotTable>},
      {"XarenaTierTable", &TableRegistry::Make<XarenaTierTable>},
      {"XarenaBotTable", &TableRegistry::Make<XarenaBotTable>},
      {"XarenaBotTeamTable", &TableRegistry::Make<XarenaBotTeamTable>},
      {"XenoTable", &TableRegistry::Make<XenoTable>},
      {"XenoChapterRewardTable", &TableRegistry::Make<XenoChapterRewardTable>},
      {"XenoChapterTable", &TableRegistry::Make<XenoChapterTable>},
      {"MazeChapterTable", &TableRegistry::Make<MazeChapterTable>},
      {"MazeGroupTable", &TableRegistry::Make<MazeGroupTable>},
      {"MazeEnemyTable", &TableRegistry::Make<MazeEnemyTable>},
      {"MazeShopTable", &TableRegistry::Make<MazeShopTable>},
      {"MazeSkillTable", &TableRegistry::Make<MazeSkillTable>},
      {"MazeRewardTable", &TableRegistry::Make<MazeRewardTable>},
      {"ExploreEnemyTable", &TableRegistry::Make<ExploreEnemyTable>},
      {"ExploreSkillTable", &TableRegistry::Make<ExploreSkillTable>},
      {"LegionCatalogTable", &TableRegistry::Make<LegionCatalogTable>},
      {"LegionChapterTable", &TableRegistry::Make<LegionChapterTable>},
      {"LegionEnemyBuffTable", &TableRegistry::Make<LegionEnemyBuffTable>},
      {"GuildOfficialTable", &TableRegistry::Make<GuildOfficialTable>},
      {"GuildLevelTable", &TableRegistry::Make<GuildLevelTable>},
      {"GuildWarTable", &TableRegistry::Make<GuildWarTable>},
      {"GuildWarGuildRewardTable", &TableRegistry::Make<GuildWarGuildRewardTable>},
      {"GuildWarGuildMemberRewardTable", &TableRegistry::Make<GuildWarGuildMemberRewardTable>},
      {"GuildChapterTable", &TableRegistry::Make<GuildChapterTable>},
      {"GuildChapterRewardTable", &TableRegistry::Make<GuildChapterRewardTable>},
      {"GuildQuestTable", &TableRegistry::Make<GuildQuestTable>},
      {"GuildQuestPartyTable", &TableRegistry::Make<GuildQuestPartyTable>},
      {"RealmLevelTable", &TableRegistry::Make<RealmLevelTable>},
      {"RealmTutorTable", &TableRegistry::Make<RealmTutorTable>},
      {"RealmPassportTable", &TableRegistry::Make<RealmPassportTable>},
      {"RealmPassportBundleTable", &TableRegistry::Make<RealmPassportBundleTable>},
      {"RealmLeaderboardRewardTable", &TableRegistry::Make<RealmLeaderboardRewardTable>},
      // RealmTalentTable stays out of the registry on purpose: never loaded at login.
      {"AlertEventTable", &TableRegistry::Make<AlertEventTable>},
      {"BountyLevelTable", &TableRegistry::Make<BountyLevelTable>},
      {"BountyTaskTable", &TableRegistry::Make<BountyTaskTable>},
      {"CampaignCatalogTable", &TableRegistry::Make<CampaignCatalogTable>},
      {"CampaignMapColorTable", &TableRegistry::Make<CampaignMapColorTable>},
      {"CensorshipTable", &TableRegistry::Make<CensorshipTable>},
      {"ChapterClearRewardTable", &TableRegistry::Make<ChapterClearRewardTable>},
      {"ChapterDialogueTable", &TableRegistry::Make<ChapterDialogueTable>},
      {"ChapterLayoutTable", &TableRegistry::Make<ChapterLayoutTable>},
      {"ChapterLevelTable", &TableRegistry::Make<ChapterLevelTable>},
      {"ChapterLootTable", &TableRegistry::Make<ChapterLootTable>},
      {"ChapterMonsterTable", &TableRegistry::Make<ChapterMonsterTable>},
      {"ChapterRewardTable", &TableRegistry::Make<ChapterRewardTable>},
      {"ChapterTable", &TableRegistry::Make<ChapterTable>},
      {"CharacterGrowthChaGrowthTable", &TableRegistry::Make<CharacterGrowthChaGrowthTable>},
      {"CharacterGrowthObtainResourcesTable", &TableRegistry::Make<CharacterGrowthObtainResourcesTable>},
      {"CharacterGrowthQAndATable", &TableRegistry::Make<CharacterGrowthQAndATable>},
      {"CharacterGrowthRecommendSquadTable", &TableRegistry::Make<CharacterGrowthRecommendSquadTable>},
      {"DropTable", &TableRegistry::Make<DropTable>},
      {"ExpeditionBoosterTable", &TableRegistry::Make<ExpeditionBoosterTable>},
      {"ExpeditionPathTable", &TableRegistry::Make<ExpeditionPathTable>},
      {"GuideTable", &TableRegistry::Make<GuideTable>},
      {"LoadingTable", &TableRegistry::Make<LoadingTable>},
      {"UIHelperTable", &TableRegistry::Make<UIHelperTable>},
      {"UnlockableFeatureTable", &TableRegistry::Make<UnlockableFeatureTable>},
      {"MerchantBlackMarketTable", &TableRegistry::Make<MerchantBlackMarketTable>},
      {"MerchantArenaTable", &TableRegistry::Make<MerchantArenaTable>},
      {"MerchantSummonTable", &TableRegistry::Make<MerchantSummonTable>},
      {"MerchantGuildTable", &TableRegistry::Make<MerchantGuildTable>},
      {"MerchantRealmTable", &TableRegistry::Make<MerchantRealmTable>},
      {"MerchantLegionTable", &TableRegistry::Make<MerchantLegionTable>},
      {"MerchantXarenaTable", &TableRegistry::Make<MerchantXarenaTable>},
      {"BundleTable", &TableRegistry::Make<BundleTable>},
      {"GoldBundleTable", &TableRegistry::Make<GoldBundleTable>},
      {"MaterialBundleTable", &TableRegistry::Make<MaterialBundleTable>},
      {"DisparityBundleTable", &TableRegistry::Make<DisparityBundleTable>},
      {"CumulativeRechargeBundleTable", &TableRegistry::Make<CumulativeRechargeBundleTable>},
      {"VipLevelTable", &TableRegistry::Make<VipLevelTable>},
      {"VipPrivilegeTable", &TableRegistry::Make<VipPrivilegeTable>},
      {"GrowthPlanTypeTable", &TableRegistry::Make<GrowthPlanTypeTable>},
      {"GrowthPlanRewardTable", &TableRegistry::Make<GrowthPlanRewardTable>},
      {"MissionShopTable", &TableRegistry::Make<MissionShopTable>},
      {"SelectableProductsListTable", &TableRegistry::Make<SelectableProductsListTable>},
      {"SelectableProductChoicesTable", &TableRegistry::Make<SelectableProductChoicesTable>},
      {"RollingBannerTable", &TableRegistry::Make<RollingBannerTable>},
      {"DailyLoginRewardTable", &TableRegistry::Make<DailyLoginRewardTable>},
      {"ConveneRewardTable", &TableRegistry::Make<ConveneRewardTable>},
      {"EventEarlyAdopterTable", &TableRegistry::Make<EventEarlyAdopterTable>},
      {"EventRoyalSupplyTable", &TableRegistry::Make<EventRoyalSupplyTable>},
      {"MilestoneTable", &TableRegistry::Make<MilestoneTable>},
      {"MilestoneQuestTable", &TableRegistry::Make<MilestoneQuestTable>},
      {"AchievementTable", &TableRegistry::Make<AchievementTable>},
  };
  return built;
}

// The indexes that tables fill while they load (the shop bundles' product index),
// emptied by AddAll.
const std::vector<void (*)()>& IndexClears() {
  static const std::vector<void (*)()> clears = {&ShopBundlesTable::Clear};
  return clears;
}

}  // namespace

std::span<const TableRegistry::Position> TableRegistry::order() { return kOrder; }

TableRegistry::Factory TableRegistry::FactoryOf(std::string_view className) {
  for (const auto& [name, factory] : Built()) {
    if (name == className) return factory;
  }
  return nullptr;
}

std::vector<std::string_view> TableRegistry::builtClassNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : Built()) names.push_back(entry.first);
  return names;
}

std::vector<std::shared_ptr<Table>> TableRegistry::CreateAll() {
  std::vector<std::shared_ptr<Table>> tables;
  if (mInstalled) {
    for (const Factory factory : *mInstalled) tables.push_back(factory());
    return tables;
  }
  for (const Position& position : kOrder) {
    if (const Factory factory = FactoryOf(position.mClassName)) tables.push_back(factory());
  }
  return tables;
}

void TableRegistry::ClearIndexes() {
  for (const auto clear : IndexClears()) clear();
}

void TableRegistry::Install(std::vector<Factory> factories) { mInstalled = std::move(factories); }

void TableRegistry::Clear() { mInstalled.reset(); }
