// The Maze run controller on the sample zone data: what each zone gets from the Maze
// cache (event figure or large treasure, enemies, treasures, portals), the season's end,
// the battle round trip (the entrance with the enemy party, the battle start body, the
// three state events, the return with loot, a loss, the zone-clear banner), the zone
// enter and group update processes, the talent and loot messages with their counts, the
// game over, the load reply, and auto-run's destinations.
#include "mapmode/maze/MazeMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/BattleComponents.h"
#include "battle/BattleEntranceHooks.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "core/ABM.h"
#include "core/CoreComponents.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "hub/CastleSession.h"
#include "mapmode/MapModeComponents.h"
#include "mapmode/MapRunEnvironment.h"
#include "mapmode/MapRunFixtures.h"
#include "mapmode/MapRunMessages.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/maze/MazeAgent.h"
#include "mapmode/maze/MazeController.h"
#include "mapmode/maze/MazeEncounter.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/MazeModeHooks.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/maze/UISystemMazeGameOver.h"
#include "mapmode/maze/UISystemMazeInfo.h"
#include "mapmode/maze/UISystemMazeTalentPicker.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnInstance.h"
#include "model/TeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/AppFolders.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/SphereCollider.h"
#include "platform/Time.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "support/MainCanvas.h"
#include "support/RequestFixture.h"
#include "support/TempFolder.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/MazeChapterTable.h"
#include "tables/MazeEnemyTable.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using namespace map_run;
using DataStructure::MazeEnemyInfo;

constexpr uint16_t kSaveUpdate = 7101, kZoneUpdate = 7103, kEnemyUpdate = 7104, kLocationUpdate = 7107,
                   kGroupUpdate = 7114, kTalentUnlock = 1054;
constexpr int64_t kNow = 1'767'000'000;
// Sample chapter 1: zone keys 101 to 103 are the map's zones 1 (west) to 3 (east).
constexpr int32_t kWestKey = 101, kMiddleKey = 102, kEastKey = 103;
// Sample enemy parties: 1001 two heroes (leader kind 101), 1101 a boss, 2001 the final boss.
constexpr int32_t kParty = 1001, kBossParty = 1101, kFinalParty = 2001;

struct Save {
  int32_t zone = kMiddleKey;
  int32_t maxZone = kMiddleKey;
  int32_t x = 0, y = 0;
  int64_t end = kNow + 3600;
};

TestFrame SaveFrame(const Save& s) { return map_run::SaveFrame(kSaveUpdate, s.zone, s.maxZone, s.x, s.y, kNow, s.end); }

TestFrame ZoneFrame(int32_t zone, bool facility) { return map_run::ZoneFrame(kZoneUpdate, zone, 1, facility); }

struct Enemy {
  int32_t id;
  RealmEncounterType type;
  RealmEncounterState state;
  int32_t kind = kParty;
};

TestFrame EnemyFrame(int32_t zone, const std::vector<Enemy>& enemies) {
  return map_run::EnemyFrame(kEnemyUpdate, zone, enemies, 3);
}

TestFrame GroupFrame(MazeGroupType state, int32_t room) {
  TestFrame f(kGroupUpdate);
  f.I32(4711).I32(1).I32(static_cast<int32_t>(state)).I32(room).I32(0);
  for (int i = 0; i < 8; ++i) f.I32(0);
  return f;
}

class MazeModeTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    MazeMode::ResetStatics();
    MazeModeHooks::Reset();
    SetUpRunEnvironment(mPersistent.path(), kNow);
    RegisterMazeModeComponents();
    InstallMazeModeHooks();
    MazeChapterTable().Load(ReadText("data/Bundles/tables/MazeChapterData.txt"), false);
    MazeEnemyTable().Load(ReadText("data/Bundles/tables/MazeEnemyData.txt"), false);
    mClient->Ignore(kLocationUpdate);
  }
  void TearDown() override {
    EndRun<MazeMode, MazeEncounter, MazeModeHooks, MazeController>(mObjects, mEngine);
    MazeChapterTable::Clear();
    MazeEnemyTable::Clear();
    TearDownRunEnvironment();
    RequestFixture::TearDown();
  }

  // The cache's handlers, on an inactive holder: nothing subscribes.
  LocalMaze& Cache() { return CacheOn(mCacheHolder, "MazeCache"); }

  // The base scene's pieces over the sample templates, with the cache filled first, and
  // the start-up run to its end.
  MazeMode* StartMode(const Save& save, const std::vector<Enemy>& enemies = {},
                      MazeGroupType group = MazeGroupType::Inited, int32_t groupRoom = 1, bool facility = false) {
    Feed(Cache(), &LocalMaze::HandleSaveUpdate, SaveFrame(save));
    Feed(Cache(), &LocalMaze::HandleZoneUpdate, ZoneFrame(save.zone, facility));
    if (!enemies.empty()) Feed(Cache(), &LocalMaze::HandleEnemyUpdate, EnemyFrame(save.zone, enemies));
    Feed(Cache(), &LocalMaze::HandleGroupUpdate, GroupFrame(group, groupRoom));

    MazeMode* mode = BuildRunScene<MazeMode, MazeZone, MazeAgent>("MazeMode", mObjects, mController);
    mode->enemyAgentTemplateRegular = "Prefabs/Maze/MazeEnemy";
    mode->enemyAgentTemplateBoss = "Prefabs/Maze/MazeBoss";
    mode->treasureTemplate = "Prefabs/Maze/MazeTreasure";
    mode->facilityTemplate = "Prefabs/Maze/MazeFacility";
    mode->largeTreasureTemplate = "Prefabs/Maze/MazeLargeTreasure";
    mode->portalTemplate = "Prefabs/Maze/MazePortal";
    mode->eventAgentTemplate = "Prefabs/Maze/MazeEventAgent";
    mode->followerAgentTemplate = "Prefabs/Maze/MazeFollower";
    EXPECT_TRUE(RunStartUp(*mode, mEngine));
    return mode;
  }
  EventProbe& Probe() { return ProbeOn(mProbe, mObjects, true); }
  void ClearScene() {
    ClearRunScene<MazeEncounter>(mObjects, "Maze", "MazeCache");
    mProbe = {};
  }
  // The run left for the castle (logged as the castle loads, which may start at once).
  bool LeftForTheCastle() const { return mLog.Contains("castle session: from Maze to Nothing"); }
  void Step(float seconds, float dt = 0.05f) { StepFor(mEngine, seconds, dt); }

  LogCapture mLog;
  Engine mEngine;
  TempFolder mPersistent{"maze-mode"};
  std::vector<Ref<GameObject>> mObjects;
  Ref<LocalMaze> mCacheHolder;
  Ref<MazeController> mController;
  Ref<EventProbe> mProbe;
};

// ---- Zone population -------------------------------------------------------------------

TEST_F(MazeModeTest, EveryStandingEnemyOfTheZoneWaitsInTheGroupRoomAndEachConnectorHasItsPortal) {
  const std::vector<Enemy> enemies = {
      {1, RealmEncounterType::Enemy, RealmEncounterState::Idle},
      {2, RealmEncounterType::Boss, RealmEncounterState::Idle, kBossParty},
      {3, RealmEncounterType::FinalBoss, RealmEncounterState::Idle, kFinalParty},
      {4, RealmEncounterType::Boss, RealmEncounterState::ClearedWithLoot, kBossParty},  // a treasure
      {5, RealmEncounterType::Obtainable, RealmEncounterState::Idle},                   // nothing
      {6, RealmEncounterType::Enemy, RealmEncounterState::Cleared},                     // nothing
  };
  MazeMode* mode = StartMode({}, enemies, MazeGroupType::Inited, 1);
  const glm::vec3 room = mode->realmZone()->GetRoomCenter(1);

  std::vector<int32_t> registered;
  for (const Ref<MazeEncounter>& e : MazeEncounter::GetAll()) {
    ASSERT_TRUE(e);
    registered.push_back(e->instance().mID);
    EXPECT_TRUE(Near(e->transform().position(), room)) << e->instance().mID;
  }
  EXPECT_EQ(registered, (std::vector<int32_t>{1, 2, 3, 4}));
  ASSERT_EQ(mode->realmAgents().size(), 3u);
  struct Expected {
    int32_t id;
    bool statue, patrols;
    float scale;
  };
  for (const Expected& x :
       {Expected{1, false, true, 1.0f}, Expected{2, true, false, 2.0f}, Expected{3, true, true, 2.0f}}) {
    SCOPED_TRACE(x.id);
    MazeAgent* walker = MazeEncounter::Get(x.id)->agent();
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->asStatue(), x.statue);
    EXPECT_EQ(walker->patrolEnabled(), x.patrols);
    EXPECT_FLOAT_EQ(walker->scale(), x.scale);
    EXPECT_EQ(walker->inhabitRoom(), 1);
  }
  EXPECT_EQ(Count("MazeTreasure"), 1);
  EXPECT_EQ(Count("MazeEventAgent"), 1);
  // Zone 2 joins zone 1 in the west and zone 3 in the east: one portal each, found by the
  // zone it leads to, on its own side of the zone.
  GameObject* west = mode->GetPortalByZoneId(1);
  GameObject* east = mode->GetPortalByZoneId(3);
  ASSERT_NE(west, nullptr);
  ASSERT_NE(east, nullptr);
  EXPECT_LT(west->transform().position().x, east->transform().position().x);
  EXPECT_EQ(mode->GetPortalByZoneId(4), nullptr);
  EXPECT_EQ(Count("MazePortal"), 2);
}

