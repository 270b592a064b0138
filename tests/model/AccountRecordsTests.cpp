#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WireBlob.h"
#include "model/AccountInfo.h"
#include "model/AcquiredMerchInstance.h"
#include "model/AlertEventMsg.h"
#include "model/SwitchServerInfo.h"
#include "model/TalentInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"
#include "net/ServerTimeline.h"

using namespace DataStructure;

namespace {

// An AccountInfo body: every field from its own value; the talent books are the eight
// values given, and the recharge amount that follows them is 777.
WireBlob AccountBlob(const std::array<int32_t, 8>& talentBooks) {
  WireBlob b;
  b.Utf16(65, "account-name").Utf16(17, "Nick").Utf16(257, "a@b.c");  // mName, mNickname, mEmailAddress
  b.I64(1001).I32(1002).I64(1003).I64(1004).I64(1005);  // create time, create day, login, logout, online time
  b.I32(1006).I32(1007).I16(0);                         // last login day, online days, mIsHacker
  b.I32(2003);                                          // mCurrentChapter
  b.I64(1008).I64(1009);                                // mLastRewardReceiveTime, mPawnExp
  b.I16(12).I16(35).I64(987654321);                     // mTutorialStep, mLevel, mExperience
  b.I32(16).I16(4).I16(5).I16(1);                       // mAvatar, mMilestone, mTeamSlots, mActiveTeam
  b.I64(1010).I64(1011).I32(1012);                      // pulls: last, last free, total
  b.I64(50000).I64(300);                                // mMoney
  b.I64(1013);                                          // mMoneyPurchaseTotal
  b.I32(21).I32(22);                                    // mSummon
  b.I32(23);                                            // mTarotCard
  b.I16(120).I64(1014).I16(2).I32(1015);                // stamina, consume time, purchases, day
  b.I32(31).I32(32).I32(33);                            // mExpScrolls
  b.I32(41).I32(42).I32(43);                            // mBadges
  b.I32(51).I32(52).I32(53).I32(54).I32(55);            // mReinforceOils
  b.I32(61);                                            // mOres
  b.I32(62).I32(63).I32(64).I32(65).I32(66);            // dust, medals, talent points, credit, by-product
  b.I32(71).I32(72).I32(73);                            // mAwakeningJewel
  b.I32(74);                                            // mHalidomReinforcePoint
  b.I32(81).I32(82).I32(83).I32(84);                    // mVipTicket
  b.I32(85).I32(86);                                    // mMazeReviveStone, mArenaSeason
  b.I16(7).I16(8).I16(9).I16(10).I16(11);               // arena tiers and stamina
  b.I64(1016).I16(3).I32(1017).I16(4).I32(1018);        // arena stamina time, purchases, day, refreshes, day
  b.I64(0x0F).I32(1019);                                // tier reward flags, season
  b.I32(1020).I32(1021).I32(1022).I32(1023).I32(1024);  // daily login, claim day, quest day, talent resets, ranging day
  b.I16(5).I16(6).I32(1025);                            // ranging counts, battle tickets
  b.I32(1026).I32(1027).I64(1028);                      // mGuildPoint, mGuild, mLastLeaveGuildTime
  b.I16(2).I32(1029).I16(1).I32(1030);                  // guild chapter times, day, delegation teams, war season
  b.I16(9).I64(1031).I16(1).I32(1032);                  // guild war stamina, time, purchases, day
  b.I16(2).I32(1033).I32(1034);                         // barrack slots, milestone day, realm credit
  b.I16(1).I16(0).I16(3).I16(4).I16(5).I16(6).I16(7);   // open arena, hide vip, tickets ...
  b.I64(1035).I64(1036).I16(1).I64(1037);               // ticket refresh, merchant refresh, sex, skill exp
  b.I32(1038).I32(1039).I32(1040).I32(1041).I32(1042).I32(
      1043);                                             // guide, sub guide, crystal slots, crystal, level, tower
  for (const int32_t books : talentBooks) b.I32(books);  // mTalentBookMap
  b.I32(777);                                            // mRechargeAmount
  b.I64(1044).I64(1045).I32(1046).I32(1047).I64(1048);   // cost times, cycle login, convene start
  return b;
}

}  // namespace

