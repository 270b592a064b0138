/*
 * Describes message layouts as data: Reflect specialisations pair a type with one constexpr tuple
 * of Field entries, and the order of that tuple is the order on the wire. An entry joins a name to
 * a pointer to member, and a third argument such as FixedText, CountedText, CountedList,
 * MarkedList or As states the wire form where the member's own type does not settle it. Records
 * nested in a body use their own specialisation, so a change to one list reaches the bodies that
 * carry that record. The plain bodies are declared in namespace TranscriptBody, which is closed
 * before their specialisations because these belong beside the primary template. A few layouts are
 * extended with std::tuple_cat or taken over by inheritance.
 */
#pragma once
// Field lists (Reflect) of the wire records and message bodies the transcripts use, in
// wire order. A record of src/model is listed as its Read consumes it; the round trip in
// tests/state proves every list against its record. Bodies that are no record of
// src/model (a count and a list, two numbers) are plain structs here.

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "model/AccountBrief.h"
#include "model/AccountInfo.h"
#include "model/AchievementInstance.h"
#include "model/AchievementRewardRecord.h"
#include "model/AcquiredMerchInstance.h"
#include "model/ArenaDefense.h"
#include "model/ArenaDefenseTeamBrief.h"
#include "model/ArenaGeneralInfo.h"
#include "model/ArenaParticipant.h"
#include "model/ArenaRivalAggregation.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/BattleRecord.h"
#include "model/BattleStrategy.h"
#include "model/BountyLevelData.h"
#include "model/BountyTaskData.h"
#include "model/BundlePurchaseRecord.h"
#include "model/ChallengeTowerData.h"
#include "model/ChapterRecord.h"
#include "model/ChatMessage.h"
#include "model/CompendiumEntry.h"
#include "model/EventEarlyAdopterInstance.h"
#include "model/EventRoyalSupplyInstance.h"
#include "model/ExpeditionInstance.h"
#include "model/ExploreEnemyInfo.h"
#include "model/ExplorePawnState.h"
#include "model/ExploreSaveData.h"
#include "model/ExploreZoneInfo.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/FetterBaseInstance.h"
#include "model/FetterGroupInstance.h"
#include "model/FetterInstance.h"
#include "model/FriendAdditionInstance.h"
#include "model/FriendInstance.h"
#include "model/FriendReceptorInstance.h"
#include "model/FriendSimpleInstance.h"
#include "model/GearInstance.h"
#include "model/GuildApplicant.h"
#include "model/GuildBossDamageRecord.h"
#include "model/GuildChapterAchievement.h"
#include "model/GuildChapterHistory.h"
#include "model/GuildChapterRecord.h"
#include "model/GuildChapterReward.h"
#include "model/GuildChat.h"
#include "model/GuildDelegationInstance.h"
#include "model/GuildEvent.h"
#include "model/GuildInfo.h"
#include "model/GuildMember.h"
#include "model/GuildWarBattle.h"
#include "model/GuildWarParticipant.h"
#include "model/GuildWarPlayerLadderItem.h"
#include "model/GuildWarRival.h"
#include "model/GuildWarScoreLine.h"
#include "model/LeaderboardEntry.h"
#include "model/LegionBattleStat.h"
#include "model/LegionChapterRecord.h"
#include "model/LegionGear.h"
#include "model/LegionParticipant.h"
#include "model/LegionPawn.h"
#include "model/LegionSchedule.h"
#include "model/LegionSkill.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/MailInstance.h"
#include "model/MarketshopInstance.h"
#include "model/MazeEnemyInfo.h"
#include "model/MazeGroupData.h"
#include "model/MazePawnState.h"
#include "model/MazeSaveData.h"
#include "model/MazeZoneInfo.h"
#include "model/MerchantInstance.h"
#include "model/MerchantSimpleInstance.h"
#include "model/MonthCardData.h"
#include "model/MonthFundData.h"
#include "model/OnlineRewardData.h"
#include "model/PawnAidInstance.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnBrief.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnsBriefList.h"
#include "model/PlayerApplication.h"
#include "model/PopupBundleInstance.h"
#include "model/QuestInstance.h"
#include "model/RangingHistory.h"
#include "model/RangingRecord.h"
#include "model/RealmArtifactInstance.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmGear.h"
#include "model/RealmMerchantInstance.h"
#include "model/RealmParticipant.h"
#include "model/RealmPawn.h"
#include "model/RealmPortalInstance.h"
#include "model/RealmSaveState.h"
#include "model/RealmZoneInstance.h"
#include "model/RechargeRecord.h"
#include "model/ResonatingCrystalSlot.h"
#include "model/SelectableProductData.h"
#include "model/ShardInstance.h"
#include "model/SummonAppointData.h"
#include "model/SummonPityStreakRecord.h"
#include "model/TalentInstance.h"
#include "model/TarotCardRecordInfo.h"
#include "model/TeamInstance.h"
#include "model/TeamSnapshot.h"
#include "model/VipPrivilege.h"
#include "model/WishListTeamInstance.h"
#include "model/XarenaAggregation.h"
#include "model/XarenaDefense.h"
#include "model/XarenaParticipant.h"
#include "model/XarenaPlayerInfo.h"
#include "model/XenoChapterRecord.h"
#include "model/XenoRecord.h"
#include "net/CustomTimeline.h"
#include "net/ServerTimeline.h"
#include "support/WireReflect.h"
#include "tables/BattleAttributeGroup.h"

// The longest list here. The values follow one another without tags or separators, so a field that
// is left out, added or given another width moves the ones after it. Without mTutorialStep, for
// instance, the bytes of the tutorial step would be taken for mLevel and the rest would slide
// along.
template <>
struct Reflect<DataStructure::AccountInfo> {
  using A = DataStructure::AccountInfo;
  // Entries without a third argument take their wire form from the member's own type, so changing
  // that type in the model also changes this layout. As<int32_t> pins mTarotCard and mGuildPoint
  // to 32 bits independently of how the members are declared. The three leading texts are
  // fixed-size fields, so a short name takes as much room as a long one.
  static constexpr auto fields = std::make_tuple(
      Field("mName", &A::mName, FixedText{65}), Field("mNickname", &A::mNickname, FixedText{17}),
      Field("mEmailAddress", &A::mEmailAddress, FixedText{257}), Field("mCreateTime", &A::mCreateTime),
      Field("mCreateDay", &A::mCreateDay), Field("mLastLoginTime", &A::mLastLoginTime),
      Field("mLastLogoutTime", &A::mLastLogoutTime), Field("mTotalOnlineTime", &A::mTotalOnlineTime),
      Field("mLastLoginDay", &A::mLastLoginDay), Field("mTotalOnlineDay", &A::mTotalOnlineDay),
      Field("mIsHacker", &A::mIsHacker), Field("mCurrentChapter", &A::mCurrentChapter),
      Field("mLastRewardReceiveTime", &A::mLastRewardReceiveTime), Field("mPawnExp", &A::mPawnExp),
      Field("mTutorialStep", &A::mTutorialStep), Field("mLevel", &A::mLevel), Field("mExperience", &A::mExperience),
      Field("mAvatar", &A::mAvatar), Field("mMilestone", &A::mMilestone), Field("mTeamSlots", &A::mTeamSlots),
      Field("mActiveTeam", &A::mActiveTeam), Field("mLastPullTime", &A::mLastPullTime),
      Field("mLastFreePullTime", &A::mLastFreePullTime), Field("mTotalPulls", &A::mTotalPulls),
      Field("mMoney", &A::mMoney), Field("mMoneyPurchaseTotal", &A::mMoneyPurchaseTotal), Field("mSummon", &A::mSummon),
      Field("mTarotCard", &A::mTarotCard, As<int32_t>{}), Field("mStamina", &A::mStamina),
      Field("mStaminaConsumeTime", &A::mStaminaConsumeTime), Field("mStaminaPurchaseCount", &A::mStaminaPurchaseCount),
      Field("mStaminaPurchaseDay", &A::mStaminaPurchaseDay), Field("mExpScrolls", &A::mExpScrolls),
      Field("mBadges", &A::mBadges), Field("mReinforceOils", &A::mReinforceOils), Field("mOres", &A::mOres),
      Field("mDust", &A::mDust), Field("mArenaMedal", &A::mArenaMedal), Field("mTalentPoint", &A::mTalentPoint),
      Field("mFormationCredit", &A::mFormationCredit), Field("mSummonByproduct", &A::mSummonByproduct),
      Field("mAwakeningJewel", &A::mAwakeningJewel), Field("mHalidomReinforcePoint", &A::mHalidomReinforcePoint),
      Field("mVipTicket", &A::mVipTicket), Field("mMazeReviveStone", &A::mMazeReviveStone),
      Field("mArenaSeason", &A::mArenaSeason), Field("mArenaTier", &A::mArenaTier),
      Field("mArenaTierHighestInSeason", &A::mArenaTierHighestInSeason),
      Field("mArenaTierHighestEver", &A::mArenaTierHighestEver), Field("mArenaSubTier", &A::mArenaSubTier),
      Field("mArenaStamina", &A::mArenaStamina), Field("mArenaStaminaConsumeTime", &A::mArenaStaminaConsumeTime),
      Field("mArenaStaminaPurchaseCount", &A::mArenaStaminaPurchaseCount),
      Field("mArenaStaminaPurchaseDay", &A::mArenaStaminaPurchaseDay),
      Field("mArenaRefreshCount", &A::mArenaRefreshCount), Field("mArenaRefreshDay", &A::mArenaRefreshDay),
      Field("mArenaTierRewardClaimFlags", &A::mArenaTierRewardClaimFlags),
      Field("mArenaTierRewardClaimSeason", &A::mArenaTierRewardClaimSeason),
      Field("mDailyLoginClaimCount", &A::mDailyLoginClaimCount),
      Field("mDailyLoginLastClaimDay", &A::mDailyLoginLastClaimDay),
      Field("mDailyQuestLastParticipateDay", &A::mDailyQuestLastParticipateDay),
      Field("mTalentResetCount", &A::mTalentResetCount),
      Field("mRangingLastParticipateDay", &A::mRangingLastParticipateDay),
      Field("mRangingDailyCount", &A::mRangingDailyCount),
      Field("mRangingDailyRechargeCount", &A::mRangingDailyRechargeCount), Field("mBattleTicket", &A::mBattleTicket),
      Field("mGuildPoint", &A::mGuildPoint, As<int32_t>{}), Field("mGuild", &A::mGuild),
      Field("mLastLeaveGuildTime", &A::mLastLeaveGuildTime),
      Field("mGuildChapterDailyParticipateTimes", &A::mGuildChapterDailyParticipateTimes),
      Field("mGuildChapterLastParticipateDay", &A::mGuildChapterLastParticipateDay),
      Field("mGuildDelegationTeamUnlockNum", &A::mGuildDelegationTeamUnlockNum),
      Field("mGuildWarSeason", &A::mGuildWarSeason), Field("mGuildWarStamina", &A::mGuildWarStamina),
      Field("mGuildWarStaminaConsumeTime", &A::mGuildWarStaminaConsumeTime),
      Field("mGuildWarStaminaPurchaseCount", &A::mGuildWarStaminaPurchaseCount),
      Field("mGuildWarStaminaPurchaseDay", &A::mGuildWarStaminaPurchaseDay),
      Field("mBarrackSlotPurchaseTimes", &A::mBarrackSlotPurchaseTimes),
      Field("mLastDailyMilestoneRewardDay", &A::mLastDailyMilestoneRewardDay), Field("mRealmCredit", &A::mRealmCredit),
      Field("mIsOpenArena", &A::mIsOpenArena), Field("mHideVip", &A::mHideVip),
      Field("mParalogueTicketCount", &A::mParalogueTicketCount), Field("mRealmTicketCount", &A::mRealmTicketCount),
      Field("mParalogueTicketPurchaseCount", &A::mParalogueTicketPurchaseCount),
      Field("mRealmTicketPurchaseCount", &A::mRealmTicketPurchaseCount),
      Field("mUsedTicketRecord", &A::mUsedTicketRecord), Field("mRefreshTicketTimeStamp", &A::mRefreshTicketTimeStamp),
      Field("mMerchantSimpleRefreshTimeStamp", &A::mMerchantSimpleRefreshTimeStamp),
      Field("mCharacterSex", &A::mCharacterSex), Field("mSkillExp", &A::mSkillExp), Field("mGuideStep", &A::mGuideStep),
      Field("mSubGuideStep", &A::mSubGuideStep), Field("mResonatingCrystalSlot", &A::mResonatingCrystalSlot),
      Field("mCrystal", &A::mCrystal), Field("mCrystalLevel", &A::mCrystalLevel),
      Field("mChallengeTower", &A::mChallengeTower), Field("mTalentBookMap", &A::mTalentBookMap),
      Field("mRechargeAmount", &A::mRechargeAmount), Field("mCost6Time", &A::mCost6Time),
      Field("mCost100Time", &A::mCost100Time), Field("mCycleLoginClaimCount", &A::mCycleLoginClaimCount),
      Field("mCycleLoginLastClaimDay", &A::mCycleLoginLastClaimDay), Field("mConveneStartTime", &A::mConveneStartTime));
};

// The members come as one group and the loadouts as a second. TeamUpdatePawn carries an edit as
// alternating member and loadout values instead, so the two layouts cannot be swapped even though
// they describe the same team.
template <>
struct Reflect<DataStructure::TeamInstance> {
  using T = DataStructure::TeamInstance;
  // mName needs the explicit FixedText because a string has no size of its own on the wire. The
  // field keeps its 17 units whatever the text, which leaves mMembers at the same distance from
  // mID in each team of a TeamLoad.
  static constexpr auto fields =
      std::make_tuple(Field("mID", &T::mID), Field("mName", &T::mName, FixedText{17}), Field("mMembers", &T::mMembers),
                      Field("mLoadouts", &T::mLoadouts), Field("mStrategyPreset", &T::mStrategyPreset));
};

// WishLoad lists these behind an i32 count, whereas TeamLoad uses an i16 count for its teams. The
// width belongs to the enclosing body, so nothing about it shows in this record.
template <>
struct Reflect<DataStructure::WishListTeamInstance> {
  using W = DataStructure::WishListTeamInstance;
  static constexpr auto fields = std::make_tuple(Field("mFaction", &W::mFaction), Field("mCapacity", &W::mCapacity),
                                                 Field("mPawnid", &W::mPawnid));
};

// mParam0 and mParam1 are listed unconditionally. A privilege whose mType has no use for them
// still carries both, and a reader that skipped them would start the next privilege of a VipLoad
// too early.
template <>
struct Reflect<DataStructure::VipPrivilege> {
  using V = DataStructure::VipPrivilege;
  static constexpr auto fields = std::make_tuple(Field("mType", &V::mType), Field("mPeriod", &V::mPeriod),
                                                 Field("mParam0", &V::mParam0), Field("mParam1", &V::mParam1));
};

// Used as the element of TowerRankingList, where several of these lie back to back. The record has
// no length of its own, so the start of the second one is found only by consuming exactly these
// eight fields of the first.
template <>
struct Reflect<DataStructure::BattleRecord> {
  using B = DataStructure::BattleRecord;
  static constexpr auto fields = std::make_tuple(
      Field("mPlayer", &B::mPlayer), Field("mChapter", &B::mChapter), Field("mMode", &B::mMode),
      Field("mSubData", &B::mSubData), Field("mTeamPower", &B::mTeamPower), Field("mStartTime", &B::mStartTime),
      Field("mEndTime", &B::mEndTime), Field("mAccountLevel", &B::mAccountLevel));
};

// Policies and their data alternate as three pairs: normal, ultra, support. Grouping the three
// policy fields first and the three data fields after them would look tidier but would give
// another layout. LegionStrategySetting holds three of these records in a row.
template <>
struct Reflect<DataStructure::BattleStrategy> {
  using S = DataStructure::BattleStrategy;
  static constexpr auto fields = std::make_tuple(
      Field("mPolicies", &S::mPolicies), Field("mPolicyData", &S::mPolicyData),
      Field("mUltraPolicies", &S::mUltraPolicies), Field("mUltraPolicyData", &S::mUltraPolicyData),
      Field("mSupportPolicies", &S::mSupportPolicies), Field("mSupportPolicyData", &S::mSupportPolicyData));
};

// One hero record, shared by PawnAdd and by the heroes of XarenaRivalTeam, so an edit here alters
// those bodies as well. PawnUpdate is no prefix of it: after the id it leaves out kind and
// variant, and later the favorite mark, so an update needs its own list.
template <>
struct Reflect<DataStructure::PawnInstance> {
  using P = DataStructure::PawnInstance;
  static constexpr auto fields = std::make_tuple(
      Field("mID", &P::mID), Field("mKind", &P::mKind), Field("mVariant", &P::mVariant), Field("mRarity", &P::mRarity),
      Field("mLevel", &P::mLevel), Field("mExperience", &P::mExperience),
      Field("mLimitBreakCount", &P::mLimitBreakCount), Field("mLimitBreakPoints", &P::mLimitBreakPoints),
      Field("mFavorite", &P::mFavorite), Field("mAwakeningTier", &P::mAwakeningTier), Field("mAidID", &P::mAidID),
      Field("mLastUpgradeTime", &P::mLastUpgradeTime), Field("mStrategy", &P::mStrategy));
};

// mExclusivePawnID sits between the kind and the quality, not at the end with the optional-looking
// values. The last two entries are given without CountedList, so this list asks for no separate
// count in front of them.
template <>
struct Reflect<DataStructure::GearInstance> {
  using G = DataStructure::GearInstance;
  static constexpr auto fields = std::make_tuple(
      Field("mID", &G::mID), Field("mKind", &G::mKind), Field("mExclusivePawnID", &G::mExclusivePawnID),
      Field("mQuality", &G::mQuality), Field("mLevel", &G::mLevel), Field("mExperience", &G::mExperience),
      Field("mRolledAbilities", &G::mRolledAbilities), Field("mParameterDeviation", &G::mParameterDeviation));
};

// Gears and their places are two parallel groups: first mGears, then mGearPlaces. An entry of the
// first group belongs to the entry at the same position in the second, so both have to be filled
// in the same order. PawnAdd sends one of these directly behind the new hero.
template <>
struct Reflect<DataStructure::PawnLoadoutInstance> {
  using L = DataStructure::PawnLoadoutInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mID", &L::mID), Field("mPawnID", &L::mPawnID), Field("mType", &L::mType),
                      Field("mGears", &L::mGears), Field("mGearPlaces", &L::mGearPlaces));
};

// As<int16_t> makes mType two bytes on the wire whatever type the model gives it. The cast has to
// stay in step with the width the record's Read consumes, or mKind and mAmount would be taken from
// the wrong bytes.
template <>
struct Reflect<DataStructure::ShardInstance> {
  using S = DataStructure::ShardInstance;
  static constexpr auto fields = std::make_tuple(Field("mID", &S::mID), Field("mType", &S::mType, As<int16_t>{}),
                                                 Field("mKind", &S::mKind), Field("mAmount", &S::mAmount));
};

// Crates and keys have the same two fields but are separate types. The list is chosen by type at
// compile time, so an equal shape does not let one specialisation serve for both.
template <>
struct Reflect<DataStructure::LootcrateInstance> {
  using C = DataStructure::LootcrateInstance;
  static constexpr auto fields = std::make_tuple(Field("mKind", &C::mKind), Field("mAmount", &C::mAmount));
};

// Kept apart from the crate's list above even though the names match: the member pointers here are
// of LootcrateKeyInstance and could not be applied to a LootcrateInstance.
template <>
struct Reflect<DataStructure::LootcrateKeyInstance> {
  using K = DataStructure::LootcrateKeyInstance;
  static constexpr auto fields = std::make_tuple(Field("mKind", &K::mKind), Field("mAmount", &K::mAmount));
};

template <>
struct Reflect<DataStructure::ChapterRecord> {
  using C = DataStructure::ChapterRecord;
  static constexpr auto fields =
      std::make_tuple(Field("mChapter", &C::mChapter), Field("mFirstClearTime", &C::mFirstClearTime));
};

// Like ChapterRecord this begins with the chapter, but the second value is a progression and not a
// time. RecordLoad or RecordLoad32 can wrap either record, because the wrapper needs nothing but a
// Reflect for its element type.
template <>
struct Reflect<DataStructure::RangingRecord> {
  using R = DataStructure::RangingRecord;
  static constexpr auto fields =
      std::make_tuple(Field("mChapter", &R::mChapter), Field("mProgression", &R::mProgression));
};

// mTime comes before mPeriod here, while XarenaDefense has mPeriod before mTime. The two defence
// records look alike, and copying the order of one to the other would exchange those values.
template <>
struct Reflect<DataStructure::ArenaDefense> {
  using D = DataStructure::ArenaDefense;
  static constexpr auto fields =
      std::make_tuple(Field("mServerID", &D::mServerID), Field("mID", &D::mID), Field("mAttackerID", &D::mAttackerID),
                      Field("mPerformance", &D::mPerformance), Field("mTime", &D::mTime), Field("mPeriod", &D::mPeriod),
                      Field("mResolution", &D::mResolution));
};

// Both totals stand at the end, currency before credit. RealmCurrencyUpdate later replaces the
// currency total alone, so that push carries one number and no player or realm id.
template <>
struct Reflect<DataStructure::RealmParticipant> {
  using P = DataStructure::RealmParticipant;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayerID", &P::mPlayerID), Field("mRealmID", &P::mRealmID),
                      Field("mParticipateTime", &P::mParticipateTime), Field("mHighestLevel", &P::mHighestLevel),
                      Field("mCurrencyTotal", &P::mCurrencyTotal), Field("mCreditTotal", &P::mCreditTotal));
};
// The running total mTotalCurrency comes before the amount held, mCurrency. XenoRecord has it the
// other way round, with mMoney before mMoneyTotal, so the pair cannot be copied between the two
// lists.
template <>
struct Reflect<DataStructure::RealmSaveState> {
  using S = DataStructure::RealmSaveState;
  static constexpr auto fields = std::make_tuple(
      Field("mLevel", &S::mLevel), Field("mExperience", &S::mExperience), Field("mPreviousZone", &S::mPreviousZone),
      Field("mCurrentZone", &S::mCurrentZone), Field("mCurrentZoneRequirement", &S::mCurrentZoneRequirement),
      Field("mCurrentZoneProgress", &S::mCurrentZoneProgress),
      Field("mCurrentZoneCollectibleStatus", &S::mCurrentZoneCollectibleStatus),
      Field("mPlayerSpecificSeed", &S::mPlayerSpecificSeed), Field("mLocation", &S::mLocation),
      Field("mTotalEncounter", &S::mTotalEncounter), Field("mTotalZoneClear", &S::mTotalZoneClear),
      Field("mTotalCurrency", &S::mTotalCurrency), Field("mCurrency", &S::mCurrency), Field("mCredit", &S::mCredit),
      Field("mReviveCount", &S::mReviveCount));
};
// The complete hero record mInstance comes first and the values of the run follow it.
// RealmPawnUpdate changes only the party order, flags and lost energy, and refers to the hero by
// id instead of repeating the instance.
template <>
struct Reflect<DataStructure::RealmPawn> {
  using P = DataStructure::RealmPawn;
  // mFlags is narrowed to 16 bits by As, the same width as the flags member of RealmPawnUpdate.
  // The load and the later update therefore use one width for the same value.
  static constexpr auto fields = std::make_tuple(
      Field("mInstance", &P::mInstance), Field("mOriginalID", &P::mOriginalID), Field("mRecruitZone", &P::mRecruitZone),
      Field("mRecruitZoneLevel", &P::mRecruitZoneLevel), Field("mPartyOrder", &P::mPartyOrder),
      Field("mFlags", &P::mFlags, As<int16_t>{}), Field("mLostEnergy", &P::mLostEnergy),
      Field("mBattles", &P::mBattles), Field("mKills", &P::mKills), Field("mDamageDealt", &P::mDamageDealt));
};
// Has no merchant type, unlike MerchantInstance and MerchantSimpleInstance, which begin with
// mMerchantType. Only the kind and the repeat count are described.
template <>
struct Reflect<DataStructure::RealmMerchantInstance> {
  using M = DataStructure::RealmMerchantInstance;
  static constexpr auto fields = std::make_tuple(Field("mKind", &M::mKind), Field("mRepeat", &M::mRepeat));
};
// MazeZoneInfo begins with a player id, repeats these six fields in this order and then adds two
// more. The lists are still written out separately, since the types are separate.
template <>
struct Reflect<DataStructure::RealmZoneInstance> {
  using Z = DataStructure::RealmZoneInstance;
  static constexpr auto fields = std::make_tuple(
      Field("mZone", &Z::mZone), Field("mZoneLevel", &Z::mZoneLevel),
      Field("mFacilityUnlocked", &Z::mFacilityUnlocked, As<int16_t>{}), Field("mTutorSkillKind", &Z::mTutorSkillKind),
      Field("mTutorUse", &Z::mTutorUse), Field("mEnergyRefillUse", &Z::mEnergyRefillUse));
};
// The eight fields return in MazeEnemyInfo between a leading player id and four trailing values. A
// change made to the shared part of one has to be considered for the other, but nothing links the
// two lists.
template <>
struct Reflect<DataStructure::RealmEncounterInstance> {
  using E = DataStructure::RealmEncounterInstance;
  // Type, flags and state are each sent as an i16 through As, while mKind between them keeps the
  // width of its member. The casts have to be kept entry by entry, since dropping one changes
  // where the following fields begin if the member has another width.
  static constexpr auto fields = std::make_tuple(
      Field("mID", &E::mID), Field("mZone", &E::mZone), Field("mType", &E::mType, As<int16_t>{}),
      Field("mKind", &E::mKind), Field("mFlags", &E::mFlags, As<int16_t>{}), Field("mState", &E::mState, As<int16_t>{}),
      Field("mWorth", &E::mWorth), Field("mLevel", &E::mLevel));
};
template <>
struct Reflect<DataStructure::RealmPortalInstance> {
  using P = DataStructure::RealmPortalInstance;
  static constexpr auto fields = std::make_tuple(Field("mZoneA", &P::mZoneA), Field("mZoneB", &P::mZoneB),
                                                 Field("mCooldownEndTime", &P::mCooldownEndTime));
};
// mType is 32 bits here although the type of a Realm encounter is 16 bits. The As argument is
// therefore no general rule for fields called mType and must be checked for each record.
template <>
struct Reflect<DataStructure::RealmArtifactInstance> {
  using A = DataStructure::RealmArtifactInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mType", &A::mType, As<int32_t>{}), Field("mLastActivateTime", &A::mLastActivateTime),
                      Field("mParameter", &A::mParameter), Field("mAvaliableCount", &A::mAvaliableCount));
};
// LegionGear has the same first three fields but ends after mEquipPlace. The extra mObtainStatus
// makes this record longer, so a gear list of one mode cannot be read with the record of the
// other.
template <>
struct Reflect<DataStructure::RealmGear> {
  using G = DataStructure::RealmGear;
  static constexpr auto fields =
      std::make_tuple(Field("mInstance", &G::mInstance), Field("mEquipPawn", &G::mEquipPawn),
                      Field("mEquipPlace", &G::mEquipPlace), Field("mObtainStatus", &G::mObtainStatus));
};
// ExploreSaveData takes over this whole tuple by inheritance. A field added, removed or moved here
// changes both modes' save layout at once.
template <>
struct Reflect<DataStructure::MazeSaveData> {
  using S = DataStructure::MazeSaveData;
  static constexpr auto fields = std::make_tuple(
      Field("mPlayer", &S::mPlayer), Field("mHadInit", &S::mHadInit), Field("mWeekId", &S::mWeekId),
      Field("mDayId", &S::mDayId), Field("mZoneId", &S::mZoneId), Field("mLastZoneId", &S::mLastZoneId),
      Field("mMaxZoneId", &S::mMaxZoneId), Field("mEntryTimes", &S::mEntryTimes), Field("mPositionX", &S::mPositionX),
      Field("mPositionY", &S::mPositionY), Field("mStartTime", &S::mStartTime), Field("mEndTime", &S::mEndTime));
};

