// The Explore run controller on the sample zone data (zone 301: a boss room and four
// ordinary rooms): one room per enemy and a full zone, the boss fought through its
// marker's decision, the battle round trip (the entrance's enemy party, the step away
// from the enemy, the map kept until the wipe has frozen, the treasure in the enemy's own
// room, the 3 s cooldown without a push-back), the obtainable trigger in any state, the
// skill choice, the game reset and game over, the missing season check, the refused
// load, and auto-run's destinations.
#include "mapmode/explore/ExploreMode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattleEntranceHooks.h"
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
#include "mapmode/MapRunMessages.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/explore/ExploreAgent.h"
#include "mapmode/explore/ExploreController.h"
#include "mapmode/explore/ExploreEncounter.h"
#include "mapmode/explore/ExploreModeComponents.h"
#include "mapmode/explore/ExploreModeHooks.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/realm/RealmModeComponents.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/SceneManager.h"
#include "platform/SphereCollider.h"
#include "state/LocalExplore.h"
#include "support/MainCanvas.h"
#include "support/RequestFixture.h"
#include "support/TempFolder.h"
#include "tables/ExploreEnemyTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystem.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace explore_mode_tests {

using namespace map_run;

constexpr uint16_t kSaveUpdate = 7001, kZoneUpdate = 7003, kEnemyUpdate = 7004, kLocationUpdate = 7007;
constexpr int64_t kNow = 1'767'000'000;
// Sample zones: 301 the start zone (level 1), 303 a treasure zone at its base level 12.
constexpr int32_t kStartZone = 301, kTreasureZone = 303;
// Sample enemy rows: 1 two heroes (101, 105; leader 101), 3 three heroes, 101 the boss.
constexpr int32_t kParty = 1, kBigParty = 3, kBossParty = 101;

struct Save {
  int32_t zone = kStartZone;
  int32_t x = 15, y = 18;  // the road south of the boss room
  int64_t end = kNow + 3600;
};

TestFrame SaveFrame(const Save& s) { return map_run::SaveFrame(kSaveUpdate, s.zone, s.zone, s.x, s.y, kNow, s.end); }

TestFrame ZoneFrame(int32_t zone, int16_t level, bool facility) {
  return map_run::ZoneFrame(kZoneUpdate, zone, level, facility);
}

struct Enemy {
  int32_t id;
  RealmEncounterType type;
  RealmEncounterState state;
  int32_t kind = kParty;
};

TestFrame EnemyFrame(int32_t zone, const std::vector<Enemy>& enemies) {
  return map_run::EnemyFrame(kEnemyUpdate, zone, enemies, 1);
}

constexpr Enemy kIdle{1, RealmEncounterType::Enemy, RealmEncounterState::Idle};

class ExploreModeTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    ExploreMode::ResetStatics();
    ExploreModeHooks::Reset();
    SetUpRunEnvironment(mPersistent.path(), kNow);
    RegisterExploreModeComponents();
    InstallExploreModeHooks();
    ExploreEnemyTable().Load(ReadText("data/Bundles/tables/ExploreEnemyData.txt"), false);
    PawnTable().Load(ReadText("data/Bundles/tables/PawnData.txt"), false);
    mClient->Ignore(kLocationUpdate);
    mShows = RegisteredScreen::SaveShows();
    RegisteredScreen::RegisterShow(ExploreMode::kSkillSelectScreen, [this](const RegisteredScreen::ShowArguments& a) {
      mSkillSelects.push_back(a.value0);
    });
  }
  void TearDown() override {
    RegisteredScreen::RestoreShows(mShows);
    EndRun<ExploreMode, ExploreEncounter, ExploreModeHooks, ExploreController>(mObjects, mEngine);
    ExploreEnemyTable::Clear();
    PawnTable::Clear();
    TearDownRunEnvironment();
    RequestFixture::TearDown();
  }

  // The cache's handlers, on an inactive holder: nothing subscribes.
  LocalExplore& Cache() { return CacheOn(mCacheHolder, "ExploreCache"); }
  void SetEnemies(const std::vector<Enemy>& enemies, int32_t zone = kStartZone) {
    Feed(Cache(), &LocalExplore::HandleEnemyUpdate, EnemyFrame(zone, enemies));
  }

  // The base scene's pieces over the sample templates, with the cache filled first, and
  // the start-up run to its end.
  ExploreMode* StartMode(const Save& save, const std::vector<Enemy>& enemies = {}, int16_t level = 1,
                         bool facility = false) {
    Feed(Cache(), &LocalExplore::HandleSaveUpdate, SaveFrame(save));
    Feed(Cache(), &LocalExplore::HandleZoneUpdate, ZoneFrame(save.zone, level, facility));
    if (!enemies.empty()) SetEnemies(enemies, save.zone);

    ExploreMode* mode = BuildRunScene<ExploreMode, ExploreZone, ExploreAgent>("ExploreMode", mObjects, mController);
    mode->enemyAgentTemplateRegular = "Prefabs/Explore/ExploreEnemy";
    mode->enemyAgentTemplateBoss = "Prefabs/Explore/ExploreBoss";
    mode->treasureTemplate = "Prefabs/Explore/ExploreTreasure";
    mode->followerAgentTemplate = "Prefabs/Explore/ExploreFollower";
    // A plain prop stands for the large treasure and the doors, whose own objects are not
    // under test here.
    mode->largeTreasureTemplate = "Prefabs/Explore/ExploreFollower";
    mode->portalTemplate = "Prefabs/Explore/ExploreCoin";
    EXPECT_TRUE(RunStartUp(*mode, mEngine));
    return mode;
  }
  EventProbe& Probe() { return ProbeOn(mProbe, mObjects, false); }
  void ClearScene() {
    ClearRunScene<ExploreEncounter>(mObjects, "Explore", "ExploreCache");
    mProbe = {};
  }
  // Engages enemy 1 and starts its battle on the map.
  void FightEnemyOne(ExploreMode& mode) {
    mode.TransitionToBattle(*ExploreEncounter::Get(1));
    Feed(mode, &ExploreMode::HandleRealmBattleStart, BattleStartFrame(1, 1));
    Step(2.5f);
  }
  bool LeftForTheCastle() const { return mLog.Contains("castle session: from Explore to Nothing"); }
  void Step(float seconds, float dt = 0.05f) { StepFor(mEngine, seconds, dt); }

  LogCapture mLog;
  Engine mEngine;
  TempFolder mPersistent{"explore-mode"};
  std::vector<Ref<GameObject>> mObjects;
  Ref<LocalExplore> mCacheHolder;
  Ref<ExploreController> mController;
  Ref<EventProbe> mProbe;
  RegisteredScreen::SavedShows mShows;
  std::vector<int32_t> mSkillSelects;
};

// ---- Zone population -------------------------------------------------------------------

TEST_F(ExploreModeTest, EveryEnemyClaimsARoomOfItsOwnAndOnlyFoughtOnesStandThere) {
  const std::vector<Enemy> enemies = {
      {1, RealmEncounterType::Enemy, RealmEncounterState::Idle},
      {2, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot},  // a treasure
      {3, RealmEncounterType::Obtainable, RealmEncounterState::Idle},        // nothing, but its room
      {4, RealmEncounterType::Boss, RealmEncounterState::Idle, kBossParty},
      {5, RealmEncounterType::FinalBoss, RealmEncounterState::Idle, kBossParty},  // nothing
      {6, RealmEncounterType::Boss, RealmEncounterState::Idle, kBossParty},       // the boss room too
  };
  ExploreMode* mode = StartMode({}, enemies);
  ExploreZone* zone = ExploreMode::realmZone();
  // Room 0 is the boss room; the others go to rooms 1 to 4 in the cache's order.
  EXPECT_EQ(zone->InhabitantOf(1), 1);
  EXPECT_EQ(zone->InhabitantOf(2), 2);
  EXPECT_EQ(zone->InhabitantOf(3), 3);
  EXPECT_EQ(zone->InhabitantOf(4), 5);
  struct Placed {
    int32_t id, room;
  };
  for (const Placed& p : {Placed{1, 1}, Placed{2, 2}, Placed{4, 0}, Placed{6, 0}}) {
    SCOPED_TRACE(p.id);
    ExploreEncounter* e = ExploreEncounter::Get(p.id);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(Near(e->transform().position(), zone->GetRoomCenter(p.room), 0.5f));
  }
  EXPECT_EQ(ExploreEncounter::Get(3), nullptr);
  EXPECT_EQ(ExploreEncounter::Get(5), nullptr);
  ASSERT_EQ(mode->realmAgents().size(), 3u);
  EXPECT_TRUE(ExploreEncounter::Get(1)->agent()->patrolEnabled());
  EXPECT_FALSE(ExploreEncounter::Get(4)->agent()->patrolEnabled());
  EXPECT_TRUE(ExploreEncounter::Get(4)->agent()->asStatue());
  EXPECT_EQ(Count("ExploreTreasure"), 1);
}

