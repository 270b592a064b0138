/*
 * Gathers compile-time constants and five mutable switches in one class that is used through its
 * static members. Each switch starts from a private build constant, and ResetSwitches copies those
 * constants back. A read of a switch gives the latest assignment, while a limit is compiled into
 * the code that uses it, so a changed limit takes effect only once every source including the
 * header is rebuilt. Several constants lean on one another: counts size the arrays, and some
 * totals are computed from counts or from an array's last entry.
 */
#pragma once
// Defines: the build switches and the game's shared limits, sizes, prices and money
// types, one copy per process. The switches are the few values start-up may change
// (the login pipeline from the start-up configuration, the SDK switches when the SDK
// manager sets up); everything else is fixed for the life of the process.
//
// Integers are 32-bit unless a narrower or wider width is the one the wire and the
// tables use; arrays list their entries in order, index 0 first, and an array with a
// count beside it takes that count as its size.

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "core/AuthenticationPipline.h"

// Whom a build is made for: anything but Tarnvel skips the splash, and Brasko
// builds offer traditional Chinese only.
enum class Company : int32_t {
  // The values are written out, so reordering the names would not change the numbers they stand
  // for.
  Tarnvel = 0,
  Brasko = 1,
};

// Declaration order matters in this class: the initializer of a static member sees only the
// members declared above it. The build constants therefore precede the switches, and a count
// precedes the array it sizes.
class Defines {
 private:
  // The values the switches have when the process starts.
  static constexpr AuthenticationPipline kBuildAuthPipeline = AuthenticationPipline::Debug;
  static constexpr bool kBuildEnableAppsFlyer = false;
  static constexpr bool kBuildEnableUmeng = true;
  // With this value a fresh process is a Brasko build, so by the rule above the enum it skips the
  // splash and offers traditional Chinese only.
  static constexpr Company kBuildForCompany = Company::Brasko;
  static constexpr bool kBuildSkipVersionCheck = false;

 public:
  // Build switches: the login pipeline (set by the load hook from the channel), the
  // attribution and analytics SDKs (set by the SDK manager), the build's company,
  // and whether the login skips the server-status and client-version checks.
  static inline AuthenticationPipline AuthPipeline = kBuildAuthPipeline;
  // Being inline, each switch is one variable shared by all sources that include the header. The
  // initial values are constants, so they are in place before any run-time initializer reads them.
  // The variables have no locking, so a write must not overlap a read on another thread.
  static inline bool EnableAppsFlyer = kBuildEnableAppsFlyer;
  static inline bool EnableUmeng = kBuildEnableUmeng;
  static inline Company BuildForCompany = kBuildForCompany;
  static inline bool SkipVersionCheck = kBuildSkipVersionCheck;

  // Puts every switch back to its build value, as a fresh process has them.
  static void ResetSwitches();

  // Identity and text limits.
  static constexpr int32_t ClientVersion = 225;
  // The length limits are plain counts that carry no unit, and the unit matters for text outside
  // ASCII: a CJK ideograph from the basic plane takes three bytes in UTF-8, so 16 of them need 48
  // bytes.
  static constexpr int32_t MaxDeviceIDLength = 256;
  static constexpr int32_t MaxDeviceNameLength = 256;
  static constexpr int32_t MaxOSNameLength = 128;
  static constexpr int32_t MaxAccountLength = 64;
  static constexpr int32_t MaxNicknameLength = 16;
  static constexpr int32_t MaxTeamNameLength = 16;
  static constexpr int32_t MaxEmailAddressLength = 256;
  static constexpr int32_t MaxProductIDLength = 64;
  static constexpr int32_t MaxCurrencyExtentionNum = 8;
  static constexpr int32_t MaxServerNameLength = 64;
  static constexpr int32_t MaxTalentBookTypeSum = 8;

