/*
 * Fills the configuration modules from one binary message, field by field in wire order. No tags
 * or module lengths are read, so a field lands correctly only if the reads before it consumed
 * exactly their bytes. Counts pass through CheckCount before a vector is sized by them. A read
 * that fails throws, leaving the fields before it already replaced. AttributeScale and IsOpen
 * answer questions from the loaded values.
 */
#include "net/ServerConfiguration.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "net/NetReader.h"
#include "net/StringHelper.h"

namespace {

// A count from the wire, refused before anything is sized by it: negative, or more
// entries of at least minBytesEach bytes than the bytes left could hold.
template <class Count>
Count CheckCount(const NetReader& reader, Count count, std::size_t minBytesEach, const char* what) {
  if (count < 0) throw std::runtime_error(fmt::format("{0}: negative count {1}", what, count));
  // Multiplied in 64 bits, so a large i32 count cannot wrap round to a small need.
  const auto needed = static_cast<unsigned long long>(count) * minBytesEach;
  // A count of 100 at 8 bytes each needs 800, so with 500 left it throws before the caller
  // allocates anything. The minimum is only a lower bound: longer entries can still run out later,
  // and then the reader itself throws. Zero passes.
  if (needed > reader.Remaining())
    throw std::runtime_error(
        fmt::format("{0}: count {1} needs at least {2} bytes, {3} left", what, count, needed, reader.Remaining()));
  return count;
}

// The element type picks the overload and with it the wire width, 4 bytes for int32_t and float, 2
// for int16_t, while the array's size fixes how many are read. Changing either in a module shifts
// all reads after it.
template <std::size_t N>
void ReadArray(NetReader& reader, std::array<int32_t, N>& values) {
  for (int32_t& v : values) v = reader.ReadI32();
}
template <std::size_t N>
void ReadArray(NetReader& reader, std::array<int16_t, N>& values) {
  for (int16_t& v : values) v = reader.ReadI16();
}
template <std::size_t N>
void ReadArray(NetReader& reader, std::array<float, N>& values) {
  for (float& v : values) v = reader.ReadF32();
}

// n × (i32 hour, i32 minute), interleaved.
void ReadHourMinutePairs(NetReader& reader, int32_t count, std::vector<int32_t>& hours, std::vector<int32_t>& minutes,
                         const char* what) {
  // The two i32 of a pair make 8 bytes. Both vectors end up the same length, so one index gives
  // one time: a count of 2 followed by 9, 30, 21, 0 yields hours {9, 21} and minutes {30, 0}.
  CheckCount(reader, count, 8, what);
  hours.assign(static_cast<std::size_t>(count), 0);
  minutes.assign(static_cast<std::size_t>(count), 0);
  for (int32_t i = 0; i < count; ++i) {
    hours[i] = reader.ReadI32();
    minutes[i] = reader.ReadI32();
  }
}

}  // namespace

// Takes 42 bytes in a mix of i16, i32 and i64. The reader call sets the width on the wire, so keep
// it when a field's own type changes.
void ServerConfiguration::PlayerModule::Read(NetReader& reader) {
  mStaminaRegenDuration = reader.ReadI16();
  mPowerLevelingDuration = reader.ReadI32();
  mMaxBarrackExpandTimes = reader.ReadI16();
  mBarrackExpandAddNum = reader.ReadI16();
  mEarlyStageQuestBeginTime = reader.ReadI64();
  mSwitchServerMinLevel = reader.ReadI16();
  mMaxParalogueTicket = reader.ReadI16();
  mMaxRealmTicket = reader.ReadI16();
  mParalogueTicketPrice = reader.ReadI16();
  mRealmTicketPrice = reader.ReadI16();
  mPawnLevelResetPrice = reader.ReadI16();
  mConveneDurationTime = reader.ReadI64();
  mHideEventMsgChapter = reader.ReadI32();
}

float ServerConfiguration::PawnModule::AttributeScale(int rarity) const {
  // Rarity counts from 1 and the array from 0. Clamping comes before the cast, so 0 or -3 uses the
  // first entry instead of turning into a huge index, and anything above kRarities uses the entry
  // for kRarities.
  return mAttributeScalePerRarity[static_cast<std::size_t>(std::clamp(rarity, 1, kRarities) - 1)];
}