// More enemies than ordinary rooms: those that fit are placed, the rest are logged and
// leave nothing behind (no walker at the zone's centre, none in the walker list).
TEST_F(ExploreModeTest, AFullZonePlacesWhatFitsAndLogsTheRest) {
  std::vector<Enemy> enemies;
  for (int32_t id = 1; id <= 6; ++id) enemies.push_back({id, RealmEncounterType::Enemy, RealmEncounterState::Idle});
  ExploreMode* mode = StartMode({}, enemies);
  for (int32_t id = 1; id <= 4; ++id) EXPECT_NE(ExploreEncounter::Get(id), nullptr) << id;
  EXPECT_EQ(ExploreEncounter::Get(5), nullptr);
  EXPECT_EQ(ExploreEncounter::Get(6), nullptr);
  EXPECT_EQ(mode->realmAgents().size(), 4u);
  EXPECT_EQ(Count("ExploreEnemy"), 4);
  EXPECT_TRUE(mLog.Contains("no room left for encounter 5"));
  EXPECT_TRUE(mLog.Contains("no room left for encounter 6"));
  Step(1.0f);  // the map goes on
  EXPECT_EQ(ExploreMode::state(), RealmModeState::Explore);
}

TEST_F(ExploreModeTest, TheLargeTreasureStandsAtTheCentreOfATreasureZoneOnlyAtItsBaseLevel) {
  struct Case {
    int16_t level;
    int treasures;
  };
  for (const Case& c : {Case{12, 1}, Case{13, 0}}) {
    SCOPED_TRACE(c.level);
    ExploreMode* mode = StartMode({.zone = kTreasureZone}, {}, c.level);
    ASSERT_NE(mode->zoneInfo(), nullptr);
    ASSERT_TRUE(mode->zoneInfo()->isTreasureZone());
    EXPECT_EQ(Count("ExploreFollower"), c.treasures);
    if (c.treasures) {
      EXPECT_TRUE(Near(First("ExploreFollower")->transform().localPosition(), glm::vec3(0.0f)));
    }
    ClearScene();
  }
}

// ---- Battle round trip -----------------------------------------------------------------