TEST_F(MazeModeTest, TheGroupsFigureOrLargeTreasureStandsOnlyInTheFurthestZoneWhileTheGroupWaits) {
  struct Case {
    const char* name;
    Save save;
    MazeGroupType group;
    int32_t room;
    int figures, largeTreasures, roomUsed;
  };
  const std::vector<Case> cases = {
      {"inited", {}, MazeGroupType::Inited, 2, 1, 0, 2},
      {"rewarded", {}, MazeGroupType::Rewarded, 2, 0, 1, 2},
      {"selected", {}, MazeGroupType::Selected, 2, 0, 0, 0},
      {"finished", {}, MazeGroupType::Finished, 2, 0, 0, 0},
      {"a zone behind the furthest", {.zone = kMiddleKey, .maxZone = kEastKey}, MazeGroupType::Inited, 2, 0, 0, 0},
      {"a room index of -1", {}, MazeGroupType::Inited, -1, 1, 0, 0},
      {"a room index past the last room", {}, MazeGroupType::Inited, 99, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MazeMode* mode = StartMode(c.save, {}, c.group, c.room);
    EXPECT_EQ(Count("MazeEventAgent"), c.figures);
    EXPECT_EQ(Count("MazeLargeTreasure"), c.largeTreasures);
    GameObject* placed = First(c.figures ? "MazeEventAgent" : "MazeLargeTreasure");
    if (placed) {
      EXPECT_TRUE(Near(placed->transform().position(), mode->realmZone()->GetRoomCenter(c.roomUsed)));
    }
    ClearScene();
  }
}

// ---- Season end and location -----------------------------------------------------------

TEST_F(MazeModeTest, TheSeasonEndNoticeShowsOnceAfterTheServerTimePassesTheEndAndLeavesOnOK) {
  MazeMode* mode = StartMode({.end = kNow});
  Step(1.5f);  // an end equal to the server time has not passed
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  ServerReplication::RecordServerTime(kNow + 1);
  Step(1.5f);
  UISystemPopupBox* popup = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(mode->gameTimeout());
  UISystem::CloseAll();
  Step(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);  // once per run
  EXPECT_FALSE(LeftForTheCastle());
}

// The cell goes out every 10 s of unscaled time while exploring: never during a battle.
TEST_F(MazeModeTest, TheCellIsNotReportedDuringABattle) {
  MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  const int32_t startX = LocalMaze::saveData().mPositionX;
  const Int2 start{startX, LocalMaze::saveData().mPositionY};
  const glm::vec3 elsewhere = mode->realmZone()->CellCenter(start.x + 3, start.y + 2);
  const auto moveLeader = [&] { MazeMode::player()->transform().SetPosition(elsewhere); };
  moveLeader();
  mode->TransitionToBattle(*MazeEncounter::Get(1));
  Feed(*mode, &MazeMode::HandleRealmBattleStart, BattleStartFrame(1, 1));
  Step(1.5f);  // the leader's push-back is reported (it moved it): put it back afterwards
  moveLeader();
  const int32_t reportedX = LocalMaze::saveData().mPositionX;
  Step(12.0f);
  EXPECT_EQ(LocalMaze::saveData().mPositionX, reportedX);  // Combat: nothing goes out
  EXPECT_EQ(MazeMode::state(), RealmModeState::Combat);
}

// ---- Battle round trip -----------------------------------------------------------------

TEST_F(MazeModeTest, ContactOpensTheEntranceWithTheEnemyPartyAndPushesTheLeaderOut) {
  MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  MazeEncounter* enemy = MazeEncounter::Get(1);
  ASSERT_NE(enemy, nullptr);
  MazeAgent* leader = MazeMode::player();
  const glm::vec3 center = enemy->transform().position();
  leader->transform().SetPosition(center + glm::vec3(0.5f, 0.0f, 0.0f));

  mode->TransitionToBattle(*enemy);
  EXPECT_EQ(MazeMode::state(), RealmModeState::Explore);  // the entrance decides
  EXPECT_EQ(MazeMode::encounter(), enemy);
  EXPECT_EQ(MazeMode::enemy(), enemy->agent());
  EXPECT_TRUE(enemy->coolingDown());
  EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::Maze);
  std::vector<int32_t> kinds;
  for (const auto& pawn : UISystemBattleEntrance2::mEnemyPawns) kinds.push_back(pawn ? pawn->kind() : 0);
  EXPECT_EQ(kinds, (std::vector<int32_t>{101, 102}));  // the party's members of table row 1001
  // What the entrance confirms and what the battle fights.
  ASSERT_TRUE(UISystemBattleEntrance2::mazeEncounter());
  EXPECT_EQ(UISystemBattleEntrance2::mazeEncounter()->mKind, kParty);
  ASSERT_TRUE(BattleModeHooks::MapEncounter(BattleMode::Maze).has_value());
  EXPECT_EQ(BattleModeHooks::MapEncounter(BattleMode::Maze)->mID, 1);

  // After 1 s of game time the leader stands 1.6 beyond the trigger sphere, on its side.
  const float radius = enemy->gameObject().GetComponent<SphereCollider>()->radius();
  Step(1.1f);
  EXPECT_NEAR(glm::length(leader->transform().position() - center), radius + 1.6f, 1e-3f);
  EXPECT_GT(leader->transform().position().x, center.x);
}

