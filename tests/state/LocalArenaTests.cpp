// The Arena cache: the values derived from the account record, the rival messages and
// the refresh they may schedule, the defence records, and the two waiting routines
// driven frame by frame against replies that come some frames later.
#include "state/LocalArena.h"

#include <gtest/gtest.h>

#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Events.h"
#include "state/LocalVip.h"
#include "tables/VipPrivilegeTable.h"

namespace {

// Feeds hand-built wire frames to the arena cache and reads the outcome through its static
// getters, or through the requests it sends in return. The small builders write fields in the
// order the handlers read them, and Deliver passes each frame to the cache. The fixture pins
// server time to kArenaNow, so expected time stamps are plain offsets from it. Cache, VIP data and
// privilege table outlive a single test, so the teardown clears them. The waiting routines advance
// only through Step, which lets a test place a reply some frames after its request.
constexpr uint16_t kArenaSync = 110;
constexpr uint16_t kArenaLoad = 111;
constexpr uint16_t kArenaRivalRefresh = 113;
constexpr uint16_t kArenaParticipantReplicate = 114;
constexpr uint16_t kArenaRivalUpdate = 116;
constexpr uint16_t kArenaTopPlayerReplicate = 118;
constexpr uint16_t kArenaDefenseLoad = 119;
constexpr uint16_t kArenaLeaderboardReplicate = 122;
constexpr int64_t kArenaNow = 1'700'000'000;

// The constant 3 between state and time stamps is the period that the first test reads back. The
// season ends a day after kArenaNow unless a test passes its own end.
TestFrame Sync(int32_t season, int16_t state, int64_t next, int64_t seasonEnd = kArenaNow + 86400) {
  return TestFrame(kArenaSync).I32(season).I16(state).I32(3).I64(next).I64(seasonEnd);
}

// A rival of the slot; mirror player 0 with a mirror id announces a rival not delivered.
TestFrame Rival(int16_t index, int32_t mirrorID, int32_t mirrorPlayer, int16_t refreshed = 0) {
  TestFrame frame(kArenaLoad);
  frame.I16(index).I16(index).I32(mirrorID).I16(2).I64(77).I16(1);  // rival info
  frame.I32(9).I32(mirrorPlayer);
  // The 8 stands for the two 32-bit values written just above. Taking the remainder from the wire
  // sizes keeps the frame at full length when the aggregation gains fields, and the zero filler
  // leaves those fields empty.
  const std::size_t rest =
      DataStructure::ArenaRivalAggregation::kWireSize - DataStructure::ArenaRivalInfo::kWireSize - 8;
  for (std::size_t i = 0; i < rest; ++i) frame.U8(0);
  frame.I16(refreshed);
  return frame;
}

// The announced count and the number of records written are separate, so a test can build a frame
// that promises more than it holds, such as (4, 3), or one with a negative count and no records.
TestFrame Defenses(int16_t count, int16_t present) {
  TestFrame frame(kArenaDefenseLoad);
  frame.I16(count);
  for (int16_t i = 0; i < present; ++i) frame.I32(1).I32(100 + i).I32(5000).I16(2).I64(kArenaNow).I32(4).I16(1);
  return frame;
}

// Appends to whatever header the caller has written. Player ids run upwards from firstPlayer, so
// ten entries from 1 end with player 10 in index 9.
void AddParticipants(TestFrame& frame, int count, int32_t firstPlayer) {
  for (int i = 0; i < count; ++i) frame.I32(1).I32(firstPlayer + i).I16(3).I32(900 - i).I64(i).I32(i + 1);
}

class LocalArenaTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kArenaNow);
    LocalArena::Clear();
    mCache = Wake<LocalArena>();
  }
  void TearDown() override {
    LocalArena::Clear();
    LocalVip::Clear();
    VipPrivilegeTable::Clear();
    CacheFixture::TearDown();
  }
  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }
  std::string RequestHex(uint16_t id) { return Hex(TestFrame(id).bytes()); }

  // Rejects takes the instance along with a handler; the getters are static and need no object.
  LocalArena* mCache = nullptr;
};

