/*
 * Decodes the account record from the reader in one forward pass, with each read starting where
 * the previous one stopped. The wire carries no field tags here, so the order and width of the
 * reads are the format itself. The three texts take 678 bytes and the numbers 524, which together
 * make the 1202 of kWireSize. A field added, dropped or resized on one side alone misplaces
 * everything after it.
 */
#include "model/AccountInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "platform/Log.h"

namespace DataStructure {

void AccountInfo::Read(NetReader& reader) {
  // Text lengths count two-byte units, not bytes: 65, 17 and 257 units take 130, 34 and 514 bytes.
  mName = WireRecord::ReadFixedText(reader, 65);
  mNickname = WireRecord::ReadFixedText(reader, 17);
  mEmailAddress = WireRecord::ReadFixedText(reader, 257);
  mCreateTime = reader.ReadI64();
  mCreateDay = reader.ReadI32();
  mLastLoginTime = reader.ReadI64();
  mLastLogoutTime = reader.ReadI64();
  mTotalOnlineTime = reader.ReadI64();
  mLastLoginDay = reader.ReadI32();
  mTotalOnlineDay = reader.ReadI32();
  mIsHacker = reader.ReadI16();
  mCurrentChapter = reader.ReadI32();
  mLastRewardReceiveTime = reader.ReadI64();
  mPawnExp = reader.ReadI64();
  mTutorialStep = reader.ReadI16();
  mLevel = reader.ReadI16();
  mExperience = reader.ReadI64();
  mAvatar = reader.ReadI32();
  mMilestone = reader.ReadI16();
  mTeamSlots = reader.ReadI16();
  mActiveTeam = reader.ReadI16();
  mLastPullTime = reader.ReadI64();
  mLastFreePullTime = reader.ReadI64();
  mTotalPulls = reader.ReadI32();
  // The array's declared length and element type set how much is consumed, here two 64-bit values
  // or 16 bytes, so changing the declaration changes the wire layout too.
  WireRecord::ReadArray(reader, mMoney);
  mMoneyPurchaseTotal = reader.ReadI64();
  WireRecord::ReadArray(reader, mSummon);
  // Four bytes on the wire, widened into a 64-bit member; reading it at the member's width would
  // swallow the stamina fields.
  mTarotCard = reader.ReadI32();
  mStamina = reader.ReadI16();
  mStaminaConsumeTime = reader.ReadI64();
  mStaminaPurchaseCount = reader.ReadI16();
  mStaminaPurchaseDay = reader.ReadI32();
  WireRecord::ReadArray(reader, mExpScrolls);
  WireRecord::ReadArray(reader, mBadges);
  WireRecord::ReadArray(reader, mReinforceOils);
  WireRecord::ReadArray(reader, mOres);
  mDust = reader.ReadI32();
  mArenaMedal = reader.ReadI32();
  mTalentPoint = reader.ReadI32();
  mFormationCredit = reader.ReadI32();
  mSummonByproduct = reader.ReadI32();
  WireRecord::ReadArray(reader, mAwakeningJewel);
  mHalidomReinforcePoint = reader.ReadI32();
  WireRecord::ReadArray(reader, mVipTicket);
  mMazeReviveStone = reader.ReadI32();
  mArenaSeason = reader.ReadI32();
  mArenaTier = reader.ReadI16();
  mArenaTierHighestInSeason = reader.ReadI16();
  mArenaTierHighestEver = reader.ReadI16();
  mArenaSubTier = reader.ReadI16();
  mArenaStamina = reader.ReadI16();
  mArenaStaminaConsumeTime = reader.ReadI64();
  mArenaStaminaPurchaseCount = reader.ReadI16();
  mArenaStaminaPurchaseDay = reader.ReadI32();
  mArenaRefreshCount = reader.ReadI16();
  mArenaRefreshDay = reader.ReadI32();
  mArenaTierRewardClaimFlags = reader.ReadI64();
  mArenaTierRewardClaimSeason = reader.ReadI32();
  mDailyLoginClaimCount = reader.ReadI32();
  mDailyLoginLastClaimDay = reader.ReadI32();
  mDailyQuestLastParticipateDay = reader.ReadI32();
  mTalentResetCount = reader.ReadI32();
  mRangingLastParticipateDay = reader.ReadI32();
  mRangingDailyCount = reader.ReadI16();
  mRangingDailyRechargeCount = reader.ReadI16();
  mBattleTicket = reader.ReadI32();
  // Also 32 bits on the wire but 64 in memory.
  mGuildPoint = reader.ReadI32();
  mGuild = reader.ReadI32();
  mLastLeaveGuildTime = reader.ReadI64();
  mGuildChapterDailyParticipateTimes = reader.ReadI16();
  mGuildChapterLastParticipateDay = reader.ReadI32();
  mGuildDelegationTeamUnlockNum = reader.ReadI16();
  mGuildWarSeason = reader.ReadI32();
  mGuildWarStamina = reader.ReadI16();
  mGuildWarStaminaConsumeTime = reader.ReadI64();
  mGuildWarStaminaPurchaseCount = reader.ReadI16();
  mGuildWarStaminaPurchaseDay = reader.ReadI32();
  mBarrackSlotPurchaseTimes = reader.ReadI16();
  mLastDailyMilestoneRewardDay = reader.ReadI32();
  mRealmCredit = reader.ReadI32();
  mIsOpenArena = reader.ReadI16();
  mHideVip = reader.ReadI16();
  // Both ticket counts come before both purchase counts. All four are 16-bit, so swapping two
  // would keep the size right and show only as wrong values.
  mParalogueTicketCount = reader.ReadI16();
  mRealmTicketCount = reader.ReadI16();
  mParalogueTicketPurchaseCount = reader.ReadI16();
  mRealmTicketPurchaseCount = reader.ReadI16();
  mUsedTicketRecord = reader.ReadI16();
  mRefreshTicketTimeStamp = reader.ReadI64();
  mMerchantSimpleRefreshTimeStamp = reader.ReadI64();
  mCharacterSex = reader.ReadI16();
  mSkillExp = reader.ReadI64();
  mGuideStep = reader.ReadI32();
  mSubGuideStep = reader.ReadI32();
  mResonatingCrystalSlot = reader.ReadI32();
  mCrystal = reader.ReadI32();
  mCrystalLevel = reader.ReadI32();
  mChallengeTower = reader.ReadI32();
  // Runs over all eight wire values, not just the stored ones: stopping after four would leave 16
  // bytes unread, and mRechargeAmount would take the fifth book's value.
  for (std::size_t i = 0; i < mTalentBookMap.size(); ++i) {
    const int32_t books = reader.ReadI32();
    if (i < kStoredTalentBooks) mTalentBookMap[i] = books;
  }
  mRechargeAmount = reader.ReadI32();
  mCost6Time = reader.ReadI64();
  mCost100Time = reader.ReadI64();
  mCycleLoginClaimCount = reader.ReadI32();
  mCycleLoginLastClaimDay = reader.ReadI32();
  // Last field of the record. mTarotCardWish is not touched, so it keeps its value across a Read.
  mConveneStartTime = reader.ReadI64();
  Log::Info("Account Exp: {0}", mExperience);
}

}  // namespace DataStructure