TEST_F(MazeModeTest, ABattleRaisesThreeStateEventsAndAWinWithLootLeavesATreasureUnderTheLeader) {
  MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}}, MazeGroupType::Inited, 2);
  EventProbe& probe = Probe();
  MazeEncounter* enemy = MazeEncounter::Get(1);
  mode->TransitionToBattle(*enemy);
  Feed(*mode, &MazeMode::HandleRealmBattleStart, BattleStartFrame(2, 2));
  EXPECT_EQ(MazeMode::state(), RealmModeState::Combat);
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Maze);
  ASSERT_NE(BattlePersistentInfo::enemyTeam(), nullptr);
  EXPECT_EQ(BattlePersistentInfo::enemyTeam()->size(), 2u);
  mEngine.Step(0.02f);
  ASSERT_NE(SceneManager::GetSceneByName(std::string(MazeMode::kBattleSceneName)), nullptr);

  // The stage: the party's spawn 3 ahead of its footprint, the enemies' 5 past the room
  // centre, the path from 10 behind the footprint to 15 past the centre.
  GameObject* layout = GameObject::FindWithTag("BattlePersistentRoot")->Find("Battle");
  ASSERT_NE(layout, nullptr);
  const glm::vec3 footprint = MazeMode::player()->GetFootprint(10.0f).position;
  const glm::vec3 center = mode->realmZone()->GetRoomCenter(enemy->agent()->inhabitRoom());
  const glm::vec3 d = glm::normalize(center - footprint);
  EXPECT_TRUE(Near(layout->Find("Spawn_Player")->transform().position(), footprint + 3.0f * d));
  EXPECT_TRUE(Near(layout->Find("Spawn_Enemy")->transform().position(), center + 5.0f * d));
  EXPECT_TRUE(Near(layout->Find("Progression/Joint1")->transform().position(), footprint - 10.0f * d));
  EXPECT_TRUE(Near(layout->Find("Progression/Joint2")->transform().position(), center + 15.0f * d));

  Step(0.5f);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"state 2", "state 3"}));
  // A repeated start during the battle loads no second battle.
  Feed(*mode, &MazeMode::HandleRealmBattleStart, BattleStartFrame(2, 2));
  mode->MazeBattleStart();
  Step(0.5f);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"state 2", "state 3"}));
  EXPECT_TRUE(mLog.Contains("came while the run was not exploring"));
  // The server marks the enemy cleared with loot during the battle; the battle ends.
  Feed(Cache(), &LocalMaze::HandleEnemyUpdate,
       EnemyFrame(kMiddleKey, {{1, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot}}));
  mode->TransitionToExploreFromBattle(BattleResult::Victory);
  Step(0.7f);
  EXPECT_EQ(MazeMode::state(), RealmModeState::Combat);  // still fading to black
  Step(0.3f);
  EXPECT_EQ(MazeMode::state(), RealmModeState::Explore);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"state 2", "state 3", "state 1"}));
  EXPECT_EQ(MazeMode::encounter(), nullptr);
  GameObject* chest = First("MazeTreasure");
  ASSERT_NE(chest, nullptr);
  const glm::vec3 groupRoom = mode->realmZone()->GetRoomCenter(2);
  EXPECT_TRUE(Near(chest->transform().position(), groupRoom));
  EXPECT_TRUE(Near(MazeMode::player()->transform().position(), groupRoom));
  EXPECT_EQ(MazeEncounter::Get(1)->gameObject().name().find("MazeTreasure"), 0u);  // the walker went
  EXPECT_TRUE(mode->realmAgents().empty());
}