  // Currencies, stamina and quick purchases.
  static constexpr int32_t MoneyType = 2;
  static constexpr int32_t StaminaHardCap = 200;
  static constexpr int32_t GachaPullPrice = 6;
  // Four purchases of 50 take stamina from 0 to StaminaHardCap, 200. From 160, one whole purchase
  // would make 210, which is past the cap.
  static constexpr int32_t StaminaPurchaseAmount = 50;
  static constexpr int32_t StaminaPurchasePriceCount = 8;
  // Valid indices are 0 to 7, so a running count of purchases must be checked against
  // StaminaPurchasePriceCount before it selects a price. Buying all eight costs 1450. Raising the
  // count without adding a price still compiles and leaves the new entry at 0, while a count below
  // the number of listed prices does not compile.
  static constexpr std::array<int32_t, StaminaPurchasePriceCount> StaminaPurchasePrice{50,  50,  100, 100,
                                                                                       150, 200, 300, 500};
  static constexpr int32_t MoneyTypeForStaminaPurchase = 1;
  static constexpr int32_t Money0PurchaseOptions = 3;
  // Amounts and prices pair up by index, so an edit to one array needs the same edit in the other.
  // The options give 70000 for 50, 300000 for 200 and 800000 for 500, or 1400, 1500 and 1600 per
  // unit of price.
  static constexpr std::array<int32_t, Money0PurchaseOptions> Money0PurchaseAmount{70000, 300000, 800000};
  static constexpr std::array<int32_t, Money0PurchaseOptions> Money0PurchasePrice{50, 200, 500};
  static constexpr int32_t MoneyTypeForMoney0Purchase = 1;
  static constexpr int32_t SummonPurchaseOptions = 3;
  // These pair by index with the prices below: 1 for 50, 6 for 300 and 60 for 3000. Each works out
  // at 50 apiece, so the larger options carry no discount.
  static constexpr std::array<int32_t, SummonPurchaseOptions> SummonPurchaseAmount{1, 6, 60};
  static constexpr std::array<int32_t, SummonPurchaseOptions> SummonPurchasePrice{50, 300, 3000};
  static constexpr int32_t MoneyTypeForSummonPurchase = 1;

  // Items and the money types of operations.
  static constexpr int32_t NumExpScrollTypes = 3;
  static constexpr int32_t NumBadgeTypes = 3;
  static constexpr int32_t NumRefineOreTypes = 1;
  static constexpr int32_t NumAwakeningJewelTypes = 3;
  static constexpr int32_t NumVipTicket = 4;
  static constexpr int32_t MaxLootcratePerAccountLevel = 3;
  static constexpr int32_t ShardExchangeAmount = 50;
  static constexpr int32_t GearShardExchangeAmount = 30;
  static constexpr int32_t SkinShardExchangeAmount = 50;
  // Each operation has its own constant even where the values agree, so one can move to another
  // money type without affecting the rest. Talent reset uses type 1, while the merge, reinforce
  // and upgrade operations below use type 0.
  static constexpr int32_t MoneyTypeForTalentReset = 1;
  static constexpr int32_t MoneyTypeForScrollUsage = 0;
  static constexpr int32_t MoneyTypeForPawnMerge = 0;
  static constexpr int32_t MoneyTypeForGearReinforce = 0;
  static constexpr int32_t MoneyTypeForSkinReinforce = 0;
  static constexpr int32_t MoneyTypeForGearUpgrade = 0;
  static constexpr int32_t MoneyTypeForGemUpgrade = 0;
  static constexpr int32_t MoneyTypeScrollSalvage = 0;
  // Multiplying an integer by this rate converts the integer to float, which holds every whole
  // number exactly only up to 16777216. Larger amounts can lose units before the result is
  // rounded.
  static constexpr float GearSalvageMoneyCompensationRate = 0.8f;
  // The steps are uneven: the second entry is ten times the first, but the third is not a multiple
  // of the second. Filling an amount from the largest entry down can leave a remainder: 250000
  // takes one of 200000 and eight of 6000, with 2000 left over.
  static constexpr std::array<int32_t, NumExpScrollTypes> ExpGainPerScroll{6000, 60000, 200000};

  // Teams and heroes.
  static constexpr int32_t PlayerTeamSize = 4;
  static constexpr int32_t MaxNumTeams = 2;
  static constexpr int32_t FixTeamSlot = 0;
  static constexpr int32_t DefaultMaxPawnTeamSlot = 11;
  // This equals PlayerTeamSize but is not derived from it, and the same holds for
  // GuildDelegationTeamSize and LegionEnemyTeamSize. Changing one team size leaves the others at
  // 4, along with the four places in PawnFormationUnitVector.
  static constexpr int32_t ExpeditionTeamSize = 4;
  static constexpr int32_t ExpeditionMaxLevel = 300;
  static constexpr int32_t MoneyTypeForExpeditionLootPurchase = 1;
  static constexpr int32_t MaxPawnVariant = 3;
  static constexpr int32_t MaxPawnRarity = 10;
  static constexpr int32_t MaxStarNumber = 5;
  static constexpr int32_t MaxPawnLimitBreak = 10;
  static constexpr int32_t TraitUnlockRarity = 1;
  static constexpr int32_t MaxRarityTier = 5;
  static constexpr int32_t MaxOverLimit = 5;
  // This matches MaxPawnRarity, so a rarity kept within that maximum reaches it only at the very
  // top. Raising the maximum alone would leave this requirement below the top.
  static constexpr int32_t MinOverLimitRequireRarity = 10;
  // Both this and the 1.5 below are exact in binary, so adding them repeatedly does not drift,
  // unlike the 0.1f rates of the gems.
  static constexpr float GrowthIncreasePerRarity = 0.25f;
  static constexpr float BaseIncreasePerRarity = 1.5f;
  static constexpr int32_t PawnMergeMaxNumFodders = 2;
  static constexpr int32_t MainAttributeCount = 4;