TEST_F(ExploreModeTest, ContactOpensTheEntranceWithFourPlacesAndTheLeaderStepsAwayFromTheEnemy) {
  ExploreMode* mode = StartMode({}, {kIdle, {2, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  ExploreEncounter* enemy = ExploreEncounter::Get(1);
  ExploreAgent* leader = ExploreMode::player();
  const glm::vec3 at = enemy->agent()->transform().position();
  leader->transform().SetPosition(at + glm::vec3(1.0f, 0.0f, 0.0f));

  mode->TransitionToBattle(*enemy);
  EXPECT_EQ(ExploreMode::encounter(), enemy);
  EXPECT_TRUE(enemy->coolingDown());
  EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::Explore);
  // Row 1's two heroes at level 1 and rarity 1, then two empty places.
  ASSERT_EQ(UISystemBattleEntrance2::mEnemyPawns.size(), 4u);
  std::vector<int32_t> kinds;
  for (const auto& pawn : UISystemBattleEntrance2::mEnemyPawns) {
    kinds.push_back(pawn ? pawn->kind() : 0);
    if (!pawn) continue;
    EXPECT_EQ(pawn->level(), 1);
    EXPECT_EQ(pawn->rarity(), 1);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{101, 105, 0, 0}));
  ASSERT_TRUE(UISystemBattleEntrance2::exploreEncounter());
  EXPECT_EQ(UISystemBattleEntrance2::exploreEncounter()->mID, 1);
  ASSERT_TRUE(BattleModeHooks::MapEncounter(BattleMode::Explore).has_value());
  EXPECT_EQ(BattleModeHooks::MapEncounter(BattleMode::Explore)->mKind, kParty);

  // 0.4 s of game time later the leader stands twice as far from the enemy, on its side;
  // its cell is not reported for it.
  Step(0.3f);
  EXPECT_NEAR(glm::length(leader->transform().position() - at), 1.0f, 1e-3f);
  Step(0.15f);
  EXPECT_NEAR(glm::length(leader->transform().position() - enemy->agent()->transform().position()), 2.0f, 0.05f);
  EXPECT_GT(leader->transform().position().x, at.x);

  // An enemy whose row is missing gives the entrance no enemy party.
  UISystem::CloseAll();
  Step(1.0f);
  ExploreEnemyTable::Clear();
  UISystemBattleEntrance2::mEnemyPawns.clear();
  mode->TransitionToBattle(*ExploreEncounter::Get(2));
  EXPECT_EQ(ExploreMode::encounter(), ExploreEncounter::Get(2));
  EXPECT_TRUE(UISystemBattleEntrance2::mEnemyPawns.empty());
  EXPECT_TRUE(mLog.Contains("enemy 2 has no party 1"));
}

TEST_F(ExploreModeTest, MovingBackFromAnEnemyDoublesTheDistanceExceptFromItsOwnPosition) {
  StartMode({}, {kIdle});
  ExploreAgent* enemy = ExploreEncounter::Get(1)->agent();
  ExploreAgent* leader = ExploreMode::player();
  struct Case {
    glm::vec3 offset, expected;
  };
  for (const Case& c : {Case{{1, 0, 0}, {2, 0, 0}}, Case{{0, 0, -1.5f}, {0, 0, -3}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
    enemy->EndNavigating();
    const glm::vec3 at = enemy->transform().position();
    leader->transform().SetPosition(at + c.offset);
    leader->MoveBackFromEnemy(enemy, ExploreMode::moveBackFromEnemyDelay);
    Step(0.45f);
    EXPECT_TRUE(Near(leader->transform().position(), at + c.expected, 0.02f)) << c.offset.x << "," << c.offset.z;
  }
  leader->MoveBackFromEnemy(nullptr, 0.0f);  // no enemy: nothing but the stop
  Step(0.1f);
}

// A battle start turns the map into the battle: PreCombat, then Combat, the main menu hidden
// (without a wipe on screen it counts as frozen at once).
TEST_F(ExploreModeTest, ABattleStartTurnsTheMapIntoTheBattleScene) {
  ExploreMode* mode = StartMode({}, {kIdle});
  EventProbe& probe = Probe();
  int menuHidden = 0;
  ExploreModeHooks::mainMenuVisible = [&menuHidden](bool visible) { menuHidden += visible ? 0 : 1; };
  mode->TransitionToBattle(*ExploreEncounter::Get(1));
  Feed(*mode, &ExploreMode::HandleRealmBattleStart, BattleStartFrame(1, 1));
  EXPECT_EQ(ExploreMode::state(), RealmModeState::Combat);
  EXPECT_EQ(BattlePersistentInfo::mode(), BattleMode::Explore);
  Step(0.5f);
  EXPECT_EQ(probe.events, (std::vector<std::string>{"state 2", "state 3"}));
  EXPECT_EQ(menuHidden, 1);
  ASSERT_NE(SceneManager::GetSceneByName(std::string(ExploreMode::kBattleSceneName)), nullptr);
}

TEST_F(ExploreModeTest, AWinWithLootLeavesTheTreasureInTheEnemysOwnRoomAndTheLeaderWhereTheRegressLeftHim) {
  ExploreMode* mode = StartMode({}, {kIdle, {2, RealmEncounterType::Enemy, RealmEncounterState::Idle}});
  const glm::vec3 room = ExploreMode::realmZone()->GetRoomCenterByEncounterId(1);
  FightEnemyOne(*mode);
  SetEnemies({{1, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot}});
  mode->TransitionToExploreFromBattle(BattleResult::Victory);
  Step(1.0f);
  ASSERT_EQ(ExploreMode::state(), RealmModeState::Explore);
  const glm::vec3 leaderAfter = ExploreMode::player()->transform().position();
  Step(1.0f);
  GameObject* chest = First("ExploreTreasure");
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(Near(chest->transform().position(), room));
  EXPECT_TRUE(Near(ExploreMode::player()->transform().position(), leaderAfter));
  ASSERT_NE(ExploreEncounter::Get(1), nullptr);
  EXPECT_EQ(ExploreEncounter::Get(1)->gameObject().name().find("ExploreTreasure"), 0u);  // the walker went
  EXPECT_EQ(mode->realmAgents().size(), 1u);
  EXPECT_EQ(ExploreMode::encounter(), nullptr);
}

// A lost battle: the enemy stays, the leader is not pushed back, and the 3 s cooldown
// keeps the enemy from engaging again at once.
TEST_F(ExploreModeTest, ALostBattleKeepsTheEnemyCooledDownForThreeSecondsWithoutAPushBack) {
  ExploreMode* mode = StartMode({}, {kIdle});
  ExploreEncounter* enemy = ExploreEncounter::Get(1);
  FightEnemyOne(*mode);
  const glm::vec3 beside = enemy->transform().position() + glm::vec3(0.0f, 0.0f, 1.0f);
  ExploreMode::player()->transform().SetPosition(beside);
  ExploreMode::player()->EndNavigating();
  mode->TransitionToExploreFromBattle(BattleResult::Defeat);
  Step(1.0f);
  ASSERT_EQ(ExploreMode::state(), RealmModeState::Explore);
  ASSERT_EQ(ExploreEncounter::Get(1), enemy);
  const glm::vec3 leaderAfter = ExploreMode::player()->transform().position();
  Step(0.5f);
  EXPECT_TRUE(Near(ExploreMode::player()->transform().position(), leaderAfter));
  EXPECT_TRUE(enemy->coolingDown());
  Step(1.5f);  // 2.8 s after the return began (2 s after the map came back)
  EXPECT_TRUE(enemy->coolingDown());
  Step(1.0f);
  EXPECT_FALSE(enemy->coolingDown());
}

// ---- Boss ------------------------------------------------------------------------------

TEST_F(ExploreModeTest, TheBossMarkersDecisionFightsOnlyOnceTheLastRegularEnemyIsBeaten) {
  ExploreMode* mode = StartMode({}, {kIdle, {2, RealmEncounterType::Boss, RealmEncounterState::Idle, kBossParty}});
  auto* boss = dynamic_cast<ExploreEncounterBoss*>(ExploreEncounter::Get(2));
  ASSERT_NE(boss, nullptr);
  boss->OnBossEncounterDecision();
  EXPECT_EQ(ExploreMode::encounter(), nullptr);  // locked: nothing
  Step(0.2f);
  EXPECT_FALSE(boss->pointerShown());

  SetEnemies({{1, RealmEncounterType::Enemy, RealmEncounterState::Cleared}});
  ASSERT_TRUE(LocalExplore::IsBossUnlocked());
  boss->OnBossEncounterDecision();
  EXPECT_EQ(ExploreMode::encounter(), boss);
  EXPECT_EQ(UISystemBattleEntrance2::mBattleMode, BattleMode::Explore);
  (void)mode;
}

// A treasure's marker button opens the skill choice for its record at most once a second
// of unscaled time.
TEST_F(ExploreModeTest, TwoTapsOnATreasureMarkerWithinASecondOpenTheSkillChoiceOnce) {
  StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot}});
  auto* chest = dynamic_cast<ExploreEncounterObtainable*>(ExploreEncounter::Get(1));
  ASSERT_NE(chest, nullptr);
  chest->OnTapped();
  Step(0.5f);
  chest->OnTapped();
  EXPECT_EQ(mSkillSelects, (std::vector<int32_t>{1}));
  Step(0.6f);
  chest->OnTapped();
  EXPECT_EQ(mSkillSelects, (std::vector<int32_t>{1, 1}));
}