// The engaged enemy is held weakly: when its walker is gone by the time the battle scene
// starts, the stage is laid out at the leader rather than at a dangling walker's room.
TEST_F(MazeModeTest, TheStageFallsBackToTheLeaderWhenTheEnemyWalkerIsGone) {
  MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  MazeEncounter* enemy = MazeEncounter::Get(1);
  mode->TransitionToBattle(*enemy);
  Object::DestroyImmediate(&enemy->agent()->gameObject());
  EXPECT_EQ(MazeMode::enemy(), nullptr);
  Feed(*mode, &MazeMode::HandleRealmBattleStart, BattleStartFrame(1, 1));
  mEngine.Step(0.02f);
  GameObject* layout = GameObject::FindWithTag("BattlePersistentRoot")->Find("Battle");
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(
      Near(layout->Find("Zones/Skirmish1")->transform().position(), MazeMode::player()->transform().position()));
  EXPECT_TRUE(mLog.Contains("no engaged enemy walker"));
}

TEST_F(MazeModeTest, ALostBattlePushesTheLeaderOutAndAClearingWinShowsTheBannerOnce) {
  struct Case {
    const char* name;
    RealmEncounterState after;
    bool facilityBefore, facilityAfter;
    bool banner, enemyStays;
  };
  const std::vector<Case> cases = {
      {"lost", RealmEncounterState::Idle, false, false, false, true},
      {"won, the zone cleared", RealmEncounterState::Cleared, false, true, true, false},
      {"won in a cleared zone", RealmEncounterState::Cleared, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}}, MazeGroupType::Inited,
                               1, c.facilityBefore);
    MazeEncounter* enemy = MazeEncounter::Get(1);
    const glm::vec3 center = enemy->transform().position();
    const float radius = enemy->gameObject().GetComponent<SphereCollider>()->radius();
    mode->TransitionToBattle(*enemy);
    Feed(*mode, &MazeMode::HandleRealmBattleStart, BattleStartFrame(1, 1));
    Step(0.5f);
    MazeMode::player()->transform().SetPosition(center + glm::vec3(0.0f, 0.0f, 3.0f));
    Feed(Cache(), &LocalMaze::HandleEnemyUpdate, EnemyFrame(kMiddleKey, {{1, RealmEncounterType::Enemy, c.after}}));
    Feed(Cache(), &LocalMaze::HandleZoneUpdate, ZoneFrame(kMiddleKey, c.facilityAfter));
    const int facilities = Count("MazeFacility");
    mode->TransitionToExploreFromBattle(BattleResult::Defeat);
    Step(0.85f);  // the fade to black, then the map is back
    EXPECT_EQ(Count("MazeFacility") - facilities, c.banner ? 1 : 0);
    EXPECT_EQ(MazeEncounter::Get(1) != nullptr, c.enemyStays);
    if (c.enemyStays) {
      EXPECT_NEAR(glm::length(MazeMode::player()->transform().position() - center), radius + 1.6f, 1e-3f);
      EXPECT_TRUE(MazeEncounter::Get(1)->coolingDown());
    }
    Step(0.5f);  // the fade out of black: the banner for 0.4 s
    EXPECT_EQ(mode->zoneClearAnimator->activeSelf(), c.banner);
    Step(0.45f);
    EXPECT_FALSE(mode->zoneClearAnimator->activeSelf());
    SceneManager::UnloadScene(std::string(MazeMode::kBattleSceneName));
    ClearScene();
  }
}

