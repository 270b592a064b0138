// The account cache's online reward, bounty board and summon side records: records read
// whole in place, the claimed reward shown and the screens told, the board replaced
// whole, and the appointment queries.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/AccountInfo.h"
#include "model/BountyLevelData.h"
#include "model/BountyTaskData.h"
#include "model/OnlineRewardData.h"
#include "model/SummonAppointData.h"
#include "model/SummonFactionData.h"
#include "model/SummonPityStreakRecord.h"
#include "state/LocalPlayer.h"
#include "tables/MerchInfo.h"
#include "tables/OnlineRewardTable.h"

namespace {

using Notice = LocalPlayer::RewardNotice;

// Message ids that head every frame the tests deliver. Load and update of the appointment have
// separate ids because only the update tells the screens.
constexpr uint16_t kPityLoad = 32, kConveneStart = 1132, kTarotWish = 6001, kOnlineReward = 6011;
constexpr uint16_t kOnlineReceive = 6012, kFaction = 6051, kBountyLevel = 6061, kBountyTasks = 6062;
constexpr uint16_t kAppointLoad = 6071, kAppointUpdate = 6072;

// A received value of 0 means the reward is still running and 1 means it is claimed. No test
// checks the leading 4711 or the trailing 1000; they only fill out the record.
TestFrame OnlineReward(int32_t rewardId, int32_t received) {
  return TestFrame(kOnlineReward).I32(4711).I32(rewardId).I32(received).I64(1000);
}

// Appends one task record to a board frame. The caller must write the record count first, and the
// index is the slot the board is keyed by.
void PutTask(TestFrame& frame, int32_t index, int32_t taskId) {
  frame.I32(4711).I32(index).I32(taskId).I32(3).I32(1).I32(1).I64(500).I32(11).I32(0).I32(0);
}

// Load and update share this layout, so one builder serves both ids. The three counts are 16 bits
// wide on the wire; writing them wider would shift every field after them.
TestFrame Appoint(uint16_t id, int32_t pool, int32_t pawn, int16_t used, int16_t total, int16_t rarity) {
  return TestFrame(id).I32(pool).I32(pawn).I16(used).I16(total).I16(rarity).I64(900);
}

class LocalPlayerRewardsTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // Rows exist for rewards 4 and 5 only. Their contents differ, so showing the wrong row fails
    // the claim test, which expects type 1 and data 100 from row 4.
    OnlineRewardTable().Load("4 10 1 0 100 0\n5 20 2 0 50 0\n", false);
    Localization::Load("result_rewards=Rewards");
    (void)Wake<LocalPlayer>();
    LocalPlayer::rewardListener = [this](Notice notice) { mNotices.push_back(notice); };
  }
  // The hooks are static and outlive the test: the listener captures this fixture, and the claim
  // test's presenter captures a local by reference. Both go first, then the timers, so a notice
  // still queued cannot run into the next test.
  void TearDown() override {
    LocalPlayer::rewardListener = nullptr;
    LocalPlayer::lootPresenter = nullptr;
    TimerEvents::Clear();
    OnlineRewardTable::Clear();
    Localization::Load("");
    LocalPlayer::Clear();
    CacheFixture::TearDown();
  }
  std::vector<Notice> mNotices;
};