// ---- Messages --------------------------------------------------------------------------

// 1025 opens the skill choice for its encounter whatever the run is doing; a body that
// cannot hold its counts opens nothing.
TEST_F(ExploreModeTest, TheObtainableTriggerOpensTheSkillSelectInAnyState) {
  ExploreMode* mode = StartMode({}, {kIdle});
  const auto trigger = [](int32_t id) { return TestFrame(1025).I32(id).I16(0).I16(0).I32(1).I32(9); };
  Feed(*mode, &ExploreMode::HandleRealmObtainableTrigger, trigger(1));
  mode->TransitionToBattle(*ExploreEncounter::Get(1));
  Feed(*mode, &ExploreMode::HandleRealmBattleStart, BattleStartFrame(1, 1));
  ASSERT_EQ(ExploreMode::state(), RealmModeState::Combat);
  Feed(*mode, &ExploreMode::HandleRealmObtainableTrigger, trigger(7));
  Feed(*mode, &ExploreMode::HandleRealmObtainableTrigger, TestFrame(1025).I32(8).I16(0).I16(0).I32(3).I32(1));
  EXPECT_EQ(mSkillSelects, (std::vector<int32_t>{1, 7}));
  EXPECT_TRUE(mLog.Contains("RealmObtainableTrigger rejected"));
}

