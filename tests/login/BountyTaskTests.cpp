// The bounty board's questions asked from outside it: the automatic team for one task,
// the plan of complete teams for every open slot, the red-dot check with its cache, the
// receive and refresh counts and the level colours, over slots delivered as the server
// sends them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "hub/UISystemBountyTask.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

namespace {

constexpr int64_t kNow = 1767000000;

struct SlotSpec {
  int32_t index;
  int32_t task;
  int32_t state;  // 0 waiting, 1 dispatched, 2 received
  int64_t start = 0;
  std::array<int32_t, 3> pawns{};
  int32_t open = 1;
};

class BountyTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::Install(mClock);
    LoadSampleTables();
    // Tasks: 1 asks Red, Red, Blue (three heroes, one of rarity 5); 2 asks one Red of any
    // rarity at star 4; 3 asks one Blue at star 1 for 2 hours.
    for (const auto& table : TableRegistry::CreateAll())
      if (table->assetname() == "BountyTaskData")
        table->Load("1 n1 2 1 1 5 1 3 1 1 3 1 0 100\n2 n2 4 1 1 0 0 1 1 0 0 1 0 100\n"
                    "3 n3 1 1 2 0 0 1 3 0 0 1 0 100\n",
                    false);
    mPlayer = GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mCurrentChapter = 1008;  // the board is open from 1008
    ServerReplication::RecordServerTime(kNow);
    UISystemBountyTask::ResetNotificationCache();
    for (int32_t kind = 101; kind <= 112; ++kind)
      if (const auto row = PawnTable::Get(kind)) mKinds[static_cast<int32_t>(row->mFaction)].push_back(kind);
  }
  void TearDown() override {
    UISystemBountyTask::ResetNotificationCache();
    LocalPlayer::Clear();
    Table::ClearAll();
    Clock::InstallSystem();
  }

  // A hero of the nth kind of a faction (1 Red, 3 Blue in the sample).
  int32_t AddHero(int32_t faction, size_t nth, int16_t rarity, int16_t level) {
    EXPECT_LT(nth, mKinds[faction].size()) << "the sample has too few heroes of faction " << faction;
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = mKinds[faction].at(nth);
    pi.mRarity = rarity;
    pi.mLevel = level;
    LocalPlayer::AddPawn(pi);
    return pi.mID;
  }
  void DeliverSlots(const std::vector<SlotSpec>& slots) {
    TestFrame frame(6062);
    frame.I32(static_cast<int32_t>(slots.size()));
    for (const SlotSpec& s : slots) {
      frame.I32(1).I32(s.index).I32(s.task).I32(0).I32(s.state).I32(s.open).I64(s.start);
      for (int32_t pawn : s.pawns) frame.I32(pawn);
    }
    const std::vector<uint8_t> bytes = frame.bytes();
    NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
    LocalPlayerTestAccess::HandleBountyTaskUpdate(*mPlayer, reader);
  }
  static std::vector<int32_t> Ids(const std::vector<UISystemBountyTask::PawnPtr>& team) {
    std::vector<int32_t> ids;
    for (const auto& pawn : team) ids.push_back(pawn->id());
    return ids;
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  Engine engine;
  LocalPlayer* mPlayer = nullptr;
  std::map<int32_t, std::vector<int32_t>> mKinds;  // faction -> sample kinds
};

TEST_F(BountyTaskTest, TheAutomaticTeamMeetsTheRarityFirstThenTheFactionsWithTheWeakest) {
  const int32_t red3 = AddHero(1, 0, 3, 10);
  const int32_t red5 = AddHero(1, 1, 5, 1);
  const int32_t red6 = AddHero(1, 2, 6, 1);
  const int32_t blue2 = AddHero(3, 0, 2, 1);
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, nullptr)), (std::vector<int32_t>{red5, blue2, red3}));
  // Excluded heroes and heroes on dispatched slots are not candidates.
  const std::vector<int32_t> exclusion{red5};
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, &exclusion)), (std::vector<int32_t>{red6, blue2, red3}));
  DeliverSlots({{7, 3, 1, kNow, {blue2, 0, 0}}});
  EXPECT_EQ(UISystemBountyTask::GetDispatchedList(), std::vector<int32_t>{blue2});
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, nullptr)), (std::vector<int32_t>{red5, red3}))
      << "no Blue hero left: the team stays short";
  EXPECT_TRUE(UISystemBountyTask::GetBestDispatchList(99, nullptr).empty()) << "a task without a row";

  // Two heroes of one kind never share a team.
  LocalPlayer::Clear();
  const int32_t a = AddHero(1, 0, 5, 1);
  (void)AddHero(1, 0, 5, 2);
  const int32_t b = AddHero(1, 1, 5, 3);
  const int32_t blue = AddHero(3, 0, 1, 1);
  EXPECT_EQ(Ids(UISystemBountyTask::GetBestDispatchList(1, nullptr)), (std::vector<int32_t>{a, blue, b}));
}

