/*
 * Checks the records behind shop, pass and summon offers: how they decode, how they answer for
 * slots out of range, and how they judge time. Decoding tests build a message by hand, and most
 * then check that the reader has used all of it. Time rules run on a fixture that pins the
 * server's day or clock, so each boundary can be set exactly. Clear is tested closely because it
 * resets some fields and keeps others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ServerClockFixture.h"
#include "WireBlob.h"
#include "model/GrowthPlanData.h"
#include "model/MerchantInstance.h"
#include "model/MonthCardData.h"
#include "model/MonthCardTaskData.h"
#include "model/MonthFundData.h"
#include "model/PopupBundleInstance.h"
#include "model/ShopItemInfo.h"
#include "model/SummonAppointData.h"
#include "model/SummonFactionData.h"
#include "net/NetReader.h"

using namespace DataStructure;

TEST(CommerceRecords, ClaimStatesAreCharacterCodesWithinTheirSlots) {
  {
    WireBlob blob;
    blob.I32(1).I32(2).I32(1).I32(0);  // mPlayer, mPlanId, mActived, mRemind
    // Four 4-byte numbers and 50 one-byte states make 66 bytes. Slot 3 alone differs, so an offset
    // error would show.
    for (int slot = 0; slot < 50; ++slot) blob.Char(slot == 3 ? '2' : '0');
    ASSERT_EQ(blob.size(), 66u);
    NetReader reader(blob.bytes());
    GrowthPlanData plan;
    plan.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_TRUE(plan.IsActived());
    // The state is returned as its character code: '2' is 50 and '0' is 48. A slot that does not
    // exist gives a plain 0, which therefore cannot be confused with the state '0'.
    EXPECT_EQ(plan.GetRewardState(3), 50);
    EXPECT_EQ(plan.GetRewardState(0), 48);
    EXPECT_EQ(plan.GetRewardState(50), 0);
    EXPECT_EQ(plan.GetRewardState(-1), 0);
    // Writes outside slots 0 to 49 are ignored; 49 is the last valid slot, and its expected value
    // 49 is the code of '1'.
    plan.SetRewardState(50, U'1');
    plan.SetRewardState(-1, U'1');
    plan.SetRewardState(49, U'1');
    EXPECT_EQ(plan.GetRewardState(49), 49);

    GrowthPlanData copy;
    copy.Copy(plan);
    copy.Clear();
    EXPECT_EQ(copy.mPlanId, 0);
    EXPECT_FALSE(copy.IsActived());
    EXPECT_EQ(copy.GetRewardState(3), 50) << "Clear keeps the states";
  }
  {
    WireBlob blob;
    blob.I32(1).I32(0).I64(100).I64(200);  // mPlayer, mIsEnd, mStartTime, mEndTime
    // Eight states follow 24 bytes of numbers. Tasks count from 1 to 7, and element 0 gets a '2'
    // here so that a getter that let it through would be noticed.
    for (const char c : {'2', '1', '0', '2', '1', '0', '0', '1'}) blob.Char(c);
    ASSERT_EQ(blob.size(), 32u);
    NetReader reader(blob.bytes());
    MonthCardTaskData tasks;
    EXPECT_FALSE(tasks.IsActived()) << "not read yet";
    tasks.Read(reader);
    EXPECT_TRUE(tasks.IsActived());
    EXPECT_EQ(tasks.GetTaskState(0), 0) << "element 0 has no task";
    EXPECT_EQ(tasks.GetTaskState(1), '1');
    EXPECT_EQ(tasks.GetTaskState(7), '1');
    EXPECT_EQ(tasks.GetTaskState(8), 0);
    tasks.SetTaskState(0, U'0');
    EXPECT_EQ(tasks.mStates[0], U'2') << "element 0 is not a task and is not written";
    // One past the last task: ignored, just as the read of task 8 above gives 0.
    tasks.SetTaskState(8, U'2');
    tasks.SetTaskState(2, U'2');
    EXPECT_EQ(tasks.GetTaskState(2), '2');
    tasks.Clear();
    EXPECT_FALSE(tasks.IsActived());
  }
  {
    WireBlob blob;
    blob.I32(1).I32(2).I32(3).I64(999);  // mPlayer, mInitId, mSelectId, mEndTime
    // States use the same numbering as the tasks, with element 0 hidden: the '1' sent for it reads
    // back as 0, while element 1 gives '0'.
    for (const char c : {'1', '0', '1', '1', '0', '1', '0', '1'}) blob.Char(c);
    NetReader reader(blob.bytes());
    SummonFactionData faction;
    faction.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(faction.GetState(0), 0);
    EXPECT_EQ(faction.GetState(1), '0');
    EXPECT_EQ(faction.GetState(2), '1');
    EXPECT_EQ(faction.GetState(8), 0);
    faction.Clear();
    EXPECT_EQ(faction.mSelectId, 0);
    // Clear drops the selection but leaves the states in place.
    EXPECT_EQ(faction.GetState(2), '1');
  }
}

// Supplies the pinned server time; its tests set the day or the clock before asking a record
// anything.
class CommerceClockTest : public ServerClockFixture {};

TEST_F(CommerceClockTest, MonthCardIsFinishedOnceTodaysRewardIsDue) {
  SetDayOfService(120);
  MonthCardData card;
  card.mActived = 1;
  // mRecDay equal to today means today's reward has been taken, so IsFinished is false. With 119
  // against day 120 a reward is due and it turns true, provided the card is active.
  card.mRecDay = 120;
  EXPECT_FALSE(card.IsFinished());
  card.mRecDay = 119;
  EXPECT_TRUE(card.IsFinished());
  card.mActived = 0;
  EXPECT_FALSE(card.IsFinished());
}

TEST_F(CommerceClockTest, MonthFundCountsDaysAndKeepsPayingAfterItsSale) {
  const int64_t now = 1'700'000'000;
  SetServerTime(now);
  MonthFundData fund;
  // 25 hours is one full day and one hour, and the count starts at 1, so this is day 2.
  fund.mStartTime = now - 25 * 3600;
  fund.mEndTime = now + 3600;
  fund.mFinalTime = now + 30 * 86400;
  EXPECT_TRUE(fund.IsBuyEnable());
  EXPECT_TRUE(fund.IsEffective());
  // During the sale the fund is effective for everyone, but it is active just for those who bought
  // it.
  EXPECT_FALSE(fund.IsActived());
  fund.mActived = 1;
  // One day collected against two passed leaves a reward to take. Raising mDays to 2 uses it up,
  // and mFinished blocks collecting even when days are left.
  fund.mDays = 1;
  EXPECT_EQ(fund.GetDaysPassed(), 2);
  EXPECT_TRUE(fund.IsReceiveEnable());
  fund.mDays = 2;
  EXPECT_FALSE(fund.IsReceiveEnable());
  fund.mDays = 1;
  fund.mFinished = 1;
  EXPECT_FALSE(fund.IsReceiveEnable());

  // The sale has ended: bought, it pays on; not bought, it is over and cannot be bought.
  fund.mFinished = 0;
  // Moves the end of the sale one second into the past while mFinalTime stays 30 days ahead. From
  // here mActived alone decides whether the fund is still effective.
  fund.mEndTime = now - 1;
  EXPECT_TRUE(fund.IsEffective());
  EXPECT_TRUE(fund.IsActived());
  EXPECT_FALSE(fund.IsBuyEnable());
  fund.mActived = 0;
  EXPECT_FALSE(fund.IsEffective());
  EXPECT_FALSE(fund.IsBuyEnable());

  // Days passed: 1 within the first second and the first day, then one more a day.
  for (const auto& [elapsed, days] : {std::pair<int64_t, int32_t>{-5, 1}, {0, 1}, {86399, 1}, {86400, 2}}) {
    // A start 5 seconds in the future still counts as day 1. The step to day 2 comes at exactly
    // 86400 seconds, one second after the 86399 case.
    fund.mStartTime = now - elapsed;
    EXPECT_EQ(fund.GetDaysPassed(), days) << elapsed;
  }
}

TEST(CommerceRecords, ShopItemsKeepEachIdentifierAndSortAbsentFirst) {
  WireBlob blob;
  blob.I32(12).I16(3).I16(7).F64(6.0).F64(0.99);  // mItemKind, mShopNum, mPriceKind, mCNY, mUSD
  // Each identifier fills a fixed field of 65 bytes: 24 bytes of numbers + 6 x 65 = 414. The texts
  // all differ, so two swapped fields cannot pass.
  for (const char* id : {"gold_6", "cny_6", "and_6", "ios_6", "and_b_6", "ios_b_6"}) blob.Ascii(65, id);
  ASSERT_EQ(blob.size(), 414u);
  NetReader reader(blob.bytes());
  ShopItemInfo item;
  item.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(item.mCNY, 6.0);
  EXPECT_EQ(item.mUSD, 0.99);
  EXPECT_EQ(item.mProductId, "gold_6");
  EXPECT_EQ(item.mProductId_CNY, "cny_6");
  EXPECT_EQ(item.mProductId_AND, "and_6");
  EXPECT_EQ(item.mProductId_IOS, "ios_6");
  EXPECT_EQ(item.mProductId_AND_Brasko, "and_b_6");
  EXPECT_EQ(item.mProductId_IOS_Brasko, "ios_b_6");

  ShopItemInfo a, b, c;
  a.mShopNum = 2;
  a.mItemKind = 5;
  b.mShopNum = 1;
  b.mItemKind = 9;
  c.mShopNum = 2;
  c.mItemKind = 1;
  // The order is ascending: null first, then by mShopNum, then by mItemKind. b leads with shop
  // number 1; c and a share number 2, and kind 1 comes before kind 5.
  std::vector<const ShopItemInfo*> items = {&a, nullptr, &b, &c};
  std::sort(items.begin(), items.end(),
            [](const ShopItemInfo* l, const ShopItemInfo* r) { return ShopItemInfo::Compare_Desc(l, r) < 0; });
  EXPECT_EQ(items, (std::vector<const ShopItemInfo*>{nullptr, &b, &c, &a}));
  // Equal items must compare as 0. std::sort needs a strict ordering, and the "< 0" test above
  // turns 0 into "not before".
  EXPECT_EQ(ShopItemInfo::Compare_Desc(nullptr, nullptr), 0);
  EXPECT_EQ(ShopItemInfo::Compare_Desc(&a, &a), 0);
}

TEST(CommerceRecords, OffersDecodeInWireOrder) {
  {
    WireBlob blob;
    blob.I16(2).I64(1'700'000'000);                                     // mMerchantType Guild, mNextRefreshTime
    // Kinds 100 to 108 and alternating states make the last elements checkable: index 8 holds 108,
    // and index 7 holds 7 % 2 = 1.
    for (int i = 0; i < 9; ++i) blob.I32(100 + i);                      // mMerchKind
    for (int i = 0; i < 9; ++i) blob.I16(static_cast<int16_t>(i % 2));  // mStatus
    NetReader reader(blob.bytes());
    MerchantInstance merchant;
    merchant.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(merchant.mMerchantType, MerchantType::Guild);
    EXPECT_EQ(merchant.mMerchKind[8], 108);
    EXPECT_EQ(merchant.mStatus[7], 1);
  }
  {
    const WireBlob blob = WireBlob().I32(4).I32(7001).I16(2).I16(10).I16(3).I64(55);
    NetReader reader(blob.bytes());
    SummonAppointData appoint;
    appoint.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(appoint.mTotalCount, 10);
    EXPECT_EQ(appoint.mRarityCount, 3);
    // A cleared record can still carry the old rarity count, so callers that reuse it must not
    // take that field as reset.
    appoint.Clear();
    EXPECT_EQ(appoint.mSummonPoolKind, 0);
    EXPECT_EQ(appoint.mTotalCount, 0);
    EXPECT_EQ(appoint.mStartTimeStamp, 0);
    EXPECT_EQ(appoint.mRarityCount, 3) << "Clear leaves the rarity count";
  }
  {
    const WireBlob blob = WireBlob().I32(31).I64(99);
    NetReader reader(blob.bytes());
    PopupBundleInstance popup;
    popup.Read(reader);
    EXPECT_EQ(popup.mBundleID, 31);
    // The message holds just an id and a 64-bit number; both flags are raised by Read itself.
    EXPECT_TRUE(popup.mActive);
    EXPECT_TRUE(popup.mActiveBubble);
  }
}
