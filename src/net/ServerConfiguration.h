#pragma once
// ServerConfiguration: the rules the world server tunes at run time (stamina
// regeneration, battle time limits, hit rate and damage, guild costs, map-mode prices,
// opening days), pushed whole in message ServerConfigurationLoad and never asked for.
//
// The payload is the modules below, in declaration order, with one unused i32 between
// the Xarena and star-stone modules; each module's fields follow in declaration order.
// Durations are seconds, moments server times in seconds since 1970 UTC, "money n" is
// entry n of the account's money array, week days 0 to 6 as in the service calendar.
// Fields no feature reads are still read (the layout has no lengths to skip them by)
// and kept.
//
// Read throws on a payload that is short or holds a negative count, or a count larger
// than the bytes left could hold; ServerReplication reads into a fresh record and keeps
// the live one only when the whole message decoded.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class NetReader;

class ServerConfiguration {
 public:
  struct PlayerModule {
    int16_t mStaminaRegenDuration = 0;   // seconds per stamina point; 0: no regeneration
    int32_t mPowerLevelingDuration = 0;  // seconds after creation the early events run
    int16_t mMaxBarrackExpandTimes = 0;
    int16_t mBarrackExpandAddNum = 0;
    int64_t mEarlyStageQuestBeginTime = 0;  // accounts created before: early-adopter event
    int16_t mSwitchServerMinLevel = 0;
    int16_t mMaxParalogueTicket = 0;
    int16_t mMaxRealmTicket = 0;
    int16_t mParalogueTicketPrice = 0;  // money 1
    int16_t mRealmTicketPrice = 0;      // money 1
    int16_t mPawnLevelResetPrice = 0;   // money 1
    int64_t mConveneDurationTime = 0;
    int32_t mHideEventMsgChapter = 0;
    void Read(NetReader& reader);
  };

  struct PawnModule {
    static constexpr int kRarities = 10;
    float mStr2atk = 0.0f;
    float mStr2def = 0.0f;
    float mDex2atk = 0.0f;
    float mDex2crt = 0.0f;
    float mWis2atk = 0.0f;
    float mWis2res = 0.0f;
    float mVit2hp = 0.0f;
    int16_t mLimitBreakPointResetMoneyType = 0;
    int32_t mLimitBreakPointResetPrice = 0;
    std::array<float, kRarities> mAttributeScalePerRarity{};
    int32_t mMinAwakenRarity = 0;  // not read by any feature
    // The primary-attribute scale of a rarity, the rarity clamped to 1..10.
    float AttributeScale(int rarity) const;
    void Read(NetReader& reader);
  };

  // Not read by any feature.
  struct GrowthModule {
    std::array<int32_t, 3> mExpGainPerScroll{};
    std::array<int32_t, 3> mPricePerScrollUsage{};
    void Read(NetReader& reader);
  };

  struct GachaModule {
    std::array<int32_t, 10> mBaseRate{};  // not read
    int16_t mPityRarity = 0;              // not read (the pool table has its own)
    float mPityRateIncrement = 0.0f;      // not read (likewise)
    int32_t mFreePullInterval = 0;        // seconds between free summons
    void Read(NetReader& reader);
  };

  struct StoreModule {
    // One entry per gold pack (option): its first store's product identifier, the gold
    // it grants and the bonus included in that amount.
    std::vector<std::string> mGoldProductId;
    std::vector<int32_t> mGoldPurchaseAmount;
    std::vector<int32_t> mGoldPurchaseBonus;
    int32_t mMoneyTypeForArenaStaminaPurchase = 0;
    int32_t mArenaStaminaPurchaseAmount = 0;
    int32_t mArenaStaminaPurchaseLimit = 0;           // entries of the price list
    std::vector<int32_t> mArenaStaminaPurchasePrice;  // not read (Defines has the prices)
    // Reads the gold packs (a count of stores and their names, then per pack one product
    // identifier per store, the amount and the bonus), then the arena stamina fields.
    void Read(NetReader& reader);
  };