void ServerConfiguration::PawnModule::Read(NetReader& reader) {
  mStr2atk = reader.ReadF32();
  mStr2def = reader.ReadF32();
  mDex2atk = reader.ReadF32();
  mDex2crt = reader.ReadF32();
  mWis2atk = reader.ReadF32();
  mWis2res = reader.ReadF32();
  mVit2hp = reader.ReadF32();
  mLimitBreakPointResetMoneyType = reader.ReadI16();
  mLimitBreakPointResetPrice = reader.ReadI32();
  ReadArray(reader, mAttributeScalePerRarity);
  mMinAwakenRarity = reader.ReadI32();
}

void ServerConfiguration::GrowthModule::Read(NetReader& reader) {
  // Gain and price alternate on the wire, so two separate array reads would mix them up. The bound
  // comes from mExpGainPerScroll; mPricePerScrollUsage must have at least as many entries.
  for (std::size_t i = 0; i < mExpGainPerScroll.size(); ++i) {
    mExpGainPerScroll[i] = reader.ReadI32();
    mPricePerScrollUsage[i] = reader.ReadI32();
  }
}

void ServerConfiguration::GachaModule::Read(NetReader& reader) {
  ReadArray(reader, mBaseRate);
  mPityRarity = reader.ReadI16();
  mPityRateIncrement = reader.ReadF32();
  mFreePullInterval = reader.ReadI32();
}

void ServerConfiguration::StoreModule::Read(NetReader& reader) {
  // The store names are not kept; each pack keeps its first store's product identifier.
  const int32_t names = CheckCount(reader, reader.ReadI32(), 2, "store names");
  // The names are read only to move past them; without this loop the group count would be taken
  // from the first name's bytes.
  for (int32_t i = 0; i < names; ++i) StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii);
  // A group holds one identifier per store, counted as at least 2 bytes, and two i32. With 3
  // stores that is 2 * 3 + 8 = 14 bytes, so 10 groups need at least 140.
  const int32_t groups = CheckCount(reader, reader.ReadI32(), 2 * static_cast<std::size_t>(names) + 8, "store groups");
  // The three vectors share the index g. Using assign replaces the groups of an earlier read
  // instead of adding to them.
  mGoldProductId.assign(static_cast<std::size_t>(groups), std::string{});
  mGoldPurchaseAmount.assign(static_cast<std::size_t>(groups), 0);
  mGoldPurchaseBonus.assign(static_cast<std::size_t>(groups), 0);
  for (std::size_t g = 0; g < static_cast<std::size_t>(groups); ++g) {
    // All identifiers have to be consumed even though only the first is kept. With no stores the
    // loop does not run and the group's identifier stays empty.
    for (int32_t i = 0; i < names; ++i) {
      std::string id = StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii);
      if (i == 0) mGoldProductId[g] = std::move(id);
    }
    mGoldPurchaseAmount[g] = reader.ReadI32();
    mGoldPurchaseBonus[g] = reader.ReadI32();
  }
  mMoneyTypeForArenaStaminaPurchase = reader.ReadI32();
  mArenaStaminaPurchaseAmount = reader.ReadI32();
  // The limit is also the number of i32 prices that follow, so the price vector always gets
  // exactly that many entries.
  mArenaStaminaPurchaseLimit = CheckCount(reader, reader.ReadI32(), 4, "arena stamina prices");
  mArenaStaminaPurchasePrice.assign(static_cast<std::size_t>(mArenaStaminaPurchaseLimit), 0);
  for (int32_t& price : mArenaStaminaPurchasePrice) price = reader.ReadI32();
}

void ServerConfiguration::MerchantModule::Read(NetReader& reader) {
  mRefreshPerDay = reader.ReadI32();
  ReadHourMinutePairs(reader, mRefreshPerDay, mRefreshHour, mRefreshMinute, "merchant refreshes");
  mFreeRefreshPerDay = reader.ReadI32();
  ReadHourMinutePairs(reader, mFreeRefreshPerDay, mFreeRefreshHour, mFreeRefreshMinute, "merchant free refreshes");
  mLegionShopRefreshHour = reader.ReadI32();
  mLegionShopRefreshMinute = reader.ReadI32();
}