// The run's end opens after a defeat that felled every hero of the team, never after a
// win or while a hero still stands.
TEST_F(MazeModeTest, ADefeatThatFellsTheWholeTeamOpensTheRunsEnd) {
  struct Case {
    const char* name;
    BattleResult result;
    int32_t secondHp;
    int gameOvers;
  };
  const std::vector<Case> cases = {
      {"lost, all fallen", BattleResult::Defeat, 0, 1},
      {"lost, one standing", BattleResult::Defeat, 40, 0},
      {"won, all fallen", BattleResult::Victory, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalPlayer::Clear();
    for (const int32_t id : {1, 2}) {
      DataStructure::PawnInstance hero;
      hero.mID = id;
      hero.mKind = 101;
      hero.mRarity = 3;
      hero.mLevel = 10;
      (void)LocalPlayer::AddPawn(hero);
    }
    LocalPlayer::activeTeam().mMembers = {1, 2, 0, 0};
    int gameOvers = 0;
    MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}}, MazeGroupType::Inited);
    MazeModeHooks::openGameOver = [&] { ++gameOvers; };
    mode->TransitionToBattle(*MazeEncounter::Get(1));
    Feed(*mode, &MazeMode::HandleRealmBattleStart, BattleStartFrame(1, 1));
    Step(0.5f);
    TestFrame health(7110);
    health.I32(2).I32(9).I32(1).I32(0).I32(0).I32(9).I32(2).I32(c.secondHp).I32(0);
    Feed(Cache(), &LocalMaze::HandlePawnStateUpdate, health);
    mode->TransitionToExploreFromBattle(c.result);
    Step(2.0f);
    EXPECT_EQ(gameOvers, c.gameOvers);
    SceneManager::UnloadScene(std::string(MazeMode::kBattleSceneName));
    ClearScene();
  }
  LocalPlayer::Clear();
}

// ---- Zone enter and the event group ----------------------------------------------------

TEST_F(MazeModeTest, AZoneEnterRebuildsBehindTheFadeWithItsTimedEvents) {
  MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  EventProbe& probe = Probe();
  // The portal east was taken: the save names zone 3, entered from zone 2.
  Feed(Cache(), &LocalMaze::HandleSaveUpdate, SaveFrame({.zone = kEastKey, .maxZone = kEastKey}));
  Feed(Cache(), &LocalMaze::HandleZoneUpdate, ZoneFrame(kEastKey, false));
  Feed(*mode, &MazeMode::HandleMazeZoneEnter, TestFrame(7106));
  Step(0.75f);
  EXPECT_TRUE(probe.events.empty());
  EXPECT_NE(MazeEncounter::Get(1), nullptr);
  Step(0.1f);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"26"}));
  EXPECT_EQ(mode->zoneInfo()->mZoneId, 3);
  EXPECT_EQ(MazeEncounter::Get(1), nullptr);  // the old zone's enemy went with it
  EXPECT_NE(mode->GetPortalByZoneId(2), nullptr);
  Step(0.85f);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"26"}));
  Step(0.15f);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"26", "27"}));
  EXPECT_EQ(MazeMode::state(), RealmModeState::Explore);

  // A refused teleport leaves the zone and tells the player; a granted one runs the same
  // rebuild.
  Feed(*mode, &MazeMode::HandleRealmArtifactUse, TestFrame(1047).I32(3));
  Step(1.0f);
  EXPECT_EQ(probe.events.size(), 2u);
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(0.1f);
  Feed(*mode, &MazeMode::HandleRealmArtifactUse, TestFrame(1047).I32(0));
  Step(2.0f);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"26", "27", "26", "27"}));
}

TEST_F(MazeModeTest, AGroupUpdateIntoAFightStartsItWithTheFirstIdleEnemyAndSpawnsNoSecondObject) {
  MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}}, MazeGroupType::Inited, 1);
  // The group's choice adds two enemies to the zone and moves the group to Selected.
  Feed(Cache(), &LocalMaze::HandleEnemyUpdate,
       EnemyFrame(kMiddleKey, {{7, RealmEncounterType::Obtainable, RealmEncounterState::Idle},
                               {8, RealmEncounterType::Enemy, RealmEncounterState::Idle},
                               {9, RealmEncounterType::Enemy, RealmEncounterState::Idle}}));
  Feed(Cache(), &LocalMaze::HandleGroupUpdate, GroupFrame(MazeGroupType::Selected, 1));
  mode->MazeGroupUpdate();
  Step(0.1f);
  EXPECT_EQ(MazeMode::encounter(), nullptr);
  Step(0.15f);
  EXPECT_EQ(Count("MazeEnemy"), 3);  // 1 stood already; 8 and 9 are new
  EXPECT_EQ(mode->realmAgents().size(), 3u);
  ASSERT_NE(MazeMode::encounter(), nullptr);
  EXPECT_EQ(MazeMode::encounter()->instance().mID, 1);  // the first Idle one in the cache's order
  EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::Maze);
}

// ---- Messages --------------------------------------------------------------------------