// Only the four talent books the game has are kept; the four values after them are
// consumed, so the recharge amount still lands in its place.
TEST(AccountRecords, AccountKeepsFourTalentBooksAndReadsOnInOrder) {
  const WireBlob blob = AccountBlob({5, 6, 7, 8, 9, 10, 11, 12});
  NetReader reader(blob.bytes());
  AccountInfo account;
  account.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(account.mTalentBookMap, (std::array<int32_t, 8>{5, 6, 7, 8, 0, 0, 0, 0}));
  EXPECT_EQ(account.mRechargeAmount, 777);
  EXPECT_EQ(account.mName, "account-name");
  EXPECT_EQ(account.mNickname, "Nick");
  EXPECT_EQ(account.mEmailAddress, "a@b.c");
  EXPECT_EQ(account.mCurrentChapter, 2003);
  EXPECT_EQ(account.mLevel, 35);
  EXPECT_EQ(account.mExperience, 987654321);
  EXPECT_EQ(account.mMoney, (std::array<int64_t, 2>{50000, 300}));
  EXPECT_EQ(account.mTarotCard, 23);
  EXPECT_EQ(account.mReinforceOils[4], 55);
  EXPECT_EQ(account.mVipTicket[3], 84);
  EXPECT_EQ(account.mGuildPoint, 1026);
  EXPECT_EQ(account.mGuild, 1027);
  EXPECT_EQ(account.mGuideStep, 1038);
  EXPECT_EQ(account.mChallengeTower, 1043);
  EXPECT_EQ(account.mConveneStartTime, 1048);
  EXPECT_EQ(account.mTarotCardWish, 0) << "not on the wire";
}

TEST(AccountRecords, FixedTextFieldsEndAtTheFirstNul) {
  struct Case {
    const char* name;
    WireBlob field;
    std::string text;
  };
  WireBlob full;
  for (int i = 0; i < 17; ++i) full.U16(static_cast<uint16_t>('a' + i));
  const Case cases[] = {
      {"text then NULs", WireBlob().Utf16(17, "Ann"), "Ann"},
      {"first unit NUL", WireBlob().Utf16(17, ""), ""},
      {"no NUL at all", full, "abcdefghijklmnopq"},
      {"text after the NUL is ignored", WireBlob().U16('A').U16(0).U16('B').Fill(28), "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A server entry carries its nickname last: the 54 bytes end where the field does.
    WireBlob blob;
    blob.I32(1).I32(2).I16(3).I16(4).I16(5).I16(1).I32(6).Raw(c.field);
    ASSERT_EQ(blob.size(), 54u);
    NetReader reader(blob.bytes());
    SwitchServerInfo entry;
    entry.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(entry.mNickName, c.text);
    EXPECT_EQ(entry.mAvatar, 6);
  }
}

TEST(AccountRecords, MerchandiseRecordsDecodeAndConvert) {
  {
    const WireBlob blob = WireBlob().I32(100).I32(7001).I32(5).I32(4242);  // type Pawn, kind, stars, new id
    NetReader reader(blob.bytes());
    AcquiredMerchInstance acquired;
    acquired.Read(reader);
    EXPECT_EQ(acquired.mInfo.mType, MerchType::Pawn);
    EXPECT_EQ(acquired.mInfo.mData0, 7001);
    EXPECT_EQ(acquired.mInfo.mData1, 5);
    EXPECT_EQ(acquired.mID, 4242);
  }
  {
    // A type no name covers is kept as sent, and written back unchanged.
    const WireBlob blob = WireBlob().I32(9999).I32(-1).I32(3);
    NetReader reader(blob.bytes());
    MerchInfo merch;
    WireRecord::Read(reader, merch);
    EXPECT_EQ(static_cast<int32_t>(merch.mType), 9999);
    EXPECT_EQ(WrittenBody([&](NetPacket& p) { WireRecord::Write(p, merch); }), blob.bytes());
  }
  {
    const WireBlob blob = WireBlob().I32(0).I32(10).I64(3);  // account exp, money, hero exp
    NetReader reader(blob.bytes());
    CommonReward reward;
    WireRecord::Read(reader, reward);
    const std::vector<MerchInfo> list = WireRecord::ConvertToMerchlist(reward);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].mType, MerchType::PawnExp);
    EXPECT_EQ(list[0].mData1, 3);
    EXPECT_EQ(list[1].mType, MerchType::Money0);
    EXPECT_EQ(list[1].mData1, 10);

    reward.mAccountExp = 8;
    EXPECT_EQ(WireRecord::ConvertToMerchlist(reward).front().mType, MerchType::AccountExp);
    EXPECT_TRUE(WireRecord::ConvertToMerchlist(CommonReward{}).empty());
  }
}

