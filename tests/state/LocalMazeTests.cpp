// The Maze cache: the chapter numbering of zones, the boss and event progress, the
// group record and the finished flag, the door rule, the collected skills and enemy
// teams, and the save sync over the Maze messages.
#include "state/LocalMaze.h"

#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "model/GearView.h"
#include "model/PawnView.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeGroupTable.h"
#include "tables/MazeSkillTable.h"

namespace {

// Feeds save, group and enemy messages to the Maze cache and checks what it works out from them
// together with small tables loaded as text. Most tests deliver a save first, since progress,
// doors and the hero rule depend on the current and furthest zone, and then a group, whose state
// decides whether that zone is done. The cache state and the tables are static, so the fixture
// clears them around each test. One test also checks the requests the cache sends.
constexpr uint16_t kMazeSaveUpdate = 7101, kMazeLoadBattle = 7102, kMazeEnemyUpdate = 7104, kMazeEnemyState = 7111;
constexpr uint16_t kMazeLocationUpdate = 7107, kMazeDataDelete = 7109, kGroupUpdate = 7114;
constexpr int64_t kMazeNow = 1'700'000'000;
constexpr int32_t kSelected = 2, kRewarded = 3, kFinished = 4;

// Zones are passed as chapter keys such as 103, not as numbers within the chapter. The two closing
// times lie 10 either side of the fixture's server time.
TestFrame MazeSave(int32_t zone, int32_t maxZone, int32_t hadInit = 1) {
  return TestFrame(kMazeSaveUpdate)
      .I32(9)
      .I32(hadInit)
      .I32(1)
      .I32(2)
      .I32(zone)
      .I32(0)
      .I32(maxZone)
      .I32(3)
      .I32(4)
      .I32(5)
      .I64(kMazeNow - 10)
      .I64(kMazeNow + 10);
}

// The eight offers are numbered 100 to 107, so a check on one of them also proves its position.
TestFrame Group(int32_t group, int32_t state) {
  TestFrame f(kGroupUpdate);
  f.I32(9).I32(group).I32(state).I32(6).I32(1);
  for (int i = 0; i < 8; ++i) f.I32(100 + i);
  return f;
}

class LocalMazeTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kMazeNow);
    // Chapter 1 has zones 101 to 104, chapter 2 zone 201.
    MazeChapterTable().Load("101 1 1 10 0 3\n102 1 2 10 0 3\n103 1 3 10 0 4\n104 1 4 10 0 4\n201 2 1 10 0 5\n", false);
    // Groups 1 to 3 belong to zone 101 and group 4 to zone 102; the event progress and door tests
    // count on this split.
    MazeGroupTable().Load("1 101 0 0 0 0 0 0 0\n2 101 0 0 0 0 0 0 0\n3 101 1 0 0 0 0 0 0\n4 102 0 0 0 0 0 0 0\n",
                          false);
    // Only skill 61 has a row, which lets the skill test use 62 as an unknown one.
    MazeSkillTable().Load("61 2 9001 1 0\n", false);
    LocalMaze::Clear();
    mCache = Wake<LocalMaze>();
  }
  void TearDown() override {
    LocalMaze::Clear();
    MazeChapterTable::Clear();
    MazeGroupTable::Clear();
    MazeSkillTable::Clear();
    MazeEnemyTable::Clear();
    CacheFixture::TearDown();
  }
  static std::string RequestHex(uint16_t id) { return Hex(TestFrame(id).bytes()); }

  LocalMaze* mCache = nullptr;
};

TEST_F(LocalMazeTest, ZoneIdsSwitchBetweenChapterKeysAndChapterZones) {
  Deliver(MazeSave(103, 104));
  EXPECT_EQ(LocalMaze::zoneId(), 3);
  // True turns a chapter key into the zone's number in its chapter, false turns a number back into
  // a key of the current chapter. An input that cannot be matched comes back unchanged.
  EXPECT_EQ(LocalMaze::switchZoneId(201, true), 1);
  EXPECT_EQ(LocalMaze::switchZoneId(555, true), 555);  // no row
  EXPECT_EQ(LocalMaze::switchZoneId(2, false), 102);   // the current chapter's zone 2
  EXPECT_EQ(LocalMaze::switchZoneId(9, false), 9);
  EXPECT_EQ(LocalMaze::MinPawnRarity(), 4);
  EXPECT_FALSE(LocalMaze::isCurrentZone());
  Deliver(MazeSave(555, 555));  // a zone without a chapter row
  // Without a chapter row there is no current chapter to look in, so 2 stays 2 and the derived
  // values fall to 0.
  EXPECT_EQ(LocalMaze::switchZoneId(2, false), 2);
  EXPECT_EQ(LocalMaze::MinPawnRarity(), 0);
  EXPECT_EQ(LocalMaze::GetBossProgress(), 0);
}