  // Gear, gems, skins, skills and star stones.
  static constexpr float GearMainAttributeIncreasePerLevel = 0.0612f;
  // Compute an increase as a count times the rate, not by adding the rate in a loop: 0.1f is not
  // exact in binary, and ten float additions of it end slightly above 1, while 10 * 0.1f rounds to
  // 1.
  static constexpr float GemMainAttributeIncreasePerLevel = 0.1f;
  static constexpr float GemMainAttributeIncreasePerQuality = 0.1f;
  static constexpr float GemElementBoostIncreasePerLevel = 0.1f;
  static constexpr float GemElementBoostIncreasePerQuality = 0.1f;
  static constexpr float BaseElementBoostMultiplier = 1.1f;
  static constexpr float AdditiveElementBoostMultiplierPerRarity = 0.1f;
  // These 16-bit constants become int in arithmetic, so MaxGearRarity * MaxGearQuality is the int
  // 125. A template that deduces one type from two arguments, such as std::min, rejects a mix of
  // one of these and a 32-bit value unless the type is given.
  static constexpr int16_t MaxGearRarity = 5;
  static constexpr int16_t MaxGearQuality = 25;
  static constexpr int16_t MaxSkinQuality = 4;
  static constexpr int16_t MaxSkinPerPawn = 16;
  static constexpr int16_t MaxStarStoneQuality = 15;
  static constexpr int32_t MaxGeneratedSubFeature = 3;
  static constexpr int32_t DefaultSkillLoad = 0;
  static constexpr int32_t SkillLoadPerRarity = 1;
  static constexpr int32_t MaxSkillLoad = 2;
  static constexpr int32_t DefaultGemLoad = 1;
  static constexpr int32_t GemLoadUnlockLevelInterval = 20;
  static constexpr int32_t MaxSkillLevel = 3;
  static constexpr int32_t DefaultStarStoneUnlockLevel = 1;
  static constexpr int32_t StarStoneCountWithLegendHero = 4;
  static constexpr int32_t StarStoneCountWithMythHero = 6;
  static constexpr int32_t NumStarStoneFactionTypes = 5;
  static constexpr int32_t MaxStarStoneReinforceCount = 3;
  static constexpr int16_t PawnSoftLevelCap = 50;
  static constexpr int16_t GearLevelCap = 50;
  static constexpr int16_t GemLevelCap = 20;
  static constexpr int16_t TalentLevelCap = 30;
  static constexpr int32_t MaxWishListCapacity = 6;
  static constexpr int32_t MaxDefaultAbilitiesPerGear = 5;
  static constexpr int32_t MaxRolledAbilitiesPerGear = 3;
  static constexpr int32_t NumAbilityParameters = 3;
  static constexpr int32_t MaxHarmonicPerGear = 3;
  static constexpr int32_t NumConstellationElements = 4;
  static constexpr int32_t MaxGemLoad = 6;
  static constexpr std::array<float, 6> GearRefineMultiplier{0.0f, 0.6f, 0.8f, 1.1f, 1.5f, 46.0f};