// The player id comes first, then the fields of a Realm zone, then mDoorOpened and mRandomSeed.
// ExploreZoneInfo inherits this tuple, so it is described here as well.
template <>
struct Reflect<DataStructure::MazeZoneInfo> {
  using Z = DataStructure::MazeZoneInfo;
  // Only mFacilityUnlocked is cast. The casts follow the wire and not the meaning of a field, so
  // mDoorOpened, which may look similar, is left to the type of its member.
  static constexpr auto fields = std::make_tuple(
      Field("mPlayer", &Z::mPlayer), Field("mZone", &Z::mZone), Field("mZoneLevel", &Z::mZoneLevel),
      Field("mFacilityUnlocked", &Z::mFacilityUnlocked, As<int16_t>{}), Field("mTutorSkillKind", &Z::mTutorSkillKind),
      Field("mTutorUse", &Z::mTutorUse), Field("mEnergyRefillUse", &Z::mEnergyRefillUse),
      Field("mDoorOpened", &Z::mDoorOpened), Field("mRandomSeed", &Z::mRandomSeed));
};

// ExploreEnemyInfo shares this tuple through inheritance. The three skills are named fields and
// not an array, which lets a transcript address one of them by its own name.
template <>
struct Reflect<DataStructure::MazeEnemyInfo> {
  using E = DataStructure::MazeEnemyInfo;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &E::mPlayer), Field("mID", &E::mID), Field("mZone", &E::mZone),
                      Field("mType", &E::mType, As<int16_t>{}), Field("mKind", &E::mKind),
                      Field("mFlags", &E::mFlags, As<int16_t>{}), Field("mState", &E::mState, As<int16_t>{}),
                      Field("mWorth", &E::mWorth), Field("mLevel", &E::mLevel), Field("mSelectId", &E::mSelectId),
                      Field("mSkill1", &E::mSkill1), Field("mSkill2", &E::mSkill2), Field("mSkill3", &E::mSkill3));
};

// Four values with the player before the hero. ExplorePawnState reuses the tuple, so hit points
// and charge keep one order in both map modes.
template <>
struct Reflect<DataStructure::MazePawnState> {
  using S = DataStructure::MazePawnState;
  static constexpr auto fields = std::make_tuple(Field("mPlayer", &S::mPlayer), Field("mPawnId", &S::mPawnId),
                                                 Field("mHp", &S::mHp), Field("mCharge", &S::mCharge));
};

// mState and the two indexes stand before mSelections and mShopItems. With the single values
// first, they can be found without knowing how much room the later groups take.
template <>
struct Reflect<DataStructure::MazeGroupData> {
  using G = DataStructure::MazeGroupData;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &G::mPlayer), Field("mGroupId", &G::mGroupId), Field("mState", &G::mState),
                      Field("mRoomIndex", &G::mRoomIndex), Field("mSelectIndex", &G::mSelectIndex),
                      Field("mSelections", &G::mSelections), Field("mShopItems", &G::mShopItems));
};

// The Xarena entrance: the player's record, a ranked participant.
template <>
struct Reflect<DataStructure::XarenaPlayerInfo> {
  using X = DataStructure::XarenaPlayerInfo;
  // The record does not name the player it belongs to, unlike MonthCardData or MazeSaveData, which
  // begin with mPlayer. The attack team index comes before the defence team index, and the defence
  // power closes the list.
  static constexpr auto fields = std::make_tuple(
      Field("mUnlockFeature", &X::mUnlockFeature), Field("mRank", &X::mRank), Field("mHonor", &X::mHonor),
      Field("mUndrawHonor", &X::mUndrawHonor), Field("mLastDrawTime", &X::mLastDrawTime),
      Field("mChallengeTimes", &X::mChallengeTimes), Field("mLastChallengeDay", &X::mLastChallengeDay),
      Field("mTicketPurchaseTimes", &X::mTicketPurchaseTimes),
      Field("mLastTicketPurchaseDay", &X::mLastTicketPurchaseDay),
      Field("mLastGetRewardSeason", &X::mLastGetRewardSeason), Field("mSeason", &X::mSeason),
      Field("mAttTeamIndex", &X::mAttTeamIndex), Field("mDefTeamIndex", &X::mDefTeamIndex),
      Field("mDefBattlePower", &X::mDefBattlePower));
};

// XarenaRivals sends these behind a result and an i32 count. The server id comes before the
// player's mID, so a rival is identified by the pair and not by the second value alone.
template <>
struct Reflect<DataStructure::XarenaParticipant> {
  using P = DataStructure::XarenaParticipant;
  static constexpr auto fields =
      std::make_tuple(Field("mServerID", &P::mServerID), Field("mID", &P::mID), Field("mRank", &P::mRank),
                      Field("mDefenseTeams", &P::mDefenseTeams), Field("mBattlePower", &P::mBattlePower),
                      Field("mChallenger", &P::mChallenger), Field("mReserveTime", &P::mReserveTime),
                      Field("mLockedTime", &P::mLockedTime), Field("mRankedTime", &P::mRankedTime));
};

// mResult, mPeriod and mTime follow each other in this order, which is not the order of
// ArenaDefense. mRecordID closes the record, apart from the mID near its start, and the two must
// not be confused.
template <>
struct Reflect<DataStructure::XarenaDefense> {
  using D = DataStructure::XarenaDefense;
  static constexpr auto fields =
      std::make_tuple(Field("mServerID", &D::mServerID), Field("mID", &D::mID), Field("mPlayer", &D::mPlayer),
                      Field("mChallenger", &D::mChallenger), Field("mResult", &D::mResult),
                      Field("mPeriod", &D::mPeriod), Field("mTime", &D::mTime), Field("mRecordID", &D::mRecordID));
};

// Offers, funds and the festival.
template <>
struct Reflect<DataStructure::PopupBundleInstance> {
  using P = DataStructure::PopupBundleInstance;
  static constexpr auto fields = std::make_tuple(Field("mBundleID", &P::mBundleID), Field("mEndTime", &P::mEndTime));
};

// The third argument is FixedAscii and not FixedText, although the size of 65 also appears for the
// account's mName. The two describe different encodings of a fixed field, so replacing one by the
// other changes how the product id is laid out.
template <>
struct Reflect<DataStructure::RechargeRecord> {
  using R = DataStructure::RechargeRecord;
  static constexpr auto fields = std::make_tuple(Field("mProductID", &R::mProductID, FixedAscii{65}),
                                                 Field("mRepeat", &R::mRepeat), Field("mPeriod", &R::mPeriod));
};

// mCardId is followed at once by mActived. In MonthFundData an index stands between the id and
// that flag, so the similar beginnings of the two records part after the second field.
template <>
struct Reflect<DataStructure::MonthCardData> {
  using F = DataStructure::MonthCardData;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &F::mPlayer), Field("mCardId", &F::mCardId), Field("mActived", &F::mActived),
                      Field("mStartDay", &F::mStartDay), Field("mPoints", &F::mPoints), Field("mRecDay", &F::mRecDay));
};

// Ten values, with mDays and mRecDay before mFinished and the three times last in the order start,
// end, final. mFinished is no substitute for mFinalTime: both are always listed.
template <>
struct Reflect<DataStructure::MonthFundData> {
  using F = DataStructure::MonthFundData;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &F::mPlayer), Field("mFundId", &F::mFundId), Field("mFundIndex", &F::mFundIndex),
                      Field("mActived", &F::mActived), Field("mDays", &F::mDays), Field("mRecDay", &F::mRecDay),
                      Field("mFinished", &F::mFinished), Field("mStartTime", &F::mStartTime),
                      Field("mEndTime", &F::mEndTime), Field("mFinalTime", &F::mFinalTime));
};

// First part of a FestivalEventLoad, followed there by the counted bundles. The member names are
// used exactly as the model spells them, and the string has to be kept equal to the member so that
// a transcript and the model agree on one name.
template <>
struct Reflect<DataStructure::FestivalEventInfo> {
  using F = DataStructure::FestivalEventInfo;
  static constexpr auto fields =
      std::make_tuple(Field("mSeasonID", &F::mSeasonID), Field("mStartTimeStamp", &F::mStartTimeStamp),
                      Field("mEndedTimeStamp", &F::mEndedTimeStamp), Field("mLastCliamDay", &F::mLastCliamDay),
                      Field("mLastCliamCount", &F::mLastCliamCount), Field("mPoint", &F::mPoint),
                      Field("mLastTimeStamp", &F::mLastTimeStamp));
};

// A FestivalEventLoad has one of these for each bundle after its i16 count. The record has no
// season field, so a bundle belongs to the season of the event record in front of it.
template <>
struct Reflect<DataStructure::FestivalBundleInfo> {
  using F = DataStructure::FestivalBundleInfo;
  static constexpr auto fields =
      std::make_tuple(Field("mBundle", &F::mBundle), Field("mCount", &F::mCount), Field("mState", &F::mState));
};

// Appears once in GuildGet and GuildModifyInfoResult and repeatedly in GuildSearchResult, so a
// change to this list reaches three replies.
template <>
struct Reflect<DataStructure::GuildInfo> {
  using G = DataStructure::GuildInfo;
  // The three texts stand at the end as fixed fields of 17, 61 and 151 units. The client's
  // creation and edit requests send their texts with CountedText instead, so the request and the
  // reply describe the same words in two wire forms.
  static constexpr auto fields = std::make_tuple(
      Field("mID", &G::mID), Field("mLevel", &G::mLevel), Field("mHeader", &G::mHeader), Field("mNumber", &G::mNumber),
      Field("mNeedCheck", &G::mNeedCheck), Field("mLimit", &G::mLimit), Field("mIcon", &G::mIcon),
      Field("mLastResign", &G::mLastResign), Field("mCreateTime", &G::mCreateTime),
      Field("mLastRecruitTime", &G::mLastRecruitTime), Field("mLastGetExp", &G::mLastGetExp), Field("mExp", &G::mExp),
      Field("mGuildWarSeason", &G::mGuildWarSeason), Field("mGuildWarPoints", &G::mGuildWarPoints),
      Field("mGuildWarPointsUpdateTime", &G::mGuildWarPointsUpdateTime), Field("mName", &G::mName, FixedText{17}),
      Field("mIntro", &G::mIntro, FixedText{61}), Field("mPronouncement", &G::mPronouncement, FixedText{151}));
};

// The guild id is repeated in each member, although GuildGet has already sent the guild's own
// record. It must still be filled per member, because the list does not pass it down from the
// enclosing body.
template <>
struct Reflect<DataStructure::GuildMember> {
  using M = DataStructure::GuildMember;
  static constexpr auto fields =
      std::make_tuple(Field("mGuild", &M::mGuild), Field("mServerID", &M::mServerID), Field("mID", &M::mID),
                      Field("mPosition", &M::mPosition), Field("mBattleStatus", &M::mBattleStatus),
                      Field("mLastCheckinDay", &M::mLastCheckinDay), Field("mLastLoginTime", &M::mLastLoginTime),
                      Field("mLastLogoutTime", &M::mLastLogoutTime));
};

// An applicant has no server id, whereas a GuildMember has one between the guild and the player.
// Turning an applicant into a member in a transcript therefore takes more values than this record
// holds.
template <>
struct Reflect<DataStructure::GuildApplicant> {
  using A = DataStructure::GuildApplicant;
  static constexpr auto fields =
      std::make_tuple(Field("mGuild", &A::mGuild), Field("mPlayer", &A::mPlayer), Field("mTime", &A::mTime));
};

// The three parameters are present for any mType. An event that needs one parameter still sends
// three, which keeps the records of GuildGet's last list equal in their fields.
template <>
struct Reflect<DataStructure::GuildEvent> {
  using E = DataStructure::GuildEvent;
  static constexpr auto fields = std::make_tuple(
      Field("mGuild", &E::mGuild), Field("mMember", &E::mMember), Field("mTime", &E::mTime), Field("mType", &E::mType),
      Field("mParam0", &E::mParam0), Field("mParam1", &E::mParam1), Field("mParam2", &E::mParam2));
};

// Order is player, score, time, rank. LeaderboardPlayerItem sends rank before score and time, so
// the reply about one player must not be written from this list.
template <>
struct Reflect<DataStructure::LeaderboardEntry> {
  using E = DataStructure::LeaderboardEntry;
  static constexpr auto fields = std::make_tuple(Field("mPlayer", &E::mPlayer), Field("mScore", &E::mScore),
                                                 Field("mTime", &E::mTime), Field("mRank", &E::mRank));
};

// Taking comes before pushing in both the counts and the stamps. FriendInstance has the pushed
// value first in its pairs, so the two halves of a FriendLoad follow opposite orders.
template <>
struct Reflect<DataStructure::FriendAdditionInstance> {
  using A = DataStructure::FriendAdditionInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &A::mPlayer), Field("mFriendPoint", &A::mFriendPoint),
                      Field("mTodayTakeCount", &A::mTodayTakeCount), Field("mTodayPushCount", &A::mTodayPushCount),
                      Field("mLastTakeStamp", &A::mLastTakeStamp), Field("mLastPushStamp", &A::mLastPushStamp));
};

// Both mPlayer and mReceptor identify a party, with the server id between them. Exchanging the two
// ids would still be a well-formed record, so such a mistake shows only in the values.
template <>
struct Reflect<DataStructure::FriendReceptorInstance> {
  using R = DataStructure::FriendReceptorInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &R::mPlayer), Field("mServerID", &R::mServerID),
                      Field("mReceptor", &R::mReceptor), Field("mTimestamp", &R::mTimestamp));
};

// The player comes before the server here. FriendInstance starts with the server and then gives
// the friend's id, so a value pair copied from one to the other has to be turned round.
template <>
struct Reflect<DataStructure::FriendSimpleInstance> {
  using S = DataStructure::FriendSimpleInstance;
  static constexpr auto fields = std::make_tuple(Field("mPlayer", &S::mPlayer), Field("mServerID", &S::mServerID));
};

// The account talents, the crystal slots, the lent heroes and the achievements.
template <>
struct Reflect<DataStructure::TalentInstance> {
  using T = DataStructure::TalentInstance;
  static constexpr auto fields = std::make_tuple(Field("mKind", &T::mKind), Field("mLevel", &T::mLevel));
};
// CrystalSlotInfo lists these after the unlocked count. The slot number is sent in each record, so
// the slot does not have to be derived from the position in the list.
template <>
struct Reflect<DataStructure::ResonatingCrystalSlot> {
  using S = DataStructure::ResonatingCrystalSlot;
  static constexpr auto fields = std::make_tuple(Field("mSlot", &S::mSlot), Field("mPawn", &S::mPawn),
                                                 Field("mLastResetTime", &S::mLastResetTime));
};
// Identifies the hero three ways in a row: by aid id, by kind and by the hero's own id.
// PawnAidOtherRemove refers to the first of these and carries 64 bits for it.
template <>
struct Reflect<DataStructure::FetterBaseInstance> {
  using F = DataStructure::FetterBaseInstance;
  static constexpr auto fields = std::make_tuple(Field("mPawnAidID", &F::mPawnAidID), Field("mPawnKind", &F::mPawnKind),
                                                 Field("mPawnID", &F::mPawnID), Field("mPawnRarity", &F::mPawnRarity),
                                                 Field("mPawnLevel", &F::mPawnLevel));
};
// PawnAidOtherLoad sends these between markers and not behind a count. mBase is last, so the
// lender, the guild and the time stamp are known before the hero's data begins.
template <>
struct Reflect<DataStructure::PawnAidInstance> {
  using P = DataStructure::PawnAidInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayerID", &P::mPlayerID), Field("mGuildID", &P::mGuildID),
                      Field("mLastTimeStamp", &P::mLastTimeStamp), Field("mBase", &P::mBase));
};
// Who set the record is told by four fields at the end: id, level, avatar and a fixed 17-unit
// name. They are present even when mBreakerID names nobody, since the list has no optional part.
template <>
struct Reflect<DataStructure::AchievementInstance> {
  using A = DataStructure::AchievementInstance;
  static constexpr auto fields = std::make_tuple(
      Field("mID", &A::mID), Field("mType", &A::mType), Field("mTime", &A::mTime), Field("mScore", &A::mScore),
      Field("mBreakerID", &A::mBreakerID), Field("mBreakerLevel", &A::mBreakerLevel),
      Field("mBreakerAvatar", &A::mBreakerAvatar), Field("mBreakerName", &A::mBreakerName, FixedText{17}));
};
// Names only the achievement and its rewarded value. The score and its holder are in
// AchievementInstance, so the two records have to be matched by the achievement.
template <>
struct Reflect<DataStructure::AchievementRewardRecord> {
  using R = DataStructure::AchievementRewardRecord;
  static constexpr auto fields =
      std::make_tuple(Field("mAchievement", &R::mAchievement), Field("mRewarded", &R::mRewarded));
};
// ---- Shop, merchants, market shop, online reward, bounty and summon records

template <>
struct Reflect<DataStructure::SelectableProductData> {
  using S = DataStructure::SelectableProductData;
  // mItems and mItemsCached are two different entries at the end. SelectableProductItems sends one
  // item list alone, with the kind in front and an i32 count, and is no shortened form of this
  // record.
  static constexpr auto fields =
      std::make_tuple(Field("mType", &S::mType), Field("mKind", &S::mKind), Field("mConsumedTimes", &S::mConsumedTimes),
                      Field("mLastRefreshTime", &S::mLastRefreshTime), Field("mNextRefreshTime", &S::mNextRefreshTime),
                      Field("mItems", &S::mItems), Field("mItemsCached", &S::mItemsCached));
};
// The time comes second, before the goods. MerchantSimpleInstance has its time last, and it has a
// purchase count where this record has a status.
template <>
struct Reflect<DataStructure::MerchantInstance> {
  using M = DataStructure::MerchantInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mMerchantType", &M::mMerchantType), Field("mNextRefreshTime", &M::mNextRefreshTime),
                      Field("mMerchKind", &M::mMerchKind), Field("mStatus", &M::mStatus));
};
// Three of the four values differ in place or meaning from MerchantInstance, although both start
// with mMerchantType. The trade requests differ accordingly: one names a slot, the other a goods
// kind.
template <>
struct Reflect<DataStructure::MerchantSimpleInstance> {
  using M = DataStructure::MerchantSimpleInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mMerchantType", &M::mMerchantType), Field("mKind", &M::mKind),
                      Field("mBuyCount", &M::mBuyCount), Field("mLastTimeStamp", &M::mLastTimeStamp));
};
template <>
struct Reflect<DataStructure::BundlePurchaseRecord> {
  using B = DataStructure::BundlePurchaseRecord;
  static constexpr auto fields = std::make_tuple(Field("mKind", &B::mKind), Field("mPurchaseTime", &B::mPurchaseTime));
};
// MarketshopLoad sends the shop's refresh time once and then these records. mTimeStamp belongs to
// the single purchase and is not that refresh time.
template <>
struct Reflect<DataStructure::MarketshopInstance> {
  using M = DataStructure::MarketshopInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mShopType", &M::mShopType), Field("mItemKind", &M::mItemKind),
                      Field("mBuyCount", &M::mBuyCount), Field("mTimeStamp", &M::mTimeStamp));
};
template <>
struct Reflect<DataStructure::OnlineRewardData> {
  using O = DataStructure::OnlineRewardData;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &O::mPlayer), Field("mRewardId", &O::mRewardId),
                      Field("mReceived", &O::mReceived), Field("mStartTime", &O::mStartTime));
};
// mRefreshDays is followed by mRefreshTimes and mFinishedTimes. The three names are close to each
// other, and only the position separates them on the wire, so an exchange would go through without
// an error in the layout.
template <>
struct Reflect<DataStructure::BountyLevelData> {
  using B = DataStructure::BountyLevelData;
  static constexpr auto fields = std::make_tuple(
      Field("mPlayer", &B::mPlayer), Field("mLevel", &B::mLevel), Field("mRefreshDays", &B::mRefreshDays),
      Field("mRefreshTimes", &B::mRefreshTimes), Field("mFinishedTimes", &B::mFinishedTimes));
};
// The three heroes are separate fields, so a task with fewer heroes still sends three values.
// mIsOpen follows mState directly, and both come before the start time.
template <>
struct Reflect<DataStructure::BountyTaskData> {
  using B = DataStructure::BountyTaskData;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &B::mPlayer), Field("mIndex", &B::mIndex), Field("mTaskId", &B::mTaskId),
                      Field("mRefDays", &B::mRefDays), Field("mState", &B::mState), Field("mIsOpen", &B::mIsOpen),
                      Field("mStartTime", &B::mStartTime), Field("mPawn1", &B::mPawn1), Field("mPawn2", &B::mPawn2),
                      Field("mPawn3", &B::mPawn3));
};
template <>
struct Reflect<DataStructure::SummonPityStreakRecord> {
  using S = DataStructure::SummonPityStreakRecord;
  static constexpr auto fields =
      std::make_tuple(Field("mSummonPoolKind", &S::mSummonPoolKind), Field("mStreak", &S::mStreak));
};
// mUsedCount stands before mTotalCount, and mRarityCount comes after both. SummonPityStreakRecord
// starts with the same pool kind but has only a streak behind it.
template <>
struct Reflect<DataStructure::SummonAppointData> {
  using S = DataStructure::SummonAppointData;
  static constexpr auto fields =
      std::make_tuple(Field("mSummonPoolKind", &S::mSummonPoolKind), Field("mAppointPawnKind", &S::mAppointPawnKind),
                      Field("mUsedCount", &S::mUsedCount), Field("mTotalCount", &S::mTotalCount),
                      Field("mRarityCount", &S::mRarityCount), Field("mStartTimeStamp", &S::mStartTimeStamp));
};

// ---- Bodies that are no record of src/model