void ServerConfiguration::RangingModule::Read(NetReader& reader) {
  for (auto& row : mRangingWeekDay) ReadArray(reader, row);
  mBattleDuration = reader.ReadI32();
}

void ServerConfiguration::ArenaModule::Read(NetReader& reader) {
  mBattleDuration = reader.ReadI32();
  mMaxDefenseResolutionPerPeriod = reader.ReadI32();
  mStaminaPerBattle = reader.ReadI32();
  mStaminaLimit = reader.ReadI32();
  mStaminaRegenDuration = reader.ReadI32();
  ReadArray(reader, mPerformanceToPointScale);
  mPaybackBonus = reader.ReadF32();
  ReadArray(reader, mDefeatPointScalePerEnemyDown);
  mRefreshLimitPerDay = reader.ReadI32();
}

void ServerConfiguration::ExpeditionModule::Read(NetReader& reader) {
  // The count is an i16 and so is each option, hence 2 bytes. A count of 0 leaves the vector empty
  // and the price rate follows at once.
  mNumLootPurchaseOptions = CheckCount(reader, reader.ReadI16(), 2, "expedition loot options");
  mLootPurchaseHours.assign(static_cast<std::size_t>(mNumLootPurchaseOptions), 0);
  for (int16_t& hours : mLootPurchaseHours) hours = reader.ReadI16();
  mLootPurchasePriceRate = reader.ReadF32();
}

void ServerConfiguration::RealmModule::Read(NetReader& reader) {
  mMaxBrigadeSize = reader.ReadI16();
  mInitialPawnCount = reader.ReadI16();
  mZoneProgressRequirement = reader.ReadI16();
  mNumCollectiblePerZone = reader.ReadI16();
  mProgressPerCollectible = reader.ReadI16();
  // An i32 among i16 neighbours: reading only 2 bytes here would put the fields after it 2 bytes
  // off.
  mPortalCooldown = reader.ReadI32();
  mPortalActivatePriceRate = reader.ReadF32();
  mReviveLimit = reader.ReadI16();
  mReviveInitialPrice = reader.ReadI16();
  mRevivePriceIncrement = reader.ReadI16();
  mEntranceStamina = reader.ReadI16();
  ReadArray(reader, mArtifactCooldown);
  mArtifactDropRateEnhance = reader.ReadF32();
  mArtifactDropRateEnhanceDuration = reader.ReadI32();
  mTalentMaxLevel = reader.ReadI16();
}

void ServerConfiguration::GuildModule::Read(NetReader& reader) {
  mCreateCostGold = reader.ReadI32();
  mJoinInterval = reader.ReadI32();
  mMaxApplication = reader.ReadI32();
  mMaxApplicant = reader.ReadI32();
  mApplicationExpireTime = reader.ReadI32();
  mValidActiveTime = reader.ReadI32();
  mMaxDelegationTeams = reader.ReadI32();
  mDefaultDelegationTeams = reader.ReadI32();
  mDelegationAcceleratePeriod = reader.ReadI32();
  mDelegationAccelerateCostPerPeriod = reader.ReadI32();
}

void ServerConfiguration::GuildChapterModule::Read(NetReader& reader) {
  mOpenGap = reader.ReadI32();
  mEventPeriod = reader.ReadI32();
  mBattleDuration = reader.ReadI32();
  ReadArray(reader, mParticipateCost);
}

void ServerConfiguration::GuildWarModule::Read(NetReader& reader) {
  // Only the level is an i16; the six values after it are i32, 26 bytes in all.
  mMinGuildWarGuildLevelRequired = reader.ReadI16();
  mMaxGuildWarApproves = reader.ReadI32();
  mMinGuildWarRegisterApproves = reader.ReadI32();
  mMaxGuildWarHidden = reader.ReadI32();
  mGuildWarStaminaLimit = reader.ReadI32();
  mGuildWarStaminaRegenTime = reader.ReadI32();
  mGuildWarPointsBonusForBeatHiddenTeam = reader.ReadI32();
}