  // Campaign, chapters and Xeno.
  static constexpr int32_t MaxEnemyTypePerStage = 3;
  static constexpr int32_t MaxLootGroupPerStage = 4;
  static constexpr int32_t MaxCountBatchLootcrate = 99;
  static constexpr int32_t ChapterMaxGrindableDrop = 3;
  static constexpr int32_t ChapterMaxGrindableDropOption = 4;
  static constexpr int32_t NumDifficulty = 3;
  static constexpr int32_t NumXenoDifficulty = 2;
  static constexpr int32_t MaxChapterPerCatalog = 4;
  static constexpr int32_t ChapterRewardPerCatalog = 1;
  static constexpr std::array<int32_t, 3> CatalogRewardPerformance{4, 8, 12};
  static constexpr int32_t MaxChapterRewardItemCount = 6;
  static constexpr int32_t MaxChapterClearRewardItemCount = 6;
  static constexpr int32_t HighestChapterPerformance = 3;
  // Taking the last entry relies on the thresholds staying in ascending order. The 12 is also
  // MaxChapterPerCatalog times HighestChapterPerformance, 4 * 3, so the last threshold matches
  // full performance in every chapter. The array does not follow those two counts: with five
  // chapters the full total would be 15 while this stayed at 12.
  static constexpr int32_t HighestCatalogPerformance = CatalogRewardPerformance.back();
  static constexpr int32_t MaxXenoChapterPerCatalog = 6;
  static constexpr int32_t XenoChapterRewardPerCatalog = 3;
  static constexpr std::array<int32_t, 3> XenoCatalogRewardPerformance{6, 12, 18};
  // The same pattern with six chapters: 6 * 3 = 18, which is the last threshold.
  static constexpr int32_t HighestXenoCatalogPerformance = XenoCatalogRewardPerformance.back();
  static constexpr int32_t MaxXenoCatalog = 10;
  static constexpr int32_t MaxXenoGoodyCount = 9;
  // The marker is -1 here, but 0 for InvalidSkinKind and InvalidGuildWarSeason. A zero-initialized
  // Xeno kind therefore does not read as invalid and has to be set explicitly.
  static constexpr int32_t InvalidXenoKind = -1;
  // This equals NumDifficulty, so it lies one past the last index of an array sized with that
  // count and must be handled before such an array is indexed.
  static constexpr int32_t SpecialChapterDifficulty = 3;
  static constexpr int32_t SpecialChapterFreeClearTimes = 3;
  static constexpr int32_t SpecialChapterExtraClearTimesPerPurchase = 3;
  static constexpr int32_t SpecialChapterPurchaseLimit = 2;
  // The purchase limit sizes this table, so the limit and the prices have to change together.
  // Three free clears and two purchases of three clears each come to 9, and the two purchases cost
  // 600 together.
  static constexpr std::array<int32_t, SpecialChapterPurchaseLimit> SpecialChapterPurchasePrice{200, 400};
  static constexpr int32_t MoneyTypeForSpecialChapterPurchase = 1;
  static constexpr int32_t MaxCampaignMapColorTypes = 3;
  static constexpr int32_t LastCampaignChapterBeginWithUltraCharge = 1010;
  static constexpr float CampaignTutorialUltraChargePercent = 0.3f;

  // Arena and Xarena.
  static constexpr int32_t NumArenaRivals = 4;
  static constexpr int32_t NumArenaTiers = 10;
  // Indices run from 0 to 2, so a performance graded from 1 to 3 must be lowered by one first:
  // grade 3 then reads entry 2, which is 20.
  static constexpr std::array<int32_t, 3> ArenaPointPerPerformance{16, 18, 20};
  static constexpr int32_t NumArenaTierChangeOutcome = 5;
  // An entry is a signed change and not its own index: index 0 gives 3, index 3 gives 0 and index
  // 4 gives -1. Adding an entry to a tier near either end can leave the range of NumArenaTiers, so
  // the sum needs a bound.
  static constexpr std::array<int32_t, NumArenaTierChangeOutcome> ArenaTierChangeOutcomes{3, 2, 1, 0, -1};
  static constexpr int32_t MaxArenaTierRewards = 3;
  static constexpr int32_t MaxArenaDailyRewards = 3;
  static constexpr int32_t NumArenaTopPlayers = 10;
  static constexpr int32_t ArenaLeaderboardViewport = 10;
  static constexpr int32_t ArenaStaminaPurchasePriceCount = 5;
  static constexpr std::array<int32_t, ArenaStaminaPurchasePriceCount> ArenaStaminaPurchasePrice{50, 100, 150, 200,
                                                                                                 300};
  static constexpr float ArenaRivalRefreshMinInterval = 3.0f;
  static constexpr int16_t XarenaTeamNum = 3;
  static constexpr int16_t XarenaMaxRankNum = 2000;
  static constexpr int16_t XarenaVisibleTopNum = 50;
  static constexpr int16_t XarenaMaxChallengeTarget = 5;
  static constexpr int32_t XarenaMaxUndrawHonor = 10000;
  static constexpr int16_t XarenaWinValve = 2;
  static constexpr int16_t XarenaPurchaseTicktsAddTimes = 3;
  static constexpr int32_t XarenaPurchaseTicketsPriceCount = 5;
  // The prices match ArenaStaminaPurchasePrice up to the last entry, which is 250 here and 300
  // there, so one table cannot replace the other. All five purchases cost 750.
  static constexpr std::array<int32_t, XarenaPurchaseTicketsPriceCount> XarenaPurchaseTicketsPrice{50, 100, 150, 200,
                                                                                                   250};