TEST_F(ExploreModeTest, AConfirmedSkillClearsOnlyAClearedEncounterAndPlacesNothing) {
  ExploreMode* mode = StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot},
                                     {2, RealmEncounterType::Enemy, RealmEncounterState::ClearedWithLoot}});
  SetEnemies({{1, RealmEncounterType::Enemy, RealmEncounterState::Cleared}});
  const int objects = static_cast<int>(SceneManager::GetActiveScene().GetRootGameObjects().size());
  Feed(*mode, &ExploreMode::HandleExploreSelectSkill, TestFrame(7005).I32(1));
  Feed(*mode, &ExploreMode::HandleExploreSelectSkill, TestFrame(7005).I32(2));  // still with loot
  mEngine.Step(0.02f);
  EXPECT_EQ(ExploreEncounter::Get(1), nullptr);
  EXPECT_NE(ExploreEncounter::Get(2), nullptr);
  EXPECT_EQ(static_cast<int>(SceneManager::GetActiveScene().GetRootGameObjects().size()), objects - 1);
}

// A game reset (7008) and a game over (1014) run the same process: the game-over screen
// closed, then to the castle coming from Explore (from-session 4).
class ExploreGameEndTest : public ExploreModeTest, public testing::WithParamInterface<const char*> {};

TEST_P(ExploreGameEndTest, LeavesForTheCastleFromExplore) {
  ExploreMode* mode = StartMode({});
  int closes = 0;
  ExploreModeHooks::closeGameOver = [&closes] { return ++closes > 0; };
  if (std::string(GetParam()) == "7008") Feed(*mode, &ExploreMode::HandleExploreGameReset, TestFrame(7008));
  else Feed(*mode, &ExploreMode::HandleRealmGameOver, TestFrame(1014));
  Step(0.1f);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(LeftForTheCastle());
  EXPECT_EQ(CastleSession::from(), CastleSession::FromSessionType::Explore);
}

INSTANTIATE_TEST_SUITE_P(ResetAndGameOver, ExploreGameEndTest, testing::Values("7008", "1014"));

TEST_F(ExploreModeTest, NoSeasonEndNoticeShowsWhateverTheSeasonsEnd) {
  StartMode({.end = kNow - 100});
  Step(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_FALSE(LeftForTheCastle());
}

TEST_F(ExploreModeTest, ARefusedLoadReplyShowsAPopupAndTheCastleStays) {
  const std::vector<uint8_t> refused = Body(TestFrame(7002).I32(3));
  NetReader reader(refused);
  ExploreMode::HandleLoadBattleReply(reader);
  mEngine.Step(0.02f);
  EXPECT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  EXPECT_TRUE(mLog.Contains("the server refused the run (3)"));
  EXPECT_EQ(SceneManager::GetSceneByName(std::string(ExploreMode::kSceneName)), nullptr);
}

// ---- Auto-run --------------------------------------------------------------------------

TEST_F(ExploreModeTest, AutoRunWalksToEachStandingEnemyInRoomOrderThenToTheBossAndStopsInAClearedZone) {
  StartMode({}, {{1, RealmEncounterType::Enemy, RealmEncounterState::Idle},
                 {2, RealmEncounterType::Enemy, RealmEncounterState::Idle},
                 {3, RealmEncounterType::Boss, RealmEncounterState::Idle, kBossParty}});
  ExploreZone* zone = ExploreMode::realmZone();
  ExploreController::enableAuto = true;
  Step(0.2f);
  EXPECT_EQ(mController->destinationRoomIndex(), 1);
  SetEnemies({{1, RealmEncounterType::Enemy, RealmEncounterState::Cleared}});
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);  // the path is chosen again
  Step(0.2f);
  EXPECT_EQ(mController->destinationRoomIndex(), 2);
  SetEnemies({{2, RealmEncounterType::Enemy, RealmEncounterState::Cleared}});
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  Step(0.2f);
  EXPECT_EQ(mController->destinationRoomIndex(), 0);  // the boss room
  // The boss beaten and the zone cleared: nothing under the walker, no goal: auto-run off.
  SetEnemies({{3, RealmEncounterType::Boss, RealmEncounterState::Cleared, kBossParty}});
  Feed(Cache(), &LocalExplore::HandleZoneUpdate, ZoneFrame(kStartZone, 1, true));
  ExploreMode::player()->transform().SetPosition(zone->CellCenter(15, 18));
  Events::Invoke(EventEnum::RealmStateChange, RealmModeState::Explore);
  Step(0.2f);
  EXPECT_FALSE(ExploreController::enableAuto);
}

}  // namespace explore_mode_tests
