// The Explore cache and the run state it shares with the Maze cache: the merge rules of
// the map records, rejected bodies, the season window, hero life, the door rule, the
// save sync stepped by frames and the battle result block. The map leader's view is
// tested with the other map-mode hero views.
#include "state/LocalExplore.h"

#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "model/PawnView.h"
#include "net/NetPacket.h"

namespace {

constexpr uint16_t kSaveUpdate = 7001, kLoadBattle = 7002, kZoneUpdate = 7003, kEnemyUpdate = 7004;
constexpr uint16_t kLocationUpdate = 7007, kDataDelete = 7009, kPawnState = 7010, kEnemyState = 7011;
constexpr uint16_t kEnemyStateDelete = 7012;
constexpr int64_t kExploreNow = 1'700'000'000;
// The first two are values of an enemy record's state field, the last two of its type field. kIdle
// and kEnemy are both 0, so mixing them up would go unnoticed.
constexpr int16_t kIdle = 0, kCleared = 1, kBoss = 1001, kEnemy = 0;

// A whole save body in wire order, with player 9 in front. The parameters are the fields the tests
// vary: the init flag, the current and the furthest zone, and the season window. The remaining
// numbers are fixed filler.
TestFrame Save(int32_t hadInit, int32_t zone, int32_t maxZone, int64_t start, int64_t end) {
  return TestFrame(kSaveUpdate)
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
      .I64(start)
      .I64(end);
}

// The defaults describe an idle ordinary enemy of player 9 in zone 1. Designated initializers must
// follow the order of declaration, so moving a field here breaks the callers below.
struct Foe {
  int32_t player = 9;
  int32_t id = 0;
  int16_t zone = 1;
  int16_t type = kEnemy;
  int16_t state = kIdle;
  int32_t select = 0;
};

// The count, then thirteen fields per enemy. The numbers written out are filler; only the fields
// of Foe vary.
TestFrame Enemies(std::initializer_list<Foe> foes) {
  TestFrame f(kEnemyUpdate);
  f.I32(static_cast<int32_t>(foes.size()));
  for (const Foe& e : foes)
    f.I32(e.player)
        .I32(e.id)
        .I16(e.zone)
        .I16(e.type)
        .I32(50)
        .I16(0)
        .I16(e.state)
        .I16(1)
        .I16(3)
        .I32(e.select)
        .I32(11)
        .I32(12)
        .I32(0);
  return f;
}

// Pairs of hero id and life, sent for player 9. Life is a percentage: 50 is read back as 0.5.
TestFrame PawnStates(std::initializer_list<std::pair<int32_t, int32_t>> hp) {
  TestFrame f(kPawnState);
  f.I32(static_cast<int32_t>(hp.size()));
  for (const auto& [id, value] : hp) f.I32(9).I32(id).I32(value).I32(7);
  return f;
}

class LocalExploreTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kExploreNow);
    mCache = Wake<LocalExplore>();
  }
  void TearDown() override {
    // The records are reached through static calls, so they have to be emptied here or the next
    // test would start with them.
    LocalExplore::ClearAll();
    CacheFixture::TearDown();
  }
  // The bytes of a request that has an id and no body.
  static std::string RequestHex(uint16_t id) { return Hex(TestFrame(id).bytes()); }

  LocalExplore* mCache = nullptr;
};

