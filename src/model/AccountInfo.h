#pragma once
// AccountInfo: the logged-in account, read once from the login reply and kept current
// by single-field updates. Of the eight talent-book values on the wire only the four
// books the game has (common, knight, rogue, sage) are kept; the other four are read
// and dropped, so elements 4 to 7 stay 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class AccountInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 1202;

  void Read(NetReader& reader);

  // Talent books kept of the eight on the wire.
  static constexpr std::size_t kStoredTalentBooks = 4;

  std::string mName;  // account name
  std::string mNickname;
  std::string mEmailAddress;
  int64_t mCreateTime = 0;
  int32_t mCreateDay = 0;
  int64_t mLastLoginTime = 0;
  int64_t mLastLogoutTime = 0;
  int64_t mTotalOnlineTime = 0;  // seconds
  int32_t mLastLoginDay = 0;
  int32_t mTotalOnlineDay = 0;
  int16_t mIsHacker = 0;               // above 0 when the server has marked the account for cheating
  int32_t mCurrentChapter = 0;         // current campaign chapter id, 0 before the first
  int64_t mLastRewardReceiveTime = 0;  // last idle reward collection
  int64_t mPawnExp = 0;                // pooled hero experience
  int16_t mTutorialStep = 0;
  int16_t mLevel = 0;
  int64_t mExperience = 0;
  int32_t mAvatar = 0;
  int16_t mMilestone = 0;
  int16_t mTeamSlots = 0;
  int16_t mActiveTeam = 0;
  int64_t mLastPullTime = 0;  // last summon
  int64_t mLastFreePullTime = 0;
  int32_t mTotalPulls = 0;
  std::array<int64_t, 2> mMoney{};   // Money0, Money1: a money type minus 1 is its index
  int64_t mMoneyPurchaseTotal = 0;   // total of Money1 bought
  std::array<int32_t, 2> mSummon{};  // summon resources by kind
  int64_t mTarotCard = 0;
  int16_t mStamina = 0;
  int64_t mStaminaConsumeTime = 0;
  int16_t mStaminaPurchaseCount = 0;
  int32_t mStaminaPurchaseDay = 0;
  std::array<int32_t, 3> mExpScrolls{};     // by grade
  std::array<int32_t, 3> mBadges{};         // by grade
  std::array<int32_t, 5> mReinforceOils{};  // by grade
  std::array<int32_t, 1> mOres{};
  int32_t mDust = 0;
  int32_t mArenaMedal = 0;
  int32_t mTalentPoint = 0;
  int32_t mFormationCredit = 0;
  int32_t mSummonByproduct = 0;
  std::array<int32_t, 3> mAwakeningJewel{};  // by grade
  int32_t mHalidomReinforcePoint = 0;
  std::array<int32_t, 4> mVipTicket{};  // by kind
  int32_t mMazeReviveStone = 0;
  int32_t mArenaSeason = 0;
  int16_t mArenaTier = 0;
  int16_t mArenaTierHighestInSeason = 0;
  int16_t mArenaTierHighestEver = 0;
  int16_t mArenaSubTier = 0;
  int16_t mArenaStamina = 0;
  int64_t mArenaStaminaConsumeTime = 0;
  int16_t mArenaStaminaPurchaseCount = 0;
  int32_t mArenaStaminaPurchaseDay = 0;
  int16_t mArenaRefreshCount = 0;
  int32_t mArenaRefreshDay = 0;
  int64_t mArenaTierRewardClaimFlags = 0;  // one bit per tier
  int32_t mArenaTierRewardClaimSeason = 0;
  int32_t mDailyLoginClaimCount = 0;
  int32_t mDailyLoginLastClaimDay = 0;
  int32_t mDailyQuestLastParticipateDay = 0;
  int32_t mTalentResetCount = 0;
  int32_t mRangingLastParticipateDay = 0;
  int16_t mRangingDailyCount = 0;
  int16_t mRangingDailyRechargeCount = 0;
  int32_t mBattleTicket = 0;
  int64_t mGuildPoint = 0;
  int32_t mGuild = 0;  // 0 when none
  int64_t mLastLeaveGuildTime = 0;
  int16_t mGuildChapterDailyParticipateTimes = 0;
  int32_t mGuildChapterLastParticipateDay = 0;
  int16_t mGuildDelegationTeamUnlockNum = 0;
  int32_t mGuildWarSeason = 0;
  int16_t mGuildWarStamina = 0;
  int64_t mGuildWarStaminaConsumeTime = 0;
  int16_t mGuildWarStaminaPurchaseCount = 0;
  int32_t mGuildWarStaminaPurchaseDay = 0;
  int16_t mBarrackSlotPurchaseTimes = 0;
  int32_t mLastDailyMilestoneRewardDay = 0;
  int32_t mRealmCredit = 0;
  int16_t mIsOpenArena = 0;
  int16_t mHideVip = 0;
  int16_t mParalogueTicketCount = 0;
  int16_t mRealmTicketCount = 0;
  int16_t mParalogueTicketPurchaseCount = 0;
  int16_t mRealmTicketPurchaseCount = 0;
  int16_t mUsedTicketRecord = 0;
  int64_t mRefreshTicketTimeStamp = 0;
  int64_t mMerchantSimpleRefreshTimeStamp = 0;
  int16_t mCharacterSex = 0;
  int64_t mSkillExp = 0;
  int32_t mGuideStep = 0;
  int32_t mSubGuideStep = 0;
  int32_t mResonatingCrystalSlot = 0;  // slots unlocked
  int32_t mCrystal = 0;
  int32_t mCrystalLevel = 0;
  int32_t mChallengeTower = 0;
  std::array<int32_t, 8> mTalentBookMap{};  // by TalentBookType; only the four books 0 to 3 are kept
  int32_t mRechargeAmount = 0;
  int64_t mCost6Time = 0;    // stored, not interpreted
  int64_t mCost100Time = 0;  // stored, not interpreted
  int32_t mCycleLoginClaimCount = 0;
  int32_t mCycleLoginLastClaimDay = 0;
  int64_t mConveneStartTime = 0;
  int32_t mTarotCardWish = 0;  // the wished tarot card; not on the wire, later messages set it
};

}  // namespace DataStructure