  // Not read by any feature.
  struct MerchantModule {
    int32_t mRefreshPerDay = 0;
    std::vector<int32_t> mRefreshHour;
    std::vector<int32_t> mRefreshMinute;
    int32_t mFreeRefreshPerDay = 0;
    std::vector<int32_t> mFreeRefreshHour;
    std::vector<int32_t> mFreeRefreshMinute;
    int32_t mLegionShopRefreshHour = 0;
    int32_t mLegionShopRefreshMinute = 0;
    void Read(NetReader& reader);
  };

  struct RangingModule {
    // For each of the three catalogs, the three week days it is open, row by row.
    std::array<std::array<int32_t, 3>, 3> mRangingWeekDay{};
    int32_t mBattleDuration = 0;  // below 1: no limit
    void Read(NetReader& reader);
  };

  struct ArenaModule {
    int32_t mBattleDuration = 0;                 // battles and replays
    int32_t mMaxDefenseResolutionPerPeriod = 0;  // not read
    int32_t mStaminaPerBattle = 0;               // not read
    int32_t mStaminaLimit = 0;
    int32_t mStaminaRegenDuration = 0;                     // 0: no regeneration
    std::array<float, 3> mPerformanceToPointScale{};       // not read
    float mPaybackBonus = 0.0f;                            // not read
    std::array<float, 4> mDefeatPointScalePerEnemyDown{};  // not read
    int32_t mRefreshLimitPerDay = 0;                       // not read
    void Read(NetReader& reader);
  };

  struct ExpeditionModule {
    int16_t mNumLootPurchaseOptions = 0;
    std::vector<int16_t> mLootPurchaseHours;  // one entry per quick-loot option
    float mLootPurchasePriceRate = 0.0f;
    void Read(NetReader& reader);
  };

  // Used by all three map modes.
  struct RealmModule {
    int16_t mMaxBrigadeSize = 0;
    int16_t mInitialPawnCount = 0;
    int16_t mZoneProgressRequirement = 0;  // not read
    int16_t mNumCollectiblePerZone = 0;
    int16_t mProgressPerCollectible = 0;  // not read
    int32_t mPortalCooldown = 0;
    float mPortalActivatePriceRate = 0.0f;
    int16_t mReviveLimit = 0;
    int16_t mReviveInitialPrice = 0;
    int16_t mRevivePriceIncrement = 0;  // not read
    int16_t mEntranceStamina = 0;
    std::array<int32_t, 3> mArtifactCooldown{};
    float mArtifactDropRateEnhance = 0.0f;  // not read
    int32_t mArtifactDropRateEnhanceDuration = 0;
    int16_t mTalentMaxLevel = 0;  // not read
    void Read(NetReader& reader);
  };

  struct GuildModule {
    int32_t mCreateCostGold = 0;  // money 1
    int32_t mJoinInterval = 0;
    int32_t mMaxApplication = 0;
    int32_t mMaxApplicant = 0;  // not read
    int32_t mApplicationExpireTime = 0;
    int32_t mValidActiveTime = 0;  // not read
    int32_t mMaxDelegationTeams = 0;
    int32_t mDefaultDelegationTeams = 0;
    int32_t mDelegationAcceleratePeriod = 0;
    int32_t mDelegationAccelerateCostPerPeriod = 0;
    void Read(NetReader& reader);
  };

  struct GuildChapterModule {
    int32_t mOpenGap = 0;      // not read
    int32_t mEventPeriod = 0;  // not read
    int32_t mBattleDuration = 0;
    // Money-1 cost of the next boss challenge by challenges made today (0 to 3).
    std::array<int32_t, 4> mParticipateCost{};
    void Read(NetReader& reader);
  };