TEST_F(LocalExploreTest, RecordsAreMergedByKeyAndKeepTheirFirstPlayer) {
  Deliver(Save(1, 1, 1, kExploreNow - 10, kExploreNow + 10));
  Deliver(TestFrame(kZoneUpdate).I32(9).I16(1).I16(4).I16(1).I32(77).I16(2).I16(3).I32(1).I32(1234));
  // The same zone sent for player 8: level and facility flag are overwritten with 5 and false,
  // while the player stays 9. It is still one visited zone.
  Deliver(TestFrame(kZoneUpdate).I32(8).I16(1).I16(5).I16(0).I32(78).I16(0).I16(0).I32(0).I32(99));
  ASSERT_NE(LocalExplore::currentZone(), nullptr);
  EXPECT_EQ(LocalExplore::currentZone()->mPlayer, 9);
  EXPECT_EQ(LocalExplore::currentZone()->mZoneLevel, 5);
  EXPECT_FALSE(LocalExplore::currentZone()->mFacilityUnlocked);
  EXPECT_EQ(LocalExplore::vistedZoneCount(), 1);

  Deliver(Enemies({{.id = 30}, {.id = 10, .zone = 2}}));
  // Enemy 30 is updated in place and keeps both its player and its position ahead of 20.
  Deliver(Enemies({{.player = 8, .id = 30, .state = kCleared, .select = 5}, {.id = 20, .state = kCleared}}));
  ASSERT_NE(LocalExplore::GetEnemy(30), nullptr);
  EXPECT_EQ(LocalExplore::GetEnemy(30)->mPlayer, 9);
  EXPECT_EQ(LocalExplore::GetEnemy(30)->mState, RealmEncounterState::Cleared);
  std::vector<int32_t> order;
  // The argument 0 stands for the save's current zone, here zone 1.
  for (const auto* e : LocalExplore::GetZoneEnemys(0)) order.push_back(e->mID);
  EXPECT_EQ(order, (std::vector<int32_t>{30, 20}));  // arrival order, zone 2 left out
  // The list holds the selection of enemy 30. Enemy 20 is cleared too, but its selection is 0 and
  // adds nothing.
  EXPECT_EQ(LocalExplore::GetExploreSkills(), std::vector<int32_t>{5});

  // One state for player 9 and enemy 30, followed by four pairs of numbers.
  Deliver(TestFrame(kEnemyState).I32(1).I32(9).I32(30).I32(10).I32(1).I32(20).I32(2).I32(30).I32(3).I32(40).I32(4));
  ASSERT_NE(LocalExplore::GetEnemyState(30), nullptr);
  Deliver(TestFrame(kEnemyStateDelete).I32(31));  // not held: nothing
  EXPECT_NE(LocalExplore::GetEnemyState(30), nullptr);
  Deliver(TestFrame(kEnemyStateDelete).I32(30));
  EXPECT_EQ(LocalExplore::GetEnemyState(30), nullptr);

  Deliver(PawnStates({{4, 0}}));
  Deliver(TestFrame(kDataDelete));  // the run's maps go, the save stays
  EXPECT_EQ(LocalExplore::vistedZoneCount(), 0);
  EXPECT_TRUE(LocalExplore::enemies().empty());
  EXPECT_EQ(LocalExplore::GetPawnState(4), nullptr);
  EXPECT_EQ(LocalExplore::saveData().mPlayer, 9);
  EXPECT_EQ(LocalExplore::saveData().mEndTime, kExploreNow + 10);
}

TEST_F(LocalExploreTest, AShortBodyOrAnOverrunningCountStoresNothing) {
  Deliver(Enemies({{.id = 1}}));
  Deliver(PawnStates({{4, 50}}));
  // Each body goes straight to its handler, which has to refuse it.
  const struct {
    const char* name;
    TestFrame frame;
    void (LocalExplore::*handler)(NetReader&);
  } cases[] = {
      {"enemy count beyond the body", TestFrame(kEnemyUpdate).I32(3).I32(9).I32(2), &LocalExplore::HandleEnemyUpdate},
      {"huge enemy count", TestFrame(kEnemyUpdate).I32(0x7fffffff), &LocalExplore::HandleEnemyUpdate},
      {"second pawn state cut", TestFrame(kPawnState).I32(2).I32(9).I32(4).I32(0).I32(0).I32(9),
       &LocalExplore::HandlePawnStateUpdate},
      {"short save", TestFrame(kSaveUpdate).I32(9).I32(1), &LocalExplore::HandleSaveUpdate},
      {"short zone", TestFrame(kZoneUpdate).I32(9).I16(1).I16(4), &LocalExplore::HandleZoneUpdate},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Rejects(*mCache, c.handler, c.frame));
  }
  // What was delivered before the loop is unchanged, and neither a save nor a zone has appeared.
  EXPECT_EQ(LocalExplore::enemies().size(), 1u);
  EXPECT_FLOAT_EQ(LocalExplore::GetPawnHpPercent(4), 0.5f);
  EXPECT_FALSE(LocalExplore::saveUpdated());
  EXPECT_EQ(LocalExplore::vistedZoneCount(), 0);
}