TEST_F(MazeModeTest, CountedBodiesThatCannotHoldWhatTheyAnnounceChangeNothing) {
  MazeMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  Feed(*mode, &MazeMode::HandleRealmTalentUnlock, TestFrame(kTalentUnlock).I16(1).I32(7).I16(2));
  ASSERT_EQ(MazeMode::talentOptions().size(), 1u);
  // Three talents announced, one written: rejected, the offer stays.
  Feed(*mode, &MazeMode::HandleRealmTalentUnlock, TestFrame(kTalentUnlock).I16(3).I32(8).I16(1));
  ASSERT_EQ(MazeMode::talentOptions().size(), 1u);
  EXPECT_EQ(MazeMode::talentOptions()[0].mKind, 7);
  EXPECT_TRUE(mLog.Contains("a count of 3 talents does not fit"));
  // A battle start that cannot hold its enemies leaves the map exploring.
  mode->TransitionToBattle(*MazeEncounter::Get(1));
  Feed(*mode, &MazeMode::HandleRealmBattleStart, BattleStartFrame(3, 1));
  EXPECT_EQ(MazeMode::state(), RealmModeState::Explore);
  EXPECT_TRUE(mLog.Contains("RealmBattleStart rejected"));
  // No talents (0 or fewer) empties the offer, and no picker opens.
  Feed(*mode, &MazeMode::HandleRealmTalentUnlock, TestFrame(kTalentUnlock).I16(0));
  EXPECT_TRUE(MazeMode::talentOptions().empty());
  EXPECT_FALSE(MazeMode::OpenTalentPicker());
}

TEST_F(MazeModeTest, ChosenSkillsAndObtainedLootClearOnlyClearedEncountersAndAReviveCoolsEveryoneDown) {
  MazeMode* mode = StartMode({},
                             {{1, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot},
                              {2, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot},
                              {3, RealmEncounterType::Enemy, RealmEncounterState::Idle}},
                             MazeGroupType::Selected);
  EXPECT_EQ(Count("MazeEventAgent"), 0);
  // The skill of treasure 1 is chosen: the server clears it and the group waits again.
  Feed(Cache(), &LocalMaze::HandleEnemyUpdate,
       EnemyFrame(kMiddleKey, {{1, RealmEncounterType::Enemy, RealmEncounterState::Cleared}}));
  Feed(Cache(), &LocalMaze::HandleGroupUpdate, GroupFrame(MazeGroupType::Inited, 1));
  Feed(*mode, &MazeMode::HandleMazeSelectSkill, TestFrame(7105).I32(1));
  mEngine.Step(0.02f);
  EXPECT_EQ(MazeEncounter::Get(1), nullptr);
  EXPECT_EQ(Count("MazeEventAgent"), 1);
  // An unknown id clears nothing but places the figure all the same.
  Feed(*mode, &MazeMode::HandleMazeSelectSkill, TestFrame(7105).I32(99));
  mEngine.Step(0.02f);
  EXPECT_EQ(Count("MazeEventAgent"), 2);
  // Loot obtained for an encounter the server has not cleared leaves it.
  Feed(*mode, &MazeMode::HandleRealmObtainableObtain, TestFrame(1026).I32(2));
  EXPECT_NE(MazeEncounter::Get(2), nullptr);

  Feed(*mode, &MazeMode::HandleRealmRevive, TestFrame(1039));
  for (const Ref<MazeEncounter>& e : MazeEncounter::GetAll()) EXPECT_TRUE(e->coolingDown());
  Step(3.1f);
  for (const Ref<MazeEncounter>& e : MazeEncounter::GetAll()) EXPECT_FALSE(e->coolingDown());
}

// A game reset runs the game over's process: the pending talents first, then the castle
// once the player has chosen, however long that takes.
TEST_F(MazeModeTest, AGameResetOffersThePendingTalentsAndLeavesOnceOneIsChosen) {
  MazeMode* mode = StartMode({});
  CastleSession::Reset();
  Feed(*mode, &MazeMode::HandleRealmTalentUnlock, TestFrame(kTalentUnlock).I16(1).I32(7).I16(1));
  Feed(*mode, &MazeMode::HandleMazeGameReset, TestFrame(7108));
  Step(0.2f);
  ASSERT_TRUE(UISystemMazeTalentPicker::IsOpen());
  Step(5.0f);
  EXPECT_FALSE(LeftForTheCastle());
  UISystem::Get<UISystemMazeTalentPicker>()->Close(0.0f);
  Step(0.2f);
  EXPECT_TRUE(LeftForTheCastle());
}