TEST_F(LocalMazeTest, BossProgressCountsTheChapterZonesLeft) {
  // Chapter 1 has four zones. Those before the furthest are done, and the furthest itself counts
  // as done once its group is rewarded or finished. At 103, zones 101 and 102 are done, so 2 are
  // left while selected and 1 after that.
  const struct {
    int32_t maxZone, state, left;
  } cases[] = {{103, kSelected, 2}, {103, kRewarded, 1}, {103, kFinished, 1}, {101, kSelected, 4}, {104, kFinished, 0}};
  for (const auto& c : cases) {
    Deliver(MazeSave(101, c.maxZone));
    Deliver(Group(1, c.state));
    EXPECT_EQ(LocalMaze::GetBossProgress(), c.left) << c.maxZone << " state " << c.state;
    EXPECT_EQ(LocalMaze::mazeFinished(), c.left == 0 && c.state == kFinished);
  }
}

TEST_F(LocalMazeTest, EventProgressCountsTheZoneGroupsUpToTheCurrentOne) {
  Deliver(MazeSave(101, 101));
  Deliver(Group(2, kSelected));
  // True counts all three groups of zone 101; false stops at the current one, group 2 of 3.
  EXPECT_EQ(LocalMaze::GetEventProgress(true), 3);
  EXPECT_EQ(LocalMaze::GetEventProgress(false), 2);
  Deliver(MazeSave(101, 102));  // not the furthest zone: all of them
  EXPECT_EQ(LocalMaze::GetEventProgress(false), 3);
  Deliver(Group(99, kSelected));  // no row
  EXPECT_EQ(LocalMaze::GetEventProgress(true), 0);
}

TEST_F(LocalMazeTest, DoorUnlocksAtTheFurthestZoneOnceItsGroupIsFinished) {
  Deliver(MazeSave(102, 102));
  EXPECT_EQ(LocalMaze::GetDoorState(102), ExploreDoorState::Opened);
  Deliver(Group(4, kRewarded));
  // A rewarded group is not enough for the next door, although it already counts for boss
  // progress.
  EXPECT_EQ(LocalMaze::GetDoorState(103), ExploreDoorState::Locked);
  Deliver(Group(4, kFinished));
  EXPECT_EQ(LocalMaze::GetDoorState(103), ExploreDoorState::Unlocked);
  Deliver(MazeSave(101, 102));
  // Group 4 is still finished, but the save now stands at 101, behind the furthest zone 102, so
  // the next door locks again.
  EXPECT_EQ(LocalMaze::GetDoorState(103), ExploreDoorState::Locked);
}

TEST_F(LocalMazeTest, GroupSurvivesADeleteAndAShortGroupIsRejected) {
  Deliver(MazeSave(104, 104));
  Deliver(Group(3, kFinished));
  ASSERT_TRUE(LocalMaze::mazeFinished());
  Deliver(TestFrame(kMazeDataDelete));
  EXPECT_EQ(LocalMaze::groupData().mGroupId, 3);
  EXPECT_EQ(LocalMaze::saveData().mZoneId, 104);

  // Three of the thirteen values are present. Group and state could be read, but the held state
  // must stay Finished rather than become Selected.
  EXPECT_TRUE(Rejects(*mCache, &LocalMaze::HandleGroupUpdate, TestFrame(kGroupUpdate).I32(9).I32(1).I32(kSelected)));
  EXPECT_EQ(LocalMaze::groupData().mState, MazeGroupType::Finished);

  LocalMaze::ClearAll();  // identity fields go, the offers and the finished flag stay
  EXPECT_EQ(LocalMaze::groupData().mGroupId, 0);
  EXPECT_EQ(LocalMaze::groupData().mSelections[0], 100);
  EXPECT_TRUE(LocalMaze::mazeFinished());
  EXPECT_EQ(LocalMaze::saveData().mZoneId, 0);
  LocalMaze::Clear();  // logout: the flag goes too
  EXPECT_FALSE(LocalMaze::mazeFinished());
}