TEST(AccountRecords, BroadcastDecodesInWireOrder) {
  WireBlob blob;
  blob.U16(65001).I32(12).I32(1).I32(2).I32(3).I32(4).Utf16(17, "Hero").Utf16(17, "Rival");
  NetReader reader(blob.bytes());
  AlertEventMsg alert;
  alert.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(alert.mServerID, 65001) << "unsigned";
  EXPECT_EQ(alert.mKind, 12);
  EXPECT_EQ(alert.mData3, 4);
  EXPECT_EQ(alert.mNickName, "Hero");
  EXPECT_EQ(alert.mOpposite, "Rival");
}

// A list count is checked against the bytes left (and a capacity) before anything is
// allocated; a count below 1 is an empty list.
TEST(AccountRecords, ListCountsAreCheckedBeforeAllocating) {
  const WireBlob two = WireBlob().I16(2).I32(1).I16(10).I32(2).I16(20);  // count, then two talents
  {
    NetReader reader(two.bytes());
    const std::vector<TalentInstance> talents = WireRecord::ReadI16List<TalentInstance>(reader);
    ASSERT_EQ(talents.size(), 2u);
    EXPECT_EQ(talents[1].mKind, 2);
    EXPECT_EQ(talents[1].mLevel, 20);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
  for (const int16_t count : {int16_t{0}, int16_t{-1}, int16_t{-32768}}) {
    const WireBlob blob = WireBlob().I16(count);
    NetReader reader(blob.bytes());
    EXPECT_TRUE(WireRecord::ReadI16List<TalentInstance>(reader).empty()) << count;
  }
  {
    // Records of the net library are read the same way.
    const WireBlob blob = WireBlob().I16(1).I16(102).I64(100).I64(200).I32(3);
    NetReader reader(blob.bytes());
    const std::vector<ServerTimeline> windows = WireRecord::ReadI16List<ServerTimeline>(reader);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].mRepeat, 3);
  }
  {
    const WireBlob blob = WireBlob().I16(3).I32(1).I16(10).I32(2).I16(20);  // one talent short
    NetReader reader(blob.bytes());
    EXPECT_THROW(WireRecord::ReadI16List<TalentInstance>(reader), NetReadPastEnd);
  }
  {
    // The largest i32 count in a short message: refused without reserving memory for it.
    const WireBlob blob = WireBlob().I32(INT32_MAX).Fill(64);
    NetReader reader(blob.bytes());
    EXPECT_THROW(WireRecord::ReadI32List<TalentInstance>(reader), NetReadPastEnd);
  }
  {
    const WireBlob blob = WireBlob().Fill(64);
    NetReader reader(blob.bytes());
    EXPECT_EQ(WireRecord::CheckCount(reader, 4, 4, 4), 4u);
    EXPECT_THROW(WireRecord::CheckCount(reader, 5, 4, 4), NetReadPastEnd) << "above the capacity";
    EXPECT_THROW(WireRecord::CheckCount(reader, INT64_MAX, 1), NetReadPastEnd);
  }
}