TEST_F(LocalPlayerRewardsTest, ClaimShowsTheRewardBeforeTheRunningOneAndTellsTheScreens) {
  EXPECT_TRUE(LocalPlayer::isFinishedOnlineReward()) << "nothing read yet";
  EXPECT_EQ(LocalPlayer::lastOnlineRewardId(), 0);
  Deliver(OnlineReward(5, 0));
  EXPECT_FALSE(LocalPlayer::isFinishedOnlineReward());
  // With 5 running and unclaimed the last reward is 4; once 5 is marked received it becomes 5
  // itself.
  EXPECT_EQ(LocalPlayer::lastOnlineRewardId(), 4);

  std::vector<std::pair<std::string, std::vector<MerchInfo>>> shown;
  LocalPlayer::lootPresenter = [&shown](const std::string& title, const std::vector<MerchInfo>& loot) {
    shown.emplace_back(title, loot);
  };
  Deliver(TestFrame(kOnlineReceive));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "Rewards");
  ASSERT_EQ(shown[0].second.size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(shown[0].second[0].mType), 1);
  EXPECT_EQ(shown[0].second[0].mData1, 100);
  EXPECT_EQ(mNotices, std::vector<Notice>{Notice::OnlineRewardViewer});
  // The viewer is told at once and the button later: one quarter step is too early, and the
  // second, 0.5 in total, brings the notice.
  mEngine.Step(0.25f);
  EXPECT_EQ(mNotices.size(), 1u);
  mEngine.Step(0.25f);
  EXPECT_EQ(mNotices, (std::vector<Notice>{Notice::OnlineRewardViewer, Notice::OnlineRewardButton}));

  // Claimed: the running reward is the last one; a reward without a row shows nothing.
  Deliver(OnlineReward(5, 1));
  EXPECT_TRUE(LocalPlayer::isFinishedOnlineReward());
  EXPECT_EQ(LocalPlayer::lastOnlineRewardId(), 5);
  Deliver(OnlineReward(7, 0));
  Deliver(TestFrame(kOnlineReceive));
  EXPECT_EQ(shown.size(), 1u);

  // The frame ends after two of its four fields. The id staying 7 shows that a failed read leaves
  // no half-written record.
  EXPECT_ANY_THROW(Deliver(TestFrame(kOnlineReward).I32(1).I32(9)));  // cut short
  EXPECT_EQ(LocalPlayer::onlineReward().mRewardId, 7);
  LocalPlayer::Clear();
  EXPECT_TRUE(LocalPlayer::isFinishedOnlineReward());
  EXPECT_FALSE(LocalPlayer::onlineReward().mIsInit);
}

TEST_F(LocalPlayerRewardsTest, BountyBoardIsReplacedWholeAndACutBoardChangesNothing) {
  TestFrame level(kBountyLevel);
  level.I32(4711).I32(3).I32(20001).I32(2);
  // Each of the seven counters holds its own index, so finding 6 in the last one shows they were
  // all read in order.
  for (int i = 0; i < 7; ++i) level.I32(i);
  Deliver(level);
  EXPECT_EQ(LocalPlayer::bountyLevel().mLevel, 3);
  EXPECT_EQ(LocalPlayer::bountyLevel().mFinishedTimes[6], 6);

  TestFrame board(kBountyTasks);
  board.I32(3);
  PutTask(board, 2, 40);
  PutTask(board, 0, 41);
  // Three records fill two slots. Task 42 takes over slot 2 but keeps the place task 40 had, so
  // slot 2 still comes before slot 0.
  PutTask(board, 2, 42);  // the slot again: the later task
  Deliver(board);
  ASSERT_EQ(LocalPlayer::bountyTasks().size(), 2u);
  EXPECT_EQ(LocalPlayer::bountyTasks().at(2).mTaskId, 42);
  EXPECT_EQ(LocalPlayer::bountyTasks().begin()->first, 2) << "slots in arrival order";

  // Boards whose count overruns the body leave the board as it was.
  TestFrame cut(kBountyTasks);
  // Announces two tasks but carries one. The old board survives only if the new one is read to its
  // end before replacing it.
  cut.I32(2);
  PutTask(cut, 5, 50);
  for (const TestFrame& bad : {cut, TestFrame(kBountyTasks).I32(0x7fffffff)}) {
    EXPECT_ANY_THROW(Deliver(bad));
    EXPECT_EQ(LocalPlayer::bountyTasks().size(), 2u);
  }
  // A count of zero is a valid board and empties the cache, unlike a cut one.
  Deliver(TestFrame(kBountyTasks).I32(0));
  EXPECT_TRUE(LocalPlayer::bountyTasks().empty());
}