namespace TranscriptBody {

// Body of a message that consists of its id alone. Its Reflect is an empty tuple, so a message can
// be described without any field and needs no special case.
struct Empty {};
struct LoginFinish {
  // Kept in a 64-bit field. The shown unit is seconds, and other times in these bodies, such as
  // the start time of a BattleReplayRequest, are server seconds as well.
  int64_t serverTime = 0;  // seconds
};
// Both steps are i32 and always sent together. A change of the sub-step alone still needs the
// current main step in front of it, or the sub-step would be read as the main one.
struct GuideStep {
  int32_t guideStep = 0;
  int32_t subGuideStep = 0;
};
// One help guide the player has seen: its type and the server time it was first opened.
struct GuideCleared {
  int32_t type = 0;
  int64_t time = 0;
};
// The client's record of a help guide it opened.
struct GuideClearType {
  // The request names the guide only. The time in GuideCleared is the server's to give, which is
  // why this body is shorter than the record with the same type in front.
  int32_t type = 0;
};
struct DailyLogin {
  int32_t claimCount = 0;
  int32_t lastClaimDay = 0;
};
// Same two i32 values, in the same order, that SetVipLevel writes into its blob as level and 10.
// VipLoad starts with them too and adds the privileges.
struct VipLevel {
  int32_t level = 0;
  int32_t point = 0;
};
struct ActiveTeamId {
  int32_t team = 0;
};
struct TeamLoad {
  // The vector has no count member beside it. The i16 count is added by CountedList in the Reflect
  // of this body, so the number of teams is stated in one place. Two teams give the count 2 and
  // then two TeamInstance records; none gives the count 0 alone.
  std::vector<DataStructure::TeamInstance> teams;
};
struct WishLoad {
  // Counted with an i32, unlike the teams of TeamLoad. An i16 count here would leave two bytes of
  // the count to be read as the beginning of the first record.
  std::vector<DataStructure::WishListTeamInstance> wishes;
};
struct VipLoad {
  int32_t level = 0;
  int32_t point = 0;
  // Only the privileges are counted; the level and the points in front are single values. A player
  // without privileges sends 4 + 4 + 2 = 10 bytes, with the i16 count 0 last.
  std::vector<DataStructure::VipPrivilege> privileges;
};
// One team's strategies: the option words of the four places, then their in-use flags.
struct TeamStrategy {
  int32_t team = 0;
  // The arrays are grouped by kind and not by place: four targets, then four ultras, then four
  // supports. The strategy of place 2 is therefore spread over target[2], ultra[2], support[2] and
  // inUse[2].
  std::array<int64_t, 4> target{};
  std::array<int64_t, 4> ultra{};
  std::array<int64_t, 4> support{};
  // Narrower than the option words: four i16 after twelve i64. By these widths a team takes 4 + 96
  // + 8 = 108 bytes, which is also the distance to the next team of a TeamStrategyLoad.
  std::array<int16_t, 4> inUse{};
};
struct TeamStrategyLoad {
  std::vector<TeamStrategy> teams;
};
// One place of one team, with the three option words beside each other. This is no slice of
// TeamStrategy, where the words of a place are kept in separate arrays. By the declared widths it
// takes 4 + 2 + 24 + 2 = 32 bytes.
struct TeamMemberStrategy {
  int32_t team = 0;
  int16_t pos = 0;
  int64_t target = 0;
  int64_t ultra = 0;
  int64_t support = 0;
  int16_t inUse = 0;
};
// state is the only i16 among i32 and i64 values and stands second. Widening it to match its
// neighbours would move the period and both times by two bytes.
struct ArenaSync {
  int32_t season = 0;
  int16_t state = 0;
  int32_t period = 0;
  // Two times follow each other: first the next change, then the season's end. Both are 64-bit, so
  // an exchange keeps the layout intact and shows only in the values.
  int64_t nextServerTimestamp = 0;
  int64_t seasonEndTimestamp = 0;
};
struct ArenaDefenseLoad {
  std::vector<DataStructure::ArenaDefense> records;
};
// A query by board alone. The two other leaderboard queries add values around the type, one in
// front of it and one behind, so this body is not a common prefix for them.
struct LeaderboardType {
  int16_t type = 0;
};
// The player stands before the board type. In LeaderboardRangeQuery the type comes first, so the
// two queries begin with fields of different width, i32 here and i16 there.
struct LeaderboardQueryPlayer {
  int32_t player = 0;
  int16_t type = 0;
};
struct LeaderboardRangeQuery {
  int16_t type = 0;
  // first and count are unsigned, unlike the ids in these bodies. The answer gives its total as an
  // unsigned number too.
  uint32_t first = 0;
  uint32_t count = 0;
};
struct LeaderboardRange {
  int16_t type = 0;
  // total is a field of its own and not the number of entries that follow. A request for 20
  // entries of a board of 500 can be answered with total 500 and, in front of the entries, the i32
  // count 20.
  uint32_t total = 0;
  std::vector<DataStructure::LeaderboardEntry> entries;
};
struct LeaderboardSubmitted {
  int16_t type = 0;
  uint32_t rank = 0;
  // The score is 32 bits in this message but 64 bits in LeaderboardPlayerItem. The width belongs
  // to the message, so the two score fields should not be made equal for the sake of uniformity.
  int32_t score = 0;
  int64_t time = 0;
};
// The reply to a player's entries (3200): per item its board, rank, score and time.
struct LeaderboardPlayerItem {
  // Each item names its board, so the reply can list several boards in one list and in any order.
  // The player is sent once, in the enclosing LeaderboardPlayerEntries.
  int16_t type = 0;
  uint32_t rank = 0;
  int64_t score = 0;
  int64_t time = 0;
};
struct LeaderboardPlayerEntries {
  int32_t player = 0;
  std::vector<LeaderboardPlayerItem> items;
};
// One record and three lists, each list with its own i16 count. Two members, no applicants and one
// event are sent as the info, 2, two members, 0, 1, one event. The 0 of the empty list must be
// there, or the count of the events would be taken for it.
struct GuildGet {
  DataStructure::GuildInfo info;
  std::vector<DataStructure::GuildMember> members;
  std::vector<DataStructure::GuildApplicant> applicants;
  std::vector<DataStructure::GuildEvent> events;
};
struct GuildProcessRequest {
  int32_t guild = 0;
  // accepted is a bool, and the outcome in result is a separate i16 at the end. The decision and
  // the result of carrying it out are thus two values, and a transcript has to set both.
  bool accepted = false;
  // The requester comes before the processor. Both are i32 player ids, so an exchange is not
  // visible in the layout.
  int32_t requester = 0;
  int32_t processor = 0;
  int64_t time = 0;
  int16_t result = 0;
};
// Day and time are both sent: the day as an i32 and the time as an i64. The experience stands
// between them, so the two cannot be taken as one value.
struct GuildCheckIn {
  int32_t member = 0;
  int32_t day = 0;
  int32_t exp = 0;
  int64_t time = 0;
};
struct GuildDisband {
  int64_t time = 0;
};
struct TowerRankingList {
  int16_t towerKind = 0;
  // The player's own place is sent apart from the list, so it is known even when the player has no
  // record among the ones listed. An empty list still has its i16 count 0 after it.
  int32_t ownRanking = 0;
  std::vector<DataStructure::BattleRecord> records;
};
// A message naming one hero or one piece of gear.
struct InstanceId {
  int32_t id = 0;
};
// A new hero and its first loadout.
struct PawnAdd {
  // Hero and loadout follow each other without a count or marker. The loadout can be found only by
  // reading the hero completely, which makes this body depend on the exact list of PawnInstance.
  DataStructure::PawnInstance pawn;
  DataStructure::PawnLoadoutInstance loadout;
};
// A hero's values after a change: the id, then what the hero applies.
struct PawnUpdate {
  // The id says which hero to change and is followed by a selection of the hero's values. Kind,
  // variant and favorite mark are missing, so this message cannot change them.
  int32_t id = 0;
  int16_t rarity = 0;
  int16_t level = 0;
  int32_t experience = 0;
  int16_t limitBreakCount = 0;
  // Four i16 without a count, always sent in full. A hero with points in one place only sends
  // zeros in the other three.
  std::array<int16_t, 4> limitBreakPoints{};
  int16_t awakeningTier = 0;
};
// A run hero's values after a change: the id, then what the hero view applies.
struct RealmPawnUpdate {
  int32_t id = 0;
  int16_t partyOrder = 0;
  // Sent as an i16 as in RealmPawn, where As gives the flags that width. The whole word is
  // replaced by the update, so a flag that should stay set has to be included.
  int16_t flags = 0;
  int16_t lostEnergy = 0;
};
// A passport granted: its type, then the season key.
struct RealmPassportUpdate {
  // The type comes first and the season second. RealmPassportLoad begins with the season, so the
  // message for one passport is not a load with a single entry.
  int16_t type = 0;
  int32_t season = 0;
};
struct RealmCurrencyUpdate {
  int32_t currencyTotal = 0;
};
// The passports held and the passport rewards claimed in a season: the season, an i16
// count, then the passport types (i16) or the reward kinds (i32).
struct RealmPassportLoad {
  int32_t season = 0;
  // The elements are i16 and so is the count. For season 7 with passports 1 and 2 the body is the
  // i32 7, then the i16 values 2, 1, 2: the first 2 is the count.
  std::vector<int16_t> types;
};
struct RealmPassportRewardLoad {
  int32_t season = 0;
  // The kinds are i32 although their count is an i16. The width of a count says nothing about the
  // width of the elements; three kinds take 2 + 12 = 14 bytes after the season.
  std::vector<int32_t> kinds;
};
// A passport claim's answer: the reward kind and the result (non-zero: claimed).
struct RealmPassportRewardReceive {
  int32_t kind = 0;
  // Here a non-zero value means success. Other answers in these bodies use 0 for success, for
  // example FriendResult and XarenaErrorCode, so the test cannot be copied between them.
  int16_t result = 0;
};
// A currency exchange's answer (non-zero: exchanged).
struct RealmCurrencyExchange {
  int16_t result = 0;
};
// The leaderboard's part 1: the player's own standing.
struct RealmLeaderboardStanding {
  // Preset to 1, which marks the part this body describes. A body with another part number would
  // be followed by other data than a single standing.
  int16_t part = 1;
  int32_t standing = 0;
};
// An i16 count, then the records.
template <class R>
struct RecordLoad {
  // R can be any type that has a Reflect of its own. One template replaces a separate struct for
  // each message that is nothing but an i16 count and records, and the element's list is found
  // through the type.
  std::vector<R> records;
};
// An i32 count, then the records.
template <class R>
struct RecordLoad32 {
  // Differs from RecordLoad only in the width of the count, which is set in the Reflect and not
  // visible in the struct. Choosing the wrong one of the two compiles, but puts the first record
  // two bytes off.
  std::vector<R> records;
};
struct XarenaReplica {
  // The season is an i16 here, whereas ArenaSync has an i32 season. Three 64-bit times follow it,
  // with the end of the previous season last.
  int16_t season = 0;
  int64_t begin = 0;
  int64_t end = 0;
  int64_t lastSeasonEnd = 0;
};
struct XarenaRank {
  int32_t rank = 0;
};
// The honour draw's answer: the result (negative: refused), the honour left undrawn, the
// honour drawn and the new draw time.
struct XarenaDrawReward {
  int32_t result = 0;
  int32_t undrawHonor = 0;
  // The honour left undrawn stands before the honour drawn. Both are i32 and follow the result, so
  // a draw that empties the store can be told from one that took nothing only by the order of
  // these two.
  int32_t honor = 0;
  int64_t lastDrawTime = 0;
};
// The Xarena challenge and defence records (UIModuleXarenaChallenge,
// UIModuleXarenaDefenseRecord): a ticket purchase's answer (today's purchases and their
// day of service), the records request (the newest record time the client holds).
struct XarenaTicketPurchase {
  // times is an i16 and day an i32, the same widths as in PurchaseCount. The day tells to which
  // day the count belongs, so a count from an earlier day is not taken for today's.
  int16_t times = 0;
  int32_t day = 0;
};
struct XarenaRecordsSince {
  int64_t newest = 0;
};
// The mailbox load request: the highest mail id held.
struct MailLoadRequest {
  // 0 stands for holding no mail if ids are positive. The body carries one id, so mails missing
  // below it cannot be reported this way.
  int32_t maxExistMailID = 0;
};
// The crystal's messages that carry one number; the slot list with the unlocked count;
// the four top heroes.
struct CrystalSlotUnlock {
  int32_t unlocked = 0;
};
struct CrystalUpgrade {
  int32_t level = 0;
};
struct CrystalSlotInfo {
  // This is a number of its own and not the count of the list. The body has two i32 in front of
  // the slots: the unlocked number, then the count that CountedList adds.
  int32_t unlocked = 0;
  std::vector<DataStructure::ResonatingCrystalSlot> slots;
};
struct CrystalTopPawns {
  // Four ids without a count. A player with fewer heroes still sends four values, and the order of
  // the array is the order on the wire.
  std::array<int32_t, 4> pawns{};
};
// Lent heroes, each behind a marker 1, ended by a marker 0; the aid id of one removed.
struct PawnAidOtherLoad {
  std::vector<DataStructure::PawnAidInstance> aids;
};
struct PawnAidOtherRemove {
  // 64 bits wide, like the aid slots of FetterLoad and the aid of AidOwnerNotify. Hero ids in
  // these bodies are 32 bits, so the two kinds of id cannot be exchanged.
  int64_t aidID = 0;
};
// An i16 count, then that many scores by achievement type.
struct AchievementMaxScores {
  // A score is tied to its achievement type by its position alone. Leaving out an entry in the
  // middle gives every later score to another type, so a type without a score still needs a value
  // in its place.
  std::vector<int32_t> scores;
};
// A records request: the type and the id to start after.
struct AchievementRecordQuery {
  int16_t type = 0;
  // The id works as a cursor for one type: the id of the last record received asks for the ones
  // after it. The type is repeated in each request, since no earlier request is referred to.
  int32_t startID = 0;
};
// The two first-recharge tiers' statuses.
struct FirstRechargeStatus {
  int32_t tier0 = 0;
  int32_t tier1 = 0;
};
// A first-recharge claim (1406): the tier and the highest day asked for.
struct FirstRechargeClaim {
  int32_t kind = 0;
  // One claim can cover several days, because the value is the highest day and not a single one.
  // Asking for day 3 also takes in the days below it.
  int32_t day = 0;
};
// The festival season record, then an i16 count of its bundle records.
struct FestivalEventLoad {
  // The event and the bundles are one message, so the season's data and its bundles cannot come
  // from two different states. Without bundles the event record is followed by the i16 count 0.
  DataStructure::FestivalEventInfo event;
  std::vector<DataStructure::FestivalBundleInfo> bundles;
};
// A season id alone: another season than the one held (the held one is followed by
// its window, written with raw).
struct FestivalSeason {
  // The shortest form of the festival answer. It shares its first value with the form for the held
  // season, so what follows the season id depends on whether that season is the one held.
  int32_t season = 0;
};
// The client asks for a season's festival record.
struct FestivalSeasonQuery {
  int32_t seasonID = 0;
};
// The market shop's refresh time, then its purchase records (i16 count).
struct MarketshopLoad {
  // Sent once for the whole shop, ahead of the i16 count. Each record behind it has its own
  // mTimeStamp.
  int64_t refreshTime = 0;
  std::vector<DataStructure::MarketshopInstance> records;
};
struct ConveneStartTime {
  int64_t startTime = 0;
};
struct TarotCardWish {
  int32_t wish = 0;
};
// An i32 count, then the drawn cards' key ids in draw order.
struct TarotCardDrawReward {
  // The position is the draw order, so the list must not be sorted, and a card drawn twice is
  // listed twice. A draw without cards is the i32 count 0.
  std::vector<int32_t> keys;
};

}  // namespace TranscriptBody

