// The Legion cache: chapters cleared and available, the active team's rules, the battle
// state after a fight, the schedule queries (the sync routine stepped against a reply
// some frames later) and the resets.
#include "state/LocalLegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/ViewFixture.h"
#include "CacheFixture.h"
#include "LocalPlayerTestWire.h"
#include "core/Events.h"
#include "tables/LegionChapterTable.h"

namespace {

constexpr uint16_t kTimeQuery = 2201, kBattleStats = 2204, kReset = 2210, kParticipant = 2211;
constexpr uint16_t kChapterLoad = 2220, kLegionPawnLoad = 2222, kBriefLoad = 2223, kSkillLoad = 2225;
constexpr uint16_t kActiveTeamSync = 2230;
constexpr int64_t kLegionNow = 1'700'000'000;

struct Hero {
  int32_t id;
  int32_t kind;
  bool dead = false;
};

TestFrame Heroes(const std::vector<Hero>& heroes) {
  TestFrame frame(kLegionPawnLoad);
  frame.I16(static_cast<int16_t>(heroes.size()));
  for (const Hero& h : heroes) {
    wire::Add(frame, wire::Hero{.id = h.id, .kind = h.kind});
    frame.U8(h.dead ? 1 : 0).F32(0.5f).I32(0).I32(0).I32(0).I16(0);
  }
  return frame;
}

TestFrame Participant(std::array<int32_t, 4> active, int64_t endTime = kLegionNow + 100) {
  TestFrame frame(kParticipant);
  frame.I32(4711).I32(300).I64(endTime);
  for (int32_t id : active) frame.I32(id);
  return frame;
}

TestFrame Chapter(int32_t chapter, bool completed) {
  TestFrame frame(kChapterLoad);
  frame.I16(1).I32(chapter).U8(completed ? 1 : 0);
  for (int i = 0; i < 4; ++i) frame.U8(0);
  for (int i = 0; i < 4; ++i) frame.F32(1.0f);
  return frame;
}

TestFrame Schedule(int16_t state, int64_t start, int64_t end) {
  return TestFrame(kTimeQuery).I16(state).I32(70).I64(start).I64(end);
}

class LocalLegionTest : public CacheFixture, protected views::ViewTables {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    ClearTables();
    SetServerTime(kLegionNow);
    LoadPawns({{.kind = 7, .baseClass = 1}, {.kind = 8, .baseClass = 2}, {.kind = 9, .baseClass = 3},
               {.kind = 10, .baseClass = 3}});
    Localization::Load(
        "legion_pawn_dead=Dead\nlegion_same_kind_pawn_in_team=Same kind\n"
        "legion_pawn_in_team_dead=Team member dead\nlegion_empty_battle_team=Empty team");
    // Catalog 70: 7001 opens the way to 7002, which opens 7003.
    LegionChapterTable().Load("7001 70 0 0 1 1 order name 0\n7002 70 7001 0 1 1 order name 0\n"
                              "7003 70 7002 0 1 1 order name 0\n",
                              false);
    LocalLegion::ClearAll();
    Wake<LocalLegion>();
  }
  void TearDown() override {
    LocalLegion::ClearAll();
    LegionChapterTable::Clear();
    ClearTables();
    CacheFixture::TearDown();
  }
  static std::array<int32_t, 4> Active() { return LocalLegion::playerInfo().mActivePawns; }
  static std::string TeamSyncHex(std::array<int32_t, 4> ids) {
    TestFrame frame(kActiveTeamSync);
    for (int32_t id : ids) frame.I32(id);
    return Hex(frame.bytes());
  }
};

TEST_F(LocalLegionTest, ChaptersOpenOneAfterAnotherAsTheirPrerequisitesAreCompleted) {
  Deliver(Schedule(2, kLegionNow - 10, kLegionNow + 10));
  EXPECT_TRUE(LocalLegion::ChapterCleared(0));
  EXPECT_EQ(LocalLegion::GetAvailableChapters(), (std::vector<int32_t>{7001}));
  Deliver(Chapter(7001, false));
  EXPECT_FALSE(LocalLegion::ChapterCleared(7001));
  Deliver(Chapter(7001, true));
  EXPECT_EQ(LocalLegion::GetAvailableChapters(), (std::vector<int32_t>{7002}));
  EXPECT_FALSE(LocalLegion::CatalogCleared());
  Deliver(Chapter(7002, true));
  Deliver(Chapter(7003, true));
  EXPECT_TRUE(LocalLegion::CatalogCleared());
  EXPECT_TRUE(LocalLegion::GetAvailableChapters().empty());
}