  // Mail.
  static constexpr int32_t MailCustomTitleLength = 32;
  static constexpr int32_t MailCustomTextLength = 256;
  static constexpr int32_t MaxMailAttachment = 4;
  static constexpr int16_t MaxStoredMail = 100;
  static constexpr int32_t MailPreservationInDays = 30;
  static constexpr int32_t ViewedMailPreservation = 259200;

  // Merchants, quests and events.
  static constexpr int32_t MerchantGroupCount = 3;
  static constexpr int32_t MerchantItemPerGroup = 3;
  // Computed from the two counts, 3 * 3 = 9, so widening a group to 4 items makes the total 12
  // without a second edit.
  static constexpr int32_t MerchantNumItems = MerchantGroupCount * MerchantItemPerGroup;
  static constexpr int32_t MerchantManualRefreshMoneyType = 1;
  // The entries are not in rising order and two of them are 0, so a zero price does not mark the
  // end of the list. The size is a literal 5, which makes 0 to 4 the valid indices.
  static constexpr std::array<int32_t, 5> MerchantManualRefreshPrice{50, 2000, 0, 0, 20};
  static constexpr int32_t MerchantSimpleManualRefreshPrice = 500;
  // Money types are not all small numbers. This one is 3001, so a money type cannot be used
  // unchecked as an index into a short array.
  static constexpr int32_t MerchantGuildManualRefreshMoneyType = 3001;
  static constexpr int32_t MerchantGuildManualRefreshPrice = 50;
  static constexpr int32_t MerchantGuildGroupCount = 3;
  static constexpr int32_t MerchantGuildItemPerGroup = 2;
  // Computed like MerchantNumItems, here 3 * 2 = 6.
  static constexpr int32_t MerchantGuildNumItems = MerchantGuildGroupCount * MerchantGuildItemPerGroup;
  // The value fits in 32 bits with limited headroom: twice it still fits, but three times it
  // overflows.
  static constexpr int32_t MerchantUnlimitChapter = 999999999;
  static constexpr int32_t QuestMaxNumRewardItems = 4;
  static constexpr int32_t EventEarlyAdopterRewardTiers = 3;
  static constexpr int32_t EventEarlyAdopterRewardPerTier = 4;
  static constexpr int32_t EventRoyalSupplyItems = 2;
  static constexpr int16_t EventRoyalSupplyMoneyPackType = 0;
  static constexpr int16_t EventRoyalSupplyPurchaseMoneyType = 1;
  static constexpr int32_t EventRoyalSupplyPurchaseLimit = 1;
  static constexpr int32_t NumMilestoneRewards = 3;
  static constexpr int32_t BundleMaxItems = 5;
  static constexpr int32_t FirstRechargeBundleMaxKinds = 2;
  static constexpr int32_t FirstRechargeBundleMaxDays = 3;
  // Together with the two limits above, this bounds the bundles at 2 * 3 * 3 = 18 items over all
  // kinds and days.
  static constexpr int32_t FirstRechargeBundleMaxItemsPerDay = 3;
  static constexpr int32_t NumFestivalPoint = 2;
  static constexpr int32_t MaxFestivalPoint = 20000;
  static constexpr int32_t MaxFestivalBundlePurchase = 10;
  static constexpr int32_t MaxFestivalQuestGoup = 20;
  static constexpr int32_t MaxMonthCardTask = 8;
  static constexpr int32_t MaxGrowthPlanReward = 50;
  static constexpr int32_t MaxMonthFundMerch = 1;
  static constexpr int32_t SelectableProductMaxItems = 5;
  static constexpr int32_t SelectableProductMaxSelections = 100;

  // Ranging.
  static constexpr int16_t RangingFreeAttemptDaily = 3;
  static constexpr int16_t RangingRechargeLimit = 3;
  static constexpr int32_t RangingRechargePrice = 50;
  static constexpr int16_t RangingRechargeMoneyType = 1;
  static constexpr int32_t RangingCatalogs = 3;
  static constexpr int32_t RangingAvailableWeekDays = 3;
  static constexpr int16_t RangingProgressMax = 100;
  // Twenty increments of 5 land exactly on RangingProgressMax. An increment that does not divide
  // 100, such as 30, would go from 90 to 120 and slip past a test for equality.
  static constexpr int16_t RangingProgressIncrement = 5;