// std::make_tuple without arguments gives std::tuple<>, so a walk over the fields ends at once and
// no byte is described.
template <>
struct Reflect<TranscriptBody::Empty> {
  // The member is still needed although it is empty: code that asks a type for Reflect::fields
  // works for this body in the same way as for the others.
  static constexpr auto fields = std::make_tuple();
};
template <>
struct Reflect<TranscriptBody::LoginFinish> {
  using B = TranscriptBody::LoginFinish;
  // A static constexpr data member is implicitly inline, so this header can be included by several
  // translation units without duplicate definitions. That holds for the other lists as well.
  static constexpr auto fields = std::make_tuple(Field("serverTime", &B::serverTime));
};
template <>
struct Reflect<TranscriptBody::GuideStep> {
  using B = TranscriptBody::GuideStep;
  static constexpr auto fields =
      std::make_tuple(Field("guideStep", &B::guideStep), Field("subGuideStep", &B::subGuideStep));
};
// Usable on its own for one guide and as the element of a RecordLoad. The specialisation is
// complete before such a wrapper is used, which the language requires for an explicit
// specialisation.
template <>
struct Reflect<TranscriptBody::GuideCleared> {
  using B = TranscriptBody::GuideCleared;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("time", &B::time));
};
template <>
struct Reflect<TranscriptBody::GuideClearType> {
  using B = TranscriptBody::GuideClearType;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type));
};
template <>
struct Reflect<TranscriptBody::DailyLogin> {
  using B = TranscriptBody::DailyLogin;
  static constexpr auto fields =
      std::make_tuple(Field("claimCount", &B::claimCount), Field("lastClaimDay", &B::lastClaimDay));
};
template <>
struct Reflect<TranscriptBody::VipLevel> {
  using B = TranscriptBody::VipLevel;
  static constexpr auto fields = std::make_tuple(Field("level", &B::level), Field("point", &B::point));
};
template <>
struct Reflect<TranscriptBody::ActiveTeamId> {
  using B = TranscriptBody::ActiveTeamId;
  static constexpr auto fields = std::make_tuple(Field("team", &B::team));
};
template <>
struct Reflect<TranscriptBody::TeamLoad> {
  using B = TranscriptBody::TeamLoad;
  // CountedList has to be named because a vector does not say how its length travels. The template
  // argument is the type of the count and not of the elements.
  static constexpr auto fields = std::make_tuple(Field("teams", &B::teams, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::WishLoad> {
  using B = TranscriptBody::WishLoad;
  // int32_t is the count's type, in contrast to the TeamLoad just above. It is the only place that
  // records this difference, since both structs hold a plain vector.
  static constexpr auto fields = std::make_tuple(Field("wishes", &B::wishes, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::VipLoad> {
  using B = TranscriptBody::VipLoad;
  static constexpr auto fields = std::make_tuple(Field("level", &B::level), Field("point", &B::point),
                                                 Field("privileges", &B::privileges, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::TeamStrategy> {
  using B = TranscriptBody::TeamStrategy;
  // None of the four arrays has a third argument, so no count is described for them: std::array
  // fixes their length in the type. Changing an array's size in the struct therefore changes the
  // message.
  static constexpr auto fields =
      std::make_tuple(Field("team", &B::team), Field("target", &B::target), Field("ultra", &B::ultra),
                      Field("support", &B::support), Field("inUse", &B::inUse));
};
template <>
struct Reflect<TranscriptBody::TeamStrategyLoad> {
  using B = TranscriptBody::TeamStrategyLoad;
  static constexpr auto fields = std::make_tuple(Field("teams", &B::teams, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::TeamMemberStrategy> {
  using B = TranscriptBody::TeamMemberStrategy;
  // The place pos is sent as a value, because this message does not list the places in order as
  // TeamStrategy does.
  static constexpr auto fields =
      std::make_tuple(Field("team", &B::team), Field("pos", &B::pos), Field("target", &B::target),
                      Field("ultra", &B::ultra), Field("support", &B::support), Field("inUse", &B::inUse));
};
template <>
struct Reflect<TranscriptBody::ArenaSync> {
  using B = TranscriptBody::ArenaSync;
  static constexpr auto fields = std::make_tuple(
      Field("season", &B::season), Field("state", &B::state), Field("period", &B::period),
      Field("nextServerTimestamp", &B::nextServerTimestamp), Field("seasonEndTimestamp", &B::seasonEndTimestamp));
};
template <>
struct Reflect<TranscriptBody::ArenaDefenseLoad> {
  using B = TranscriptBody::ArenaDefenseLoad;
  static constexpr auto fields = std::make_tuple(Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::LeaderboardType> {
  using B = TranscriptBody::LeaderboardType;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type));
};
template <>
struct Reflect<TranscriptBody::LeaderboardQueryPlayer> {
  using B = TranscriptBody::LeaderboardQueryPlayer;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player), Field("type", &B::type));
};
template <>
struct Reflect<TranscriptBody::LeaderboardRangeQuery> {
  using B = TranscriptBody::LeaderboardRangeQuery;
  static constexpr auto fields =
      std::make_tuple(Field("type", &B::type), Field("first", &B::first), Field("count", &B::count));
};
template <>
struct Reflect<TranscriptBody::LeaderboardRange> {
  using B = TranscriptBody::LeaderboardRange;
  // total and the count of entries are separate, so total is an ordinary Field and the count
  // appears only as the argument of CountedList.
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("total", &B::total),
                                                 Field("entries", &B::entries, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::LeaderboardSubmitted> {
  using B = TranscriptBody::LeaderboardSubmitted;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("rank", &B::rank),
                                                 Field("score", &B::score), Field("time", &B::time));
};
template <>
struct Reflect<TranscriptBody::LeaderboardPlayerItem> {
  using B = TranscriptBody::LeaderboardPlayerItem;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("rank", &B::rank),
                                                 Field("score", &B::score), Field("time", &B::time));
};
template <>
struct Reflect<TranscriptBody::LeaderboardPlayerEntries> {
  using B = TranscriptBody::LeaderboardPlayerEntries;
  // The player id is read before the i32 count. Each item then repeats the board type, as the list
  // itself is not ordered by board.
  static constexpr auto fields =
      std::make_tuple(Field("player", &B::player), Field("items", &B::items, CountedList<int32_t>{}));
};
// Names the owner and the kind before the heroes. mPawns has no CountedList here, so its form
// comes from its own type and no i16 count is promised by this list.
template <>
struct Reflect<DataStructure::TeamSnapshot> {
  using S = DataStructure::TeamSnapshot;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayerID", &S::mPlayerID), Field("mKind", &S::mKind), Field("mPawns", &S::mPawns));
};
template <>
struct Reflect<TranscriptBody::TowerRankingList> {
  using B = TranscriptBody::TowerRankingList;
  // The elements are BattleRecord from the model, while the body around them is a plain struct.
  // Mixing both is possible because the lookup of a field list is the same for either kind of
  // type.
  static constexpr auto fields = std::make_tuple(Field("towerKind", &B::towerKind), Field("ownRanking", &B::ownRanking),
                                                 Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildGet> {
  using B = TranscriptBody::GuildGet;
  // The order of the lists matters as much as that of the single fields: members, applicants and
  // events have no mark that tells them apart. Swapping two lists of different records would read
  // one kind with the layout of the other.
  static constexpr auto fields = std::make_tuple(
      Field("info", &B::info), Field("members", &B::members, CountedList<int16_t>{}),
      Field("applicants", &B::applicants, CountedList<int16_t>{}), Field("events", &B::events, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildProcessRequest> {
  using B = TranscriptBody::GuildProcessRequest;
  static constexpr auto fields =
      std::make_tuple(Field("guild", &B::guild), Field("accepted", &B::accepted), Field("requester", &B::requester),
                      Field("processor", &B::processor), Field("time", &B::time), Field("result", &B::result));
};
template <>
struct Reflect<TranscriptBody::GuildCheckIn> {
  using B = TranscriptBody::GuildCheckIn;
  static constexpr auto fields = std::make_tuple(Field("member", &B::member), Field("day", &B::day),
                                                 Field("exp", &B::exp), Field("time", &B::time));
};
template <>
struct Reflect<TranscriptBody::GuildDisband> {
  using B = TranscriptBody::GuildDisband;
  static constexpr auto fields = std::make_tuple(Field("time", &B::time));
};
template <>
struct Reflect<TranscriptBody::InstanceId> {
  using B = TranscriptBody::InstanceId;
  static constexpr auto fields = std::make_tuple(Field("id", &B::id));
};
template <>
struct Reflect<TranscriptBody::PawnAdd> {
  using B = TranscriptBody::PawnAdd;
  // Both entries are records with lists of their own, so this tuple has two entries while the
  // message has many values. The names pawn and loadout form the first step to a nested value.
  static constexpr auto fields = std::make_tuple(Field("pawn", &B::pawn), Field("loadout", &B::loadout));
};
template <>
struct Reflect<TranscriptBody::PawnUpdate> {
  using B = TranscriptBody::PawnUpdate;
  static constexpr auto fields =
      std::make_tuple(Field("id", &B::id), Field("rarity", &B::rarity), Field("level", &B::level),
                      Field("experience", &B::experience), Field("limitBreakCount", &B::limitBreakCount),
                      Field("limitBreakPoints", &B::limitBreakPoints), Field("awakeningTier", &B::awakeningTier));
};
// Partial specialisation: it holds for any record type R, and the element's own Reflect is looked
// up when the list is used. Declaring a new message of this form needs no code here, only a
// Reflect for R.
template <class R>
struct Reflect<TranscriptBody::RecordLoad<R>> {
  using B = TranscriptBody::RecordLoad<R>;
  static constexpr auto fields = std::make_tuple(Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::RealmPawnUpdate> {
  using B = TranscriptBody::RealmPawnUpdate;
  static constexpr auto fields = std::make_tuple(Field("id", &B::id), Field("partyOrder", &B::partyOrder),
                                                 Field("flags", &B::flags), Field("lostEnergy", &B::lostEnergy));
};
template <>
struct Reflect<TranscriptBody::RealmPassportUpdate> {
  using B = TranscriptBody::RealmPassportUpdate;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("season", &B::season));
};
template <>
struct Reflect<TranscriptBody::RealmPassportLoad> {
  using B = TranscriptBody::RealmPassportLoad;
  // The count type equals the element type only by coincidence. The next list shows the other
  // case, with i32 elements behind an i16 count.
  static constexpr auto fields =
      std::make_tuple(Field("season", &B::season), Field("types", &B::types, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::RealmPassportRewardLoad> {
  using B = TranscriptBody::RealmPassportRewardLoad;
  // CountedList<int16_t> describes the count alone; the reward kinds keep the 32 bits of the
  // vector's element type. Changing the argument to int32_t to match the kinds would move them by
  // two bytes.
  static constexpr auto fields =
      std::make_tuple(Field("season", &B::season), Field("kinds", &B::kinds, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::RealmPassportRewardReceive> {
  using B = TranscriptBody::RealmPassportRewardReceive;
  static constexpr auto fields = std::make_tuple(Field("kind", &B::kind), Field("result", &B::result));
};
template <>
struct Reflect<TranscriptBody::RealmCurrencyExchange> {
  using B = TranscriptBody::RealmCurrencyExchange;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result));
};
template <>
struct Reflect<TranscriptBody::RealmCurrencyUpdate> {
  using B = TranscriptBody::RealmCurrencyUpdate;
  static constexpr auto fields = std::make_tuple(Field("currencyTotal", &B::currencyTotal));
};
template <>
struct Reflect<TranscriptBody::RealmLeaderboardStanding> {
  using B = TranscriptBody::RealmLeaderboardStanding;
  static constexpr auto fields = std::make_tuple(Field("part", &B::part), Field("standing", &B::standing));
};
// Twin of the RecordLoad specialisation with an i32 count. The two structs are different
// templates, so the compiler picks the count's width by the type a message was registered with.
template <class R>
struct Reflect<TranscriptBody::RecordLoad32<R>> {
  using B = TranscriptBody::RecordLoad32<R>;
  static constexpr auto fields = std::make_tuple(Field("records", &B::records, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::XarenaReplica> {
  using B = TranscriptBody::XarenaReplica;
  static constexpr auto fields = std::make_tuple(Field("season", &B::season), Field("begin", &B::begin),
                                                 Field("end", &B::end), Field("lastSeasonEnd", &B::lastSeasonEnd));
};
template <>
struct Reflect<TranscriptBody::XarenaRank> {
  using B = TranscriptBody::XarenaRank;
  static constexpr auto fields = std::make_tuple(Field("rank", &B::rank));
};
template <>
struct Reflect<TranscriptBody::XarenaDrawReward> {
  using B = TranscriptBody::XarenaDrawReward;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("undrawHonor", &B::undrawHonor),
                                                 Field("honor", &B::honor), Field("lastDrawTime", &B::lastDrawTime));
};
template <>
struct Reflect<TranscriptBody::XarenaTicketPurchase> {
  using B = TranscriptBody::XarenaTicketPurchase;
  static constexpr auto fields = std::make_tuple(Field("times", &B::times), Field("day", &B::day));
};
template <>
struct Reflect<TranscriptBody::XarenaRecordsSince> {
  using B = TranscriptBody::XarenaRecordsSince;
  static constexpr auto fields = std::make_tuple(Field("newest", &B::newest));
};
template <>
struct Reflect<TranscriptBody::MailLoadRequest> {
  using B = TranscriptBody::MailLoadRequest;
  static constexpr auto fields = std::make_tuple(Field("maxExistMailID", &B::maxExistMailID));
};
template <>
struct Reflect<TranscriptBody::CrystalSlotUnlock> {
  using B = TranscriptBody::CrystalSlotUnlock;
  static constexpr auto fields = std::make_tuple(Field("unlocked", &B::unlocked));
};
template <>
struct Reflect<TranscriptBody::CrystalUpgrade> {
  using B = TranscriptBody::CrystalUpgrade;
  static constexpr auto fields = std::make_tuple(Field("level", &B::level));
};
template <>
struct Reflect<TranscriptBody::CrystalSlotInfo> {
  using B = TranscriptBody::CrystalSlotInfo;
  // Two i32 stand in front of the slots. With 3 unlocked and 2 slot records the body begins 3, 2;
  // the second number has to be the number of records, while the first is free of it.
  static constexpr auto fields =
      std::make_tuple(Field("unlocked", &B::unlocked), Field("slots", &B::slots, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::CrystalTopPawns> {
  using B = TranscriptBody::CrystalTopPawns;
  static constexpr auto fields = std::make_tuple(Field("pawns", &B::pawns));
};
template <>
struct Reflect<TranscriptBody::PawnAidOtherLoad> {
  using B = TranscriptBody::PawnAidOtherLoad;
  // MarkedList has no count: the reader learns at each step whether another lent hero follows. Two
  // heroes are sent as 1, hero, 1, hero, 0, and an empty list as a single 0. Without the closing 0
  // a reader would take the bytes of whatever follows for a marker.
  static constexpr auto fields = std::make_tuple(Field("aids", &B::aids, MarkedList{}));
};
template <>
struct Reflect<TranscriptBody::PawnAidOtherRemove> {
  using B = TranscriptBody::PawnAidOtherRemove;
  static constexpr auto fields = std::make_tuple(Field("aidID", &B::aidID));
};
template <>
struct Reflect<TranscriptBody::AchievementMaxScores> {
  using B = TranscriptBody::AchievementMaxScores;
  static constexpr auto fields = std::make_tuple(Field("scores", &B::scores, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::AchievementRecordQuery> {
  using B = TranscriptBody::AchievementRecordQuery;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("startID", &B::startID));
};

// ---- Quests, events, compendium, fetters, handbook, items, counters and per-key records

template <>
struct Reflect<DataStructure::QuestInstance> {
  using Q = DataStructure::QuestInstance;
  // The progression keeps its member's width, and only the status is fixed at 16 bits. Since the
  // status is last, a wrong width there would first be noticed in the next quest of a list.
  static constexpr auto fields = std::make_tuple(Field("mKind", &Q::mKind), Field("mProgression", &Q::mProgression),
                                                 Field("mStatus", &Q::mStatus, As<int16_t>{}));
};
// Two bare values without an id. The record can describe one state per account only, since nothing
// in it tells several of them apart.
template <>
struct Reflect<DataStructure::EventEarlyAdopterInstance> {
  using E = DataStructure::EventEarlyAdopterInstance;
  static constexpr auto fields = std::make_tuple(Field("mPoints", &E::mPoints), Field("mStatus", &E::mStatus));
};
template <>
struct Reflect<DataStructure::EventRoyalSupplyInstance> {
  using E = DataStructure::EventRoyalSupplyInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mSupplyCount", &E::mSupplyCount), Field("mSupplyPeriod", &E::mSupplyPeriod));
};
// One entry for a hero kind. Variants and skins are kept as flag words, so several unlocked forms
// fit in one record and a new one changes a bit instead of adding an entry.
template <>
struct Reflect<DataStructure::CompendiumEntry> {
  using C = DataStructure::CompendiumEntry;
  static constexpr auto fields = std::make_tuple(Field("mPawnKind", &C::mPawnKind), Field("mMaxRarity", &C::mMaxRarity),
                                                 Field("mVariantFlags", &C::mVariantFlags),
                                                 Field("mSkinFlags", &C::mSkinFlags), Field("mCount", &C::mCount));
};
// Adds mPawn to the two fields of FetterInstance. FetterLoad uses this longer record, so a list of
// it cannot be read as a list of FetterInstance.
template <>
struct Reflect<DataStructure::FetterGroupInstance> {
  using F = DataStructure::FetterGroupInstance;
  static constexpr auto fields =
      std::make_tuple(Field("mKind", &F::mKind), Field("mApplyStep", &F::mApplyStep), Field("mPawn", &F::mPawn));
};
// mEverPossess is sent apart from mTotalNum, so a hero once owned can still be marked when the
// number no longer shows it.
template <>
struct Reflect<DataStructure::PawnHandbookRecordInfo> {
  using H = DataStructure::PawnHandbookRecordInfo;
  static constexpr auto fields =
      std::make_tuple(Field("mPawnKind", &H::mPawnKind), Field("mEverPossess", &H::mEverPossess),
                      Field("mReward", &H::mReward), Field("mTotalNum", &H::mTotalNum));
};
// Names the guild and the time but no player: it is the account's own view of an application.
// GuildApplicant is the guild's view and has the player between those two values.
template <>
struct Reflect<DataStructure::PlayerApplication> {
  using P = DataStructure::PlayerApplication;
  static constexpr auto fields = std::make_tuple(Field("mGuildID", &P::mGuildID), Field("mTime", &P::mTime));
};
template <>
struct Reflect<DataStructure::GuildChapterReward> {
  using G = DataStructure::GuildChapterReward;
  static constexpr auto fields = std::make_tuple(Field("mChapter", &G::mChapter), Field("mTime", &G::mTime));
};
template <>
struct Reflect<DataStructure::RangingHistory> {
  using R = DataStructure::RangingHistory;
  static constexpr auto fields = std::make_tuple(Field("mCatalog", &R::mCatalog), Field("mMaxDrops", &R::mMaxDrops),
                                                 Field("mMaxDamage", &R::mMaxDamage));
};

namespace TranscriptBody {

struct QuestKind {
  int32_t kind = 0;
};
// The four aid slots, then the fetter groups.
struct FetterLoad {
  // Four 64-bit aid ids come first without a count, then the counted groups. With no aid set and
  // no group the body is 4 × 8 + 2 = 34 bytes.
  std::array<int64_t, 4> aids{};
  std::vector<DataStructure::FetterGroupInstance> groups;
};
struct AidOwnerNotify {
  // The slot is an i16, the hero an i32 and the aid an i64, so the three ids cannot be exchanged
  // without changing the length of the parts.
  int16_t slot = 0;
  int32_t pawn = 0;
  int64_t aid = 0;
};
struct TicketRefresh {
  // The five i16 are in the order counts held, counts bought, used. The two modes alternate in the
  // same order, paralogue before realm, in both pairs.
  int16_t paralogue = 0;
  int16_t realm = 0;
  int16_t paraloguePurchases = 0;
  int16_t realmPurchases = 0;
  int16_t used = 0;
  // The time follows five 16-bit values directly. On the wire it starts at byte 10, where the
  // struct in memory would have padding, so the struct's memory image must not be sent as it is.
  int64_t refreshTime = 0;
};
// For messages that are a single 32-bit number without a more specific body. Its field is simply
// called value, so a transcript using it does not tell what the number means.
struct Value32 {
  int32_t value = 0;
};
// The 64-bit form of Value32. A message has to be given the right one of the two, since a value
// that fits in 32 bits still takes eight bytes here.
struct Value64 {
  int64_t value = 0;
};
// A merchandise triple: type, kind, amount.
struct Item {
  // Three i32 in a row. MerchInfo from the model is also a triple beginning with a type, but its
  // second and third fields are called mData0 and mData1.
  int32_t type = 0;
  int32_t kind = 0;
  int32_t amount = 0;
};

}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::QuestKind> {
  using B = TranscriptBody::QuestKind;
  static constexpr auto fields = std::make_tuple(Field("kind", &B::kind));
};
template <>
struct Reflect<TranscriptBody::FetterLoad> {
  using B = TranscriptBody::FetterLoad;
  // aids is a std::array and needs no third argument, groups is a vector and does. The same pair
  // of forms is used in other bodies that mix a fixed part with a list.
  static constexpr auto fields =
      std::make_tuple(Field("aids", &B::aids), Field("groups", &B::groups, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::AidOwnerNotify> {
  using B = TranscriptBody::AidOwnerNotify;
  static constexpr auto fields =
      std::make_tuple(Field("slot", &B::slot), Field("pawn", &B::pawn), Field("aid", &B::aid));
};
template <>
struct Reflect<TranscriptBody::TicketRefresh> {
  using B = TranscriptBody::TicketRefresh;
  static constexpr auto fields = std::make_tuple(
      Field("paralogue", &B::paralogue), Field("realm", &B::realm), Field("paraloguePurchases", &B::paraloguePurchases),
      Field("realmPurchases", &B::realmPurchases), Field("used", &B::used), Field("refreshTime", &B::refreshTime));
};
template <>
struct Reflect<TranscriptBody::Value32> {
  using B = TranscriptBody::Value32;
  static constexpr auto fields = std::make_tuple(Field("value", &B::value));
};
template <>
struct Reflect<TranscriptBody::Value64> {
  using B = TranscriptBody::Value64;
  static constexpr auto fields = std::make_tuple(Field("value", &B::value));
};
template <>
struct Reflect<TranscriptBody::Item> {
  using B = TranscriptBody::Item;
  static constexpr auto fields =
      std::make_tuple(Field("type", &B::type), Field("kind", &B::kind), Field("amount", &B::amount));
};
template <>
struct Reflect<TranscriptBody::FirstRechargeStatus> {
  using B = TranscriptBody::FirstRechargeStatus;
  static constexpr auto fields = std::make_tuple(Field("tier0", &B::tier0), Field("tier1", &B::tier1));
};
template <>
struct Reflect<TranscriptBody::FirstRechargeClaim> {
  using B = TranscriptBody::FirstRechargeClaim;
  static constexpr auto fields = std::make_tuple(Field("kind", &B::kind), Field("day", &B::day));
};
template <>
struct Reflect<TranscriptBody::FestivalEventLoad> {
  using B = TranscriptBody::FestivalEventLoad;
  static constexpr auto fields =
      std::make_tuple(Field("event", &B::event), Field("bundles", &B::bundles, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::FestivalSeason> {
  using B = TranscriptBody::FestivalSeason;
  static constexpr auto fields = std::make_tuple(Field("season", &B::season));
};
template <>
struct Reflect<TranscriptBody::FestivalSeasonQuery> {
  using B = TranscriptBody::FestivalSeasonQuery;
  static constexpr auto fields = std::make_tuple(Field("seasonID", &B::seasonID));
};
template <>
struct Reflect<TranscriptBody::MarketshopLoad> {
  using B = TranscriptBody::MarketshopLoad;
  static constexpr auto fields =
      std::make_tuple(Field("refreshTime", &B::refreshTime), Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::ConveneStartTime> {
  using B = TranscriptBody::ConveneStartTime;
  static constexpr auto fields = std::make_tuple(Field("startTime", &B::startTime));
};
template <>
struct Reflect<TranscriptBody::TarotCardWish> {
  using B = TranscriptBody::TarotCardWish;
  static constexpr auto fields = std::make_tuple(Field("wish", &B::wish));
};
template <>
struct Reflect<TranscriptBody::TarotCardDrawReward> {
  using B = TranscriptBody::TarotCardDrawReward;
  static constexpr auto fields = std::make_tuple(Field("keys", &B::keys, CountedList<int32_t>{}));
};
// The card is named by a kind and a sub id together. The nickname at the end is a fixed 17-unit
// field, so records follow each other at an equal distance even when the names differ in length.
template <>
struct Reflect<DataStructure::TarotCardRecordInfo> {
  using T = DataStructure::TarotCardRecordInfo;
  static constexpr auto fields =
      std::make_tuple(Field("mKindId", &T::mKindId), Field("mSubId", &T::mSubId), Field("mCount", &T::mCount),
                      Field("mNickName", &T::mNickName, FixedText{17}));
};

// ---- The server's calendar and time-lines, the mode caches' loads and the social
// records of the scripted login.

template <>
struct Reflect<ServerTimeline> {
  using T = ServerTimeline;
  // The time-line types are in the global namespace, not in DataStructure. This one has no id and
  // is recognised by its mType.
  static constexpr auto fields = std::make_tuple(Field("mType", &T::mType), Field("mStartTime", &T::mStartTime),
                                                 Field("mEndTime", &T::mEndTime), Field("mRepeat", &T::mRepeat));
};
// Has an id and an event time that ServerTimeline lacks, and no repeat value. Start and end keep
// their order in both, but they are one field further back here because of the id.
template <>
struct Reflect<CustomTimeline> {
  using T = CustomTimeline;
  static constexpr auto fields =
      std::make_tuple(Field("mId", &T::mId), Field("mType", &T::mType), Field("mStartTime", &T::mStartTime),
                      Field("mEndTime", &T::mEndTime), Field("mEventTime", &T::mEventTime));
};
// mStatus is fixed at 16 bits by As and stands between the level and the collect time. The seed
// comes last, after the heroes.
template <>
struct Reflect<DataStructure::ExpeditionInstance> {
  using E = DataStructure::ExpeditionInstance;
  static constexpr auto fields = std::make_tuple(
      Field("mChapter", &E::mChapter), Field("mLevel", &E::mLevel), Field("mStatus", &E::mStatus, As<int16_t>{}),
      Field("mCollectTime", &E::mCollectTime), Field("mPawns", &E::mPawns), Field("mSeed", &E::mSeed));
};
template <>
struct Reflect<DataStructure::LegionParticipant> {
  using P = DataStructure::LegionParticipant;
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &P::mPlayer), Field("mCoins", &P::mCoins), Field("mEndTime", &P::mEndTime),
                      Field("mActivePawns", &P::mActivePawns));
};
// The amount held comes before the total earned, as in the XenoMoney push. mMerchPurchaseTimes is
// present in the record only, so the push cannot replace it.
template <>
struct Reflect<DataStructure::XenoRecord> {
  using X = DataStructure::XenoRecord;
  static constexpr auto fields =
      std::make_tuple(Field("mXeno", &X::mXeno), Field("mMoney", &X::mMoney), Field("mMoneyTotal", &X::mMoneyTotal),
                      Field("mMerchPurchaseTimes", &X::mMerchPurchaseTimes));
};
template <>
struct Reflect<DataStructure::ChallengeTowerData> {
  using C = DataStructure::ChallengeTowerData;
  static constexpr auto fields = std::make_tuple(Field("mFloor", &C::mFloor), Field("mTimeline", &C::mTimeline),
                                                 Field("mLimitCnt", &C::mLimitCnt));
};
// Nested in battle rewards, collected mails and VIP rewards, so this one list fixes the form of a
// reward in these replies. mType says how mData0 and mData1 are to be understood, yet both are
// always sent.
template <>
struct Reflect<MerchInfo> {
  using M = MerchInfo;
  static constexpr auto fields =
      std::make_tuple(Field("mType", &M::mType), Field("mData0", &M::mData0), Field("mData1", &M::mData1));
};
template <>
struct Reflect<DataStructure::MailInstance> {
  using M = DataStructure::MailInstance;
  // Title and text are fixed fields of 33 and 257 units, and the attachments come behind them. An
  // empty text takes its whole field, so the attachments never move with the length of the texts.
  static constexpr auto fields = std::make_tuple(
      Field("mID", &M::mID), Field("mType", &M::mType), Field("mData0", &M::mData0), Field("mData1", &M::mData1),
      Field("mStatus", &M::mStatus), Field("mTimestamp", &M::mTimestamp), Field("mTitle", &M::mTitle, FixedText{33}),
      Field("mText", &M::mText, FixedText{257}), Field("mAttachments", &M::mAttachments));
};
// The Explore save is the map modes' save record, as the Maze's.
template <>
struct Reflect<DataStructure::ExploreSaveData> : Reflect<DataStructure::MazeSaveData> {};
// So are its zone, enemy and hero state records.
template <>
struct Reflect<DataStructure::ExploreZoneInfo> : Reflect<DataStructure::MazeZoneInfo> {};
// Inherits the tuple instead of copying it. The member pointers in it are of MazeEnemyInfo, so
// they can be applied to an Explore enemy only because that type derives from the Maze one. A
// field that only Explore has would need a list of its own.
template <>
struct Reflect<DataStructure::ExploreEnemyInfo> : Reflect<DataStructure::MazeEnemyInfo> {};
// The base specialisation must be complete at this point, so the Maze lists have to stay above
// their Explore counterparts in the file.
template <>
struct Reflect<DataStructure::ExplorePawnState> : Reflect<DataStructure::MazePawnState> {};
// Two values without the guild they belong to. GuildChapterHistoryLoad puts the guild's id in
// front of them.
template <>
struct Reflect<DataStructure::GuildChapterHistory> {
  using H = DataStructure::GuildChapterHistory;
  static constexpr auto fields = std::make_tuple(Field("mLastOpenChapter", &H::mLastOpenChapter),
                                                 Field("mLastChapterProgress", &H::mLastChapterProgress));
};
// Server and player id come before the nickname, so the account can be identified without going
// through the text. Of the full AccountInfo this keeps only a selection, in an order of its own.
template <>
struct Reflect<DataStructure::AccountBrief> {
  using A = DataStructure::AccountBrief;
  static constexpr auto fields = std::make_tuple(
      Field("mServerID", &A::mServerID), Field("mPlayerID", &A::mPlayerID),
      Field("mNickname", &A::mNickname, FixedText{17}), Field("mLevel", &A::mLevel), Field("mAvatar", &A::mAvatar),
      Field("mArenaTier", &A::mArenaTier), Field("mMilestone", &A::mMilestone), Field("mGuild", &A::mGuild),
      Field("mLastLoginTime", &A::mLastLoginTime), Field("mLastLogoutTime", &A::mLastLogoutTime),
      Field("mVip", &A::mVip), Field("mHideVip", &A::mHideVip), Field("mSex", &A::mSex));
};
// The hero record is followed by two kinds, skin and ultra. PawnsBriefList sends several of these,
// so its elements are longer than the PawnInstance they contain.
template <>
struct Reflect<DataStructure::PawnBrief> {
  using B = DataStructure::PawnBrief;
  static constexpr auto fields = std::make_tuple(Field("mInstance", &B::mInstance), Field("mSkinKind", &B::mSkinKind),
                                                 Field("mUltraKind", &B::mUltraKind));
};
// The count is the list's own (pawnsCnt is what Read kept of it).
template <>
struct Reflect<DataStructure::PawnsBriefList> {
  using L = DataStructure::PawnsBriefList;
  // mPawns is listed with its count and pawnsCnt is not listed at all. Adding pawnsCnt as a field
  // would put a second number in front of the heroes.
  static constexpr auto fields =
      std::make_tuple(Field("playerID", &L::playerID), Field("mPawns", &L::mPawns, CountedList<int16_t>{}));
};
// A chat line without extra data (type None): the extra records are not described.
template <>
struct Reflect<DataStructure::ChatMessage> {
  using C = DataStructure::ChatMessage;
  // The content's size is taken from ChatMessage::kContentUnits, so the list follows the model if
  // the limit changes. mExtraType is last, and any extra record comes right after it, which lets
  // the bodies with a shared team or hero simply append their fields.
  static constexpr auto fields =
      std::make_tuple(Field("mChannel", &C::mChannel), Field("mServerID", &C::mServerID), Field("mSender", &C::mSender),
                      Field("mReceiver", &C::mReceiver), Field("mSendTime", &C::mSendTime),
                      Field("mContent", &C::mContent, FixedText{DataStructure::ChatMessage::kContentUnits}),
                      Field("mExtraType", &C::mExtraType));
};

namespace TranscriptBody {

// The service calendar: day, its end, week and month of service, day of the week and of
// the month.
struct ServiceEssential {
  // Three i32 numbers, two i16 and one i64 are mixed, with the day's end in second place. By the
  // declared widths the body takes 4 + 8 + 4 + 4 + 2 + 2 = 24 bytes.
  int32_t dayOfService = 0;
  int64_t dayEndTime = 0;
  int32_t weekOfService = 0;
  int32_t monthOfService = 0;
  int16_t weekDay = 0;
  int16_t monthDay = 0;
};
// A guild's campaign history: the guild, then the record.
struct GuildChapterHistoryLoad {
  int32_t guild = 0;
  DataStructure::GuildChapterHistory history;
};
// A guild war season number.
struct GuildWarSeason {
  int32_t season = 0;
};
// A chat line pushed to a channel.
struct ChatLine {
  // The channel is sent in front of the message, and the message has an mChannel of its own. Both
  // have to be filled; nothing here copies one to the other.
  int16_t channel = 0;
  DataStructure::ChatMessage message;
};

}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::ServiceEssential> {
  using B = TranscriptBody::ServiceEssential;
  // The end of the day follows the day directly and is not grouped with another time. Moving it to
  // the end would keep the length at 24 bytes but change three of the numbers.
  static constexpr auto fields =
      std::make_tuple(Field("dayOfService", &B::dayOfService), Field("dayEndTime", &B::dayEndTime),
                      Field("weekOfService", &B::weekOfService), Field("monthOfService", &B::monthOfService),
                      Field("weekDay", &B::weekDay), Field("monthDay", &B::monthDay));
};
template <>
struct Reflect<TranscriptBody::GuildChapterHistoryLoad> {
  using B = TranscriptBody::GuildChapterHistoryLoad;
  static constexpr auto fields = std::make_tuple(Field("guild", &B::guild), Field("history", &B::history));
};
template <>
struct Reflect<TranscriptBody::GuildWarSeason> {
  using B = TranscriptBody::GuildWarSeason;
  static constexpr auto fields = std::make_tuple(Field("season", &B::season));
};
template <>
struct Reflect<TranscriptBody::ChatLine> {
  using B = TranscriptBody::ChatLine;
  // Two entries, the second a complete ChatMessage with its own list. This form ends after
  // mExtraType, so it fits a line that has no extra record.
  static constexpr auto fields = std::make_tuple(Field("channel", &B::channel), Field("message", &B::message));
};

// ---- Chat: the world history (a u16 count of lines without extra data), a guild's
// recruitment line, guild chat, an application's reply; the client's chat and guild
// chat lines and its application.
namespace TranscriptBody {

// A chat line of a history: ChatMessage's fields without extra data.
struct ChatHistoryLine {
  // The fields keep the model's names with their leading m, unlike most plain bodies, so a
  // transcript writes a history line with the same names as a pushed one.
  int16_t mChannel = 0;
  int16_t mServerID = 0;
  int32_t mSender = 0;
  int32_t mReceiver = 0;
  int64_t mSendTime = 0;
  // Held as a std::string, but laid out as a fixed field of the same size as in ChatMessage.
  // ChatRequest has the same member and sends it counted, so the struct alone does not show the
  // form.
  std::string mContent;
  int16_t mExtraType = 0;
};
struct ChatHistory {
  std::vector<ChatHistoryLine> messages;
};
// A line pushed to a channel with the recruitment record after it (mExtraType 1).
struct ChatRecruitLine {
  int16_t channel = 0;
  // The message's own mExtraType has to be set to 1 for the guild and the introduction to be
  // expected behind it. The struct does not enforce this, since the value is inside the nested
  // record.
  DataStructure::ChatMessage message;
  int32_t guild = 0;
  std::string introduction;
};
// The reply to an application that was queued.
struct GuildApplicationQueued {
  // Preset to true, because this body is the form for an application that was queued and ends with
  // its record. The result stands between the flag and the record and is sent as well.
  bool queued = true;
  int16_t result = 0;
  DataStructure::PlayerApplication application;
};
// The client's chat line: its text counted, no extra data.
struct ChatRequest {
  int16_t mChannel = 0;
  int16_t mServerID = 0;
  int32_t mSender = 0;
  int32_t mReceiver = 0;
  int64_t mSendTime = 0;
  std::string mContent;
  int16_t mExtraType = 0;
};
struct GuildChatRequest {
  // The text is the entire message: no guild and no sender are named. The pushed GuildChat carries
  // both, as well as the time.
  std::string content;
};
struct GuildApplication {
  int32_t guild = 0;
};
// The guild finder: a recommended page, a search result, a creation's answer, and the
// finder's requests.
struct GuildRecommendList {
  int32_t maxRank = 0;
  // Only guild ids are listed, not guild records. The details of a recommended guild have to come
  // from another message, while GuildSearchResult brings complete GuildInfo records.
  std::vector<int32_t> guilds;
};
struct GuildSearchResult {
  std::vector<DataStructure::GuildInfo> guilds;
};
struct GuildCreateResult {
  int16_t result = 0;
  // The new guild's id follows the result and is part of this body in any case. A transcript for a
  // refused creation has to give some value for it.
  int32_t guild = 0;
};
struct GuildModifyInfoResult {
  int16_t result = 0;
  int32_t editor = 0;
  DataStructure::GuildInfo info;
};
struct GuildRecommendRequest {
  // A window into the ranking: with a page of 10, the third page is start 20, length 10. Both are
  // signed i32, unlike the unsigned pair of LeaderboardRangeQuery.
  int32_t start = 0;
  int32_t length = 0;
};
struct GuildSearchRequest {
  std::string name;
};
struct GuildCreateRequest {
  std::string name;
  std::string introduction;
  std::string announcement;
  // An i16 in the creation request, while the edit request has a bool for the same setting. The
  // difference is one of the messages and not of the value.
  int16_t needCheck = 0;
  // flag comes before levelLimit here and after it in GuildModifyInfoRequest. Both are i16, so a
  // mix-up would exchange the guild's flag and its level limit without any change in length.
  int16_t flag = 0;
  int16_t levelLimit = 0;
};
// Has no name field, so a guild's name cannot be changed with this request. The two texts keep the
// order of the creation request.
struct GuildModifyInfoRequest {
  std::string introduction;
  std::string announcement;
  bool needCheck = false;
  int16_t levelLimit = 0;
  int16_t flag = 0;
};

}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::ChatHistoryLine> {
  using C = TranscriptBody::ChatHistoryLine;
  // Uses the size constant of ChatMessage although this is a separate struct, so a history line
  // and a pushed line cannot drift apart in their longest part.
  static constexpr auto fields =
      std::make_tuple(Field("mChannel", &C::mChannel), Field("mServerID", &C::mServerID), Field("mSender", &C::mSender),
                      Field("mReceiver", &C::mReceiver), Field("mSendTime", &C::mSendTime),
                      Field("mContent", &C::mContent, FixedText{DataStructure::ChatMessage::kContentUnits}),
                      Field("mExtraType", &C::mExtraType));
};
template <>
struct Reflect<TranscriptBody::ChatHistory> {
  using B = TranscriptBody::ChatHistory;
  // The count is unsigned here, which lets it reach 65535 instead of 32767. It is the only count
  // in these lists with that type.
  static constexpr auto fields = std::make_tuple(Field("messages", &B::messages, CountedList<uint16_t>{}));
};
template <>
struct Reflect<TranscriptBody::ChatRecruitLine> {
  using B = TranscriptBody::ChatRecruitLine;
  // The introduction has 61 units, the same as mIntro in GuildInfo. A line therefore has room for
  // what the guild's record can hold.
  static constexpr auto fields =
      std::make_tuple(Field("channel", &B::channel), Field("message", &B::message), Field("guild", &B::guild),
                      Field("introduction", &B::introduction, FixedText{61}));
};
// The guild comes before the sender and the text is a fixed field of 129 units. The client's own
// line, GuildChatRequest, has the text alone and counted.
template <>
struct Reflect<DataStructure::GuildChat> {
  using G = DataStructure::GuildChat;
  static constexpr auto fields =
      std::make_tuple(Field("mGuild", &G::mGuild), Field("mSender", &G::mSender), Field("mTime", &G::mTime),
                      Field("mContent", &G::mContent, FixedText{129}));
};
template <>
struct Reflect<TranscriptBody::GuildApplicationQueued> {
  using B = TranscriptBody::GuildApplicationQueued;
  static constexpr auto fields =
      std::make_tuple(Field("queued", &B::queued), Field("result", &B::result), Field("application", &B::application));
};
template <>
struct Reflect<TranscriptBody::ChatRequest> {
  using C = TranscriptBody::ChatRequest;
  // Field for field the order of ChatHistoryLine, with CountedText in place of FixedText. As a
  // result mExtraType moves with the length of the text here, while in a received line it stays at
  // a fixed place.
  static constexpr auto fields =
      std::make_tuple(Field("mChannel", &C::mChannel), Field("mServerID", &C::mServerID), Field("mSender", &C::mSender),
                      Field("mReceiver", &C::mReceiver), Field("mSendTime", &C::mSendTime),
                      Field("mContent", &C::mContent, CountedText{}), Field("mExtraType", &C::mExtraType));
};
template <>
struct Reflect<TranscriptBody::GuildChatRequest> {
  using B = TranscriptBody::GuildChatRequest;
  static constexpr auto fields = std::make_tuple(Field("content", &B::content, CountedText{}));
};
template <>
struct Reflect<TranscriptBody::GuildApplication> {
  using B = TranscriptBody::GuildApplication;
  static constexpr auto fields = std::make_tuple(Field("guild", &B::guild));
};

// ---- Battles: the start of a chapter battle, its reward, drops and end.

template <>
struct Reflect<DataStructure::FetterInstance> {
  using F = DataStructure::FetterInstance;
  static constexpr auto fields = std::make_tuple(Field("mKind", &F::mKind), Field("mApplyStep", &F::mApplyStep));
};
// One fighter of a battle start: hero, gear, fetter and strategy index together. Battle bodies
// place up to several of these back to back, so a change here moves everything behind the first
// fighter.
template <>
struct Reflect<DataStructure::PawnBattleInfoAggregation> {
  using P = DataStructure::PawnBattleInfoAggregation;
  static constexpr auto fields =
      std::make_tuple(Field("mPawnInstance", &P::mPawnInstance), Field("mGearInstances", &P::mGearInstances),
                      Field("mFetterInstance", &P::mFetterInstance), Field("mStrategyIndex", &P::mStrategyIndex));
};
template <>
struct Reflect<DataStructure::MonsterAttributeScale> {
  using S = DataStructure::MonsterAttributeScale;
  // Eight scale values for a monster, without an id of any kind: they are part of the proxy that
  // contains them. BattleAttributeGroup is the longer group for heroes and has other names and
  // another order.
  static constexpr auto fields = std::make_tuple(
      Field("mMaxHitpoints", &S::mMaxHitpoints), Field("mAttack", &S::mAttack), Field("mDefense", &S::mDefense),
      Field("mResistance", &S::mResistance), Field("mAccuracy", &S::mAccuracy), Field("mEvasion", &S::mEvasion),
      Field("mBlockRate", &S::mBlockRate), Field("mTargetBlockRateReduction", &S::mTargetBlockRateReduction));
};
// The key-target and boss flags travel as i16 (above 0 is true).
template <>
struct Reflect<DataStructure::BattlePawnProxyDesc> {
  using D = DataStructure::BattlePawnProxyDesc;
  // mIsKeyTarget and mIsBoss follow each other with the same form, so exchanging them keeps the
  // layout but marks the wrong monster. The spawn count, delay and interval come before the nested
  // attribute scale.
  static constexpr auto fields =
      std::make_tuple(Field("mID", &D::mID), Field("mPawnKind", &D::mPawnKind), Field("mLevel", &D::mLevel),
                      Field("mIsKeyTarget", &D::mIsKeyTarget, As<int16_t>{}),
                      Field("mIsBoss", &D::mIsBoss, As<int16_t>{}), Field("mModelScale", &D::mModelScale),
                      Field("mSpawnCount", &D::mSpawnCount), Field("mFirstSpawnDelay", &D::mFirstSpawnDelay),
                      Field("mSpawnInterval", &D::mSpawnInterval), Field("mAttributeScale", &D::mAttributeScale));
};

namespace TranscriptBody {

// A battle start (170): the mode, the chapter, the player's four members, their talents
// and the enemies. Against a chapter's monsters (campaign, Xeno, side story, tower) the
// enemies are proxies, each placed at the stage's marker of its index in the list;
// against another side's heroes on a map (Maze, whose chapter is the engaged enemy's id;
// Explore) they are hero records, written as HeroBattleStart.
template <class Enemy>
struct BattleStartOf {
  int16_t mode = 0;
  int32_t chapter = 0;
  // The team is fixed at four and has no count, while talents and enemies are counted. A team with
  // fewer heroes still takes four full records, so the empty places have to be representable as
  // records.
  std::array<DataStructure::PawnBattleInfoAggregation, 4> team{};
  std::vector<DataStructure::TalentInstance> talents;
  // The element type is the template parameter, because one message id is used with two kinds of
  // enemy. The bytes do not say which kind follows, so mode and chapter have to match the chosen
  // alias.
  std::vector<Enemy> enemies;
};
using ChapterBattleStart = BattleStartOf<DataStructure::BattlePawnProxyDesc>;
using HeroBattleStart = BattleStartOf<DataStructure::PawnBattleInfoAggregation>;
// The start of a map-mode battle (Realm): the party's four members, their four attribute
// scale groups in slot order, then the encounter's enemies as members.
struct MapBattleStart {
  std::array<DataStructure::PawnBattleInfoAggregation, 4> team{};
  // Four complete groups follow the four members, and they are not interleaved with them. The
  // group at index 1 belongs to the member at index 1.
  std::array<DataStructure::BattleAttributeGroup, 4> scales{};
  // Enemies are full fighter records as in HeroBattleStart, but this body has no mode, chapter or
  // talents in front. It is therefore a layout of its own and not another instance of
  // BattleStartOf.
  std::vector<DataStructure::PawnBattleInfoAggregation> enemies;
};
// One reward of a loot chest whose type carries an amount after its i16 type (currency 2,
// credit 3, energy 5); gear and merchandise records are not written by transcripts.
struct ObtainableAmount {
  int16_t type = 0;
  int32_t amount = 0;
};
// A loot chest's offer: the encounter, the choices, the common rewards.
struct ObtainableOffer {
  int32_t encounter = 0;
  // Two lists of the same element type, one after the other. For two choices and no common reward
  // the body is the encounter, 2, two amounts, 0. The lists are told apart by their order alone,
  // so the count 0 of an empty one cannot be left out.
  std::vector<ObtainableAmount> choices;
  std::vector<ObtainableAmount> common;
};
// The Realm's location report: the zone and the party's cell.
struct RealmLocation {
  // Three i16, the zone first. A report takes 6 bytes, and the cell has meaning only together with
  // the zone in front of it.
  int16_t zone = 0;
  int16_t x = 0;
  int16_t y = 0;
};
struct ZoneId {
  int16_t zone = 0;
};
struct Order16 {
  int16_t order = 0;
};
// The player's pick from a loot chest: the encounter and the choice's index.
struct ObtainableChoice {
  int32_t encounter = 0;
  // An index into the choices of the offer and not into its common rewards. The encounter ties the
  // pick to the offer it answers.
  int16_t index = 0;
};
// The base reward of a battle: account experience, silver, hero experience, then the drops.
struct BattleReward {
  int32_t accountExp = 0;
  int32_t money = 0;
  // The hero experience is 64 bits, while account experience and money are 32 bits. The fixed part
  // before the drops thus takes 4 + 4 + 8 = 16 bytes.
  int64_t pawnExp = 0;
  std::vector<MerchInfo> drops;
};
struct BattleDrops {
  // The same list that ends a BattleReward, sent alone. The two messages cannot be read with one
  // body, because the reward has 16 bytes in front of its count.
  std::vector<MerchInfo> drops;
};
// The server's verdict on a battle's end.
struct BattleVerdict {
  int16_t result = 0;
};
// The client's proposed end: the result and each hero's statistics.
struct BattleEndHero {
  int32_t hero = 0;
  // An i16 among i32 counts and floats, directly after the hero's id. The five floats stand
  // together in the middle, and the counts of purges, expels and ultras close the record.
  int16_t alive = 0;
  int32_t finalBlows = 0;
  int32_t deaths = 0;
  float damageDealt = 0;
  float damageTaken = 0;
  float healApplied = 0;
  float healReceived = 0;
  float selfHeal = 0;
  int32_t purges = 0;
  int32_t expels = 0;
  int32_t ultras = 0;
};
struct BattleEndProposal {
  int16_t result = 0;
  // Reported per hero, with the hero's id in each entry, so the order of the list carries no
  // meaning of its own. XarenaSeriesReport uses the same entry for each of its rounds.
  std::vector<BattleEndHero> team;
};
// A map-mode battle's result as the client reports it: the result, then each hero of
// both sides with its team, its slot, its remaining life in percent and its charge.
struct MapBattlePawnResult {
  int32_t pawn = 0;
  int32_t team = 0;
  int32_t slot = 0;
  // A whole number in percent: a hero with half its life left reports 50 whatever its maximum. The
  // Legion bodies carry remaining life as floats instead.
  int32_t hp = 0;
  int32_t charge = 0;
};
struct MapBattleResult {
  int16_t result = 0;
  // Counted with an i32, while the campaign's BattleEndProposal counts with an i16. Both begin
  // with an i16 result, so the difference first shows at the third byte.
  std::vector<MapBattlePawnResult> pawns;
};
// A battle start asked with a team only (campaign, guild campaign): the mode, the team.
struct TeamBattleStart {
  int16_t mode = 0;
  // Asks for a battle by team index and names no chapter or heroes. RangingBattleStart has a
  // chapter between these two values, so a boss battle cannot be asked for with this body.
  int16_t team = 0;
};
// A challenge tower battle start (mode 9): the mode, the tower kind, the tower's team.
struct TowerBattleStart {
  int16_t mode = 0;
  // Stands between mode and team, so the team is the third value here and the second in
  // TeamBattleStart. ArenaTeamBattleStart also has three i16, but there the third is the rival.
  int16_t towerKind = 0;
  int16_t team = 0;
};
// The account's level and experience after a gain.
struct AccountLevel {
  int16_t level = 0;
  // The account's experience is 64 bits here, unlike the 32-bit experience of PawnUpdate. Both
  // values are the state after the gain and not the amount gained.
  int64_t experience = 0;
};
// The account's stamina and the server time it was last spent.
struct StaminaAmount {
  int16_t stamina = 0;
  int64_t consumeTime = 0;
};
// One money of the account: its index (0 silver, 1 gold), the amount held, the total bought.
struct MoneyAmount {
  // The index selects the money, so a change to silver and gold takes two messages. For 500 gold
  // with 2000 bought in all the body is 1, 500, 2000.
  int16_t index = 0;
  int64_t amount = 0;
  int64_t purchaseTotal = 0;
};
// An enemy's fall: its spawn id, where it fell, its hit points and the damage it took.
struct BattleKillReport {
  int32_t enemy = 0;
  // Three separate floats and no vector type, so the position's parts are described by name. They
  // stand between the enemy's id and its hit points.
  float x = 0;
  float y = 0;
  float z = 0;
  float maxHp = 0;
  float damageTaken = 0;
};

}  // namespace TranscriptBody

// Partial specialisation over the kind of enemy. ChapterBattleStart and HeroBattleStart share this
// one tuple form, and only the enemies entry differs, through the type of its vector.
template <class Enemy>
struct Reflect<TranscriptBody::BattleStartOf<Enemy>> {
  using B = TranscriptBody::BattleStartOf<Enemy>;
  // The list is also the base of the boss battle lists, which append their own fields to it with
  // std::tuple_cat. A field added at the end here would therefore come before the lives of a
  // Ranging boss and before the progression of a guild boss.
  static constexpr auto fields = std::make_tuple(
      Field("mode", &B::mode), Field("chapter", &B::chapter), Field("team", &B::team),
      Field("talents", &B::talents, CountedList<int16_t>{}), Field("enemies", &B::enemies, CountedList<int16_t>{}));
};
// Eleven values for a hero's scale, used four times in MapBattleStart. Since the array there has
// no count, the length of this list decides where the enemies of that message begin.
template <>
struct Reflect<DataStructure::BattleAttributeGroup> {
  using G = DataStructure::BattleAttributeGroup;
  static constexpr auto fields = std::make_tuple(
      Field("mHitpoint", &G::mHitpoint), Field("mMinAttack", &G::mMinAttack), Field("mMaxAttack", &G::mMaxAttack),
      Field("mDefense", &G::mDefense), Field("mResistance", &G::mResistance), Field("mAccuracy", &G::mAccuracy),
      Field("mEvasion", &G::mEvasion), Field("mCriticalRate", &G::mCriticalRate),
      Field("mCriticalDamageRate", &G::mCriticalDamageRate), Field("mParryRate", &G::mParryRate),
      Field("mParryDamage", &G::mParryDamage));
};
template <>
struct Reflect<TranscriptBody::MapBattleStart> {
  using B = TranscriptBody::MapBattleStart;
  // team and scales are arrays of records, so each element is laid out by its own Reflect and no
  // count stands in front. Only the enemies have one.
  static constexpr auto fields = std::make_tuple(Field("team", &B::team), Field("scales", &B::scales),
                                                 Field("enemies", &B::enemies, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::ObtainableAmount> {
  using B = TranscriptBody::ObtainableAmount;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("amount", &B::amount));
};
template <>
struct Reflect<TranscriptBody::ObtainableOffer> {
  using B = TranscriptBody::ObtainableOffer;
  // choices comes before common, and both use the same element and the same count type. Reversing
  // them would turn the rewards everyone gets into ones to choose from, with no error in reading.
  static constexpr auto fields =
      std::make_tuple(Field("encounter", &B::encounter), Field("choices", &B::choices, CountedList<int16_t>{}),
                      Field("common", &B::common, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::RealmLocation> {
  using B = TranscriptBody::RealmLocation;
  static constexpr auto fields = std::make_tuple(Field("zone", &B::zone), Field("x", &B::x), Field("y", &B::y));
};
template <>
struct Reflect<TranscriptBody::ZoneId> {
  using B = TranscriptBody::ZoneId;
  static constexpr auto fields = std::make_tuple(Field("zone", &B::zone));
};
template <>
struct Reflect<TranscriptBody::ObtainableChoice> {
  using B = TranscriptBody::ObtainableChoice;
  static constexpr auto fields = std::make_tuple(Field("encounter", &B::encounter), Field("index", &B::index));
};
template <>
struct Reflect<TranscriptBody::Order16> {
  using B = TranscriptBody::Order16;
  static constexpr auto fields = std::make_tuple(Field("order", &B::order));
};
template <>
struct Reflect<TranscriptBody::BattleReward> {
  using B = TranscriptBody::BattleReward;
  // drops is the only part whose length varies, and it is last. The three amounts before it are
  // always found at the same place.
  static constexpr auto fields =
      std::make_tuple(Field("accountExp", &B::accountExp), Field("money", &B::money), Field("pawnExp", &B::pawnExp),
                      Field("drops", &B::drops, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::BattleDrops> {
  using B = TranscriptBody::BattleDrops;
  static constexpr auto fields = std::make_tuple(Field("drops", &B::drops, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::BattleVerdict> {
  using B = TranscriptBody::BattleVerdict;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result));
};
template <>
struct Reflect<TranscriptBody::BattleEndHero> {
  using B = TranscriptBody::BattleEndHero;
  // All twelve values are listed in the struct's order. The five floats have the same type and
  // neighbouring names, so an exchange among them would be noticed only by comparing the numbers.
  static constexpr auto fields = std::make_tuple(
      Field("hero", &B::hero), Field("alive", &B::alive), Field("finalBlows", &B::finalBlows),
      Field("deaths", &B::deaths), Field("damageDealt", &B::damageDealt), Field("damageTaken", &B::damageTaken),
      Field("healApplied", &B::healApplied), Field("healReceived", &B::healReceived), Field("selfHeal", &B::selfHeal),
      Field("purges", &B::purges), Field("expels", &B::expels), Field("ultras", &B::ultras));
};
template <>
struct Reflect<TranscriptBody::BattleEndProposal> {
  using B = TranscriptBody::BattleEndProposal;
  static constexpr auto fields =
      std::make_tuple(Field("result", &B::result), Field("team", &B::team, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::MapBattlePawnResult> {
  using B = TranscriptBody::MapBattlePawnResult;
  static constexpr auto fields =
      std::make_tuple(Field("pawn", &B::pawn), Field("team", &B::team), Field("slot", &B::slot), Field("hp", &B::hp),
                      Field("charge", &B::charge));
};
template <>
struct Reflect<TranscriptBody::MapBattleResult> {
  using B = TranscriptBody::MapBattleResult;
  // The count is an i32 here although the similar end report uses an i16. It must not be adapted
  // to that one, because the entries would then begin two bytes too early.
  static constexpr auto fields =
      std::make_tuple(Field("result", &B::result), Field("pawns", &B::pawns, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::TeamBattleStart> {
  using B = TranscriptBody::TeamBattleStart;
  static constexpr auto fields = std::make_tuple(Field("mode", &B::mode), Field("team", &B::team));
};
template <>
struct Reflect<TranscriptBody::TowerBattleStart> {
  using B = TranscriptBody::TowerBattleStart;
  static constexpr auto fields =
      std::make_tuple(Field("mode", &B::mode), Field("towerKind", &B::towerKind), Field("team", &B::team));
};
template <>
struct Reflect<TranscriptBody::BattleKillReport> {
  using B = TranscriptBody::BattleKillReport;
  static constexpr auto fields =
      std::make_tuple(Field("enemy", &B::enemy), Field("x", &B::x), Field("y", &B::y), Field("z", &B::z),
                      Field("maxHp", &B::maxHp), Field("damageTaken", &B::damageTaken));
};
template <>
struct Reflect<TranscriptBody::AccountLevel> {
  using B = TranscriptBody::AccountLevel;
  static constexpr auto fields = std::make_tuple(Field("level", &B::level), Field("experience", &B::experience));
};
template <>
struct Reflect<TranscriptBody::StaminaAmount> {
  using B = TranscriptBody::StaminaAmount;
  static constexpr auto fields = std::make_tuple(Field("stamina", &B::stamina), Field("consumeTime", &B::consumeTime));
};
template <>
struct Reflect<TranscriptBody::MoneyAmount> {
  using B = TranscriptBody::MoneyAmount;
  static constexpr auto fields = std::make_tuple(Field("index", &B::index), Field("amount", &B::amount),
                                                 Field("purchaseTotal", &B::purchaseTotal));
};

// The Arena's rivals, ladder entries and their replies.
template <>
struct Reflect<DataStructure::ArenaParticipant> {
  using P = DataStructure::ArenaParticipant;
  static constexpr auto fields = std::make_tuple(Field("mServerID", &P::mServerID), Field("mPlayerID", &P::mPlayerID),
                                                 Field("mTier", &P::mTier), Field("mPoints", &P::mPoints),
                                                 Field("mOrderKey", &P::mOrderKey), Field("mStanding", &P::mStanding));
};
template <>
struct Reflect<DataStructure::ArenaGeneralInfo> {
  using G = DataStructure::ArenaGeneralInfo;
  static constexpr auto fields = std::make_tuple(Field("mNumParticipants", &G::mNumParticipants));
};
template <>
struct Reflect<DataStructure::ArenaRivalInfo> {
  using I = DataStructure::ArenaRivalInfo;
  static constexpr auto fields = std::make_tuple(Field("mIndex", &I::mIndex), Field("mMirrorID", &I::mMirrorID),
                                                 Field("mPerformance", &I::mPerformance),
                                                 Field("mClearTime", &I::mClearTime), Field("mRepeat", &I::mRepeat));
};
// Identifies a mirrored player by server and player id and gives season, tier and sub-tier. In an
// ArenaRivalAggregation the mMirror entry follows mInfo.
template <>
struct Reflect<DataStructure::MirrorInstance> {
  using M = DataStructure::MirrorInstance;
  static constexpr auto fields = std::make_tuple(
      Field("mServerID", &M::mServerID), Field("mPlayerID", &M::mPlayerID), Field("mSeason", &M::mSeason),
      Field("mTier", &M::mTier), Field("mSubtier", &M::mSubtier), Field("mIsOpenArena", &M::mIsOpenArena));
};
// Gathers what is needed to show and fight a rival: the slot's data, the mirror, the team and the
// talents. The whole of it is the middle part of an ArenaRivalLoad.
template <>
struct Reflect<DataStructure::ArenaRivalAggregation> {
  using R = DataStructure::ArenaRivalAggregation;
  static constexpr auto fields = std::make_tuple(Field("mInfo", &R::mInfo), Field("mMirror", &R::mMirror),
                                                 Field("mTeam", &R::mTeam), Field("mTalents", &R::mTalents));
};
namespace TranscriptBody {
// ArenaLoad (111) carries one rival slot; the same message with a negative index and no
// rival closes the load (written as ArenaLoadEnd).
struct ArenaRivalLoad {
  // The slot index stands in front of the rival, so the slots can be sent in any order. A value of
  // 0 or more means that a rival follows; the negative value belongs to the closing body.
  int16_t index = 0;
  DataStructure::ArenaRivalAggregation rival{};
  // Comes after the complete rival record. Its place in the message depends on the length of
  // everything in ArenaRivalAggregation, so a mistake in one of the nested lists appears here
  // first.
  int16_t refreshed = 0;
};
struct ArenaRivalLoadEnd {
  // Preset to -1, so a default-made body already closes the load. It has no rival, since a reader
  // that sees the negative index stops there.
  int16_t index = -1;
};
struct ArenaListed {
  // Ten participants without a count. A list with fewer players still has ten records, and the
  // unused ones have to be recognisable by their contents.
  std::array<DataStructure::ArenaParticipant, 10> players{};
};
// One participant followed by the general information, whose only field is the number of
// participants. Two records in one message keep a standing and the size of the field it refers to
// together.
struct ArenaParticipantReplicate {
  DataStructure::ArenaParticipant participant{};
  DataStructure::ArenaGeneralInfo general{};
};
struct ArenaLeaderboard {
  // An i16 in front of the same ten records that ArenaListed sends alone. The two messages differ
  // by these two bytes, so the wrong body would shift all ten records.
  int16_t flag = 0;
  std::array<DataStructure::ArenaParticipant, 10> players{};
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::ArenaRivalLoad> {
  using B = TranscriptBody::ArenaRivalLoad;
  static constexpr auto fields =
      std::make_tuple(Field("index", &B::index), Field("rival", &B::rival), Field("refreshed", &B::refreshed));
};
template <>
struct Reflect<TranscriptBody::ArenaRivalLoadEnd> {
  using B = TranscriptBody::ArenaRivalLoadEnd;
  static constexpr auto fields = std::make_tuple(Field("index", &B::index));
};
template <>
struct Reflect<TranscriptBody::ArenaListed> {
  using B = TranscriptBody::ArenaListed;
  static constexpr auto fields = std::make_tuple(Field("players", &B::players));
};
template <>
struct Reflect<TranscriptBody::ArenaParticipantReplicate> {
  using B = TranscriptBody::ArenaParticipantReplicate;
  static constexpr auto fields = std::make_tuple(Field("participant", &B::participant), Field("general", &B::general));
};
template <>
struct Reflect<TranscriptBody::ArenaLeaderboard> {
  using B = TranscriptBody::ArenaLeaderboard;
  static constexpr auto fields = std::make_tuple(Field("flag", &B::flag), Field("players", &B::players));
};
// The Arena reward panel's tier claim (request and reply), the account's claimed tiers,
// and the replay request of a defence record.
namespace TranscriptBody {
struct ArenaTier {
  int16_t tier = 0;
};
struct ArenaTierRewardClaims {
  // Several claims fit in one word: bits 0 and 2 set give 1 + 4 = 5. The season tells which season
  // the bits belong to, so they are not carried over to another one.
  int64_t flags = 0;  // one bit per tier
  int32_t season = 0;
};
// Asks for a battle by its two players and its start time, as no record id is in the request. The
// same pair may have fought more than once, and the time separates those battles.
struct BattleReplayRequest {
  int32_t attacker = 0;
  int32_t defender = 0;
  int64_t time = 0;  // server seconds of the battle's start
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::ArenaTier> {
  using B = TranscriptBody::ArenaTier;
  static constexpr auto fields = std::make_tuple(Field("tier", &B::tier));
};
template <>
struct Reflect<TranscriptBody::ArenaTierRewardClaims> {
  using B = TranscriptBody::ArenaTierRewardClaims;
  static constexpr auto fields = std::make_tuple(Field("flags", &B::flags), Field("season", &B::season));
};
template <>
struct Reflect<TranscriptBody::BattleReplayRequest> {
  using B = TranscriptBody::BattleReplayRequest;
  static constexpr auto fields =
      std::make_tuple(Field("attacker", &B::attacker), Field("defender", &B::defender), Field("time", &B::time));
};

namespace TranscriptBody {

// The rival refresh (113): the row's index asked for, and in the reply the replaced
// row's index (negative: refused).
struct ArenaRivalIndex {
  int16_t index = 0;
};
// An Arena battle start as the client asks for it: mode 1, the attacking team, the rival.
struct ArenaTeamBattleStart {
  // This is the client's request, and the mode is an ordinary field without a preset Arena value.
  // ArenaBattleStart, the server's answer, has its mode preset to 1.
  int16_t mode = 0;
  int16_t team = 0;
  int16_t rival = 0;
};
// The server's start of an Arena battle (170): the player's four members and talents,
// the rival's four heroes and its 32 talent records, then the rival's index.
struct ArenaBattleStart {
  int16_t mode = 1;
  int32_t chapter = 0;
  std::array<DataStructure::PawnBattleInfoAggregation, 4> team{};
  std::vector<DataStructure::TalentInstance> talents;
  // The rival's four heroes have no count, unlike the enemies of a chapter battle. This is why the
  // Arena needs a body of its own and cannot use HeroBattleStart.
  std::array<DataStructure::PawnBattleInfoAggregation, 4> enemies{};
  // Always 32 records and no count, whereas the player's own talents are counted. A rival with
  // fewer talents still fills 32 places, and the rival's index is found only after the last of
  // them.
  std::array<DataStructure::TalentInstance, 32> enemyTalents{};
  int16_t rival = 0;
};
// The Arena's points for a battle (176): the sub-tier change, base, performance and
// payback points, the enemies downed.
struct ArenaBattleOutcome {
  // A signed change and not the new sub-tier: -1 stands for one step down. The points behind it
  // are split in three parts, so the total is not sent as a number of its own.
  int16_t subtierOffset = 0;
  int32_t basePoint = 0;
  int32_t performancePoint = 0;
  int32_t paybackPoint = 0;
  int16_t numKills = 0;
};

}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::ArenaRivalIndex> {
  using B = TranscriptBody::ArenaRivalIndex;
  static constexpr auto fields = std::make_tuple(Field("index", &B::index));
};
template <>
struct Reflect<TranscriptBody::ArenaTeamBattleStart> {
  using B = TranscriptBody::ArenaTeamBattleStart;
  static constexpr auto fields =
      std::make_tuple(Field("mode", &B::mode), Field("team", &B::team), Field("rival", &B::rival));
};
template <>
struct Reflect<TranscriptBody::ArenaBattleStart> {
  using B = TranscriptBody::ArenaBattleStart;
  // The talents entry has a CountedList and enemyTalents has none, following the vector and the
  // array in the struct. Treating both alike would either add two bytes or drop them.
  static constexpr auto fields =
      std::make_tuple(Field("mode", &B::mode), Field("chapter", &B::chapter), Field("team", &B::team),
                      Field("talents", &B::talents, CountedList<int16_t>{}), Field("enemies", &B::enemies),
                      Field("enemyTalents", &B::enemyTalents), Field("rival", &B::rival));
};
template <>
struct Reflect<TranscriptBody::ArenaBattleOutcome> {
  using B = TranscriptBody::ArenaBattleOutcome;
  static constexpr auto fields =
      std::make_tuple(Field("subtierOffset", &B::subtierOffset), Field("basePoint", &B::basePoint),
                      Field("performancePoint", &B::performancePoint), Field("paybackPoint", &B::paybackPoint),
                      Field("numKills", &B::numKills));
};
// The Ranging boss screen's requests and replies.
namespace TranscriptBody {
// The client's ticket use (1008): the battle mode and the chapter swept.
struct UseTicket {
  int16_t mode = 0;
  int32_t chapter = 0;
};
// The Ranging battle start (170, mode 3): the boss chapter and the team.
struct RangingBattleStart {
  int16_t mode = 0;
  // The chapter lies between the mode and the team, so the body is 2 + 4 + 2 = 8 bytes. The
  // server's start message uses the same id with a far longer body, so the direction decides which
  // one applies.
  int32_t chapter = 0;
  int16_t team = 0;
};
// The Ranging battle start the server sends (170, mode 3): a chapter battle start whose
// first enemy, the boss, is followed by its lives (an attribute group and the scale
// level of each life; none: one life).
struct RangingBossStart : ChapterBattleStart {
  // Sent once for all lives, followed by the counted scale levels. Three lives are a group and
  // then 3 with three levels; a boss with a single life sends the count 0.
  int32_t livesGroup = 0;
  std::vector<int16_t> lives;
};
// The account's Ranging counts (push 44): the day of the last attempt, that day's
// attempts and recharges.
struct RangingInfo {
  int32_t day = 0;
  int16_t count = 0;
  int16_t recharges = 0;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::UseTicket> {
  using B = TranscriptBody::UseTicket;
  static constexpr auto fields = std::make_tuple(Field("mode", &B::mode), Field("chapter", &B::chapter));
};
template <>
struct Reflect<TranscriptBody::RangingBattleStart> {
  using B = TranscriptBody::RangingBattleStart;
  static constexpr auto fields =
      std::make_tuple(Field("mode", &B::mode), Field("chapter", &B::chapter), Field("team", &B::team));
};
template <>
struct Reflect<TranscriptBody::RangingBossStart> {
  using B = TranscriptBody::RangingBossStart;
  // The base list is reused, with member pointers of ChapterBattleStart, which also work on the
  // derived struct. The lives are appended behind the whole enemies list, which puts them right
  // after the boss when the boss is the only enemy listed.
  static constexpr auto fields = std::tuple_cat(
      Reflect<TranscriptBody::ChapterBattleStart>::fields,
      std::make_tuple(Field("livesGroup", &B::livesGroup), Field("lives", &B::lives, CountedList<int16_t>{})));
};
template <>
struct Reflect<TranscriptBody::RangingInfo> {
  using B = TranscriptBody::RangingInfo;
  // The day comes first and both counts after it. XarenaTicketPurchase and PurchaseCount have the
  // count before the day, so the order cannot be carried over.
  static constexpr auto fields =
      std::make_tuple(Field("day", &B::day), Field("count", &B::count), Field("recharges", &B::recharges));
};

// UIModuleXarenaAttackSetting, UIModuleXarenaDefenseSetting, UIModuleXarenaPrepare: a
// team's edit (86), the Xarena's defence save (3483) and its team order (3485), asked
// and confirmed; each value a field of its own, as a request's expected fields are.
namespace TranscriptBody {
struct TeamUpdatePawn {
  int16_t team = 0;
  // Each hero is followed by its loadout, four pairs in all. By the declared widths the body takes
  // 2 + 8 × 4 = 34 bytes. The pairs are not grouped as in TeamInstance, where all members come
  // before the loadouts.
  int32_t member1 = 0, loadout1 = 0, member2 = 0, loadout2 = 0, member3 = 0, loadout3 = 0, member4 = 0, loadout4 = 0;
};
struct XarenaDefensePowers {
  // The power is tied to its team by position, so three values are sent even when only one team
  // changed.
  int32_t power1 = 0, power2 = 0, power3 = 0;  // of the defence teams by position
};
struct XarenaTeamOrder {
  // Says which set of three teams the order is for. The same body serves both sets, so the team
  // numbers alone do not show whether defence or attack is meant.
  int32_t defOrAtt = 0;  // 0: the defence teams, 1: the attack teams
  int32_t team1 = 0, team2 = 0, team3 = 0;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::TeamUpdatePawn> {
  using B = TranscriptBody::TeamUpdatePawn;
  // The order of the entries alternates members and loadouts and must stay that way. Each value
  // has a name of its own, which an array could not offer for checking a single one.
  static constexpr auto fields =
      std::make_tuple(Field("team", &B::team), Field("member1", &B::member1), Field("loadout1", &B::loadout1),
                      Field("member2", &B::member2), Field("loadout2", &B::loadout2), Field("member3", &B::member3),
                      Field("loadout3", &B::loadout3), Field("member4", &B::member4), Field("loadout4", &B::loadout4));
};
template <>
struct Reflect<TranscriptBody::XarenaDefensePowers> {
  using B = TranscriptBody::XarenaDefensePowers;
  static constexpr auto fields =
      std::make_tuple(Field("power1", &B::power1), Field("power2", &B::power2), Field("power3", &B::power3));
};
template <>
struct Reflect<TranscriptBody::XarenaTeamOrder> {
  using B = TranscriptBody::XarenaTeamOrder;
  static constexpr auto fields = std::make_tuple(Field("defOrAtt", &B::defOrAtt), Field("team1", &B::team1),
                                                 Field("team2", &B::team2), Field("team3", &B::team3));
};

// ---- The Xarena match: the reservation, the start with both sides, the series report and
// its verdict (UIModuleXarenaAttackSetting, BattleModeXarena).
template <>
struct Reflect<DataStructure::XarenaAggregation> {
  using A = DataStructure::XarenaAggregation;
  // One side of a match: participant, teams and talents. XarenaBattleStart contains two of them,
  // so a change to this list moves the second side by twice as much as a single field would
  // suggest.
  static constexpr auto fields = std::make_tuple(Field("mParticipantInfo", &A::mParticipantInfo),
                                                 Field("mTeams", &A::mTeams), Field("mTalents", &A::mTalents));
};
namespace TranscriptBody {
// The rival of a reservation or a start (3487, 3476): its player id and rank.
struct XarenaTarget {
  // The rank is sent along with the player. It allows a rival whose place has changed since the
  // list was shown to be told from the one that was chosen.
  int32_t player = 0;
  int32_t rank = 0;
};
// A reply that carries only its error code (3487; 3476 refused): 0 accepted.
struct XarenaErrorCode {
  // The same first value as in XarenaBattleStart. A refused start ends after it, and this shorter
  // body describes that case because the longer list has no optional part.
  int32_t error = 0;
};
// The started match (3476): the chapter, then the rival's side and the player's.
struct XarenaBattleStart {
  int32_t error = 0;
  int32_t chapter = 0;
  // The rival's side is first and the player's own second. Both have the same type, so nothing but
  // this order tells them apart, and an exchange would start the match with the sides reversed.
  DataStructure::XarenaAggregation target;
  DataStructure::XarenaAggregation self;
};
// The client's report of a series of three rounds (3477): the rounds, each round's result
// (three i16, named one by one so that an awaited report can name them), then each
// round's heroes of the player's side with their statistics.
struct XarenaSeriesReport {
  // The number of rounds is sent, yet the body always has three results and three lists. A round
  // that was not fought is an empty list, sent as the count 0.
  int32_t rounds = 0;
  int16_t result1 = 0;
  int16_t result2 = 0;
  int16_t result3 = 0;
  std::vector<BattleEndHero> round1;
  std::vector<BattleEndHero> round2;
  std::vector<BattleEndHero> round3;
};
// The server's verdict on the series (3477): the new rank and the result.
struct XarenaSeriesVerdict {
  int32_t rank = 0;
  int32_t result = 0;
};
// The rivals offered (3474): the result (negative: refused), then the rivals.
struct XarenaRivals {
  int32_t result = 0;
  std::vector<DataStructure::XarenaParticipant> rivals;
};
// A rival's defence teams (3473): the result (negative: the rival changed, nothing follows),
// then each team's power and its four heroes.
struct XarenaRivalTeam {
  // The power belongs to the team behind it, so the three teams are sent as power, four heroes,
  // power, four heroes and so on, and not as three powers first.
  int32_t power = 0;
  std::array<DataStructure::PawnInstance, 4> heroes{};
};
struct XarenaRivalTeams {
  int32_t result = 0;
  // Three teams without a count. The list has no conditional part, so this body describes the
  // accepted answer; after a negative result a reader expects no teams.
  std::array<XarenaRivalTeam, 3> teams{};
};
// The player whose teams are asked for (3473).
struct XarenaPlayer {
  int32_t player = 0;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::XarenaRivals> {
  using B = TranscriptBody::XarenaRivals;
  // The result is read before the count, so a refusal can be recognised from the first four bytes.
  // The count is an i32, as in LeaderboardRange.
  static constexpr auto fields =
      std::make_tuple(Field("result", &B::result), Field("rivals", &B::rivals, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::XarenaRivalTeam> {
  using B = TranscriptBody::XarenaRivalTeam;
  static constexpr auto fields = std::make_tuple(Field("power", &B::power), Field("heroes", &B::heroes));
};
template <>
struct Reflect<TranscriptBody::XarenaRivalTeams> {
  using B = TranscriptBody::XarenaRivalTeams;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("teams", &B::teams));
};
template <>
struct Reflect<TranscriptBody::XarenaPlayer> {
  using B = TranscriptBody::XarenaPlayer;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player));
};
template <>
struct Reflect<TranscriptBody::XarenaTarget> {
  using B = TranscriptBody::XarenaTarget;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player), Field("rank", &B::rank));
};
template <>
struct Reflect<TranscriptBody::XarenaErrorCode> {
  using B = TranscriptBody::XarenaErrorCode;
  static constexpr auto fields = std::make_tuple(Field("error", &B::error));
};
template <>
struct Reflect<TranscriptBody::XarenaBattleStart> {
  using B = TranscriptBody::XarenaBattleStart;
  static constexpr auto fields = std::make_tuple(Field("error", &B::error), Field("chapter", &B::chapter),
                                                 Field("target", &B::target), Field("self", &B::self));
};
template <>
struct Reflect<TranscriptBody::XarenaSeriesReport> {
  using B = TranscriptBody::XarenaSeriesReport;
  // All three results come before the first round's heroes. The heroes of round 2 start after the
  // variable length of round 1, so the count of each list has to be right for the next one to be
  // found.
  static constexpr auto fields = std::make_tuple(
      Field("rounds", &B::rounds), Field("result1", &B::result1), Field("result2", &B::result2),
      Field("result3", &B::result3), Field("round1", &B::round1, CountedList<int16_t>{}),
      Field("round2", &B::round2, CountedList<int16_t>{}), Field("round3", &B::round3, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::XarenaSeriesVerdict> {
  using B = TranscriptBody::XarenaSeriesVerdict;
  static constexpr auto fields = std::make_tuple(Field("rank", &B::rank), Field("result", &B::result));
};

// ---- The Xeno chapters screen ---------------------------------------------------------

template <>
struct Reflect<DataStructure::XenoChapterRecord> {
  using X = DataStructure::XenoChapterRecord;
  // The performance comes before the two times, first attempt before first clear. The event id is
  // in each record, so chapters of different events can be in one list.
  static constexpr auto fields = std::make_tuple(
      Field("mXeno", &X::mXeno), Field("mChapter", &X::mChapter), Field("mPerformance", &X::mPerformance),
      Field("mFirstAttemptTime", &X::mFirstAttemptTime), Field("mFirstClearTime", &X::mFirstClearTime));
};

namespace TranscriptBody {

// A catalog's chest claims: event, catalog, difficulty, then the three claimed flags
// (each a 16-bit word, above 0 when taken).
struct XenoCatalogClaims {
  int32_t mXeno = 0;
  int32_t mCatalog = 0;
  int16_t mDifficulty = 0;
  // Three i16 words, one per chest, and no packed bits. With the first and third chest taken the
  // array is 1, 0, 1, and any value above 0 counts as taken.
  std::array<int16_t, 3> mStatus{};
};
// The event's money pushed after a change: event, money held, money earned in all.
struct XenoMoney {
  int32_t xeno = 0;
  // The event's money is 64 bits, held before earned. The message sends both after a change, so
  // the receiver replaces its values and does not have to add anything.
  int64_t money = 0;
  int64_t total = 0;
};
// A chest claim (2005): the event, catalog and difficulty, and the chest's index; the
// reply carries the first three.
struct XenoRewardClaim {
  int32_t xeno = 0;
  int32_t catalog = 0;
  int16_t difficulty = 0;
  // The index is the last field of the request and is missing from the reply. Whoever evaluates
  // the answer has to remember which chest was asked for or look at the claimed flags.
  int16_t index = 0;
};
struct XenoRewardClaimed {
  int32_t xeno = 0;
  int32_t catalog = 0;
  int16_t difficulty = 0;
};

}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::XenoCatalogClaims> {
  using B = TranscriptBody::XenoCatalogClaims;
  static constexpr auto fields = std::make_tuple(Field("mXeno", &B::mXeno), Field("mCatalog", &B::mCatalog),
                                                 Field("mDifficulty", &B::mDifficulty), Field("mStatus", &B::mStatus));
};
template <>
struct Reflect<TranscriptBody::XenoMoney> {
  using B = TranscriptBody::XenoMoney;
  static constexpr auto fields =
      std::make_tuple(Field("xeno", &B::xeno), Field("money", &B::money), Field("total", &B::total));
};
template <>
struct Reflect<TranscriptBody::XenoRewardClaim> {
  using B = TranscriptBody::XenoRewardClaim;
  // Event and catalog are i32, difficulty and index i16: 4 + 4 + 2 + 2 = 12 bytes. The reply's
  // list is the same without the last entry and takes 10.
  static constexpr auto fields = std::make_tuple(Field("xeno", &B::xeno), Field("catalog", &B::catalog),
                                                 Field("difficulty", &B::difficulty), Field("index", &B::index));
};
template <>
struct Reflect<TranscriptBody::XenoRewardClaimed> {
  using B = TranscriptBody::XenoRewardClaimed;
  static constexpr auto fields =
      std::make_tuple(Field("xeno", &B::xeno), Field("catalog", &B::catalog), Field("difficulty", &B::difficulty));
};

// The Legion: the season's schedule, its heroes, gear, skills and chapter records, the
// battle's outcome, and the requests of its screens.
template <>
struct Reflect<DataStructure::LegionSchedule> {
  using S = DataStructure::LegionSchedule;
  static constexpr auto fields = std::make_tuple(Field("mCatalog", &S::mCatalog), Field("mStartTime", &S::mStartTime),
                                                 Field("mEndTime", &S::mEndTime));
};
// The dead flag, the remaining life and the chosen skills follow the hero record. LegionBattleStat
// repeats only the dead flag and the life, each behind the hero's id, to bring these up to date
// after a battle.
template <>
struct Reflect<DataStructure::LegionPawn> {
  using P = DataStructure::LegionPawn;
  static constexpr auto fields = std::make_tuple(
      Field("mInstance", &P::mInstance), Field("mDead", &P::mDead), Field("mLifePercent", &P::mLifePercent),
      Field("mUltra", &P::mUltra), Field("mPassives", &P::mPassives), Field("mStrategyIndex", &P::mStrategyIndex));
};
// Equal to the first three fields of RealmGear. The hero who wears the piece is in each record,
// although LegionGearLoad already names a hero in front of its list.
template <>
struct Reflect<DataStructure::LegionGear> {
  using G = DataStructure::LegionGear;
  static constexpr auto fields = std::make_tuple(Field("mInstance", &G::mInstance), Field("mEquipPawn", &G::mEquipPawn),
                                                 Field("mEquipPlace", &G::mEquipPlace));
};
// The skill has an id and a kind, and mPawn tells who has it. The kind says what the skill is,
// while the id separates two skills of the same kind.
template <>
struct Reflect<DataStructure::LegionSkill> {
  using S = DataStructure::LegionSkill;
  static constexpr auto fields =
      std::make_tuple(Field("mID", &S::mID), Field("mKind", &S::mKind), Field("mPawn", &S::mPawn));
};
// The monsters' dead flags and life stand in two groups, all flags first. LegionBattleStart keeps
// the same arrangement with enemyDead before enemyLife.
template <>
struct Reflect<DataStructure::LegionChapterRecord> {
  using C = DataStructure::LegionChapterRecord;
  static constexpr auto fields =
      std::make_tuple(Field("mChapter", &C::mChapter), Field("mCompleted", &C::mCompleted),
                      Field("mMonsterDead", &C::mMonsterDead), Field("mMonsterHP", &C::mMonsterHP));
};
template <>
struct Reflect<DataStructure::LegionBattleStat> {
  using S = DataStructure::LegionBattleStat;
  static constexpr auto fields = std::make_tuple(Field("mPawnID", &S::mPawnID), Field("mDead", &S::mDead),
                                                 Field("mLifePercent", &S::mLifePercent));
};

namespace TranscriptBody {
// The time query's answer (2201): the mode's state (0 closed, 1 waiting, 2 ongoing) and
// the season.
struct LegionTimeQuery {
  int16_t state = 0;
  // A complete schedule follows the state for any of the three states. In a closed or waiting mode
  // it still has to be given, because the list does not make it depend on the state.
  DataStructure::LegionSchedule schedule;
};
// The last Legion team's roster ids (2223).
struct LegionPawnBrief {
  std::vector<int32_t> ids;
};
// One Legion hero's gear (2224).
struct LegionGearLoad {
  int32_t pawn = 0;
  // One hero per message. The gear of several heroes takes several messages, and an empty list
  // says that this hero wears nothing.
  std::vector<DataStructure::LegionGear> records;
};
// The heroes' states after a Legion battle (2204): four entries, no count.
struct LegionBattleStats {
  // With no count, four entries are expected in any case. The entries name their heroes by id, so
  // a place is matched by that id and not by its position in the team.
  std::array<DataStructure::LegionBattleStat, 4> stats{};
};
// The Legion battle start the server sends (2202): the chapter, the player's four heroes
// and talents, their remaining life, then the enemies: form 0 the chapter's monsters as
// proxies (behind their dead flags and remaining life), form 1 another player's team.
struct LegionBattleStart {
  int32_t chapter = 0;
  std::array<DataStructure::PawnBattleInfoAggregation, 4> team{};
  std::vector<DataStructure::TalentInstance> talents;
  // Four floats for the player's heroes, placed after the talents and not beside the team. The
  // value at index 2 belongs to the hero at team index 2.
  std::array<float, 4> life{};
  int16_t form = 0;
  std::array<int16_t, 4> enemyDead{};
  std::array<float, 4> enemyLife{};
  // Proxies, as the list below describes form 0. Flags and life are arrays of four while the
  // enemies are counted, so entry i of the arrays goes with enemy i as long as the list has one.
  std::vector<DataStructure::BattlePawnProxyDesc> enemies;
};
// The Legion's coins (2240).
struct LegionCoins {
  int32_t coins = 0;
};
// Requests: the heroes enlisted (2200), the battle's chapter and team (2202), the active
// team (2230), a hero's skills (2231) and strategy presets (2232); each slot a field of its
// own, as a request's expected fields are.
struct LegionEnlist {
  std::vector<int32_t> ids;
};
struct LegionActiveTeam {
  int32_t slot0 = 0, slot1 = 0, slot2 = 0, slot3 = 0;
};
// The slots come from the base struct and so lie before chapter in memory, but the message has the
// chapter first. The order on the wire is set by the Reflect alone, and an initialiser list has to
// follow the struct instead.
struct LegionBattleRequest : LegionActiveTeam {
  int32_t chapter = 0;
};
struct LegionSkillSetting {
  int32_t pawn = 0;
  int32_t ultra = 0;
  int32_t passive0 = 0, passive1 = 0;
};
struct LegionStrategySetting {
  int32_t pawn = 0;
  int16_t strategyIndex = 0;
  // Three full BattleStrategy records are sent, whichever preset was edited. strategyIndex in
  // front of them is the chosen one of the three.
  std::array<DataStructure::BattleStrategy, 3> strategies{};
};
}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::LegionTimeQuery> {
  using B = TranscriptBody::LegionTimeQuery;
  static constexpr auto fields = std::make_tuple(Field("state", &B::state), Field("schedule", &B::schedule));
};
template <>
struct Reflect<TranscriptBody::LegionPawnBrief> {
  using B = TranscriptBody::LegionPawnBrief;
  static constexpr auto fields = std::make_tuple(Field("ids", &B::ids, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::LegionGearLoad> {
  using B = TranscriptBody::LegionGearLoad;
  static constexpr auto fields =
      std::make_tuple(Field("pawn", &B::pawn), Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::LegionBattleStats> {
  using B = TranscriptBody::LegionBattleStats;
  static constexpr auto fields = std::make_tuple(Field("stats", &B::stats));
};
template <>
struct Reflect<TranscriptBody::LegionBattleStart> {
  using B = TranscriptBody::LegionBattleStart;
  // life follows the counted talents, so its place depends on how many talents were sent. A wrong
  // talent count would show as nonsensical life values before anything else.
  static constexpr auto fields = std::make_tuple(
      Field("chapter", &B::chapter), Field("team", &B::team), Field("talents", &B::talents, CountedList<int16_t>{}),
      Field("life", &B::life), Field("form", &B::form), Field("enemyDead", &B::enemyDead),
      Field("enemyLife", &B::enemyLife), Field("enemies", &B::enemies, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::LegionCoins> {
  using B = TranscriptBody::LegionCoins;
  static constexpr auto fields = std::make_tuple(Field("coins", &B::coins));
};
template <>
struct Reflect<TranscriptBody::LegionEnlist> {
  using B = TranscriptBody::LegionEnlist;
  static constexpr auto fields = std::make_tuple(Field("ids", &B::ids, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::LegionActiveTeam> {
  using B = TranscriptBody::LegionActiveTeam;
  static constexpr auto fields = std::make_tuple(Field("slot0", &B::slot0), Field("slot1", &B::slot1),
                                                 Field("slot2", &B::slot2), Field("slot3", &B::slot3));
};
template <>
struct Reflect<TranscriptBody::LegionBattleRequest> {
  using B = TranscriptBody::LegionBattleRequest;
  // chapter is joined in front of the inherited slots with std::tuple_cat. Written the other way
  // round, as in RangingBossStart, the first slot would be read as the chapter.
  static constexpr auto fields =
      std::tuple_cat(std::make_tuple(Field("chapter", &B::chapter)), Reflect<TranscriptBody::LegionActiveTeam>::fields);
};
template <>
struct Reflect<TranscriptBody::LegionSkillSetting> {
  using B = TranscriptBody::LegionSkillSetting;
  static constexpr auto fields = std::make_tuple(Field("pawn", &B::pawn), Field("ultra", &B::ultra),
                                                 Field("passive0", &B::passive0), Field("passive1", &B::passive1));
};
template <>
struct Reflect<TranscriptBody::LegionStrategySetting> {
  using B = TranscriptBody::LegionStrategySetting;
  static constexpr auto fields = std::make_tuple(Field("pawn", &B::pawn), Field("strategyIndex", &B::strategyIndex),
                                                 Field("strategies", &B::strategies));
};

// ---- Slot merchants' restock (135) and trade (136) -------------------------------------
namespace TranscriptBody {
// Requests: the merchant type and whether the player asked (the paid restock); the
// merchant type and the slot bought.
struct MerchantRestock {
  int16_t merchant = 0;
  // Tells a restock the player pays for from one that was due anyway. The reply,
  // MerchantRestocked, repeats only the merchant and not this flag.
  int16_t manually = 0;
};
struct MerchantSlotTrade {
  int16_t merchant = 0;
  // Names the slot and not the goods. If the merchant was restocked in between, the same index
  // stands for other goods, whereas MerchantSimpleTrade names the kind itself.
  int16_t index = 0;
};
// The market shop's purchase: the goods' shop type, kind and price.
struct MarketshopPurchase {
  int16_t shopType = 0;
  int32_t itemKind = 0;
  // The price is part of the request, so the purchase states what the player was shown. It comes
  // last, after the i16 shop type and the i32 kind.
  int32_t price = 0;
};
// The choices stored for a selectable product: its kind and an i32 count, then the
// chosen choice kind of each of the five slots.
struct SelectableProductItems {
  int32_t kind = 0;
  // The slot is given by the position, so the order of the list matters and a skipped slot needs a
  // value. With five slots the body is the kind, the i32 count 5 and five kinds, 28 bytes in all.
  std::vector<int32_t> items;
};
// Replies: the merchant restocked; the trade's result (negative: refused).
struct MerchantRestocked {
  int16_t merchant = 0;
};
struct MerchantTraded {
  int16_t merchant = 0;
  // Negative means refused here. The summon shop's result uses 0 for bought and any other code for
  // refused, so a positive code has opposite meanings in the two shops.
  int16_t result = 0;
};
}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::MerchantRestock> {
  using B = TranscriptBody::MerchantRestock;
  static constexpr auto fields = std::make_tuple(Field("merchant", &B::merchant), Field("manually", &B::manually));
};
template <>
struct Reflect<TranscriptBody::MerchantSlotTrade> {
  using B = TranscriptBody::MerchantSlotTrade;
  static constexpr auto fields = std::make_tuple(Field("merchant", &B::merchant), Field("index", &B::index));
};
template <>
struct Reflect<TranscriptBody::SelectableProductItems> {
  using B = TranscriptBody::SelectableProductItems;
  static constexpr auto fields =
      std::make_tuple(Field("kind", &B::kind), Field("items", &B::items, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::MarketshopPurchase> {
  using B = TranscriptBody::MarketshopPurchase;
  static constexpr auto fields =
      std::make_tuple(Field("shopType", &B::shopType), Field("itemKind", &B::itemKind), Field("price", &B::price));
};
template <>
struct Reflect<TranscriptBody::MerchantRestocked> {
  using B = TranscriptBody::MerchantRestocked;
  static constexpr auto fields = std::make_tuple(Field("merchant", &B::merchant));
};
template <>
struct Reflect<TranscriptBody::MerchantTraded> {
  using B = TranscriptBody::MerchantTraded;
  static constexpr auto fields = std::make_tuple(Field("merchant", &B::merchant), Field("result", &B::result));
};

// ---- The summon shop's renewal (1213) and trade (137) ---------------------------------
namespace TranscriptBody {
// Requests: the simple merchant type and whether the player asked (the paid restock); the
// simple merchant type and the goods kind bought.
struct MerchantSimpleRenew {
  int16_t merchant = 0;
  int16_t manually = 0;
};
struct MerchantSimpleTrade {
  int16_t merchant = 0;
  // An i32 kind where MerchantSlotTrade has an i16 index. The two trade requests begin alike with
  // an i16 merchant and differ from the third byte on.
  int32_t kind = 0;
};
// Replies: a renewal with its next renewal time; a refused renewal or a trade's result
// (0 bought, any other code refused).
struct MerchantSimpleRenewed {
  int16_t result = 0;
  // Present only in the body for a renewal that was carried out. A refusal is sent with
  // MerchantSimpleResult, which stops after the same i16 result.
  int64_t refreshTime = 0;
};
struct MerchantSimpleResult {
  int16_t result = 0;
};
}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::MerchantSimpleRenew> {
  using B = TranscriptBody::MerchantSimpleRenew;
  static constexpr auto fields = std::make_tuple(Field("merchant", &B::merchant), Field("manually", &B::manually));
};
template <>
struct Reflect<TranscriptBody::MerchantSimpleTrade> {
  using B = TranscriptBody::MerchantSimpleTrade;
  static constexpr auto fields = std::make_tuple(Field("merchant", &B::merchant), Field("kind", &B::kind));
};
template <>
struct Reflect<TranscriptBody::MerchantSimpleRenewed> {
  using B = TranscriptBody::MerchantSimpleRenewed;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("refreshTime", &B::refreshTime));
};
template <>
struct Reflect<TranscriptBody::MerchantSimpleResult> {
  using B = TranscriptBody::MerchantSimpleResult;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result));
};

// ---- The mailbox's replies: a status change, the all-mails answers.
namespace TranscriptBody {
// A mail's new status (126).
struct MailStatusChange {
  int32_t id = 0;
  int16_t status = 0;
};
// One mail of a read-all answer (130): its id and new status.
struct MailStatusEntry {
  // Named like the fields of MailInstance, with their leading m, while MailStatusChange uses plain
  // names for the same two values. A transcript has to use the names of the body it writes.
  int32_t mID = 0;
  int16_t mStatus = 0;
};
struct MailStatuses {
  std::vector<MailStatusEntry> mails;
};
// One taken attachment of a collect-all answer (132): the mail, the merchandise, a word
// the client skips.
struct MailTaken {
  int32_t mID = 0;
  MerchInfo mReward;
  // Must be sent even though it has no effect: the next entry begins after it. Without it the
  // second mail's id would be read four bytes early in a list of two.
  int32_t mReserved = 0;
};
struct MailsTaken {
  std::vector<MailTaken> taken;
};
// The ids a remove-all answer (131) removed.
struct MailsRemoved {
  // Ids only, as a removed mail needs no status. An answer that removed nothing is the i16 count
  // 0.
  std::vector<int32_t> ids;
};
// A month fund claim (6042): the fund type asked; the reward rows the answer paid.
struct MonthFundClaim {
  int32_t fundType = 0;
};
struct MonthFundPaid {
  // The rows that were paid are listed, and the fund type is not repeated. The answer is therefore
  // tied to the claim it follows, and an empty list means that nothing was paid.
  std::vector<int32_t> rows;
};
// The month-card tasks (6025): the record with one state byte by task number, the
// character codes 48 ('0' open), 49 ('1' ready) and 50 ('2' received); byte 0 has no
// task. A claim (6026): the task asked; the answer: the task and whether it was granted.
struct MonthCardTasks {
  int32_t mPlayer = 0;
  int32_t mIsEnd = 0;
  int64_t mStartTime = 0;
  int64_t mEndTime = 0;
  // Task 3 ready for its reward is mStates[3] = 49. The default value 0 is none of the three
  // character codes, so the states of existing tasks have to be set and cannot be left as they
  // are.
  std::array<uint8_t, 8> mStates{};
};
struct MonthCardTaskClaim {
  int32_t taskId = 0;
};
// The month card panel's receive (6022): the card asked; the answer: the card and
// whether its day's gold was granted.
struct MonthCardClaim {
  int32_t cardId = 0;
};
struct MonthCardClaimed {
  int32_t cardId = 0;
  // The card is named first, then the grant. A claim that granted nothing still names its card, so
  // the two cases differ in the value and not in the length.
  int32_t received = 0;
};
// The growth plan panel's claim (6032): the plan and the reward row; the answer: the row.
// Its reminder (6033): the plan.
struct GrowthPlanClaim {
  int32_t planId = 0;
  int32_t rewardId = 0;
};
struct GrowthPlanClaimed {
  // Only the reward row comes back. The plan asked for is not in the answer and has to be known
  // from the claim.
  int32_t rewardId = 0;
};
struct GrowthPlanReminder {
  int32_t planId = 0;
};
// A growth plan's record (6031; 6034 lists them behind an i16 count): the plan, whether it
// was bought, the last reward it reminded of, and its 50 claim states as the character
// codes 48 ('0' not claimed) and 50 ('2' claimed).
struct GrowthPlan {
  int32_t mPlayer = 0;
  int32_t mPlanId = 0;
  int32_t mActived = 0;
  int32_t mRemind = 0;
  // Fifty bytes without a count, for a plan of any length. A value-initialised array holds zeros,
  // while an unclaimed reward is the character code 48, so a record has to fill the states
  // explicitly.
  std::array<uint8_t, 50> mStates{};
};
struct MonthCardTaskClaimed {
  int32_t taskId = 0;
  int32_t granted = 0;
};
// A VIP level-up reward's claim (3303): the level and its fare; the rewards a VIP claim's
// answer (3303, 3304) grants.
struct VipUpgradeClaim {
  int32_t level = 0;
  // The claim states the fare along with the level. The level decides which reward is meant, and
  // the fare in second place is what the player expects to give for it.
  int32_t fare = 0;
};
struct VipRewards {
  std::vector<MerchInfo> rewards;
};
}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::MailStatusChange> {
  using B = TranscriptBody::MailStatusChange;
  static constexpr auto fields = std::make_tuple(Field("id", &B::id), Field("status", &B::status));
};
template <>
struct Reflect<TranscriptBody::MailStatusEntry> {
  using B = TranscriptBody::MailStatusEntry;
  static constexpr auto fields = std::make_tuple(Field("mID", &B::mID), Field("mStatus", &B::mStatus));
};
template <>
struct Reflect<TranscriptBody::MailStatuses> {
  using B = TranscriptBody::MailStatuses;
  static constexpr auto fields = std::make_tuple(Field("mails", &B::mails, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::MailTaken> {
  using B = TranscriptBody::MailTaken;
  static constexpr auto fields =
      std::make_tuple(Field("mID", &B::mID), Field("mReward", &B::mReward), Field("mReserved", &B::mReserved));
};
template <>
struct Reflect<TranscriptBody::MailsTaken> {
  using B = TranscriptBody::MailsTaken;
  static constexpr auto fields = std::make_tuple(Field("taken", &B::taken, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::MailsRemoved> {
  using B = TranscriptBody::MailsRemoved;
  static constexpr auto fields = std::make_tuple(Field("ids", &B::ids, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::MonthFundClaim> {
  using B = TranscriptBody::MonthFundClaim;
  static constexpr auto fields = std::make_tuple(Field("fundType", &B::fundType));
};
template <>
struct Reflect<TranscriptBody::MonthFundPaid> {
  using B = TranscriptBody::MonthFundPaid;
  static constexpr auto fields = std::make_tuple(Field("rows", &B::rows, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::MonthCardTasks> {
  using B = TranscriptBody::MonthCardTasks;
  // The states follow two i32 and two i64, so they start at byte 4 + 4 + 8 + 8 = 24. The array has
  // no count, and mStates[0] is sent although it has no task.
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &B::mPlayer), Field("mIsEnd", &B::mIsEnd), Field("mStartTime", &B::mStartTime),
                      Field("mEndTime", &B::mEndTime), Field("mStates", &B::mStates));
};
template <>
struct Reflect<TranscriptBody::MonthCardClaim> {
  using B = TranscriptBody::MonthCardClaim;
  static constexpr auto fields = std::make_tuple(Field("cardId", &B::cardId));
};
template <>
struct Reflect<TranscriptBody::MonthCardClaimed> {
  using B = TranscriptBody::MonthCardClaimed;
  static constexpr auto fields = std::make_tuple(Field("cardId", &B::cardId), Field("received", &B::received));
};
template <>
struct Reflect<TranscriptBody::GrowthPlanClaim> {
  using B = TranscriptBody::GrowthPlanClaim;
  static constexpr auto fields = std::make_tuple(Field("planId", &B::planId), Field("rewardId", &B::rewardId));
};
template <>
struct Reflect<TranscriptBody::GrowthPlanClaimed> {
  using B = TranscriptBody::GrowthPlanClaimed;
  static constexpr auto fields = std::make_tuple(Field("rewardId", &B::rewardId));
};
template <>
struct Reflect<TranscriptBody::GrowthPlanReminder> {
  using B = TranscriptBody::GrowthPlanReminder;
  static constexpr auto fields = std::make_tuple(Field("planId", &B::planId));
};
template <>
struct Reflect<TranscriptBody::GrowthPlan> {
  using B = TranscriptBody::GrowthPlan;
  // mStates is an array of bytes and not a text, so it has neither FixedText nor a count. The
  // numbers are the character codes themselves.
  static constexpr auto fields =
      std::make_tuple(Field("mPlayer", &B::mPlayer), Field("mPlanId", &B::mPlanId), Field("mActived", &B::mActived),
                      Field("mRemind", &B::mRemind), Field("mStates", &B::mStates));
};
template <>
struct Reflect<TranscriptBody::MonthCardTaskClaim> {
  using B = TranscriptBody::MonthCardTaskClaim;
  static constexpr auto fields = std::make_tuple(Field("taskId", &B::taskId));
};
template <>
struct Reflect<TranscriptBody::MonthCardTaskClaimed> {
  using B = TranscriptBody::MonthCardTaskClaimed;
  static constexpr auto fields = std::make_tuple(Field("taskId", &B::taskId), Field("granted", &B::granted));
};
template <>
struct Reflect<TranscriptBody::VipUpgradeClaim> {
  using B = TranscriptBody::VipUpgradeClaim;
  static constexpr auto fields = std::make_tuple(Field("level", &B::level), Field("fare", &B::fare));
};
template <>
struct Reflect<TranscriptBody::VipRewards> {
  using B = TranscriptBody::VipRewards;
  static constexpr auto fields = std::make_tuple(Field("rewards", &B::rewards, CountedList<int32_t>{}));
};

// ---- Friends: the list, the gifts, the requests and their answers ----------------------
template <>
struct Reflect<DataStructure::FriendInstance> {
  using F = DataStructure::FriendInstance;
  // Push comes before take in the times as well as in the flags. mFriendID is named differently
  // from the mPlayer of FriendSimpleInstance, so entries cannot be copied from one record to the
  // other by name.
  static constexpr auto fields = std::make_tuple(
      Field("mServerID", &F::mServerID), Field("mFriendID", &F::mFriendID), Field("mPushTimestamp", &F::mPushTimestamp),
      Field("mTakeTimestamp", &F::mTakeTimestamp), Field("mIsPush", &F::mIsPush), Field("mIsTake", &F::mIsTake));
};

namespace TranscriptBody {
// The totals, then the friends.
struct FriendLoad {
  // The totals are in front of the list and are not derived from it. A player without friends
  // still sends this record, followed by the i16 count 0.
  DataStructure::FriendAdditionInstance addition;
  std::vector<DataStructure::FriendInstance> friends;
};
// Replies: a result code (0 done, else "friend_msg_{n}"), then what each carries.
struct FriendResult {
  // A code of 4, for example, names the message friend_msg_4. The bodies below begin with the same
  // i16, so the result can be read before it is known what follows.
  int16_t result = 0;
};
struct FriendStaminaResult {
  int16_t result = 0;
  int16_t amount = 0;  // the gift count sent, or the friendship points taken
};
struct FriendAccepted {
  int16_t result = 0;
  // The full record of the new friend, which can be added to the list without asking again. It is
  // part of this body in any case, so the body describes the answer of a request that was
  // accepted.
  DataStructure::FriendInstance added;
};
struct FriendAdded {
  int16_t result = 0;
  // The short form with player and server id, as nobody has become a friend yet. FriendAccepted
  // has the long record at the same place.
  DataStructure::FriendSimpleInstance request;
};
struct FriendDeleted {
  int16_t result = 0;
  int32_t player = 0;
};
struct FriendPlayers {
  int16_t result = 0;
  // Player and server ids only. An empty list still begins with the result and the count 0, which
  // makes 4 bytes.
  std::vector<DataStructure::FriendSimpleInstance> players;
};
// A player leaving a list (the waiting players, the requests sent).
struct FriendPlayer {
  int32_t player = 0;
};
// Requests: a friend's 32-bit id (the gifts), a player's 64-bit id, a nickname.
struct FriendGift {
  int32_t friendID = 0;
};
struct FriendTarget {
  // 64 bits wide, while the replies and FriendGift name a player with 32 bits. The width must be
  // kept for the requests that use this body, even though the ids themselves would fit in the
  // smaller field.
  int64_t player = 0;
};
struct FriendNickname {
  std::string nickname;
};
}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::FriendLoad> {
  using B = TranscriptBody::FriendLoad;
  static constexpr auto fields =
      std::make_tuple(Field("addition", &B::addition), Field("friends", &B::friends, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::FriendResult> {
  using B = TranscriptBody::FriendResult;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result));
};
template <>
struct Reflect<TranscriptBody::FriendStaminaResult> {
  using B = TranscriptBody::FriendStaminaResult;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("amount", &B::amount));
};
template <>
struct Reflect<TranscriptBody::FriendAccepted> {
  using B = TranscriptBody::FriendAccepted;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("added", &B::added));
};
template <>
struct Reflect<TranscriptBody::FriendAdded> {
  using B = TranscriptBody::FriendAdded;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("request", &B::request));
};
template <>
struct Reflect<TranscriptBody::FriendDeleted> {
  using B = TranscriptBody::FriendDeleted;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("player", &B::player));
};
template <>
struct Reflect<TranscriptBody::FriendPlayers> {
  using B = TranscriptBody::FriendPlayers;
  static constexpr auto fields =
      std::make_tuple(Field("result", &B::result), Field("players", &B::players, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::FriendPlayer> {
  using B = TranscriptBody::FriendPlayer;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player));
};
template <>
struct Reflect<TranscriptBody::FriendGift> {
  using B = TranscriptBody::FriendGift;
  static constexpr auto fields = std::make_tuple(Field("friendID", &B::friendID));
};
template <>
struct Reflect<TranscriptBody::FriendTarget> {
  using B = TranscriptBody::FriendTarget;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player));
};
template <>
struct Reflect<TranscriptBody::FriendNickname> {
  using B = TranscriptBody::FriendNickname;
  // CountedText and not a fixed field as in the records that carry a nickname. The request is only
  // as long as the text needs, so it gives no size limit of its own.
  static constexpr auto fields = std::make_tuple(Field("nickname", &B::nickname, CountedText{}));
};

// The guild finder's bodies.
template <>
struct Reflect<TranscriptBody::GuildRecommendList> {
  using B = TranscriptBody::GuildRecommendList;
  // The ids are counted with an i32, the records of a search with an i16. maxRank stands in front
  // and is not the number of ids that follow.
  static constexpr auto fields =
      std::make_tuple(Field("maxRank", &B::maxRank), Field("guilds", &B::guilds, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildSearchResult> {
  using B = TranscriptBody::GuildSearchResult;
  // Each result is a whole GuildInfo with its three fixed texts, so the entries are long and of
  // equal size. No result code is in front: a search that found nothing is the count 0.
  static constexpr auto fields = std::make_tuple(Field("guilds", &B::guilds, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildCreateResult> {
  using B = TranscriptBody::GuildCreateResult;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result), Field("guild", &B::guild));
};
template <>
struct Reflect<TranscriptBody::GuildModifyInfoResult> {
  using B = TranscriptBody::GuildModifyInfoResult;
  // The edited guild record is sent back completely, together with who edited it. The receiver can
  // replace its record instead of applying single changes.
  static constexpr auto fields =
      std::make_tuple(Field("result", &B::result), Field("editor", &B::editor), Field("info", &B::info));
};
template <>
struct Reflect<TranscriptBody::GuildRecommendRequest> {
  using B = TranscriptBody::GuildRecommendRequest;
  static constexpr auto fields = std::make_tuple(Field("start", &B::start), Field("length", &B::length));
};
template <>
struct Reflect<TranscriptBody::GuildSearchRequest> {
  using B = TranscriptBody::GuildSearchRequest;
  static constexpr auto fields = std::make_tuple(Field("name", &B::name, CountedText{}));
};
template <>
struct Reflect<TranscriptBody::GuildCreateRequest> {
  using B = TranscriptBody::GuildCreateRequest;
  // The three texts come first, each with its own count, so the place of needCheck depends on all
  // three. The i16 fields after them are in the order needCheck, flag, levelLimit.
  static constexpr auto fields =
      std::make_tuple(Field("name", &B::name, CountedText{}), Field("introduction", &B::introduction, CountedText{}),
                      Field("announcement", &B::announcement, CountedText{}), Field("needCheck", &B::needCheck),
                      Field("flag", &B::flag), Field("levelLimit", &B::levelLimit));
};
template <>
struct Reflect<TranscriptBody::GuildModifyInfoRequest> {
  using B = TranscriptBody::GuildModifyInfoRequest;
  // After the texts the order is needCheck, levelLimit, flag. It differs from the creation request
  // in both order and the type of needCheck, so neither list can be derived from the other.
  static constexpr auto fields = std::make_tuple(
      Field("introduction", &B::introduction, CountedText{}), Field("announcement", &B::announcement, CountedText{}),
      Field("needCheck", &B::needCheck), Field("levelLimit", &B::levelLimit), Field("flag", &B::flag));
};

// ---- The player info panel: another player's defence team, the friendly battle ---------

template <>
struct Reflect<DataStructure::ArenaDefenseTeamBrief> {
  using B = DataStructure::ArenaDefenseTeamBrief;
  static constexpr auto fields = std::make_tuple(Field("mPlayerID", &B::mPlayerID),
                                                 Field("mIsOpenArena", &B::mIsOpenArena), Field("mTeam", &B::mTeam));
};

namespace TranscriptBody {
// The defence team reply (123): whose team, the has-team flag 1, the team's record.
struct DefenseTeamBrief {
  int32_t player = 0;
  // Preset to 1 to match the team record that follows. The record has the player's id once more as
  // its first field, and both have to be set to the same player by whoever fills the body.
  int16_t hasTeam = 1;
  DataStructure::ArenaDefenseTeamBrief brief;
};
// The same reply for a player without a defence team: the flag 0 ends it.
struct DefenseTeamBriefNone {
  int32_t player = 0;
  // Together with the missing record this is the only difference from DefenseTeamBrief. Two bodies
  // are used because a list has no entry that depends on the value of another.
  int16_t hasTeam = 0;
};
// The client's ask for a player's defence team (123).
struct DefenseTeamPlayer {
  int32_t player = 0;
};
// The friendly battle's request (180): the team that fights, the player challenged.
struct FriendlyBattleRequest {
  int16_t team = 0;
  // The player challenged is named by id, whereas the Arena request names a rival by its index. No
  // mode is in this request; it first appears in the server's start.
  int32_t rival = 0;
};
// The server's start of a friendly battle (170, mode 2000): the player's four members
// and talents, the opponent's id, his four heroes and 32 talent records.
struct FriendlyBattleStart {
  // Preset to the mode that tells this start from the others sent with the same message id. The
  // mode is the first value of the message, so the reader knows the layout before it reaches the
  // parts that differ.
  int16_t mode = 2000;
  int32_t chapter = 0;
  std::array<DataStructure::PawnBattleInfoAggregation, 4> team{};
  std::vector<DataStructure::TalentInstance> talents;
  // Lies between the player's talents and the opponent's heroes. The Arena start has its rival's
  // index at the very end instead, so the two layouts part after the talents.
  int32_t opponent = 0;
  std::array<DataStructure::PawnBattleInfoAggregation, 4> enemies{};
  std::array<DataStructure::TalentInstance, 32> enemyTalents{};
};
}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::DefenseTeamBrief> {
  using B = TranscriptBody::DefenseTeamBrief;
  static constexpr auto fields =
      std::make_tuple(Field("player", &B::player), Field("hasTeam", &B::hasTeam), Field("brief", &B::brief));
};
template <>
struct Reflect<TranscriptBody::DefenseTeamBriefNone> {
  using B = TranscriptBody::DefenseTeamBriefNone;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player), Field("hasTeam", &B::hasTeam));
};
template <>
struct Reflect<TranscriptBody::DefenseTeamPlayer> {
  using B = TranscriptBody::DefenseTeamPlayer;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player));
};
template <>
struct Reflect<TranscriptBody::FriendlyBattleRequest> {
  using B = TranscriptBody::FriendlyBattleRequest;
  static constexpr auto fields = std::make_tuple(Field("team", &B::team), Field("rival", &B::rival));
};
template <>
struct Reflect<TranscriptBody::FriendlyBattleStart> {
  using B = TranscriptBody::FriendlyBattleStart;
  // talents is counted and enemyTalents is not, as in ArenaBattleStart. The opponent's id is at a
  // place that moves with the number of the player's talents.
  static constexpr auto fields =
      std::make_tuple(Field("mode", &B::mode), Field("chapter", &B::chapter), Field("team", &B::team),
                      Field("talents", &B::talents, CountedList<int16_t>{}), Field("opponent", &B::opponent),
                      Field("enemies", &B::enemies), Field("enemyTalents", &B::enemyTalents));
};

// ---- Shared teams and heroes on the chat: the lines with their records after them, the
// client's request for another player's hero briefs.
namespace TranscriptBody {

// A line with the shared team after it (mExtraType 2): team id, claimed power, the ids.
struct ChatShareTeamLine {
  int16_t channel = 0;
  DataStructure::ChatMessage message;
  int32_t teamId = 0;
  // A float, sent as claimed by the one who shares the team. The hero ids behind it are counted
  // with an i16, so a shared team may have fewer than four heroes.
  float teamPower = 0;
  std::vector<int32_t> heroes;
};
// A line with the shared hero after it (mExtraType 3).
struct ChatSharePawnLine {
  int16_t channel = 0;
  DataStructure::ChatMessage message;
  // A single id after the message. The line does not carry the hero's data, which is asked for
  // with PawnsBriefRequest by the sender's player id and this id.
  int32_t hero = 0;
};
struct PawnsBriefRequest {
  int32_t playerID = 0;
  // Several heroes of one player can be asked for at once. The answer, a PawnsBriefList, begins
  // with the same player id, which ties it to the request.
  std::vector<int32_t> ids;
};

}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::ChatShareTeamLine> {
  using B = TranscriptBody::ChatShareTeamLine;
  // The five entries continue where the chat line ends. message is a complete ChatMessage with its
  // fixed-size content, so teamId always begins at the same place whatever the text says.
  static constexpr auto fields =
      std::make_tuple(Field("channel", &B::channel), Field("message", &B::message), Field("teamId", &B::teamId),
                      Field("teamPower", &B::teamPower), Field("heroes", &B::heroes, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::ChatSharePawnLine> {
  using B = TranscriptBody::ChatSharePawnLine;
  static constexpr auto fields =
      std::make_tuple(Field("channel", &B::channel), Field("message", &B::message), Field("hero", &B::hero));
};
template <>
struct Reflect<TranscriptBody::PawnsBriefRequest> {
  using B = TranscriptBody::PawnsBriefRequest;
  static constexpr auto fields =
      std::make_tuple(Field("playerID", &B::playerID), Field("ids", &B::ids, CountedList<int16_t>{}));
};

// The guild leaderboards: the campaign board's first clears (2061) and the war board's
// scores after an i32 the client ignores (2062); the guild points (3050).
template <>
struct Reflect<DataStructure::GuildChapterAchievement> {
  using R = DataStructure::GuildChapterAchievement;
  // First clears are listed by guild and chapter with a time and no rank. A position on the board
  // has to follow from the order or the times.
  static constexpr auto fields = std::make_tuple(Field("mGuild", &R::mGuild), Field("mChapter", &R::mChapter),
                                                 Field("mClearTime", &R::mClearTime));
};
template <>
struct Reflect<DataStructure::GuildWarScoreLine> {
  using R = DataStructure::GuildWarScoreLine;
  static constexpr auto fields =
      std::make_tuple(Field("mGuild", &R::mGuild), Field("mScore", &R::mScore), Field("mTime", &R::mTime));
};
namespace TranscriptBody {
struct GuildWarBoard {
  // Keeps four bytes in front of the count. Left out, the first half of this value would be taken
  // for the i16 count of the records.
  int32_t unused = 0;
  std::vector<DataStructure::GuildWarScoreLine> records;
};
struct GuildPoints {
  int32_t points = 0;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::GuildWarBoard> {
  using B = TranscriptBody::GuildWarBoard;
  static constexpr auto fields =
      std::make_tuple(Field("unused", &B::unused), Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildPoints> {
  using B = TranscriptBody::GuildPoints;
  static constexpr auto fields = std::make_tuple(Field("points", &B::points));
};

// The guild management screen: an officer's decision on an applicant, and the server's
// answer to a published recruit notice (the notice itself is a counted text like a guild
// chat line).
namespace TranscriptBody {
struct GuildDecision {
  // The applicant is named first, then the decision. GuildProcessRequest, which reports such a
  // decision, has the decision before the requester.
  int32_t requester = 0;
  bool accept = false;
};
struct GuildRecruitPublished {
  // Tells who published the notice and when, but not its text. The guild's last recruit time is
  // also kept in GuildInfo.
  int32_t publisher = 0;
  int64_t time = 0;
};
}  // namespace TranscriptBody

template <>
struct Reflect<TranscriptBody::GuildDecision> {
  using B = TranscriptBody::GuildDecision;
  static constexpr auto fields = std::make_tuple(Field("requester", &B::requester), Field("accept", &B::accept));
};
template <>
struct Reflect<TranscriptBody::GuildRecruitPublished> {
  using B = TranscriptBody::GuildRecruitPublished;
  static constexpr auto fields = std::make_tuple(Field("publisher", &B::publisher), Field("time", &B::time));
};

// The guild campaign: the guild's chapter records, the members' damage, the account's
// daily battles, the last battle's result, a chapter's damage history and the answer to
// opening a chapter.
namespace TranscriptBody {
struct GuildChapterRecords {
  int32_t guild = 0;
  // The guild is named once and each entry is a chapter record without a guild id. The records are
  // counted with an i16.
  std::vector<DataStructure::GuildChapterRecord> records;
};
struct GuildChapterRecordChange {
  int32_t guild = 0;
  // One record without a count, so this is not a GuildChapterRecords with a single entry: that
  // would have two more bytes between the guild and the record.
  DataStructure::GuildChapterRecord record;
};
struct GuildBossDamage {
  int32_t guild = 0;
  // Counted with an i32, while GuildBossDamageHistory counts the same records with an i16. The two
  // also differ in the id in front, guild here and chapter there.
  std::vector<DataStructure::GuildBossDamageRecord> records;
};
struct GuildChapterParticipation {
  int16_t times = 0;
  // Day and count belong together: the battles counted are those of this day, and on another day
  // the count no longer applies.
  int32_t day = 0;
};
// The result code goes as an i16 on the wire.
struct GuildChapterLastResult {
  int32_t guild = 0;
  int32_t chapter = 0;
  int16_t result = 0;
  int64_t timestamp = 0;
};
struct GuildBossDamageHistory {
  int32_t chapter = 0;
  std::vector<DataStructure::GuildBossDamageRecord> records;
};
// The server's verdict on the hub's chapter check (non-zero: the campaign may open).
struct GuildChapterCheck {
  int16_t verdict = 0;
};
struct GuildChapterOpened {
  int16_t error = 0;
  int32_t chapter = 0;
  // A 32-bit time, unlike the 64-bit times in the neighbouring bodies. Widening it would add four
  // bytes to the message, which by these widths takes 2 + 4 + 4 = 10.
  int32_t time = 0;
};
}  // namespace TranscriptBody

template <>
struct Reflect<DataStructure::GuildChapterRecord> {
  using R = DataStructure::GuildChapterRecord;
  static constexpr auto fields = std::make_tuple(Field("mChapter", &R::mChapter), Field("mClearTime", &R::mClearTime),
                                                 Field("mKiller", &R::mKiller));
};
template <>
struct Reflect<DataStructure::GuildBossDamageRecord> {
  using R = DataStructure::GuildBossDamageRecord;
  // mChapter is the last field although it could be expected beside the contributor. In a
  // GuildBossDamageHistory it is therefore sent both in front of the list and in every entry.
  static constexpr auto fields =
      std::make_tuple(Field("mContributor", &R::mContributor), Field("mTotalDamage", &R::mTotalDamage),
                      Field("mLastUpdateTime", &R::mLastUpdateTime), Field("mAttempts", &R::mAttempts),
                      Field("mChapter", &R::mChapter));
};
template <>
struct Reflect<TranscriptBody::GuildChapterRecords> {
  using B = TranscriptBody::GuildChapterRecords;
  static constexpr auto fields =
      std::make_tuple(Field("guild", &B::guild), Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildChapterRecordChange> {
  using B = TranscriptBody::GuildChapterRecordChange;
  static constexpr auto fields = std::make_tuple(Field("guild", &B::guild), Field("record", &B::record));
};
template <>
struct Reflect<TranscriptBody::GuildBossDamage> {
  using B = TranscriptBody::GuildBossDamage;
  // int32_t is the type of the count here, in contrast to the history list further down. As the
  // struct members look the same in both, this argument is what keeps the two messages apart.
  static constexpr auto fields =
      std::make_tuple(Field("guild", &B::guild), Field("records", &B::records, CountedList<int32_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildChapterParticipation> {
  using B = TranscriptBody::GuildChapterParticipation;
  static constexpr auto fields = std::make_tuple(Field("times", &B::times), Field("day", &B::day));
};
template <>
struct Reflect<TranscriptBody::GuildChapterLastResult> {
  using B = TranscriptBody::GuildChapterLastResult;
  static constexpr auto fields = std::make_tuple(Field("guild", &B::guild), Field("chapter", &B::chapter),
                                                 Field("result", &B::result), Field("timestamp", &B::timestamp));
};
template <>
struct Reflect<TranscriptBody::GuildBossDamageHistory> {
  using B = TranscriptBody::GuildBossDamageHistory;
  static constexpr auto fields =
      std::make_tuple(Field("chapter", &B::chapter), Field("records", &B::records, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildChapterCheck> {
  using B = TranscriptBody::GuildChapterCheck;
  static constexpr auto fields = std::make_tuple(Field("verdict", &B::verdict));
};
template <>
struct Reflect<TranscriptBody::GuildChapterOpened> {
  using B = TranscriptBody::GuildChapterOpened;
  static constexpr auto fields =
      std::make_tuple(Field("error", &B::error), Field("chapter", &B::chapter), Field("time", &B::time));
};

// The guild boss battle start the server sends (170, mode 5): a chapter battle start
// followed by the boss's damage taken so far.
namespace TranscriptBody {
struct GuildBossStart : ChapterBattleStart {
  // Comes after the enemies of the base start, and 64 bits give room for the damage of a whole
  // guild. A fresh boss sends 0, which is also the preset value.
  int64_t progression = 0;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::GuildBossStart> {
  using B = TranscriptBody::GuildBossStart;
  // Built on the list of ChapterBattleStart, so the partial specialisation of BattleStartOf has to
  // be known at this point. Initialising this constant instantiates it, which is why the battle
  // start's list stands earlier in the file.
  static constexpr auto fields = std::tuple_cat(Reflect<TranscriptBody::ChapterBattleStart>::fields,
                                                std::make_tuple(Field("progression", &B::progression)));
};

// The guild delegations.
namespace TranscriptBody {
struct DelegationIndex {
  int32_t index = 0;
};
struct DelegationSlots {
  int32_t slots = 0;
};
struct DelegationLoot {
  int32_t index = 0;
  // Each piece names its merchandise and an id, which BattleDrops does not have. The delegation's
  // index in front says which one the loot is from.
  std::vector<DataStructure::AcquiredMerchInstance> loot;
};
// A team sent: the delegation, the team slot and the four heroes (no count).
struct DelegationTeam {
  int32_t index = 0;
  int32_t team = 0;
  // Four ids in slot order, each with a name of its own. An empty place still takes its four
  // bytes, so the body is always 3 × ...
  int32_t pawn0 = 0, pawn1 = 0, pawn2 = 0, pawn3 = 0;
};
}  // namespace TranscriptBody

template <>
struct Reflect<DataStructure::GuildDelegationInstance> {
  using D = DataStructure::GuildDelegationInstance;
  // The start time and the accelerated value stand between the team and its heroes. A
  // DelegationTeam request has no such values, so the record is longer than the request that
  // created it.
  static constexpr auto fields =
      std::make_tuple(Field("mIndex", &D::mIndex), Field("mTeam", &D::mTeam), Field("mStartTime", &D::mStartTime),
                      Field("mAccelerated", &D::mAccelerated), Field("mPawns", &D::mPawns));
};
template <>
struct Reflect<DataStructure::AcquiredMerchInstance> {
  using A = DataStructure::AcquiredMerchInstance;
  // The merchandise comes before the id. The id is the instance's own and says nothing about the
  // kind, which is found in mInfo.
  static constexpr auto fields = std::make_tuple(Field("mInfo", &A::mInfo), Field("mID", &A::mID));
};
template <>
struct Reflect<TranscriptBody::DelegationIndex> {
  using B = TranscriptBody::DelegationIndex;
  static constexpr auto fields = std::make_tuple(Field("index", &B::index));
};
template <>
struct Reflect<TranscriptBody::DelegationSlots> {
  using B = TranscriptBody::DelegationSlots;
  static constexpr auto fields = std::make_tuple(Field("slots", &B::slots));
};
template <>
struct Reflect<TranscriptBody::DelegationLoot> {
  using B = TranscriptBody::DelegationLoot;
  static constexpr auto fields =
      std::make_tuple(Field("index", &B::index), Field("loot", &B::loot, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::DelegationTeam> {
  using B = TranscriptBody::DelegationTeam;
  // The pawns are listed as four fields without a count. All values are i32, so the body takes 6 ×
  // 4 = 24 bytes, and an exchange of two of them cannot be seen from the length.
  static constexpr auto fields =
      std::make_tuple(Field("index", &B::index), Field("team", &B::team), Field("pawn0", &B::pawn0),
                      Field("pawn1", &B::pawn1), Field("pawn2", &B::pawn2), Field("pawn3", &B::pawn3));
};

// The guild war screen: the guild's war entries (a flag word whose bit 0 replaces the
// entries held, then an i16 count of entries), an approval's or removal's answer (the
// guild, the season, the player), a request naming a player, the player's stamina.
namespace TranscriptBody {
struct GuildWarEntries {
  // With bit 0 set the entries replace the ones held, and without it they are added to them. The
  // preset 0 is therefore the adding form, and a transcript for a fresh list has to set the flag
  // to 1.
  uint32_t flags = 0;
  std::vector<DataStructure::GuildWarParticipant> entries;
};
struct GuildWarFlagChange {
  int32_t guild = 0;
  int32_t season = 0;
  // The player comes last, after the guild and the season. GuildWarParticipantInfo has the player
  // in second place, so the ids are not in the same order there.
  int32_t player = 0;
};
struct GuildWarTarget {
  int32_t player = 0;
};
struct GuildWarStamina {
  // The same two fields as StaminaAmount, in the same widths, but a type of its own, so that the
  // two kinds of stamina cannot be mixed up in a table of messages.
  int16_t stamina = 0;
  int64_t consumeTime = 0;
};
}  // namespace TranscriptBody

template <>
struct Reflect<DataStructure::GuildWarParticipantInfo> {
  using I = DataStructure::GuildWarParticipantInfo;
  // The season follows the player, and mApprove and mHidden are two separate values.
  // mDefeatedTimesToday has meaning only with the day at the end of the record.
  static constexpr auto fields = std::make_tuple(
      Field("mGuild", &I::mGuild), Field("mPlayer", &I::mPlayer), Field("mSeason", &I::mSeason),
      Field("mApprove", &I::mApprove), Field("mHidden", &I::mHidden), Field("mGainPoints", &I::mGainPoints),
      Field("mDefeatedTimesToday", &I::mDefeatedTimesToday), Field("mLastDefeatedDay", &I::mLastDefeatedDay));
};
template <>
struct Reflect<DataStructure::GuildWarParticipant> {
  using P = DataStructure::GuildWarParticipant;
  // The info record, the team and the talents are nested in the same order as in GuildWarRival.
  // The info parts differ, so the records differ in length from the first entry on.
  static constexpr auto fields =
      std::make_tuple(Field("mInfo", &P::mInfo), Field("mTeam", &P::mTeam), Field("mTalents", &P::mTalents));
};
template <>
struct Reflect<TranscriptBody::GuildWarEntries> {
  using B = TranscriptBody::GuildWarEntries;
  static constexpr auto fields =
      std::make_tuple(Field("flags", &B::flags), Field("entries", &B::entries, CountedList<int16_t>{}));
};
template <>
struct Reflect<TranscriptBody::GuildWarFlagChange> {
  using B = TranscriptBody::GuildWarFlagChange;
  static constexpr auto fields =
      std::make_tuple(Field("guild", &B::guild), Field("season", &B::season), Field("player", &B::player));
};
template <>
struct Reflect<TranscriptBody::GuildWarTarget> {
  using B = TranscriptBody::GuildWarTarget;
  static constexpr auto fields = std::make_tuple(Field("player", &B::player));
};
template <>
struct Reflect<TranscriptBody::GuildWarStamina> {
  using B = TranscriptBody::GuildWarStamina;
  static constexpr auto fields = std::make_tuple(Field("stamina", &B::stamina), Field("consumeTime", &B::consumeTime));
};

// The guild war's rival list (2070, an i16 count of rivals with their teams) and the
// battle history window's replies: the guild ladder (4005, an i32 count of score lines),
// the members' ranks (4006, an i32 count of player and rank) and the battles (4018,
// flags, then an i16 count of battles).
template <>
struct Reflect<DataStructure::GuildWarRivalInfo> {
  using R = DataStructure::GuildWarRivalInfo;
  // Much shorter than GuildWarParticipantInfo: season, approval and points are missing. A rival's
  // entry tells only who it is and whether it is hidden.
  static constexpr auto fields =
      std::make_tuple(Field("mGuild", &R::mGuild), Field("mPlayer", &R::mPlayer), Field("mHidden", &R::mHidden));
};
template <>
struct Reflect<DataStructure::GuildWarRival> {
  using R = DataStructure::GuildWarRival;
  static constexpr auto fields =
      std::make_tuple(Field("mInfo", &R::mInfo), Field("mTeam", &R::mTeam), Field("mTalents", &R::mTalents));
};
template <>
struct Reflect<DataStructure::GuildWarPlayerLadderItem> {
  using R = DataStructure::GuildWarPlayerLadderItem;
  static constexpr auto fields = std::make_tuple(Field("mPlayer", &R::mPlayer), Field("mScore", &R::mScore));
};
template <>
struct Reflect<DataStructure::GuildWarBattle> {
  using R = DataStructure::GuildWarBattle;
  // The time leads the record, before the season and the guild, unlike other guild records, which
  // begin with the guild.
  static constexpr auto fields =
      std::make_tuple(Field("mTime", &R::mTime), Field("mSeason", &R::mSeason), Field("mGuild", &R::mGuild),
                      Field("mPlayer", &R::mPlayer), Field("mScore", &R::mScore), Field("mHidden", &R::mHidden),
                      Field("mWinner", &R::mWinner));
};
namespace TranscriptBody {
struct GuildWarBattleHistory {
  // A history that fits in one message has both bits set, hence the preset 3. Spread over three
  // messages the flags are 1, 0 and 2, so a reader can clear its list at the first part and finish
  // at the last.
  uint32_t flags = 3;  // bit 0: first part, bit 1: last part
  std::vector<DataStructure::GuildWarBattle> battles;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::GuildWarBattleHistory> {
  using B = TranscriptBody::GuildWarBattleHistory;
  static constexpr auto fields =
      std::make_tuple(Field("flags", &B::flags), Field("battles", &B::battles, CountedList<int16_t>{}));
};
// A guild war battle's points (GuildWarBattleResult): the error code, then, on
// success, the guild's new points and the points the battle gained.
namespace TranscriptBody {
struct GuildWarBattlePoints {
  int16_t error = 0;
  // The guild's new total comes before the points gained in this battle. Both are i32, so the
  // order alone separates them. The list has them in any case, so this body describes the form
  // after a success.
  int32_t guildPoints = 0;
  int32_t gainPoints = 0;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::GuildWarBattlePoints> {
  using B = TranscriptBody::GuildWarBattlePoints;
  static constexpr auto fields = std::make_tuple(Field("error", &B::error), Field("guildPoints", &B::guildPoints),
                                                 Field("gainPoints", &B::gainPoints));
};
// The currency purchase popups: the day's purchase count of stamina or arena stamina
// (StaminaPurchaseUpdate, ArenaStaminaPurchaseUpdate), a summon resource held
// (SummonUpdate), the ticket purchase's result (SyncTicketPurchase), and the requests:
// a money purchase's type and option, a summon purchase's option, a ticket's type.
namespace TranscriptBody {
struct PurchaseCount {
  int16_t count = 0;
  // The day the count belongs to. The popups for stamina and arena stamina share this body, so the
  // message id and not the body says which count has changed.
  int32_t day = 0;
};
struct SummonAmount {
  int32_t type = 0;
  // The amount held after the change, following the type it refers to. Both are i32, unlike the
  // i16 index in front of a MoneyAmount.
  int32_t amount = 0;
};
struct PurchaseResult {
  int16_t result = 0;
};
struct MoneyPurchaseOption {
  int16_t type = 0;
  // An option number and no amount or price: what it stands for has to be known on both sides.
  // PurchaseOption is the same without the type, so its single i16 is the option.
  int16_t option = 0;
};
struct PurchaseOption {
  int16_t option = 0;
};
struct TicketType {
  // 32 bits wide, although the types and options of the other purchase requests are i16. The body
  // is thus as long as a MoneyPurchaseOption, but it holds one number instead of two.
  int32_t type = 0;
};
}  // namespace TranscriptBody
template <>
struct Reflect<TranscriptBody::PurchaseCount> {
  using B = TranscriptBody::PurchaseCount;
  static constexpr auto fields = std::make_tuple(Field("count", &B::count), Field("day", &B::day));
};
template <>
struct Reflect<TranscriptBody::SummonAmount> {
  using B = TranscriptBody::SummonAmount;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("amount", &B::amount));
};
template <>
struct Reflect<TranscriptBody::PurchaseResult> {
  using B = TranscriptBody::PurchaseResult;
  static constexpr auto fields = std::make_tuple(Field("result", &B::result));
};
template <>
struct Reflect<TranscriptBody::MoneyPurchaseOption> {
  using B = TranscriptBody::MoneyPurchaseOption;
  // Type before option, two i16 in four bytes. Read as a TicketType the same bytes would give one
  // number made of both, so the message id has to select the right list.
  static constexpr auto fields = std::make_tuple(Field("type", &B::type), Field("option", &B::option));
};
template <>
struct Reflect<TranscriptBody::PurchaseOption> {
  using B = TranscriptBody::PurchaseOption;
  static constexpr auto fields = std::make_tuple(Field("option", &B::option));
};
template <>
struct Reflect<TranscriptBody::TicketType> {
  using B = TranscriptBody::TicketType;
  static constexpr auto fields = std::make_tuple(Field("type", &B::type));
};