TEST_F(LocalMazeTest, SkillsAndEnemyTeams) {
  TestFrame enemies(kMazeEnemyUpdate);
  enemies.I32(3);
  const int32_t selects[] = {61, 62, 61};  // 62 has no skill row
  const int16_t states[] = {1, 1, 2};      // the third was cleared with loot
  for (int i = 0; i < 3; ++i)
    enemies.I32(9)
        .I32(i + 1)
        .I16(1)
        .I16(0)
        .I32(5)
        .I16(0)
        .I16(states[i])
        .I16(1)
        .I16(1)
        .I32(selects[i])
        .I32(0)
        .I32(0)
        .I32(0);
  Deliver(enemies);
  // 61 is listed once although enemies 1 and 3 both carry it. 62 stays in this list of raw ids and
  // drops out of the one below, which needs a skill row.
  EXPECT_EQ(LocalMaze::GetExploreSkills(), (std::vector<int32_t>{61, 62}));
  const auto skills = LocalMaze::GetMazeSkills();
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_EQ(skills[0]->kind(), 9001);
  EXPECT_EQ(skills[0]->quality(), 2);
  EXPECT_EQ(skills[0]->level(), 1);

  // No value means no state has arrived, which differs from an enemy at 0 percent.
  EXPECT_FALSE(LocalMaze::GetEnemyHpPercent(1).has_value());
  // After three leading values come four pairs, one for each team slot. The first of each pair is
  // the percentage: 100, 50, 0 and 25 become 1.0, 0.5, 0.0 and 0.25.
  Deliver(TestFrame(kMazeEnemyState).I32(1).I32(9).I32(1).I32(100).I32(0).I32(50).I32(0).I32(0).I32(0).I32(25).I32(0));
  EXPECT_EQ(LocalMaze::GetEnemyHpPercent(1), (std::array<float, 4>{1.0f, 0.5f, 0.0f, 0.25f}));

  EXPECT_FALSE(LocalMaze::GetEnemyPawns(7).has_value());
  MazeEnemyTable().Load(
      "7 1001 9001 3 40 1 10 20 100 5 1.25 0 21 0 5 1.25 12 22 50 6 1.25 0 23 0 5 1.25 600 1 70 2 25 3 5", false);
  const auto pawns = LocalMaze::GetEnemyPawns(7);
  ASSERT_TRUE(pawns.has_value());
  // The row has four slots, and those with kind 0 are left out. The third slot, kind 12, therefore
  // becomes the second pawn, so an index here is not a slot number.
  ASSERT_EQ(pawns->size(), 2u);
  EXPECT_EQ((*pawns)[1]->kind(), 12);
  EXPECT_EQ((*pawns)[1]->rarity(), 6);
  EXPECT_EQ((*pawns)[1]->instance().mLevel, 22);
}

TEST_F(LocalMazeTest, SaveSyncLoadBattleAndLocationUseTheMazeMessages) {
  RoutineHandle sync = mCache->StartRoutine(LocalMaze::SyncSaveUpdate());
  EXPECT_EQ(NextFrameHex(), RequestHex(kMazeSaveUpdate));
  // The routine sends its request on starting and then waits, however many steps pass, until a
  // save arrives; it ends on the step after that.
  Step(3);
  EXPECT_TRUE(sync.IsRunning());
  Deliver(MazeSave(102, 103));
  Step();
  EXPECT_FALSE(sync.IsRunning());
  EXPECT_TRUE(NothingSent());

  LocalMaze::UpdateLocation(5, 6);
  // The zone goes out as the saved key 102, not as its number 2 in the chapter.
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kMazeLocationUpdate).I32(102).I32(5).I32(6).bytes()));
  LocalMaze::LoadBattle();
  EXPECT_EQ(NextFrameHex(), RequestHex(kMazeLoadBattle));
  EXPECT_EQ(LocalMaze::saveData().mZoneId, 102);  // initialised: kept
}

TEST_F(LocalMazeTest, HeroesMustMeetTheChapterStarLevel) {
  Deliver(MazeSave(103, 103));  // star level 4
  const Wrapper::Pawn three(1, 3, 3, 1), four(1, 4, 4, 1);
  EXPECT_FALSE(LocalMaze::IsPawnEnable(three));
  // Meeting the level exactly is enough.
  EXPECT_TRUE(LocalMaze::IsPawnEnable(four));
}

}  // namespace