  // Battle.
  static constexpr int32_t BattleDropBuyBackMoneyType = 1;
  static constexpr int32_t BattleDropBuyBackPrice = 50;
  static constexpr int32_t TipsKeyMin = 70000;
  // Counting both ends, the range holds 27 keys. A random pick whose upper bound is exclusive
  // needs TipsKeyMax + 1, or the last key never comes up.
  static constexpr int32_t TipsKeyMax = 70026;
  static constexpr int32_t PlayerTeam = 1;
  // Team numbers start at 1, so 0 is neither side, and a two-entry array indexed by team needs the
  // number lowered by one.
  static constexpr int32_t EnemyTeam = 2;
  // The four formation places as unit offsets (x, y, z), the first at the origin.
  static constexpr std::array<glm::vec3, 4> PawnFormationUnitVector{{
      {0.0f, 0.0f, 0.0f},
      {-0.9f, 0.0f, -0.9f},
      {0.9f, 0.0f, -0.9f},
      {0.0f, 0.0f, -1.8f},
  }};
  // Despite their name, the offsets above differ in length: the second and third are about 1.27
  // long and the fourth is 1.8. Multiplied by this distance, the second becomes (-2.88, 0, -2.88)
  // and the fourth (0, 0, -5.76).
  static constexpr float PawnFormationDefaultDistance = 3.2f;
  static constexpr int32_t MaxSuperPoints = 5;
  static constexpr float AgentAngularSpeed = 360.0f;
  static constexpr float AgentAngularSpeedFixed = 400.0f;
  static constexpr float AgentSpeed = 5.0f;
  // Applied to AgentSpeed, this ratio gives 3.0, and the ranged one below gives 1.5.
  static constexpr float AgentStrifeSpeedRatio = 0.6f;
  static constexpr float AgentStrifeSpeedRatioRanged = 0.3f;
  static constexpr int32_t AgentDefaultPriority = 50;
  static constexpr int32_t MaxTalent = 32;
  static constexpr int32_t MaxGearPerPawn = 20;
  static constexpr int16_t NumStrategyPresets = 3;
  static constexpr int32_t NumTargetPolicyPerStrategy = 3;
  static constexpr int32_t NumUltraPolicyPerStrategy = 1;
  // With the two counts above, a strategy has 3 + 1 + 1 = 5 policies, so NumStrategyPresets of
  // them hold 15.
  static constexpr int32_t NumSupportPolicyPerStrategy = 1;
  static constexpr int32_t NumLoadoutPerPawn = 1;
  static constexpr int32_t NumLoadoutTemplatePerPawn = 3;
  static constexpr int32_t MainLoadoutPlaceholder = 10;
  static constexpr float SuperChargeMax = 100.0f;
  static constexpr float PoisonModifier = 0.3f;
  static constexpr float BurnPercentage = 0.005f;
  static constexpr int32_t BattleEffectMaxStack = 5;
  static constexpr float CenterOfSkirmishBias = 0.7f;
  static constexpr float MaxReachableElevation = 3.0f;
  static constexpr bool UltraManuallyCastByDefault = true;
  static constexpr float PawnBattleVoiceThresher = 0.25f;
  static constexpr int32_t MazeBattleDuration = 300;