TEST_F(BountyTaskTest, DispatchAllPlansCompleteTeamsFromTheHighestStarAndShowsTheRedDot) {
  // One Red hero only: task 2 (star 4) and task 1 (star 2) both want it; task 1 also
  // lacks a Blue and a second Red, so it stays out and excludes nobody.
  const int32_t red = AddHero(1, 0, 5, 1);
  DeliverSlots({{0, 1, 0}, {1, 2, 0}, {2, 3, 2}});
  const UISystemBountyTask::Plan plan = UISystemBountyTask::GetDispatchAllList();
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan.begin()->first, 1);
  EXPECT_EQ(Ids(plan.begin()->second), std::vector<int32_t>{red});
  EXPECT_TRUE(UISystemBountyTask::IsCanDispatched());
  EXPECT_TRUE(UISystemBountyTask::IsNeedBubble());
  EXPECT_EQ(UISystemBountyTask::GetRefreshCount(), 2);
  EXPECT_FALSE(UISystemBountyTask::IsAllFinished());

  // The answer comes from the cache while the dispatchable tasks and the free heroes
  // are the same, even when a hero changed meanwhile; a new hero recomputes it.
  LocalPlayer::Clear();
  LocalPlayerTestAccess::account().mCurrentChapter = 1008;
  DeliverSlots({{0, 1, 0}, {1, 2, 0}});
  (void)AddHero(3, 0, 5, 1);  // one free hero, as before, but Blue: no plan
  EXPECT_TRUE(UISystemBountyTask::IsCanDispatched()) << "the cached answer";
  EXPECT_TRUE(UISystemBountyTask::GetDispatchAllList().empty());
  (void)AddHero(3, 1, 5, 1);
  EXPECT_FALSE(UISystemBountyTask::IsCanDispatched()) << "two free heroes: planned again";

  // Locked board: no red dot whatever waits.
  LocalPlayerTestAccess::account().mCurrentChapter = 1007;
  DeliverSlots({{0, 2, 0}});
  (void)AddHero(1, 0, 5, 1);
  EXPECT_FALSE(UISystemBountyTask::IsNeedBubble());
}

TEST_F(BountyTaskTest, FinishedTasksCountByTheServerClockAndLevelsTakeTheirColours) {
  const int32_t blue = AddHero(3, 0, 1, 1);
  DeliverSlots({{0, 3, 1, kNow - 2 * 3600 + 1, {blue, 0, 0}}, {1, 3, 2}, {2, 3, 0, 0, {}, 0}});
  EXPECT_FALSE(UISystemBountyTask::IsCanReceived()) << "a second short of its two hours";
  EXPECT_FALSE(UISystemBountyTask::IsNeedBubble()) << "nothing to receive and no open slot to fill";
  ServerReplication::RecordServerTime(kNow + 1);
  EXPECT_TRUE(UISystemBountyTask::IsCanReceived());
  EXPECT_TRUE(UISystemBountyTask::IsNeedBubble());
  EXPECT_EQ(UISystemBountyTask::GetRefreshCount(), 0) << "a closed slot is never refreshed";
  DeliverSlots({{1, 3, 2}, {2, 3, 0, 0, {}, 0}});
  EXPECT_TRUE(UISystemBountyTask::IsAllFinished());

  struct Case {
    int32_t level;
    glm::vec4 colour;
  };
  for (const Case& c : {Case{1, {1.0f, 0.93f, 0.84f, 1.0f}}, Case{2, {1.0f, 0.93f, 0.84f, 1.0f}},
                        Case{3, {0.86f, 1.0f, 0.84f, 1.0f}}, Case{6, {0.84f, 0.99f, 1.0f, 1.0f}},
                        Case{7, {0.88f, 0.84f, 1.0f, 1.0f}}, Case{0, {1.0f, 0.93f, 0.84f, 1.0f}},
                        Case{8, {1.0f, 0.93f, 0.84f, 1.0f}}})
    EXPECT_EQ(UISystemBountyTask::GetLevelColor(c.level), c.colour) << c.level;
}

}  // namespace