TEST_F(LocalArenaTest, AFlaggedAccountSeesTheArenaClosedAndBothTimeStampsAnHourAhead) {
  Deliver(Sync(7, 1, kArenaNow + 50, kArenaNow + 900));
  for (int16_t flag : {0, 1, 2}) {
    // The loop tries 2 as well as 1 because the flag counts from 1 upwards, not just at one exact
    // value.
    Account().mIsHacker = flag;
    const bool flagged = flag >= 1;
    EXPECT_EQ(LocalArena::state(), flagged ? ArenaState::Closed : ArenaState::Opened) << flag;
    EXPECT_EQ(LocalArena::timestamp(), flagged ? kArenaNow + 3600 : kArenaNow + 50) << flag;
    EXPECT_EQ(LocalArena::seasonEndTimestamp(), flagged ? kArenaNow + 3600 : kArenaNow + 900) << flag;
  }
  // The flag is still 2 here, so these lines also show that season and period are reported
  // unchanged for a flagged account.
  EXPECT_EQ(LocalArena::season(), 7);
  EXPECT_EQ(LocalArena::period(), 3);
}

TEST_F(LocalArenaTest, StaminaFillsAtANewSeasonKeepsAnOverfullStoreAndRegainsOverTime) {
  Deliver(Sync(7, 1, kArenaNow + 50));
  struct Case {
    int32_t accountSeason;
    int16_t stored;
    int64_t spentAgo;
    int32_t regen;
    int16_t expected;
  };
  // With 3 stored and 60 seconds a point, 179 seconds give 179 / 60 = 2 and so 5, while 100000
  // seconds would give 1666 more and stop at 10. A duration of 0 must return the stored value and
  // never reach the division.
  const std::vector<Case> cases = {
      {6, 1, 0, 60, 10},       // another season: full
      {7, 12, 0, 60, 12},      // above the limit: as stored
      {7, 3, 1000, 0, 3},      // no regeneration
      {7, 3, 179, 60, 5},      // two points regained, truncated
      {7, 3, 100000, 60, 10},  // capped at the limit
  };
  for (const Case& c : cases) {
    SetConfiguration({{kArenaStaminaLimit, 10}, {kArenaStaminaRegenDuration, c.regen}});
    Account().mArenaSeason = c.accountSeason;
    Account().mArenaStamina = c.stored;
    Account().mArenaStaminaConsumeTime = kArenaNow - c.spentAgo;
    EXPECT_EQ(LocalArena::stamina(), c.expected) << c.stored << " " << c.spentAgo;
  }
}

TEST_F(LocalArenaTest, DailyAllowancesCountOnlyTodaysUseAndTierRewardsOnlyThisSeason) {
  VipPrivilegeTable().Load("0 3 0 2 0\n0 2 0 3 0", false);  // 2 free refreshes, 3 stamina purchases
  SetDayOfService(40);
  Account().mArenaRefreshDay = 40;
  Account().mArenaRefreshCount = 5;
  // Two free refreshes less five used gives -3: this value is not held at zero, unlike the
  // purchase allowance below, where 3 - 4 reads as 0.
  EXPECT_EQ(LocalArena::remainingRefreshes(), -3);
  // The count of 5 stays in the account; only its day differs from the day of service, so it no
  // longer counts and the full 2 are back.
  Account().mArenaRefreshDay = 39;
  EXPECT_EQ(LocalArena::remainingRefreshes(), 2);

  Account().mArenaStaminaPurchaseDay = 40;
  Account().mArenaStaminaPurchaseCount = 1;
  EXPECT_EQ(LocalArena::arenaStaminaPurchaseLimit(), 2);
  Account().mArenaStaminaPurchaseCount = 4;
  EXPECT_EQ(LocalArena::arenaStaminaPurchaseLimit(), 0);

  Deliver(Sync(7, 1, kArenaNow + 50));
  // Bits 2 and 30 are set, one bit for each claimed tier.
  Account().mArenaTierRewardClaimFlags = (int64_t{1} << 30) | 0b100;
  Account().mArenaTierRewardClaimSeason = 7;
  for (int32_t tier : {2, 30}) EXPECT_TRUE(LocalArena::TierRewardClaimed(tier)) << tier;
  // Besides unclaimed tiers the list holds -1, 64 and 1000. Shifting a 64-bit value by those
  // amounts is undefined in C++, so they must be answered without a shift.
  for (int32_t tier : {0, 1, 31, -1, 64, 1000}) EXPECT_FALSE(LocalArena::TierRewardClaimed(tier)) << tier;
  Account().mArenaTierRewardClaimSeason = 6;
  EXPECT_FALSE(LocalArena::TierRewardClaimed(2));
}