TEST_F(LocalExploreTest, SeasonWindowExcludesBothEnds) {
  // The window is open only strictly between its ends: a start equal to now is too early and an
  // end equal to now is too late.
  const struct {
    int64_t start, end;
    bool current;
  } cases[] = {{kExploreNow, kExploreNow + 10, false},
               {kExploreNow - 10, kExploreNow, false},
               {kExploreNow - 1, kExploreNow + 1, true}};
  for (const auto& c : cases) {
    Deliver(Save(1, 1, 1, c.start, c.end));
    EXPECT_EQ(LocalExplore::saveData().IsEffectived(), c.current)
        << c.start - kExploreNow << " " << c.end - kExploreNow;
    EXPECT_EQ(LocalExplore::IsHadInit(), c.current);
  }
  // Inside the window but with the init flag at 0: IsHadInit needs both.
  Deliver(Save(0, 1, 1, kExploreNow - 1, kExploreNow + 1));
  EXPECT_FALSE(LocalExplore::IsHadInit());
}

TEST_F(LocalExploreTest, HeroLifeWithoutStateIsFullAndZeroDisables) {
  Deliver(PawnStates({{4, 0}, {5, 40}}));
  EXPECT_FLOAT_EQ(LocalExplore::GetPawnHpPercent(3), 1.0f);
  EXPECT_TRUE(LocalExplore::IsPawnAlive(3));
  EXPECT_FALSE(LocalExplore::IsPawnAlive(4));
  // The second argument is the id under which the life is looked up, the third the rarity. Hero 4
  // has life 0, hero 5 has 40, and hero 3 has no state and so counts as full.
  const Wrapper::Pawn dead(1, 4, 6, 10), weak(1, 3, 4, 10), strong(1, 3, 5, 10), wounded(1, 5, 5, 10);
  EXPECT_FALSE(LocalExplore::IsPawnEnable(dead));
  EXPECT_FALSE(LocalExplore::IsPawnEnable(weak));  // rarity 4 is below the Explore minimum
  EXPECT_TRUE(LocalExplore::IsPawnEnable(strong));
  EXPECT_TRUE(LocalExplore::IsPawnEnable(wounded));

  // Id 9 has no state and would count as full, but the leading 0 makes this an empty hero, which
  // gives 0.
  const Wrapper::Pawn empty(0, 9, 5, 1);
  const Wrapper::Pawn* team[4] = {&wounded, nullptr, &empty, &dead};
  // Slot by slot: 40 percent, a null slot, an empty hero and a dead one. The last three all give
  // 0.
  EXPECT_EQ(LocalExplore::GetPlayerHpPercent(team), (std::array<float, 4>{0.4f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(LocalExploreTest, DoorOpensAtTheMaxZoneAndUnlocksOnceNothingIsIdle) {
  // The player stands in the furthest zone, 2. The door to zone 3 then depends on whether an enemy
  // of zone 2 is still idle.
  Deliver(Save(1, 2, 2, kExploreNow - 1, kExploreNow + 1));
  EXPECT_EQ(LocalExplore::GetDoorState(2), ExploreDoorState::Opened);
  EXPECT_EQ(LocalExplore::GetDoorState(3), ExploreDoorState::Unlocked);  // no enemies: cleared
  Deliver(Enemies({{.id = 1, .zone = 2, .type = kBoss}}));
  EXPECT_TRUE(LocalExplore::IsBossUnlocked());  // only a boss: no ordinary enemies to beat
  EXPECT_EQ(LocalExplore::GetDoorState(3), ExploreDoorState::Locked);
  // The boss is cleared but a new ordinary enemy is idle, so the boss no longer counts as
  // unlocked.
  Deliver(Enemies({{.id = 1, .zone = 2, .type = kBoss, .state = kCleared}, {.id = 2, .zone = 2}}));
  EXPECT_FALSE(LocalExplore::IsBossUnlocked());
  EXPECT_EQ(LocalExplore::GetCurrentEnemys(true), 1);
  EXPECT_EQ(LocalExplore::GetCurrentEnemys(false), 0);
  Deliver(Enemies({{.id = 2, .zone = 2, .state = kCleared}}));
  EXPECT_EQ(LocalExplore::GetDoorState(3), ExploreDoorState::Unlocked);
  // No enemy is idle any more, but the player is in zone 1 while the furthest is 2, so the next
  // door is locked again.
  Deliver(Save(1, 1, 2, kExploreNow - 1, kExploreNow + 1));  // away from the furthest zone
  EXPECT_EQ(LocalExplore::GetDoorState(3), ExploreDoorState::Locked);
}

TEST_F(LocalExploreTest, SaveSyncAsksOnceAndEndsTheFrameAfterTheReply) {
  // With no save held, the routine sends one request and then waits across frames without
  // repeating it.
  RoutineHandle sync = mCache->StartRoutine(LocalExplore::SyncSaveUpdate());
  EXPECT_EQ(NextFrameHex(), RequestHex(kSaveUpdate));
  Step(4);  // the server answers four frames later
  EXPECT_TRUE(sync.IsRunning());
  EXPECT_TRUE(NothingSent());
  Deliver(Save(1, 1, 1, kExploreNow - 1, kExploreNow + 100));
  // The reply only stores the save; the routine notices it when it is resumed in the next frame.
  Step();
  EXPECT_FALSE(sync.IsRunning());

  RoutineHandle again = mCache->StartRoutine(LocalExplore::SyncSaveUpdate());  // held and current
  // With a current save the routine ends inside StartRoutine, before any frame is stepped.
  EXPECT_FALSE(again.IsRunning());
  EXPECT_TRUE(NothingSent());

  // The end of the window is excluded, so a clock standing exactly on it already makes the save
  // outdated.
  SetServerTime(kExploreNow + 100);  // the window ran out: asked again
  RoutineHandle expired = mCache->StartRoutine(LocalExplore::SyncSaveUpdate());
  EXPECT_EQ(NextFrameHex(), RequestHex(kSaveUpdate));
  EXPECT_TRUE(expired.IsRunning());
  Step(2);
  // The new window runs from +50 to +900 and contains the clock's +100, which lets the waiting
  // routine finish.
  Deliver(Save(1, 1, 1, kExploreNow + 50, kExploreNow + 900));
  Step();
  EXPECT_FALSE(expired.IsRunning());
}

TEST_F(LocalExploreTest, LoadBattleClearsAnUninitialisedSaveAndLocationSendsTheCell) {
  Deliver(Save(1, 3, 3, kExploreNow - 1, kExploreNow + 1));
  Deliver(Enemies({{.id = 1}}));
  // The zone is not an argument: the 3 in the message comes from the save. The cell follows as
  // signed numbers, so -2 arrives as it is.
  LocalExplore::UpdateLocation(-2, 7);
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kLocationUpdate).I32(3).I32(-2).I32(7).bytes()));
  LocalExplore::LoadBattle();
  EXPECT_EQ(NextFrameHex(), RequestHex(kLoadBattle));
  EXPECT_EQ(LocalExplore::enemies().size(), 1u);  // initialised: kept

  // The clock reaches the end of the window, so the save no longer counts as initialised although
  // its flag is still 1. LoadBattle sends the same request as before, but now also drops the save
  // and the enemies.
  SetServerTime(kExploreNow + 1);
  LocalExplore::LoadBattle();
  EXPECT_EQ(NextFrameHex(), RequestHex(kLoadBattle));
  EXPECT_TRUE(LocalExplore::enemies().empty());
  EXPECT_EQ(LocalExplore::saveData().mZoneId, 0);
  EXPECT_FALSE(LocalExplore::saveUpdated());
}

TEST_F(LocalExploreTest, BattleResultRoundsHalvesToEven) {
  const MapModeBattlePawn pawns[] = {
      {.mPawnId = 4, .mTeam = 0, .mIndexInTeam = 1, .mHpFraction = 0.125f, .mCharge = 2.5f},
      {.mPawnId = 5, .mTeam = 1, .mIndexInTeam = 3, .mHpFraction = 0.375f, .mCharge = 3.5f}};
  NetPacket packet;
  LocalExplore::PackBattleResult(packet, pawns);
  TestFrame expected(0);
  // The number of heroes, then for each the id, team, index in the team, life and charge.
  expected.I32(2).I32(4).I32(0).I32(1).I32(12).I32(2).I32(5).I32(1).I32(3).I32(38).I32(4);
  // Only the bodies are compared, so the header is skipped and the id 0 of the expected frame does
  // not matter.
  const auto bytes = packet.Base().subspan(NetPacketHeaderSize);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), Body(expected));
}

}  // namespace