  // Chat, skins and guilds. The two patterns are regular-expression texts, kept with
  // their \u escapes as written: ASCII letters and digits and the CJK ideographs
  // U+4E00 to U+9FA5, the description also white space.
  static constexpr int32_t MaxWorldChatMessageCache = 30;
  static constexpr int32_t MaxChatMessageLength = 128;
  static constexpr int32_t ChatAccountLevelRequirement = 0;
  static constexpr int32_t ChatWaitRequirement = 10;
  static constexpr int32_t InvalidSkinKind = 0;
  static constexpr int32_t MaxLengthGuildName = 16;
  // The patterns below do not enforce these lengths: one allowed character is enough to match
  // them, so the length has to be checked separately.
  static constexpr int32_t MinLengthGuildName = 4;
  static constexpr int32_t MaxLengthGuildIntro = 60;
  static constexpr int32_t MaxLengthGuildPronouncement = 150;
  static constexpr int32_t GuildRecommendVisibleCount = 4;
  static constexpr int32_t GuildBadgeCount = 12;
  static constexpr int32_t MoneyTypeForCreateGuild = 1;
  static constexpr const char* GuildNamePattern = R"([A-Za-z0-9\u4e00-\u9fa5]+)";
  static constexpr const char* GuildDescPattern = R"([\sA-Za-z0-9\u4e00-\u9fa5]+)";
  static constexpr int32_t MaxGuildViceGuildMasterNum = 2;
  static constexpr int32_t GuildPublishRecruitInfoInterval = 21600;
  static constexpr int32_t GuildCheckInAddPoint = 100;
  static constexpr int32_t InvalidGuildWarSeason = 0;
  static constexpr int32_t MaxGuildWarLadderItems = 20;
  static constexpr int32_t MaxGuildWarPlayerLadderItems = 300;
  static constexpr int32_t GuildWarBattleSides = 2;
  static constexpr int32_t MaxGuildChapterDailyParticipateTimes = 4;
  static constexpr int32_t MoneyTypeForGuildChapterParticipate = 1;
  static constexpr int32_t GuildDelegationTeamSize = 4;
  static constexpr int32_t MoneyTypeForGuildDelegationAccelerate = 1;
  static constexpr int32_t MoneyTypeForGuildeDelegationTeamUnlock = 1;
  static constexpr int32_t GuildWarRivalNums = 3;
  static constexpr int32_t MoneyTypeForGuildStaminaPurchase = 1;
  static constexpr int32_t GuildWarStaminaPurchaseLimit = 6;
  // Sized by the purchase limit, so raising the limit needs a new price as well; without one the
  // added entry would be 0. All six purchases cost 650.
  static constexpr std::array<int32_t, GuildWarStaminaPurchaseLimit> GuildWarStaminaPurchasePrice{50,  50,  100,
                                                                                                  100, 150, 200};
  static constexpr int32_t MoneyTypeForGuildWarRivalRefresh = 1;
  static constexpr int32_t GuildWarRivalRefreshPrice = 100;
  static constexpr int32_t GuildWarBattleDuration = 360;

  // Barracks, map modes, summons and social.
  static constexpr int32_t BarrackPerSlotPrice = 5;
  static constexpr int32_t BarrackExpandMoneyType = 1;
  static constexpr int32_t MoneyTypeForRealmRevive = 1;
  static constexpr int32_t MaxRealmCurrencyExchangeCostPerTime = 2000;
  static constexpr int32_t MinRealmCurrencyExchangeCostPerTime = 1;
  static constexpr int32_t RealmCurrencyExchangePriceFactor = 10;
  static constexpr int32_t MoneyTypeForRealmCurrencyExchange = 1;
  static constexpr int32_t NumRealmTopPlayers = 10;
  static constexpr int32_t TalentTreeBubbleValve = 120;
  static constexpr int32_t PawnPullBatchCount = 10;
  static constexpr int32_t PawnBatchPullDiscount = 5;
  static constexpr int32_t PawnBatchPullGoldDiscount = 250;
  static constexpr int32_t FactionCount = 5;
  static constexpr int32_t FriendMaxCount = 30;
  static constexpr int32_t FriendDefaultPushCount = 30;
  static constexpr int32_t FriendDefaultTakeCount = 20;
  static constexpr int32_t FriendMaxRequestCount = 30;
  static constexpr int32_t AwakeningMaxRequireMerchNum = 2;
  static constexpr int32_t AwakeningMaxRequirePawn = 2;
  static constexpr int32_t LegionEnemyTeamSize = 4;
  static constexpr int32_t MoneyTypeForTicketPurchase = 1;
  static constexpr int32_t CountOfTicketParaloguePurchase = 3;
  static constexpr int32_t CountOfTicketRealmPurchase = 1;
  static constexpr int32_t MoneyTypeForExpressOperations = 1;
  static constexpr int32_t MaxExpeditionPurchaseLootCost = 10;
  // The rates add up to 21, so ten purchases at one base price cost 21 times that base. Every rate
  // is exact in binary, but a product may still end in a half, as 25 * 1.5 = 37.5 does, and then
  // needs rounding before it becomes a whole price.
  static constexpr std::array<float, MaxExpeditionPurchaseLootCost> ExpeditionPurchaseLootCostRate{
      1.0f, 1.0f, 1.5f, 1.5f, 2.0f, 2.0f, 2.5f, 2.5f, 3.0f, 4.0f};
  static constexpr int32_t SummonResourceType = 2;
  static constexpr int32_t MaxSummonRecordCount = 3;
  static constexpr int32_t MaxRaritySummonRecord = 5;
  static constexpr int32_t MaxTarotCardRecordCount = 5;
  static constexpr int32_t MazeSelectionCount = 3;
  static constexpr int32_t MazeShopItemCount = 5;
  static constexpr int32_t SummonAppointInitTimeStamp = 2592000;
  static constexpr int32_t MaxSummonAppointChanceStep = 3;
  static constexpr int32_t DefaultSummonAppointPawnRarity = 5;
  static constexpr int32_t SummonAppointMoneyType = 1;
  static constexpr std::array<int32_t, MaxSummonAppointChanceStep> SummonAppointChanceCount{1, 2, 3};
  // Pairs by index with the chance counts above: 0 goes with 1, 10 with 2 and 20 with 3. Read as
  // rising thresholds, a count of 15 selects the middle step, and the leading 0 means that a count
  // of 0 already has a step.
  static constexpr std::array<int32_t, MaxSummonAppointChanceStep> SummonAppointGetPawnCount{0, 10, 20};