TEST_F(LocalArenaTest, RivalsFillTheirSlotsAndAClosingLoadAsksOnceForTheFirstUndeliveredMirror) {
  Deliver(Rival(0, 11, 501, 1));
  Deliver(Rival(1, 12, 0));
  Deliver(Rival(2, 0, 0));  // no mirror announced
  Deliver(Rival(3, 14, 0));
  // Index 4 lies just past the four slots. The frame ends after the index, so a handler that read
  // on would run out of data.
  Deliver(TestFrame(kArenaLoad).I16(4));  // read no further, changes nothing
  ASSERT_TRUE(LocalArena::rivals()[0].has_value());
  EXPECT_EQ(LocalArena::rivals()[0]->mMirror.mPlayerID, 501);
  EXPECT_EQ(LocalArena::rivalRefreshed(), (std::array<bool, 4>{true, false, false, false}));
  EXPECT_FALSE(LocalArena::rivalLoaded());

  // Only the result fields of slot 1 change; its mirror id 12 must survive, because the later
  // refresh depends on it.
  Deliver(TestFrame(kArenaRivalUpdate).I16(1).I16(3).I64(999).I16(4));
  EXPECT_EQ(LocalArena::rivals()[1]->mInfo.mPerformance, 3);
  EXPECT_EQ(LocalArena::rivals()[1]->mInfo.mClearTime, 999);
  EXPECT_EQ(LocalArena::rivals()[1]->mInfo.mMirrorID, 12);
  Deliver(TestFrame(kArenaRivalUpdate).I16(-1).I16(3).I64(999).I16(4));  // ignored

  // Index -1 closes the load. Until it arrives rivalLoaded stays false, however many slots are
  // filled.
  Deliver(TestFrame(kArenaLoad).I16(-1));
  EXPECT_TRUE(LocalArena::rivalLoaded());
  Step(5);  // the refresh waits half a second of game time
  EXPECT_TRUE(NothingSent());
  Step(20);
  // Slot 0 has its mirror player, slot 2 has no mirror id, and slots 1 and 3 are both undelivered.
  // The request names slot 1 as the lowest, and none follows for slot 3.
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kArenaRivalRefresh).I16(1).bytes()));
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(BlockedUntil().empty());

  LocalArena::ClearRivalRefresh();
  EXPECT_EQ(LocalArena::rivalRefreshed(), (std::array<bool, 4>{}));
}

TEST_F(LocalArenaTest, DefenceRecordsAppendUntilAnEmptyLoadAndAShortOneIsRejected) {
  Deliver(Defenses(3, 3));
  Deliver(Defenses(3, 3));
  EXPECT_EQ(LocalArena::defenseRecords().size(), 6u);
  // A negative count leaves the six records alone; only a count of exactly 0 empties the list.
  Deliver(Defenses(-1, 0));
  EXPECT_EQ(LocalArena::defenseRecords().size(), 6u);
  // Three complete records precede the missing fourth, so a size still at 6 shows that none was
  // appended before the frame was refused.
  EXPECT_TRUE(Rejects(*mCache, &LocalArena::HandleArenaDefenseLoad, Defenses(4, 3)));
  EXPECT_EQ(LocalArena::defenseRecords().size(), 6u);
  Deliver(Defenses(0, 0));
  EXPECT_TRUE(LocalArena::defenseRecords().empty());

  TestFrame shortTop(kArenaTopPlayerReplicate);
  // Nine entries are one short of the ten expected. Player id 0 in the first place afterwards
  // shows that nothing was written part way.
  AddParticipants(shortTop, 9, 1);
  EXPECT_TRUE(Rejects(*mCache, &LocalArena::HandleArenaTopPlayerReplicate, shortTop));
  EXPECT_EQ(LocalArena::topPlayers()[0].mPlayerID, 0);
  TestFrame top(kArenaTopPlayerReplicate);
  AddParticipants(top, 10, 1);
  Deliver(top);
  EXPECT_EQ(LocalArena::topPlayers()[9].mPlayerID, 10);
}