TEST_F(LocalLegionTest, TheDefaultTeamTakesAvailableHeroesInOrderAndNeverTwoOfAKind) {
  // Heroes 1 to 4 of four kinds, 5 a second hero of kind 7.
  Deliver(Heroes({{1, 7}, {2, 8}, {3, 9}, {4, 10}, {5, 7}}));
  Deliver(Participant({0, 1, 2, 3}));
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(1).get()));  // itself active
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(5).get()));  // its kind active
  EXPECT_TRUE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(4).get()));
  std::string reason;
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(5).get(), reason));
  EXPECT_EQ(reason, "Same kind");

  LocalLegion::AssembleDefaultActiveTeam();
  EXPECT_EQ(Active(), (std::array<int32_t, 4>{4, 1, 2, 3}));
  EXPECT_EQ(NextFrameHex(), TeamSyncHex({4, 1, 2, 3}));

  Deliver(Participant({0, 0, 0, 0}));
  LocalLegion::AssembleDefaultActiveTeam();
  EXPECT_EQ(Active(), (std::array<int32_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(NextFrameHex(), TeamSyncHex({1, 2, 3, 4}));
  EXPECT_TRUE(BlockedUntil().empty());

  LocalLegion::SwapActivePawn(0, 3);
  LocalLegion::SwapActivePawn(0, 4);  // out of range: nothing
  LocalLegion::ReplaceActivePawn(-1, 9);
  EXPECT_EQ(Active(), (std::array<int32_t, 4>{4, 2, 3, 1}));
  EXPECT_EQ(LocalLegion::GetPawns(2).size(), 1u);  // base class 2: kind 8 alone
}

TEST_F(LocalLegionTest, BattleStateMarksTheDeadAndTheTeamCheckNamesWhatIsWrong) {
  Deliver(Heroes({{1, 7}, {2, 8}}));
  std::string reason;
  EXPECT_FALSE(LocalLegion::VerifyActiveTeamForBattle(reason));
  EXPECT_EQ(reason, "Empty team");

  Deliver(Participant({1, 2, 0, 0}));
  EXPECT_TRUE(LocalLegion::VerifyActiveTeamForBattle(reason));
  EXPECT_TRUE(reason.empty());

  TestFrame stats(kBattleStats);
  stats.I32(0).I16(1).F32(0.0f);      // empty entry
  stats.I32(2).I16(2).F32(0.0f);      // a flag of 2 is dead
  stats.I32(1).I16(0).F32(0.25f);
  stats.I32(99).I16(1).F32(0.0f);     // no such Legion hero
  Deliver(stats);
  EXPECT_TRUE(LocalLegion::GetLegionPawn(2)->mDead);
  EXPECT_FLOAT_EQ(LocalLegion::GetLegionPawn(1)->mLifePercent, 0.25f);
  EXPECT_EQ(LocalLegion::aliveCount(), 1);
  EXPECT_FALSE(LocalLegion::VerifyActiveTeamForBattle(reason));
  EXPECT_EQ(reason, "Team member dead");
  EXPECT_FALSE(LocalLegion::PawnAvailable(LocalLegion::GetLegionPawn(2).get(), reason));
  EXPECT_EQ(reason, "Dead");
}

TEST_F(LocalLegionTest, TheScheduleIsAskedForUnlessAnOpenUnfinishedAnswerArrived) {
  LocalLegion::QueryTimeIfNecessary();
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kTimeQuery).bytes()));

  SteppedRoutine sync(LocalLegion::SyncSchedule());
  EXPECT_TRUE(sync.Step());
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kTimeQuery).bytes()));
  EXPECT_TRUE(sync.Step());  // two frames without an answer
  EXPECT_TRUE(sync.Step());
  Deliver(Schedule(1, kLegionNow + 50, kLegionNow + 500));
  EXPECT_FALSE(sync.Step());
  EXPECT_EQ(LocalLegion::state(), LegionState::Waiting);
  EXPECT_FALSE(LocalLegion::IsOngoing());

  LocalLegion::QueryTimeIfNecessary();  // waiting, not ended: nothing sent
  EXPECT_TRUE(NothingSent());
  Deliver(Schedule(0, kLegionNow + 50, kLegionNow + 500));
  LocalLegion::QueryTimeIfNecessary();  // closed: always asks
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kTimeQuery).bytes()));
  Deliver(Schedule(2, kLegionNow, kLegionNow));
  EXPECT_TRUE(LocalLegion::IsOngoing());  // both ends included
}

TEST_F(LocalLegionTest, AResetEmptiesTheSeasonButKeepsTheParticipationAndTheLastTeam) {
  Deliver(Participant({1, 0, 0, 0}));
  Deliver(Heroes({{1, 7}}));
  Deliver(TestFrame(kSkillLoad).I16(2).I32(501).I32(9001).I32(1).I32(502).I32(9002).I32(1));
  EXPECT_EQ(LocalLegion::GetSkillsByPawn(1).size(), 2u);
  EXPECT_EQ(LocalLegion::GetSkill(502)->mKind, 9002);
  Deliver(TestFrame(kBriefLoad).I16(2).I32(11).I32(12));

  Deliver(TestFrame(kReset));
  EXPECT_TRUE(LocalLegion::GetSkillsByPawn(1).empty());
  EXPECT_EQ(LocalLegion::pawnCount(), 0);
  EXPECT_EQ(Active()[0], 1);
  EXPECT_EQ(LocalLegion::playerInfo().mCoins, 300);

  EXPECT_TRUE(Rejects(*Wake<LocalLegion>(), &LocalLegion::HandlePawnBriefLoad, TestFrame(kBriefLoad).I16(3).I32(1)));
  Events::Invoke(EventEnum::Logout);
  EXPECT_EQ(LocalLegion::state(), LegionState::Closed);
  EXPECT_EQ(LocalLegion::playerInfo().mCoins, 0);
}

}  // namespace