  // Play time, sharing and idle rewards.
  static constexpr int32_t MaxLengthRealName = 32;
  static constexpr int32_t MaxLengthIDNumber = 32;
  static constexpr int32_t GuestModePlayTime = 3600;
  static constexpr int32_t ShareTeamInterval = 300;
  static constexpr int32_t SharePawnInterval = 300;
  // The 64-bit width carries into expressions, so a product such as a 32-bit count times this
  // interval is computed in 64 bits and does not overflow.
  static constexpr int64_t IdleRewardReceiveInterval = 60;
  static constexpr int32_t MoneyTypeForIdleRewardFastLoot = 1;
  static constexpr int32_t IdleRewardFastLootPrice = 50;
  static constexpr int32_t IdleRewardFastLootDurationInHour = 2;

  // Reinforcement, tickets and salvage.
  static constexpr int32_t GearFeedMaxMaterial = 500;
  static constexpr int32_t NumReinforceOilTypes = 5;
  // Each entry is ten times the one before, so filling from the largest down uses the fewest oils:
  // 1235 points take two of 500, four of 50 and seven of 5. A total that is not a multiple of 5
  // cannot be met exactly.
  static constexpr std::array<int32_t, NumReinforceOilTypes> PointForReinforceOils{5, 50, 500, 5000, 50000};
  static constexpr int32_t AccelerationTicketSilverTypes = 5;
  static constexpr int32_t AccelerationTicketExperienceTypes = 5;
  static constexpr int32_t AccelerationTicketHangUpTypes = 5;
  static constexpr int32_t AccelerationTicketBadgeTypes = 5;
  static constexpr int32_t MaxPawnAidSupport = 4;
  static constexpr int32_t MaxPawnFetterPawn = 3;
  static constexpr int32_t MaxPawnFetterCondition = 3;
  static constexpr int32_t AutoSalvageMinTier = 2;
  static constexpr int32_t PawnLevelResetPriceType = 1;
  static constexpr int16_t PawnUpgradeBadgeSubType = 2;

  // Challenge tower, tutorial, lists, factions and bounties.
  static constexpr int32_t ChallengeTowerRankingsLoadLimit = 1000;
  // Keep this no larger than the load limit above, or the list would want more rows than were
  // loaded.
  static constexpr int32_t ChallengeTowerRankingsShowLimit = 50;
  static constexpr int32_t FirstRewardGuideStep = 120;
  static constexpr int32_t SecondRewardGuideStep = 200;
  // This is one past SecondRewardGuideStep, so a test for a step above 200 already holds at the
  // last step.
  static constexpr int32_t LastGuideStep = 201;
  static constexpr int32_t DefaultRowsPawnListing = 6;
  // Six rows of five make 30 places in a default listing.
  static constexpr int32_t DefaultColsPawnListing = 5;
  // This is larger than FactionCount, 5. A loop that runs up to 8 must not index an array sized
  // with the smaller count, which has no entries 5 to 7.
  static constexpr int32_t MaxFactionCount = 8;
  static constexpr int32_t MaxFactionSwitch = 3;
  static constexpr int32_t FactionSwitchPrice = 500;
  static constexpr int32_t MaxBountyStarLv = 7;
  static constexpr int32_t MaxBountyTaskLvCount = 4;
  static constexpr int32_t MaxBountyDispatchPawn = 3;
  static constexpr int32_t BountyTaskRefreshPrice = 50;

  // Claim states, one character each as the server's records carry them.
  static constexpr char StateNull = '\0';
  // The states are characters, not small numbers: '0' is nonzero, so a plain truth test is true
  // for this state and false only for StateNull. Subtracting '0' turns the three digit states into
  // 0, 1 and 2. StateNull is also the C string terminator, so string functions stop at the first
  // null state in a row of them.
  static constexpr char StateNormal = '0';
  static constexpr char StateFinished = '1';
  static constexpr char StateReceived = '2';
};