TEST_F(LocalArenaTest, ParticipantInfoStaysFreshFor180ServerSeconds) {
  EXPECT_TRUE(LocalArena::participantInfoOutdated());
  TestFrame reply(kArenaParticipantReplicate);
  AddParticipants(reply, 1, 42);
  // Ten tier totals follow the participant, 0 to 900 in steps of 100, so index 9 must read 900.
  for (int32_t tier = 0; tier < 10; ++tier) reply.I32(tier * 100);
  Deliver(reply);
  EXPECT_EQ(LocalArena::participant().mPlayerID, 42);
  EXPECT_EQ(LocalArena::generalInfo().mNumParticipants[9], 900);
  mClock->Advance(180.0);
  // The limit is inclusive: at 180 seconds the info still counts as fresh, at 181 it is outdated.
  EXPECT_FALSE(LocalArena::participantInfoOutdated());
  mClock->Advance(1.0);
  EXPECT_TRUE(LocalArena::participantInfoOutdated());
}

TEST_F(LocalArenaTest, SyncAsksOnceWhenOutdatedAndEndsTheFrameAfterTheReply) {
  RoutineHandle sync = LocalArena::Sync();
  // The request goes out within the call itself, before any frame has been stepped.
  EXPECT_EQ(NextFrameHex(), RequestHex(kArenaSync));
  Step(3);  // the server answers three frames later
  EXPECT_TRUE(sync.IsRunning());
  EXPECT_TRUE(NothingSent());
  Deliver(Sync(7, 1, kArenaNow + 600));
  // The routine looks for the reply when a frame runs it, so one Step is needed after Deliver.
  Step();
  EXPECT_FALSE(sync.IsRunning());

  RoutineHandle fresh = LocalArena::Sync();  // fresh state: nothing sent, over at once
  EXPECT_FALSE(fresh.IsRunning());
  EXPECT_TRUE(NothingSent());

  Wake<LocalArena>();  // a wake forgets the season state: outdated again
  EXPECT_TRUE(LocalArena::outdated());
  EXPECT_EQ(LocalArena::season(), 0);
}

TEST_F(LocalArenaTest, RetrieveLeaderboardWaitsForAReplyEvenOneWithoutAPage) {
  RoutineHandle first = LocalArena::RetrieveLeaderboard();
  EXPECT_EQ(NextFrameHex(), RequestHex(kArenaLeaderboardReplicate));
  Step(2);
  EXPECT_TRUE(first.IsRunning());
  TestFrame page(kArenaLeaderboardReplicate);
  // The leading value tells whether a page follows: 1 here, 0 in the later reply that carries
  // none.
  page.I16(1);
  AddParticipants(page, 10, 300);
  Deliver(page);
  Step();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_EQ(LocalArena::leaderboard()[0].mPlayerID, 300);

  // Holding a page does not spare the request; unlike Sync, a second call asks again.
  RoutineHandle second = LocalArena::RetrieveLeaderboard();
  EXPECT_EQ(NextFrameHex(), RequestHex(kArenaLeaderboardReplicate));
  Step(2);
  EXPECT_TRUE(second.IsRunning());
  // A reply without a page must still end the wait, or the routine would keep running with nothing
  // left to come.
  Deliver(TestFrame(kArenaLeaderboardReplicate).I16(0));
  Step();
  EXPECT_FALSE(second.IsRunning());
  EXPECT_EQ(LocalArena::leaderboard()[0].mPlayerID, 300);  // no page: the old one stays
}

TEST_F(LocalArenaTest, LogoutEmptiesEverything) {
  Deliver(Sync(7, 1, kArenaNow + 600));
  Deliver(Rival(0, 11, 501));
  Deliver(Defenses(1, 1));
  // The event alone has to reach the cache; the test makes no direct call to Clear before
  // checking.
  Events::Invoke(EventEnum::Logout);
  EXPECT_EQ(LocalArena::season(), 0);
  EXPECT_FALSE(LocalArena::rivals()[0].has_value());
  EXPECT_TRUE(LocalArena::defenseRecords().empty());
  EXPECT_TRUE(LocalArena::outdated());
}

}  // namespace
