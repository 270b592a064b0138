/*
 * Builds byte blobs field by field, decodes them into the game mode records and compares each
 * field with the value written. ReadExactly ties three sizes together: the blob, the record's
 * kWireSize and the reader's end position. Composite records reuse the blob builders for heroes,
 * gear and talents, so a change in a nested layout shows up in each record that holds it. Other
 * tests cover the logic on top of the bytes: clearing, slot checks, counted lists and the bounty
 * timing, which depends on a server clock set by the fixture. The last test repeats the size and
 * cut-short checks with filler bytes for the whole set of records.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "ModeRecordBlobs.h"
#include "ServerClockFixture.h"
#include "WireBlob.h"
#include "model/ArenaDefense.h"
#include "model/ArenaDefenseTeamBrief.h"
#include "model/ArenaGeneralInfo.h"
#include "model/ArenaParticipant.h"
#include "model/ArenaRecord.h"
#include "model/ArenaRivalAggregation.h"
#include "model/ArenaRivalInfo.h"
#include "model/BountyLevelData.h"
#include "model/BountyTaskData.h"
#include "model/ChallengeTowerData.h"
#include "model/ChapterCatalogReward.h"
#include "model/ChapterRecord.h"
#include "model/ExpeditionBoosterInstance.h"
#include "model/ExpeditionBoosterUsageRecord.h"
#include "model/ExpeditionInstance.h"
#include "model/LeaderboardEntry.h"
#include "model/MirrorInstance.h"
#include "model/ParalogueRecord.h"
#include "model/RangingHistory.h"
#include "model/RangingRecord.h"
#include "model/WireRecord.h"
#include "model/XarenaAggregation.h"
#include "model/XarenaDefense.h"
#include "model/XarenaParticipant.h"
#include "model/XarenaPlayerInfo.h"
#include "model/XenoChapterCatalogReward.h"
#include "model/XenoChapterRecord.h"
#include "model/XenoRecord.h"
#include "net/NetReader.h"
#include "tables/BountyTaskTable.h"

using namespace DataStructure;

namespace {

// The 18 bytes of a rival's own part: 2 + 4 + 2 + 8 + 2. The slot is a parameter because the
// update test needs it to match the slot it sends; the other values are fixed and checked by the
// callers.
WireBlob RivalInfoBlob(int16_t slot) {
  return WireBlob()
      .I16(slot)           // mIndex
      .I32(880)            // mMirrorID
      .I16(3)              // mPerformance
      .I64(1'700'000'100)  // mClearTime
      .I16(6);             // mRepeat
}

// The 58 bytes of a participant: 12 for three ids, 6 for the i16 teams, 12 for the powers, 4 for
// the challenger and 24 for three times. Each array is written whole before the next begins. The
// three times differ by one second, so reading them in the wrong order is noticed.
WireBlob XarenaParticipantBlob(int32_t id) {
  return WireBlob()
      .I32(12)  // mServerID
      .I32(id)  // mID
      .I32(57)  // mRank
      .I16(4)
      .I16(5)
      .I16(6)  // mDefenseTeams
      .I32(9001)
      .I32(9002)
      .I32(9003)            // mBattlePower
      .I32(333)             // mChallenger
      .I64(1'700'000'001)   // mReserveTime
      .I64(1'700'000'002)   // mLockedTime
      .I64(1'700'000'003);  // mRankedTime
}

}  // namespace

// Neighbouring fields get different values, so two fields swapped in a Read fail here even though
// the total size would still be right.
TEST(ModeRecords, ArenaRecordsDecodeFieldByField) {
  {
    // Each byte of the order key differs, so a wrong byte order or swapped 32-bit halves would
    // change the value. The sizes add up to 4 + 4 + 2 + 4 + 8 + 4 = 26.
    const WireBlob blob = WireBlob().I32(12).I32(4001).I16(7).I32(1500).I64(0x0102030405060708).I32(19);
    const auto p = ReadExactly<ArenaParticipant>(blob, 26);
    EXPECT_EQ(p.mServerID, 12);
    EXPECT_EQ(p.mPlayerID, 4001);
    EXPECT_EQ(p.mTier, 7);
    EXPECT_EQ(p.mPoints, 1500);
    EXPECT_EQ(p.mOrderKey, 0x0102030405060708);
    EXPECT_EQ(p.mStanding, 19);
  }
  {
    WireBlob blob;
    // One count for each of ten tiers, 40 bytes. Checking the first and the last is enough to
    // catch a shifted or shortened loop.
    for (int32_t tier = 0; tier < 10; ++tier) blob.I32(100 + tier);  // mNumParticipants
    const auto info = ReadExactly<ArenaGeneralInfo>(blob, 40);
    EXPECT_EQ(info.mNumParticipants[0], 100);
    EXPECT_EQ(info.mNumParticipants[9], 109);
  }
  {
    // The negative performance checks that the i16 is read as signed; read as unsigned, -2 would
    // come out as 65534. The layout is 4 + 4 + 4 + 2 + 8 + 4 + 2 = 28 bytes.
    const WireBlob blob = WireBlob()
                              .I32(12)             // mServerID
                              .I32(55)             // mID
                              .I32(4002)           // mAttackerID
                              .I16(-2)             // mPerformance
                              .I64(1'700'000'000)  // mTime
                              .I32(31)             // mPeriod
                              .I16(1);             // mResolution
    const auto d = ReadExactly<ArenaDefense>(blob, 28);
    EXPECT_EQ(d.mServerID, 12);
    EXPECT_EQ(d.mID, 55);
    EXPECT_EQ(d.mAttackerID, 4002);
    EXPECT_EQ(d.mPerformance, -2);
    EXPECT_EQ(d.mTime, 1'700'000'000);
    EXPECT_EQ(d.mPeriod, 31);
    EXPECT_EQ(d.mResolution, 1);
  }
  {
    // The tiers before and after sit side by side with the same width, so only their different
    // values, 5 and 6, reveal a swap.
    const auto r = ReadExactly<ArenaRecord>(WireBlob().I32(4003).I16(5).I16(6).I32(8), 12);
    EXPECT_EQ(r.mPlayerID, 4003);
    EXPECT_EQ(r.mTierBefore, 5);
    EXPECT_EQ(r.mTierAfter, 6);
    EXPECT_EQ(r.mStanding, 8);
  }
  {
    // Three i32 and three i16 values make 18 bytes, the same size as ArenaRivalInfo, so a size
    // check alone could not tell the two apart.
    const auto m = ReadExactly<MirrorInstance>(WireBlob().I32(12).I32(4004).I32(31).I16(7).I16(2).I16(1), 18);
    EXPECT_EQ(m.mServerID, 12);
    EXPECT_EQ(m.mPlayerID, 4004);
    EXPECT_EQ(m.mSeason, 31);
    EXPECT_EQ(m.mTier, 7);
    EXPECT_EQ(m.mSubtier, 2);
    EXPECT_EQ(m.mIsOpenArena, 1);
  }
}

// A rival: its slot, its mirror, four heroes in order and 32 talents in order; 6252 bytes.
TEST(ModeRecords, ArenaRivalAggregationHoldsItsTeamInOrder) {
  WireBlob blob;
  blob.Raw(RivalInfoBlob(2));                           // mInfo
  // The open flag is 0 here and 1 in the mirror read on its own above, so both values of the flag
  // are covered.
  blob.I32(12).I32(4004).I32(31).I16(7).I16(2).I16(0);  // mMirror
  // Heroes 61 to 64 follow, then talents of kinds 900 to 931. Each id is derived from its
  // position, which lets the checks below prove the order.
  blob.Raw(TeamPartBlob(61, 900));                      // mTeam, mTalents
  // 18 + 18 + 6024 + 192 = 6252 bytes. Writing the size as a sum shows which part has changed when
  // the check fails.
  const auto rival = ReadExactly<ArenaRivalAggregation>(blob, 18 + 18 + 4 * 1506 + 32 * 6);
  EXPECT_EQ(rival.mInfo.mIndex, 2);
  EXPECT_EQ(rival.mInfo.mMirrorID, 880);
  EXPECT_EQ(rival.mInfo.mPerformance, 3);
  EXPECT_EQ(rival.mInfo.mClearTime, 1'700'000'100);
  EXPECT_EQ(rival.mInfo.mRepeat, 6);
  EXPECT_EQ(rival.mMirror.mPlayerID, 4004);
  EXPECT_EQ(rival.mMirror.mIsOpenArena, 0);
  for (int i = 0; i < 4; ++i) {
    const PawnBattleInfoAggregation& member = rival.mTeam[static_cast<std::size_t>(i)];
    EXPECT_EQ(member.mPawnInstance.mID, 61 + i);
    // The last gear slot is checked because it sits just before the fetter: for the fourth hero
    // its id is 64 * 100 + 19 = 6419. A gear loop that is one short would read the wrong bytes
    // from here on.
    EXPECT_EQ(member.mGearInstances[19].mID, (61 + i) * 100 + 19);
    EXPECT_EQ(member.mFetterInstance.mKind, 61 + i + 5);
    EXPECT_EQ(member.mStrategyIndex, 2);
  }
  EXPECT_EQ(rival.mTalents[0].mKind, 900);
  EXPECT_EQ(rival.mTalents[31].mKind, 931);
  // Levels run from 1 to 32 along with the kinds, so the last talent shows that kind and level
  // stay paired to the end of the list.
  EXPECT_EQ(rival.mTalents[31].mLevel, 32);

  // The defence team card: player, open flag, four hero briefs; 590 bytes.
  WireBlob card = WireBlob().I32(4005).I16(1);
  // The card nests briefs of 146 bytes instead of fielded heroes of 1506, so it carries no gear.
  // The last brief, hero 74, must show skin 75 and ultra 76.
  for (int32_t id = 71; id <= 74; ++id) card.Raw(PawnBriefBlob(id));
  const auto brief = ReadExactly<ArenaDefenseTeamBrief>(card, 6 + 4 * 146);
  EXPECT_EQ(brief.mPlayerID, 4005);
  EXPECT_EQ(brief.mIsOpenArena, 1);
  EXPECT_EQ(brief.mTeam[0].mInstance.mID, 71);
  EXPECT_EQ(brief.mTeam[3].mInstance.mID, 74);
  EXPECT_EQ(brief.mTeam[3].mSkinKind, 75);
  EXPECT_EQ(brief.mTeam[3].mUltraKind, 76);
}

// The rival update form: the slot is read by the cache and checked before it picks a
// slot, then performance, clear time and repeat; the mirror stays.
TEST(ModeRecords, ArenaRivalUpdateChecksItsSlotAndKeepsTheMirror) {
  // Tests the neighbours of the valid range 0 to 3 and both ends of i16, since the slot arrives as
  // an i16 and may hold any of its values.
  for (const int32_t slot : {-1, 4, 32767, -32768}) EXPECT_FALSE(ArenaRivalInfo::IsSlot(slot)) << slot;
  for (const int32_t slot : {0, 3}) EXPECT_TRUE(ArenaRivalInfo::IsSlot(slot)) << slot;

  // Fills the record through the full form first, so that the update has old values to replace and
  // a mirror id to keep.
  const WireBlob infoBlob = RivalInfoBlob(1);
  NetReader infoReader(infoBlob.bytes());
  ArenaRivalInfo info;
  info.Read(infoReader);

  const WireBlob update = WireBlob().I16(1).I16(9).I64(1'700'009'999).I16(11);  // slot, then the three results
  // kUpdateWireSize leaves the slot out: 2 + 8 + 2 = 12 bytes for the results, and 14 with the
  // slot in front.
  ASSERT_EQ(update.size(), 2 + ArenaRivalInfo::kUpdateWireSize);
  NetReader reader(update.bytes());
  // Reading the slot moves the reader to the performance field, where ReadUpdate has to start. If
  // the slot were not consumed first, it would be taken for the performance. ASSERT stops the test
  // here, as a cache must stop before indexing with a bad slot.
  ASSERT_TRUE(ArenaRivalInfo::IsSlot(reader.ReadI16()));
  info.ReadUpdate(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  // ReadUpdate does not touch the slot or the mirror id; both still hold what the full read
  // stored.
  EXPECT_EQ(info.mIndex, 1);
  EXPECT_EQ(info.mMirrorID, 880);
  // Was 3 before the update. The results are replaced, not added to: the repeat goes from 6 to 11,
  // not to 17.
  EXPECT_EQ(info.mPerformance, 9);
  EXPECT_EQ(info.mClearTime, 1'700'009'999);
  EXPECT_EQ(info.mRepeat, 11);
}

TEST(ModeRecords, XarenaRecordsDecodeFieldByField) {
  {
    const auto p = ReadExactly<XarenaParticipant>(XarenaParticipantBlob(4100), 58);
    EXPECT_EQ(p.mServerID, 12);
    EXPECT_EQ(p.mID, 4100);
    EXPECT_EQ(p.mRank, 57);
    // Comparing whole arrays also checks the order inside them. The teams are i16 and the powers
    // after them i32, so a wrong element width would shift all that follows.
    EXPECT_EQ(p.mDefenseTeams, (std::array<int16_t, 3>{4, 5, 6}));
    EXPECT_EQ(p.mBattlePower, (std::array<int32_t, 3>{9001, 9002, 9003}));
    EXPECT_EQ(p.mChallenger, 333);
    EXPECT_EQ(p.mReserveTime, 1'700'000'001);
    EXPECT_EQ(p.mLockedTime, 1'700'000'002);
    EXPECT_EQ(p.mRankedTime, 1'700'000'003);
  }
  {
    const WireBlob blob = WireBlob()
                              .I32(12)                   // mServerID
                              .I32(66)                   // mID
                              .I32(4100)                 // mPlayer
                              .I32(4101)                 // mChallenger
                              .I16(2)                    // mResult
                              .I32(8)                    // mPeriod
                              .I64(1'700'000'000)        // mTime
                              .I64(0x7000000000000001);  // mRecordID
    // The record id has bits set at both ends of its 64 bits, so losing either half shows. The
    // total is 16 + 2 + 4 + 8 + 8 = 38 bytes.
    const auto d = ReadExactly<XarenaDefense>(blob, 38);
    EXPECT_EQ(d.mServerID, 12);
    EXPECT_EQ(d.mID, 66);
    EXPECT_EQ(d.mPlayer, 4100);
    EXPECT_EQ(d.mChallenger, 4101);
    EXPECT_EQ(d.mResult, 2);
    EXPECT_EQ(d.mPeriod, 8);
    EXPECT_EQ(d.mTime, 1'700'000'000);
    EXPECT_EQ(d.mRecordID, 0x7000000000000001);
  }
  {
    const WireBlob blob = WireBlob()
                              .I16(1)              // mUnlockFeature
                              .I32(44)             // mRank
                              .I32(1200)           // mHonor
                              .I32(300)            // mUndrawHonor
                              .I64(1'700'000'000)  // mLastDrawTime
                              .I16(3)              // mChallengeTimes
                              .I32(500)            // mLastChallengeDay
                              .I16(2)              // mTicketPurchaseTimes
                              .I32(501)            // mLastTicketPurchaseDay
                              .I16(6)              // mLastGetRewardSeason
                              .I16(7)              // mSeason
                              .I32(1)
                              .I32(2)
                              .I32(3)  // mAttTeamIndex
                              .I32(4)
                              .I32(5)
                              .I32(6)  // mDefTeamIndex
                              .I32(70)
                              .I32(80)
                              .I32(90);  // mDefBattlePower
    // The fields before the arrays take 38 bytes and the three arrays 36, which gives 74. The
    // record is not const because Clear is tested on it afterwards.
    auto info = ReadExactly<XarenaPlayerInfo>(blob, 74);
    EXPECT_EQ(info.mUnlockFeature, 1);
    EXPECT_EQ(info.mRank, 44);
    EXPECT_EQ(info.mHonor, 1200);
    EXPECT_EQ(info.mUndrawHonor, 300);
    EXPECT_EQ(info.mLastDrawTime, 1'700'000'000);
    EXPECT_EQ(info.mChallengeTimes, 3);
    EXPECT_EQ(info.mLastChallengeDay, 500);
    EXPECT_EQ(info.mTicketPurchaseTimes, 2);
    EXPECT_EQ(info.mLastTicketPurchaseDay, 501);
    EXPECT_EQ(info.mLastGetRewardSeason, 6);
    EXPECT_EQ(info.mSeason, 7);
    EXPECT_EQ(info.mAttTeamIndex, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(info.mDefTeamIndex, (std::array<int32_t, 3>{4, 5, 6}));
    EXPECT_EQ(info.mDefBattlePower, (std::array<int32_t, 3>{70, 80, 90}));

    // Clear resets the season's counters and keeps the unlock, the draw time, the last
    // rewarded season and the teams.
    info.Clear();
    // The read above left each of these fields non-zero, so a zero here can only come from Clear.
    EXPECT_EQ(info.mRank, 0);
    EXPECT_EQ(info.mHonor, 0);
    EXPECT_EQ(info.mUndrawHonor, 0);
    EXPECT_EQ(info.mChallengeTimes, 0);
    EXPECT_EQ(info.mLastChallengeDay, 0);
    EXPECT_EQ(info.mTicketPurchaseTimes, 0);
    EXPECT_EQ(info.mLastTicketPurchaseDay, 0);
    EXPECT_EQ(info.mSeason, 0);
    // From here on the values must survive. A Clear that simply assigned a fresh record would pass
    // the zero checks above and fail these.
    EXPECT_EQ(info.mUnlockFeature, 1);
    EXPECT_EQ(info.mLastDrawTime, 1'700'000'000);
    EXPECT_EQ(info.mLastGetRewardSeason, 6);
    EXPECT_EQ(info.mAttTeamIndex, (std::array<int32_t, 3>{1, 2, 3}));
    EXPECT_EQ(info.mDefBattlePower, (std::array<int32_t, 3>{70, 80, 90}));
  }
}

// One side of a Xarena battle: 12 heroes read team by team, then 32 talents; 18322 bytes.
TEST(ModeRecords, XarenaAggregationReadsThreeTeamsTeamByTeam) {
  // The participant comes first, then the heroes with no count or separator between teams: the
  // reader knows where a team ends only by its fixed size of four.
  WireBlob blob = XarenaParticipantBlob(4100);                         // mParticipantInfo
  for (int32_t id = 1; id <= 12; ++id) blob.Raw(FieldedPawnBlob(id));  // mTeams, team by team
  blob.Raw(TalentBlobs(32, 700));                                      // mTalents
  // 58 + 18072 + 192 = 18322 bytes.
  const auto side = ReadExactly<XarenaAggregation>(blob, 58 + 12 * 1506 + 32 * 6);
  EXPECT_EQ(side.mParticipantInfo.mID, 4100);
  for (int team = 0; team < 3; ++team) {
    for (int i = 0; i < 4; ++i) {
      // Ids were written 1 to 12 in wire order, so team 2, place 3 must hold 2 * 4 + 3 + 1 = 12. A
      // read that went place by place across the teams would put id 2 at team 1, place 0, where 5
      // is expected.
      EXPECT_EQ(side.mTeams[static_cast<std::size_t>(team)][static_cast<std::size_t>(i)].mPawnInstance.mID,
                team * 4 + i + 1)
          << team << "/" << i;
    }
  }
  EXPECT_EQ(side.mTalents[0].mKind, 700);
  EXPECT_EQ(side.mTalents[31].mKind, 731);
}

TEST(ModeRecords, XenoRecordsDecodeFieldByField) {
  {
    // The empty state is -1 rather than 0, so a test for "no Xeno" has to compare with -1. Clear
    // must return to the same value.
    XenoRecord fresh;
    EXPECT_EQ(fresh.mXeno, -1) << "no Xeno until a message fills it";

    // Both sums are above 4294967295, so a read or a field of 32 bits would lose their upper part.
    WireBlob blob = WireBlob().I32(3).I64(5'000'000'000).I64(6'000'000'000);  // mXeno, mMoney, mMoneyTotal
    for (int32_t k = 0; k < 9; ++k) blob.I32(k + 1);                          // mMerchPurchaseTimes
    auto xeno = ReadExactly<XenoRecord>(blob, 56);
    EXPECT_EQ(xeno.mXeno, 3);
    EXPECT_EQ(xeno.mMoney, 5'000'000'000);
    EXPECT_EQ(xeno.mMoneyTotal, 6'000'000'000);
    EXPECT_EQ(xeno.mMerchPurchaseTimes, (std::array<int32_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Clear brings back the state of a fresh record, which is why the id goes to -1 while the sums
    // and the purchase counts go to 0.
    xeno.Clear();
    EXPECT_EQ(xeno.mXeno, -1);
    EXPECT_EQ(xeno.mMoney, 0);
    EXPECT_EQ(xeno.mMoneyTotal, 0);
    EXPECT_EQ(xeno.mMerchPurchaseTimes, (std::array<int32_t, 9>{}));
  }
  {
    const WireBlob blob = WireBlob().I32(3).I32(3005).I16(3).I64(1'700'000'000).I64(1'700'000'500);
    // 4 + 4 + 2 + 8 + 8 = 26 bytes. Both times are on the wire here, first attempt before first
    // clear, unlike the campaign's ChapterRecord below.
    const auto chapter = ReadExactly<XenoChapterRecord>(blob, 26);
    EXPECT_EQ(chapter.mXeno, 3);
    EXPECT_EQ(chapter.mChapter, 3005);
    EXPECT_EQ(chapter.mPerformance, 3);
    EXPECT_EQ(chapter.mFirstAttemptTime, 1'700'000'000);
    EXPECT_EQ(chapter.mFirstClearTime, 1'700'000'500);
  }
  {
    // Status words 0, 5, -1: only a word above 0 counts as taken.
    const WireBlob blob = WireBlob().I32(3).I32(2).I16(1).I16(0).I16(5).I16(-1);
    // Each status takes an i16 on the wire though the field is a bool: 4 + 4 + 2 + 3 * 2 = 16
    // bytes. The size must be counted from the wire, not from the struct.
    const auto reward = ReadExactly<XenoChapterCatalogReward>(blob, 16);
    EXPECT_EQ(reward.mXeno, 3);
    EXPECT_EQ(reward.mCatalog, 2);
    EXPECT_EQ(reward.mDifficulty, 1);
    EXPECT_EQ(reward.mStatus, (std::array<bool, 3>{false, true, false}));
  }
}

TEST(ModeRecords, ProgressRecordsDecodeFieldByField) {
  {
    // The floors and the limit counts are both five i32 values, with the timeline between them: 20
    // + 8 + 20 = 48 bytes. Different starting values, 10 and 0, keep the two arrays apart.
    WireBlob blob;
    for (int32_t kind = 0; kind < 5; ++kind) blob.I32(10 + kind);  // mFloor
    blob.I64(1'700'006'400);                                       // mTimeline
    for (int32_t kind = 0; kind < 5; ++kind) blob.I32(kind);       // mLimitCnt
    const auto tower = ReadExactly<ChallengeTowerData>(blob, 48);
    EXPECT_EQ(tower.mFloor, (std::array<int32_t, 5>{10, 11, 12, 13, 14}));
    EXPECT_EQ(tower.mTimeline, 1'700'006'400);
    EXPECT_EQ(tower.mLimitCnt, (std::array<int32_t, 5>{0, 1, 2, 3, 4}));
  }
  {
    // Only the id and the clear time are sent, 12 bytes. The remaining fields must keep their
    // initial zeros, since Read does not set them from the message.
    const auto chapter = ReadExactly<ChapterRecord>(WireBlob().I32(1004).I64(1'700'000'000), 12);
    EXPECT_EQ(chapter.mChapter, 1004);
    EXPECT_EQ(chapter.mFirstClearTime, 1'700'000'000);
    EXPECT_EQ(chapter.mFirstAttemptTime, 0) << "not on the wire";
    EXPECT_EQ(chapter.mDailyClearTimes, 0);
  }
  // A negative word must count as not taken, so the conversion has to compare with 0; a plain cast
  // to bool would turn -3 into true.
  for (const auto& [word, taken] : {std::pair<int16_t, bool>{1, true}, {0, false}, {-3, false}}) {
    const auto reward = ReadExactly<ChapterCatalogReward>(WireBlob().I32(2).I16(1).I16(word), 8);
    EXPECT_EQ(reward.mCatalog, 2);
    EXPECT_EQ(reward.mDifficulty, 1);
    EXPECT_EQ(reward.mStatus[0], taken) << word;
  }
  {
    // The same 12-byte shape as ChapterRecord, an i32 followed by an i64.
    const auto paralogue = ReadExactly<ParalogueRecord>(WireBlob().I32(1'002'003).I64(1'700'000'001), 12);
    EXPECT_EQ(paralogue.mChapter, 1'002'003);
    EXPECT_EQ(paralogue.mFirstClearTime, 1'700'000'001);
    const auto ranging = ReadExactly<RangingRecord>(WireBlob().I32(5001).I16(4), 6);
    EXPECT_EQ(ranging.mChapter, 5001);
    EXPECT_EQ(ranging.mProgression, 4);
    // The damage is above the 32-bit range while the drops before it are an i32, so mixing up the
    // two widths changes both values.
    const auto history = ReadExactly<RangingHistory>(WireBlob().I32(5).I32(17).I64(9'876'543'210), 16);
    EXPECT_EQ(history.mCatalog, 5);
    EXPECT_EQ(history.mMaxDrops, 17);
    EXPECT_EQ(history.mMaxDamage, 9'876'543'210);
  }
  {
    const WireBlob blob = WireBlob()
                              .I32(1005)           // mChapter
                              .I16(3)              // mLevel
                              .I16(1)              // mStatus: Ongoing
                              .I64(1'700'000'000)  // mCollectTime
                              .I32(11)
                              .I32(12)
                              .I32(0)
                              .I32(14)    // mPawns
                              .I32(-99);  // mSeed
    // 4 + 2 + 2 + 8 + 16 + 4 = 36 bytes. The level and the status are both i16 and adjacent; the
    // status word 1 becomes the enum value Ongoing.
    const auto expedition = ReadExactly<ExpeditionInstance>(blob, 36);
    EXPECT_EQ(expedition.mChapter, 1005);
    EXPECT_EQ(expedition.mLevel, 3);
    EXPECT_EQ(expedition.mStatus, ExpeditionStatus::Ongoing);
    EXPECT_EQ(expedition.mCollectTime, 1'700'000'000);
    // The empty place holds 0 and stays where it is; the read does not close the gap, so a hero's
    // position in the array is kept.
    EXPECT_EQ(expedition.mPawns, (std::array<int32_t, 4>{11, 12, 0, 14}));
    EXPECT_EQ(expedition.mSeed, -99);
    const auto booster = ReadExactly<ExpeditionBoosterInstance>(WireBlob().I32(2).I32(30), 8);
    EXPECT_EQ(booster.mKind, 2);
    EXPECT_EQ(booster.mAmount, 30);
    // 4 + 4 + 4 + 8 = 20 bytes. The effect time is an i32 and the start time an i64, so they
    // cannot be read with the same call.
    const auto use =
        ReadExactly<ExpeditionBoosterUsageRecord>(WireBlob().I32(1005).I32(2).I32(3600).I64(1'700'000'000), 20);
    EXPECT_EQ(use.mChapter, 1005);
    EXPECT_EQ(use.mKind, 2);
    EXPECT_EQ(use.mEffectTime, 3600);
    EXPECT_EQ(use.mStartTime, 1'700'000'000);
  }
  {
    // The score may be negative and is a signed 64-bit value, while the same kind of negative
    // input in the rank, -1, must come out as 4294967295.
    const auto entry = ReadExactly<LeaderboardEntry>(WireBlob().I32(4200).I64(-5).I64(1'700'000'000).I32(-1), 24);
    EXPECT_EQ(entry.mPlayer, 4200);
    EXPECT_EQ(entry.mScore, -5);
    EXPECT_EQ(entry.mTime, 1'700'000'000);
    EXPECT_EQ(entry.mRank, 0xFFFFFFFFu) << "the rank is unsigned";
  }
}

// The seven finish counts belong to levels 1 to 7, so level n is at index n - 1.
TEST(ModeRecords, BountyLevelCountsTasksAtALevelAndAbove) {
  WireBlob blob = WireBlob().I32(4300).I32(3).I32(500).I32(2);  // mPlayer, mLevel, mRefreshDays, mRefreshTimes
  // Count n is set to n, which gives each starting level a different sum and makes an index that
  // is off by one visible.
  for (int32_t n = 1; n <= 7; ++n) blob.I32(n);                 // mFinishedTimes
  auto level = ReadExactly<BountyLevelData>(blob, 44);
  EXPECT_EQ(level.mPlayer, 4300);
  EXPECT_EQ(level.mLevel, 3);
  EXPECT_EQ(level.mRefreshDays, 500);
  EXPECT_EQ(level.mRefreshTimes, 2);

  // Levels outside 1 to 7 stay inside the seven counts: below 1 counts all, past 7 none.
  struct Case {
    int32_t level;
    int32_t count;
  };
  // Level 3 sums 3 + 4 + 5 + 6 + 7 = 25, and level 1 sums all seven to 28. Levels 0 and -5 must
  // not turn into negative indexes, and 1000 must not start a read behind the array.
  for (const Case c : {Case{1, 28}, Case{3, 25}, Case{7, 7}, Case{8, 0}, Case{0, 28}, Case{-5, 28}, Case{1000, 0}}) {
    EXPECT_EQ(level.GetFinishCount(c.level), c.count) << c.level;
  }
  level.Clear();
  EXPECT_EQ(level.mLevel, 0);
  // Asking from level 1 sums the whole array, so this one call covers all seven counts.
  EXPECT_EQ(level.GetFinishCount(1), 0);
}

// Adds two task rows to a server clock the test can set. A task record stores only its start time;
// the duration comes from the table and the present time from the clock, so all three must be in
// place before asking whether it is due.
class BountyTaskTest : public ServerClockFixture {
 protected:
  // The rows differ in id, name and the hours: 2 for task 7 and 600000 for task 8. Tests find a
  // row by its id, the first column.
  BountyTaskTest() {
    // Task 7 takes 2 hours; task 8 a number of hours whose seconds do not fit 32 bits.
    BountyTaskTable().Load("7 task7 3 10 2 4 1 3 2 0 0 22 1 50\n8 task8 3 10 600000 4 1 3 2 0 0 22 1 50\n", false);
  }
  // The table is static and outlives the fixture, so the rows are removed here to keep them from
  // later tests.
  ~BountyTaskTest() override { BountyTaskTable::Clear(); }

  // Makes a task by decoding a full 44-byte blob, so the state tests run on records filled the way
  // a message fills them. The first hero is 0, an empty place, to show how the hero list treats
  // it.
  static BountyTaskData Task(int32_t taskId, int32_t state, int32_t open, int64_t start) {
    const WireBlob blob = WireBlob()
                              .I32(4300)    // mPlayer
                              .I32(2)       // mIndex
                              .I32(taskId)  // mTaskId
                              .I32(500)     // mRefDays
                              .I32(state)   // mState
                              .I32(open)    // mIsOpen
                              .I64(start)   // mStartTime
                              .I32(0)
                              .I32(31)
                              .I32(32);  // mPawn1..3
    return ReadExactly<BountyTaskData>(blob, 44);
  }
};

TEST_F(BountyTaskTest, TaskStatesFollowOpenStateAndTime) {
  const int64_t start = 1'700'000'000;
  // The clock is set before the first question; 7199 is one second less than 2 * 3600.
  SetServerTime(start + 7199);
  const BountyTaskData accepted = Task(7, 1, 1, start);
  EXPECT_EQ(accepted.mIndex, 2);
  EXPECT_EQ(accepted.mRefDays, 500);
  EXPECT_EQ(accepted.mState, BountyTaskData::State::Accepted);
  // Three hero fields were read as 0, 31 and 32. The list leaves out the 0, so its positions do
  // not match the field numbers.
  EXPECT_EQ(accepted.GetPawnList(), (std::vector<int32_t>{31, 32}));
  // Active and dispatchable exclude each other: an accepted task in an open slot is active and can
  // no longer be sent out.
  EXPECT_TRUE(accepted.IsActived());
  EXPECT_FALSE(accepted.IsCanDispatch());
  EXPECT_FALSE(accepted.IsCanReceived()) << "one second short of two hours";
  SetServerTime(start + 7200);
  // The same const record now gives another answer, since nothing about being due is stored in it.
  // The limit itself counts as due, so the comparison has to include equality.
  EXPECT_TRUE(accepted.IsCanReceived()) << "exactly two hours after dispatch";

  // From here to the wrap case the clock stands at the due second, so each refusal comes from the
  // task's row, slot or state and not from the time.
  EXPECT_FALSE(Task(99, 1, 1, start).IsCanReceived()) << "no task row";
  EXPECT_FALSE(Task(7, 1, 0, start).IsCanReceived()) << "closed slot";
  EXPECT_FALSE(Task(7, 1, 0, start).IsActived());
  // State 0 in an open slot can be dispatched. It cannot be received although two hours have
  // passed since its start time, because it was never accepted.
  EXPECT_TRUE(Task(7, 0, 1, start).IsCanDispatch());
  EXPECT_FALSE(Task(7, 0, 1, start).IsCanReceived());
  // State 2 is the end of the path: the slot is open and the time is over, yet all three questions
  // are answered with no.
  const BountyTaskData received = Task(7, 2, 1, start);
  EXPECT_FALSE(received.IsActived());
  EXPECT_FALSE(received.IsCanDispatch());
  EXPECT_FALSE(received.IsCanReceived());

  // 600000 hours x 3600 wraps in 32 bits to a negative duration: due at once, and no
  // undefined arithmetic on the way (the sanitizer build checks).
  SetServerTime(start);
  // 600000 * 3600 = 2160000000 is above 2147483647 and wraps to -2134967296. The due time then
  // lies before the start, so the task is due with the clock at the start itself. Widening the
  // product to 64 bits would change this result.
  EXPECT_TRUE(Task(8, 1, 1, start).IsCanReceived());

  // Works on a copy because accepted is const. After Clear the hero fields are 0, which is why the
  // list is empty and not a list of zeros.
  BountyTaskData cleared = accepted;
  cleared.Clear();
  EXPECT_EQ(cleared.mTaskId, 0);
  EXPECT_TRUE(cleared.GetPawnList().empty());
  EXPECT_FALSE(cleared.IsActived());
}

// The arguments go in the order player, score, time, rank, which is also the wire order.
// ReadExactly and the list readers fill a default-made entry, so the empty form must exist too.
TEST(ModeRecords, LeaderboardEntryConstructors) {
  const LeaderboardEntry empty;
  EXPECT_EQ(empty.mPlayer, 0);
  EXPECT_EQ(empty.mScore, 0);
  EXPECT_EQ(empty.mRank, 0u);
  const LeaderboardEntry entry(4200, 77, 1'700'000'000, 3);
  EXPECT_EQ(entry.mPlayer, 4200);
  EXPECT_EQ(entry.mScore, 77);
  EXPECT_EQ(entry.mTime, 1'700'000'000);
  EXPECT_EQ(entry.mRank, 3u);
}

// The lists of these records come with the count width of their message: i16 for the
// arena defence log, Xeno and campaign records, expeditions; i32 for bounty tasks,
// Ranging best results, Xarena rivals and leaderboards. A count the message cannot hold
// fails as a read past the end before anything is allocated.
TEST(ModeRecords, CountedListsUseTheirMessageWidthAndRefuseOverlongCounts) {
  {
    // The list helper reads the count itself, so the reader has to stand at the count when it is
    // called. Two records of 28 bytes follow it.
    WireBlob message = WireBlob().I16(2);  // i16 count
    message.I32(12).I32(1).I32(4002).I16(0).I64(1).I32(31).I16(1);
    message.I32(12).I32(2).I32(4003).I16(0).I64(2).I32(31).I16(2);
    NetReader reader(message.bytes());
    const std::vector<ArenaDefense> log = WireRecord::ReadI16List<ArenaDefense>(reader);
    ASSERT_EQ(log.size(), 2u);
    // The second record is the one to check: its id is right only if the first consumed exactly
    // its 28 bytes.
    EXPECT_EQ(log[1].mID, 2);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
  {
    // A leaderboard: i16 board, u32 own rank, i32 count, entries.
    WireBlob message = WireBlob().I16(1).I32(5).I32(1);
    message.I32(4200).I64(900).I64(1'700'000'000).I32(1);
    NetReader reader(message.bytes());
    // The board and the own rank are not part of the list, so they are read first, in this order;
    // otherwise the helper would take their bytes for the count.
    EXPECT_EQ(reader.ReadI16(), 1);
    EXPECT_EQ(reader.ReadU32(), 5u);
    const std::vector<LeaderboardEntry> board = WireRecord::ReadI32List<LeaderboardEntry>(reader);
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].mScore, 900);
    // Nothing may be left over. Had the count been read as an i16, two of its bytes would remain
    // in front of the entry and shift its fields.
    EXPECT_EQ(reader.Remaining(), 0u);
  }
  // Pairs a message with the read that must refuse it. The std::function lets cases with different
  // record types and count widths share one table.
  struct Overlong {
    const char* what;
    WireBlob message;
    std::function<void(NetReader&)> read;
  };
  // Bytes needed against bytes sent: 56 against 28, 851942 against 78, 94489280468 against 44, and
  // 16 against 15. The third need does not fit in 32 bits, so the comparison must not be made with
  // a 32-bit product. The last case shows that a single missing byte is enough to refuse the list.
  const std::vector<Overlong> cases = {
      {"defence log: 2 announced, 1 sent", WireBlob().I16(2).Fill(28),
       [](NetReader& r) { WireRecord::ReadI16List<ArenaDefense>(r); }},
      {"Xeno chapters: 32767 announced, 3 sent", WireBlob().I16(32767).Fill(26 * 3),
       [](NetReader& r) { WireRecord::ReadI16List<XenoChapterRecord>(r); }},
      {"bounty tasks: 2^31-1 announced", WireBlob().I32(0x7FFFFFFF).Fill(44),
       [](NetReader& r) { WireRecord::ReadI32List<BountyTaskData>(r); }},
      {"Ranging results: one byte short", WireBlob().I32(1).Fill(15),
       [](NetReader& r) { WireRecord::ReadI32List<RangingHistory>(r); }},
  };
  for (const Overlong& c : cases) {
    // Each case gets its own reader at the start of its message, so one failed read cannot affect
    // the next.
    NetReader reader(c.message.bytes());
    EXPECT_THROW(c.read(reader), NetReadPastEnd) << c.what;
  }
}

// Every record of these modes consumes exactly its layout and fails when cut short,
// whatever its bytes hold.
TEST(ModeRecords, EveryRecordConsumesExactlyItsLayout) {
  // The name is passed as text so that a failure tells which record it belongs to. The sizes are
  // written as plain numbers and not taken from kWireSize, since the two are compared. A record
  // added to these modes needs its own line here.
  ExpectLayoutSize<ArenaParticipant>("ArenaParticipant", 26);
  ExpectLayoutSize<ArenaGeneralInfo>("ArenaGeneralInfo", 40);
  ExpectLayoutSize<ArenaDefense>("ArenaDefense", 28);
  ExpectLayoutSize<ArenaRecord>("ArenaRecord", 12);
  ExpectLayoutSize<ArenaRivalInfo>("ArenaRivalInfo", 18);
  ExpectLayoutSize<MirrorInstance>("MirrorInstance", 18);
  // This and the other composites change size whenever a nested hero, gear or talent layout does;
  // the sums are spelled out in their own tests above.
  ExpectLayoutSize<ArenaRivalAggregation>("ArenaRivalAggregation", 6252);
  ExpectLayoutSize<ArenaDefenseTeamBrief>("ArenaDefenseTeamBrief", 590);
  ExpectLayoutSize<XarenaParticipant>("XarenaParticipant", 58);
  ExpectLayoutSize<XarenaAggregation>("XarenaAggregation", 18322);
  ExpectLayoutSize<XarenaDefense>("XarenaDefense", 38);
  ExpectLayoutSize<XarenaPlayerInfo>("XarenaPlayerInfo", 74);
  ExpectLayoutSize<XenoRecord>("XenoRecord", 56);
  ExpectLayoutSize<XenoChapterRecord>("XenoChapterRecord", 26);
  ExpectLayoutSize<XenoChapterCatalogReward>("XenoChapterCatalogReward", 16);
  ExpectLayoutSize<ChallengeTowerData>("ChallengeTowerData", 48);
  // ChapterRecord and ParalogueRecord share a size, as do some others here, so this test cannot
  // notice two such types being exchanged; the field tests do.
  ExpectLayoutSize<ChapterRecord>("ChapterRecord", 12);
  ExpectLayoutSize<ChapterCatalogReward>("ChapterCatalogReward", 8);
  ExpectLayoutSize<ParalogueRecord>("ParalogueRecord", 12);
  ExpectLayoutSize<RangingRecord>("RangingRecord", 6);
  ExpectLayoutSize<RangingHistory>("RangingHistory", 16);
  ExpectLayoutSize<ExpeditionInstance>("ExpeditionInstance", 36);
  ExpectLayoutSize<ExpeditionBoosterInstance>("ExpeditionBoosterInstance", 8);
  ExpectLayoutSize<ExpeditionBoosterUsageRecord>("ExpeditionBoosterUsageRecord", 20);
  // 16 bytes of numbers and 28 of counts here, and 36 bytes of i32 fields around an 8-byte time in
  // the next record: both come to 44.
  ExpectLayoutSize<BountyLevelData>("BountyLevelData", 44);
  ExpectLayoutSize<BountyTaskData>("BountyTaskData", 44);
  ExpectLayoutSize<LeaderboardEntry>("LeaderboardEntry", 24);
}