// A picker whose scene never shows does not keep the run from the castle.
TEST_F(MazeModeTest, AGameOverWhoseTalentPickerNeverShowsLeavesAfterTwoSeconds) {
  MazeMode* mode = StartMode({});
  CastleSession::Reset();
  Feed(*mode, &MazeMode::HandleRealmTalentUnlock, TestFrame(kTalentUnlock).I16(1).I32(7).I16(1));
  // No scene is found from here on, the picker's included.
  SceneManager::SetSceneRoot(std::filesystem::path(::testing::TempDir()) / "maze-no-scenes");
  Feed(*mode, &MazeMode::HandleRealmGameOver, TestFrame(1014));
  Step(1.5f);
  EXPECT_FALSE(UISystemMazeTalentPicker::IsOpen());
  EXPECT_FALSE(LeftForTheCastle());
  Step(0.7f);
  EXPECT_TRUE(LeftForTheCastle());
  SceneManager::SetSceneRoot({});
}

TEST_F(MazeModeTest, AGameOverWithoutTalentsOnOfferLeavesAtOnce) {
  MazeMode* mode = StartMode({});
  Feed(*mode, &MazeMode::HandleRealmTalentUnlock, TestFrame(kTalentUnlock).I16(0));
  Feed(*mode, &MazeMode::HandleRealmGameOver, TestFrame(1014));
  mEngine.Step(0.02f);
  EXPECT_TRUE(LeftForTheCastle());
}

// Given up in the run's info, the question's OK closes the info and asks the server to
// end the run; the reply takes the party to the castle.
TEST_F(MazeModeTest, GivingUpInTheInfoAsksTheServerAndItsReplyEndsInTheCastle) {
  MazeMode* mode = StartMode({});
  CastleSession::Reset();
  Feed(*mode, &MazeMode::HandleRealmTalentUnlock, TestFrame(kTalentUnlock).I16(0));
  UISystemMazeInfo::Show();
  Step(0.2f);
  UISystemMazeInfo* info = UISystem::Get<UISystemMazeInfo>();
  ASSERT_NE(info, nullptr);
  const Ref<UISystemMazeInfo> screen(info);
  info->OnButtonGiveUp();
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  box->gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonOK")->onClick().Invoke();
  EXPECT_TRUE(!screen || screen->closing());
  EXPECT_EQ(NextFrameHex(), "0400c41b");  // 7108, no fields
  EXPECT_FALSE(LeftForTheCastle());
  Feed(*mode, &MazeMode::HandleMazeGameReset, TestFrame(7108));
  mEngine.Step(0.02f);
  EXPECT_TRUE(LeftForTheCastle());
}

TEST_F(MazeModeTest, ARefusedLoadReplyShowsAPopupAndStartsNothing) {
  Feed(Cache(), &LocalMaze::HandleSaveUpdate, SaveFrame({}));
  const std::vector<uint8_t> refused = Body(TestFrame(7102).I32(1));
  NetReader reader(refused);
  MazeMode::HandleLoadBattleReply(reader);
  mEngine.Step(0.02f);
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName(std::string(MazeMode::kSceneName)), nullptr);
}

// ---- Auto-run --------------------------------------------------------------------------

TEST_F(MazeModeTest, AutoRunHeadsForTheGroupRoomOrTheOpenPortalToTheChaptersNextZone) {
  struct Case {
    const char* name;
    Save save;
    MazeGroupType group;
    bool cleared, setLocation;
    const char* goal;  // "room", "portal" or "set"
  };
  const std::vector<Case> cases = {
      {"the door ahead locked", {}, MazeGroupType::Inited, false, false, "room"},
      {"the door ahead opened", {.maxZone = kEastKey}, MazeGroupType::Inited, false, false, "portal"},
      {"the group finished", {}, MazeGroupType::Finished, false, false, "portal"},
      {"a cleared zone", {}, MazeGroupType::Finished, true, false, "room"},
      {"a cleared zone, a portal tapped", {}, MazeGroupType::Finished, true, true, "set"},
  };
  const glm::vec3 tapped(3.0f, 0.0f, -4.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MazeMode* mode = StartMode(c.save, {}, c.group, 1, c.cleared);
    if (c.setLocation) MazeController::SetTargetRoutingTowards(tapped);
    else MazeController::enableAuto = true;
    mEngine.Step(0.02f);
    const std::string goal = c.goal;
    const glm::vec3 expected = goal == "room"     ? mode->realmZone()->GetRoomCenter(1)
                               : goal == "portal" ? mode->GetPortalByZoneId(3)->transform().position()
                                                  : tapped;
    EXPECT_TRUE(Near(mController->autoDestination(), expected));
    MazeController::enableAuto = false;
    MazeController::mAutoRunToSetLocation = false;
    ClearScene();
  }
}

}  // namespace