  struct GuildWarModule {
    int16_t mMinGuildWarGuildLevelRequired = 0;
    int32_t mMaxGuildWarApproves = 0;
    int32_t mMinGuildWarRegisterApproves = 0;
    int32_t mMaxGuildWarHidden = 0;  // not read
    int32_t mGuildWarStaminaLimit = 0;
    int32_t mGuildWarStaminaRegenTime = 0;  // 0: no regeneration
    int32_t mGuildWarPointsBonusForBeatHiddenTeam = 0;
    void Read(NetReader& reader);
  };

  // The battle's hit-rate and damage constants.
  struct CombatModule {
    float mHitrateCalcA = 0.0f;
    float mHitrateCalcB = 0.0f;
    float mDamageFormulaN = 0.0f;
    void Read(NetReader& reader);
  };

  struct CampaignModule {
    int32_t mBattleDuration = 0;  // below 1: no limit
    void Read(NetReader& reader);
  };

  struct SkillModule {
    std::array<int32_t, 5> mMaxSkillLevel{};  // by rarity - 1
    float mSalvageExpRatio = 0.0f;
    void Read(NetReader& reader);
  };

  struct CrystalModule {
    int16_t mMaxResonatingCrystalNum = 0;
    int16_t mDefaultResonatingCrystalSlot = 0;
    int64_t mCrystalSlotCoolDown = 0;
    int32_t mCrystalSlotAccelerateCostPerHour = 0;
    std::array<int32_t, 3> mMaxCrystalPawnLevel{};  // by hero tier - 1
    int32_t mCrystalMinLevel = 0;
    void Read(NetReader& reader);
  };

  struct XarenaModule {
    int16_t mFreeChallengeTimesPerDay = 0;
    int32_t mGetRivalsInterval = 0;
    int64_t mShopRefreshInterval = 0;  // not read
    int64_t mSeasonLastTime = 0;       // not read
    int32_t mBattleDuration = 0;
    void Read(NetReader& reader);
  };

  // Not read by any feature.
  struct StarStoneModule {
    int32_t mMinUnlockStarStoneLevel = 0;
    void Read(NetReader& reader);
  };

  struct ChallengeTowerConfig {
    static constexpr int kTowerKinds = 5;
    static constexpr int16_t kEveryDay = 9;  // a row entry opening the tower daily
    static constexpr int16_t kRowEnd = -1;   // ends a row early
    int16_t mFactionTowerUnlockFloor = 0;
    int16_t mRefreshTimeHour = 0;  // not read
    int16_t mVictoriesLimit = 0;
    // For tower kinds 0 to 4, up to three week days on which the tower is open.
    std::array<std::array<int16_t, 3>, kTowerKinds> mOpenWeekDays{};
    // Kind 0 is open every day whatever its row says; kinds outside 0..4 never are.
    bool IsOpen(int towerKind, int weekDay) const;
    void Read(NetReader& reader);
  };

  PlayerModule mPlayerModule;
  PawnModule mPawnModule;
  GrowthModule mGrowthModule;
  GachaModule mGachaModule;
  StoreModule mStoreModule;
  MerchantModule mMerchantModule;
  RangingModule mRangingModule;
  ArenaModule mArenaModule;
  ExpeditionModule mExpeditionModule;
  RealmModule mRealmModule;
  GuildModule mGuildModule;
  GuildChapterModule mGuildChapterModule;
  GuildWarModule mGuildWarModule;
  CombatModule mCombatModule;
  CampaignModule mCampaignModule;
  SkillModule mSkillModule;
  CrystalModule mCrystalModule;
  XarenaModule mXarenaModule;
  int32_t mUnusedAfterXarena = 0;  // read and not used
  StarStoneModule mStarStoneModule;
  ChallengeTowerConfig mChallengeTowerConfig;

  // Reads the whole payload in order; throws on a short or malformed one, leaving this
  // record partly overwritten (read into a fresh record).
  void Read(NetReader& reader);
};