TEST_F(LocalPlayerRewardsTest, SummonRecordsAndAppointmentQueries) {
  Deliver(TestFrame(kPityLoad).I16(2).I32(1).I32(30).I32(2).I32(8));
  Deliver(TestFrame(kPityLoad).I16(1).I32(3).I32(9));  // replaces the list
  ASSERT_EQ(LocalPlayer::summonPityStreakRecords().size(), 1u);
  EXPECT_EQ(LocalPlayer::GetPityStreak(3), 9);
  // Key 1 had 30 in the first list; a key absent from the current list answers 0.
  EXPECT_EQ(LocalPlayer::GetPityStreak(1), 0);

  TestFrame faction(kFaction);
  faction.I32(4711).I32(2).I32(4).I64(7000);
  // The eight states travel as character codes and are indexed from zero, so state 2 is the
  // character '2', not the number.
  for (char c : std::string("01201000")) faction.U8(static_cast<uint8_t>(c));
  Deliver(faction);
  EXPECT_EQ(LocalPlayer::summonFactionData().mSelectId, 4);
  EXPECT_EQ(LocalPlayer::summonFactionData().GetState(2), '2');

  Deliver(Appoint(kAppointLoad, 6, 101, 0, 3, 12));
  EXPECT_EQ(mNotices, std::vector<Notice>{Notice::SummonFaction}) << "a load tells nobody";
  Deliver(Appoint(kAppointUpdate, 6, 101, 1, 3, 12));
  EXPECT_EQ(mNotices, (std::vector<Notice>{Notice::SummonFaction, Notice::SummonAppoint}));

  // An appointment is enabled with a pool, a pawn and used below total. The step follows the full
  // tens of rarity: 9 gives 0, 10 and 19 give 1, 20 and 25 give 2. A missing pawn leaves the step
  // alone, but a missing pool makes it 0.
  struct Case {
    int32_t pool, pawn;
    int16_t used, total, rarity;
    bool enabled;
    int32_t step;
  } cases[] = {
      {6, 101, 0, 3, 9, true, 0},   {6, 101, 2, 3, 10, true, 1}, {6, 101, 3, 3, 19, false, 1},
      {6, 101, 4, 3, 20, false, 2}, {6, 0, 0, 3, 25, false, 2},  {0, 101, 0, 3, 25, false, 0},
  };
  for (const Case& c : cases) {
    Deliver(Appoint(kAppointLoad, c.pool, c.pawn, c.used, c.total, c.rarity));
    EXPECT_EQ(LocalPlayer::enableSummonAppoint(), c.enabled) << c.pool << "/" << c.pawn << "/" << c.used;
    EXPECT_EQ(LocalPlayer::summonAppointStep(), c.step) << c.rarity;
  }
  Deliver(TestFrame(kConveneStart).I64(1700000000));
  Deliver(TestFrame(kTarotWish).I32(12));
  EXPECT_EQ(LocalPlayer::accountInfo()->mConveneStartTime, 1700000000);
  EXPECT_EQ(LocalPlayer::accountInfo()->mTarotCardWish, 12);

  // Logout keeps the appointment's rarity count and the faction states only.
  LocalPlayer::Clear();
  EXPECT_TRUE(LocalPlayer::summonPityStreakRecords().empty());
  // The 25 comes from the last case above, so reordering the cases changes what is expected here.
  EXPECT_EQ(LocalPlayer::summonAppoint().mRarityCount, 25);
  EXPECT_EQ(LocalPlayer::summonAppointStep(), 0);
  EXPECT_EQ(LocalPlayer::summonFactionData().mSelectId, 0);

  Deliver(Appoint(kAppointLoad, 6, 101, 0, 3, 12));
  EXPECT_ANY_THROW(Deliver(TestFrame(kAppointLoad).I32(7).I32(1)));  // cut short
  EXPECT_EQ(LocalPlayer::summonAppoint().mSummonPoolKind, 6);
}

}  // namespace