void ServerConfiguration::CombatModule::Read(NetReader& reader) {
  mHitrateCalcA = reader.ReadF32();
  mHitrateCalcB = reader.ReadF32();
  mDamageFormulaN = reader.ReadF32();
}

void ServerConfiguration::CampaignModule::Read(NetReader& reader) { mBattleDuration = reader.ReadI32(); }

void ServerConfiguration::SkillModule::Read(NetReader& reader) {
  ReadArray(reader, mMaxSkillLevel);
  mSalvageExpRatio = reader.ReadF32();
}

void ServerConfiguration::CrystalModule::Read(NetReader& reader) {
  mMaxResonatingCrystalNum = reader.ReadI16();
  mDefaultResonatingCrystalSlot = reader.ReadI16();
  mCrystalSlotCoolDown = reader.ReadI64();
  mCrystalSlotAccelerateCostPerHour = reader.ReadI32();
  ReadArray(reader, mMaxCrystalPawnLevel);
  mCrystalMinLevel = reader.ReadI32();
}

void ServerConfiguration::XarenaModule::Read(NetReader& reader) {
  mFreeChallengeTimesPerDay = reader.ReadI16();
  mGetRivalsInterval = reader.ReadI32();
  mShopRefreshInterval = reader.ReadI64();
  mSeasonLastTime = reader.ReadI64();
  mBattleDuration = reader.ReadI32();
}

void ServerConfiguration::StarStoneModule::Read(NetReader& reader) { mMinUnlockStarStoneLevel = reader.ReadI32(); }

bool ServerConfiguration::ChallengeTowerConfig::IsOpen(int towerKind, int weekDay) const {
  // Kind 0 is open on any day without a look at the table, whatever its row holds.
  if (towerKind == 0) return true;
  // Rejected before the cast below, which would turn a negative kind into a huge index.
  if (towerKind < 0 || towerKind >= kTowerKinds) return false;
  for (const int16_t day : mOpenWeekDays[static_cast<std::size_t>(towerKind)]) {
    // Ends a row early: one holding day 2, day 4 and kRowEnd opens the tower on weekDay 2 and 4,
    // gives false for 5, and ignores whatever stands behind the marker.
    if (day == kRowEnd) break;
    if (day == kEveryDay || day == weekDay) return true;
  }
  return false;
}

void ServerConfiguration::ChallengeTowerConfig::Read(NetReader& reader) {
  mFactionTowerUnlockFloor = reader.ReadI16();
  mRefreshTimeHour = reader.ReadI16();
  mVictoriesLimit = reader.ReadI16();
  // Rows are read at full length, including the entries behind kRowEnd, because their size on the
  // wire is fixed.
  for (auto& row : mOpenWeekDays) ReadArray(reader, row);
}

// The order of these calls is the wire format; moving or dropping one misplaces the data of those
// after it.
void ServerConfiguration::Read(NetReader& reader) {
  mPlayerModule.Read(reader);
  mPawnModule.Read(reader);
  mGrowthModule.Read(reader);
  mGachaModule.Read(reader);
  mStoreModule.Read(reader);
  mMerchantModule.Read(reader);
  mRangingModule.Read(reader);
  mArenaModule.Read(reader);
  mExpeditionModule.Read(reader);
  mRealmModule.Read(reader);
  mGuildModule.Read(reader);
  mGuildChapterModule.Read(reader);
  mGuildWarModule.Read(reader);
  mCombatModule.Read(reader);
  mCampaignModule.Read(reader);
  mSkillModule.Read(reader);
  mCrystalModule.Read(reader);
  mXarenaModule.Read(reader);
  // Must be read although it belongs to no module: without it these 4 bytes would land in
  // mMinUnlockStarStoneLevel and the tower settings would start 4 bytes early.
  mUnusedAfterXarena = reader.ReadI32();
  mStarStoneModule.Read(reader);
  // Bytes left after the last module are not looked at here; a caller can see them through the
  // reader's Remaining().
  mChallengeTowerConfig.Read(reader);
}
