// The sample stages loaded from the packed bundles through the battle scene: the
// Offensive valley (spawn points, enemy markers and their modifiers, two skirmish zones
// entered by a moving body, the progression path, the baked navigation mesh under a
// ground ray that passes the zones) and the Defensive arena; stage names the manifest
// does not hold, or that are paths, end the set-up without a crash; the camera rig that
// frames the party along the path.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleWorldFixture.h"
#include "battle/EnemyProxy.h"
#include "battle/PlayerSpawn.h"
#include "battle/SkirmishZone.h"
#include "battle/StageLayout.h"
#include "battle/StageProgression.h"
#include "battle/presentation/BattleCameraDirector.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "core/CoreComponents.h"
#include "core/DiagnoseHelper.h"
#include "model/BattleMode.h"
#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/SphereCollider.h"
#include "platform/VirtualCamera.h"
#include "support/TempFolder.h"
#include "support/ViewportChecks.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterMonsterTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"

namespace {

using Desc = DataStructure::BattlePawnProxyDesc;

class StageLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterBattleComponents();
    BattleStatics::Clear();
    ResetBattleRecord();
    SceneManager::SetSceneRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Scenes");
    StartSampleBundles(mPersistent);
    BattleStatics::SetCastleLoader([this](int32_t destination) { mCastleLoads.push_back(destination); });
  }
  void TearDown() override {
    BattleStatics::SetCastleLoader({});
    SceneManager::SetSceneRoot({});
    Table::ClearAll();
    ABM::Clear();
    AppFolders::Reset();
    NavMesh::RemoveAllNavMeshData();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
  }

  // Loads the battle scene for the chapter and steps until its stage is ready (or the
  // frames run out); the stage layout, or null when the battle object is gone.
  StageLayout* Enter(BattleMode mode, int32_t chapter) {
    BattlePersistentInfo::SetBattleInfo(mode, chapter);
    SceneManager::LoadScene("Battle");
    for (int i = 0; i < 60; ++i) {
      mEngine.Step(1.0f / 16.0f);
      StageLayout* layout = BattleStatics::stageLayout();
      if (layout && layout->ready()) break;
    }
    return BattleStatics::stageLayout();
  }

  Engine mEngine;
  TempFolder mPersistent{"stage-layout"};
  std::vector<int32_t> mCastleLoads;
};

TEST_F(StageLayoutTest, OffensiveStageLoadsWithSpawnsZonesPathAndNavigationMesh) {
  StageLayout* layout = Enter(BattleMode::Campaign, 1001);
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->ready());
  EXPECT_TRUE(mCastleLoads.empty());
  ASSERT_NE(GameObject::FindWithTag("BattlePersistentRoot"), nullptr);
  EXPECT_EQ(layout->gameObject().parent(), GameObject::FindWithTag("BattlePersistentRoot"));

  ASSERT_NE(layout->GetSpawnForTeam(1), nullptr);
  EXPECT_EQ(layout->GetSpawnForTeam(1)->transform().position(), glm::vec3(0, 0, 5));
  ASSERT_NE(layout->GetSpawnForTeam(2), nullptr);
  EXPECT_EQ(layout->GetSpawnForTeam(2)->transform().position(), glm::vec3(0, 0, 34));
  EXPECT_EQ(layout->GetSpawnForTeam(3), nullptr);
  EXPECT_TRUE(layout->openEnded());

  // Markers: index 1 sets the detection radius only, index 2 also scales, index 3 has none.
  struct Case {
    int32_t index;
    glm::vec3 position;
    float detectRadiusSq;
    float scale;
  };
  const Case cases[] = {{1, {3, 0, 34}, 100.0f, 1.0f}, {2, {0, 0, 84}, 196.0f, 1.5f}, {3, {7, 0, 7}, 400.0f, 1.0f}};
  for (const Case& c : cases) {
    Desc desc;
    desc.mIndexInLevel = c.index;
    desc.mSpawnPosition = {7, 0, 7};
    desc.mModelScale = 1.0f;
    layout->ModifyDescFile(desc);
    EXPECT_EQ(desc.mSpawnPosition, c.position) << c.index;
    EXPECT_FLOAT_EQ(desc.mDetectRadiusSq, c.detectRadiusSq) << c.index;
    EXPECT_FLOAT_EQ(desc.mModelScale, c.scale) << c.index;
    if (c.index < 3) {
      EXPECT_NEAR(desc.mSpawnOrientation, 180.0f, 1e-3f) << c.index;
    }
  }

  // The two zones; proxies placed on their markers join the zone that holds them.
  ASSERT_EQ(BattleStatics::skirmishes().size(), 2u);
  SkirmishZone* first = BattleStatics::skirmishes()[0].Get();
  SkirmishZone* second = BattleStatics::skirmishes()[1].Get();
  ASSERT_TRUE(first && second);
  for (int32_t index : {0, 2}) {
    auto desc = std::make_shared<Desc>();
    desc->mPawnKind = 101;
    desc->mSpawnCount = 1;
    desc->mIndexInLevel = index;
    EXPECT_TRUE(std::make_shared<EnemyProxy>()->Setup(desc)) << index;
  }
  EXPECT_EQ(first->enemyProxys().size(), 1u);
  EXPECT_EQ(second->enemyProxys().size(), 1u);

  // The path runs along z from 0 to 100.
  const StageProgression* path = layout->progression();
  ASSERT_NE(path, nullptr);
  EXPECT_NEAR(path->At({2, 0, 25}), 0.5f, 1e-3f);
  EXPECT_NEAR(path->At({0, 0, 75}), 1.5f, 1e-3f);

  // The ground ray of the units reaches the floor through a zone; the floor is baked.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 30}, {0, -1, 0}, hit, 14.5f, BattleStatics::groundLayerMask(),
                               QueryTriggerInteraction::Ignore));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_FALSE(layout->navMeshes().empty());
  NavMeshPath route;
  EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 5}, {0, 0, 90}, NavMesh::AllAreas, route));
  NavMeshHit onMesh;
  EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 50}, onMesh, 1.0f, NavMesh::AllAreas));

  // A body walking into the second zone makes it current.
  GameObject* walker = GameObject::Create("Walker");
  walker->transform().SetPosition({0, 1, 5});
  (void)walker->AddComponent<SphereCollider>();
  (void)walker->AddComponent<Rigidbody>();
  mEngine.Step(1.0f / 16.0f);
  EXPECT_EQ(BattleStatics::currentZone(), nullptr);
  walker->transform().SetPosition({0, 1, 80});
  mEngine.Step(1.0f / 16.0f);
  EXPECT_EQ(BattleStatics::currentZone(), second);
  EXPECT_EQ(BattleStatics::centerOfCombat(), glm::vec3(0, 2, 80));
  EXPECT_EQ(BattleStatics::combatRadius(), 18.0f);
}

// Every campaign chapter's stage as a server's battle start fields it: each monster of
// the chapter, by its place in the list, stands on a marker of its own inside a skirmish
// zone that the party can walk to, and no zone is left without an enemy (the party would
// wait there for nobody).
class CampaignStageTest : public StageLayoutTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(CampaignStageTest, EveryMonsterStandsOnItsOwnMarkerInsideAReachableZone) {
  const int32_t chapter = GetParam();
  const auto monsterText = ABM::Load<TextAsset>("tables", "ChapterMonsterData");
  ASSERT_TRUE(monsterText);
  ChapterMonsterTable().Load(monsterText->text(), false);
  StageLayout* layout = Enter(BattleMode::Campaign, chapter);
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->ready()) << chapter;
  EXPECT_TRUE(mCastleLoads.empty()) << "the set-up did not end: " << chapter;
  EXPECT_TRUE(layout->openEnded());
  const auto monsters = ChapterMonsterTable::GetMonsters(chapter);
  ASSERT_TRUE(monsters && !monsters->empty()) << chapter;
  const PlayerSpawn* party = layout->GetSpawnForTeam(1);
  ASSERT_NE(party, nullptr);

  const glm::vec3 unplaced{1000, 0, 1000};
  std::vector<glm::vec3> places;
  for (std::size_t i = 0; i < monsters->size(); ++i) {
    const auto& monster = *(*monsters)[i];
    auto desc = std::make_shared<Desc>();
    desc->mID = monster.mID;
    desc->mPawnKind = monster.mPawnkind;
    desc->mSpawnCount = monster.mSpawnCount;
    desc->mModelScale = monster.mModelScale;
    desc->mIndexInLevel = static_cast<int32_t>(i);
    desc->mSpawnPosition = unplaced;
    ASSERT_TRUE(std::make_shared<EnemyProxy>()->Setup(desc)) << chapter << " monster " << i;
    EXPECT_NE(desc->mSpawnPosition, unplaced) << chapter << ": no marker for monster " << i;
    for (const glm::vec3& taken : places)
      EXPECT_GT(glm::distance(taken, desc->mSpawnPosition), 1.0f)
          << chapter << ": monster " << i << " stands on another";
    places.push_back(desc->mSpawnPosition);
    NavMeshPath route;
    EXPECT_TRUE(NavMesh::CalculatePath(party->transform().position(), desc->mSpawnPosition, NavMesh::AllAreas, route))
        << chapter << ": monster " << i << " cannot be reached";
  }
  std::size_t inZones = 0;
  for (const Ref<SkirmishZone>& zone : BattleStatics::skirmishes()) {
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->enemyProxys().empty()) << chapter << ": zone " << zone->gameObject().name() << " is empty";
    inZones += zone->enemyProxys().size();
  }
  EXPECT_EQ(inZones, monsters->size()) << chapter << ": a monster stands outside every zone";
}

INSTANTIATE_TEST_SUITE_P(SampleCampaign, CampaignStageTest,
                         ::testing::Values(1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 2001, 2002, 2003,
                                           2004, 2005));

// The stage times its load: a watch under "bundle/asset" from the request to the
// finished load, logged, and the global watch left running for the battle loop to stop.
TEST_F(StageLayoutTest, StageLoadIsTimedByItsBundleWatchAndTheGlobalOne) {
  DiagnoseHelper::Clear();
  LogCapture log;
  StageLayout* layout = Enter(BattleMode::Campaign, 1001);
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->ready());
  const ChapterStageDesc& desc = *BattlePersistentInfo::stageDesc();
  EXPECT_TRUE(log.Contains("stage loading begun for " + desc.mStageBundleName + ": " + desc.mStageAssetName));
  EXPECT_TRUE(log.Contains("stage loading finished."));
  EXPECT_TRUE(log.Contains("load " + desc.mStageBundleName + " " + desc.mStageAssetName + " cost "));
  bool found = false;
  DiagnoseHelper::End(desc.mStageBundleName, desc.mStageAssetName, [&](const DiagnoseHelper::BundleLoadWatch* watch) {
    found = watch && !watch->Watcher.IsRunning();
  });
  EXPECT_TRUE(found) << "begun with the load, stopped when it finished";
  EXPECT_TRUE(DiagnoseHelper::GlobalWatcher().IsRunning()) << "the battle loop stops it";
  DiagnoseHelper::Clear();
}

TEST_F(StageLayoutTest, DefensiveArenaLoadsClosedWithoutZones) {
  StageLayout* layout = Enter(BattleMode::Arena, ChapterLayoutTable::GetArenaChapter());
  ASSERT_NE(layout, nullptr);
  ASSERT_TRUE(layout->ready());
  EXPECT_EQ(BattlePersistentInfo::offensiveOrDefensive(), OffensiveOrDefensive::Defensive);
  EXPECT_FALSE(layout->openEnded());  // the layout overrides its path
  EXPECT_TRUE(BattleStatics::skirmishes().empty());
  ASSERT_NE(layout->GetSpawnForTeam(2), nullptr);
  EXPECT_EQ(layout->GetSpawnForTeam(2)->transform().position(), glm::vec3(0, 0, 10));
  EXPECT_FALSE(layout->navMeshes().empty());
  NavMeshPath route;
  EXPECT_TRUE(NavMesh::CalculatePath({0, 0, -10}, {0, 0, 10}, NavMesh::AllAreas, route));
}

TEST_F(StageLayoutTest, StageNamesOutsideTheManifestEndTheSetUp) {
  ChapterLayoutTable().Load(
      "1 1 stages/nowhere campaign_1 layout_1001 progression_1001 camera_1001 1\n"
      "2 1 stages/campaign_1 ../campaign_1 layout_1001 progression_1001 camera_1001 1\n"
      "3 1 stages/../tables campaign_1 layout_1001 progression_1001 camera_1001 1\n"
      "4 1 stages/campaign_1 campaign_1 stages/layout_1001 progression_1001 camera_1001 1\n"
      "5 1 stages/campaign_1 no_such_scene layout_1001 progression_1001 camera_1001 1\n"
      "6 1 stages/campaign_1 campaign_1 no_such_layout progression_1001 camera_1001 1\n"
      "7 1 stages/campaign_1 campaign_1 layout_1001 progression_1001 no_such_camera 1\n",
      false);
  for (int32_t chapter = 1; chapter <= 7; ++chapter) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    mCastleLoads.clear();
    LogCapture log;
    StageLayout* layout = Enter(BattleMode::Campaign, chapter);
    EXPECT_TRUE(layout == nullptr || !layout->ready());
    EXPECT_EQ(mCastleLoads, (std::vector<int32_t>{0}));
    EXPECT_TRUE(log.Contains("battle set-up ends"));
    mEngine.Step(1.0f / 16.0f);
    EXPECT_EQ(GameObject::FindWithTag("BattlePersistentRoot"), nullptr);  // the battle is gone
  }
}

}  // namespace

// The battle scene's camera rig lives under the persistent root, so the stage's own
// scene load keeps it; its director frames a hero on the path from behind and above,
// turned along the path.
TEST_F(StageLayoutTest, TheCameraRigOutlivesTheStageLoadAndFramesThePartyAlongThePath) {
  RegisterBattlePresentationComponents();
  StageLayout* layout = Enter(BattleMode::Campaign, 1001);
  ASSERT_TRUE(layout && layout->ready());
  BattleCameraDirector* director = BattleStatics::director();
  ASSERT_NE(director, nullptr);
  EXPECT_EQ(director->gameObject().tag(), "VirtualCameraTarget");
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const CameraBrain* brain = camera->gameObject().GetComponent<CameraBrain>();
  ASSERT_NE(brain, nullptr);

  director->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  UnitComponent* hero = GameObject::Create("Hero")->AddComponent<UnitComponent>();
  hero->At(1, 1, {2, 0, 25});
  hero->transform().SetPosition({2, 0, 25});
  Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(hero));
  for (int i = 0; i < 48; ++i) mEngine.Step(1.0f / 16.0f);

  ASSERT_NE(brain->activeCamera(), nullptr);
  EXPECT_EQ(brain->activeCamera()->gameObject().name(), "VCam-Battle");
  const glm::quat turn = director->transform().rotation();
  const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
  const glm::vec3 up = turn * glm::vec3(0, 1, 0);
  EXPECT_NEAR(forward.y, -1.0f, 1e-4f) << "looks straight down";
  EXPECT_NEAR(up.z, 1.0f, 1e-3f) << "its up along the path, which runs along z";
  const glm::vec3 eye = camera->transform().position();
  EXPECT_LT(eye.z, 25.0f) << "behind the hero";
  EXPECT_GT(eye.y, 5.0f) << "above the hero";
  // A lone 2 m unit sits in the middle of the part of the screen no interface covers.
  const VirtualCamera* vcam = brain->activeCamera();
  ASSERT_TRUE(vcam->frameInSafeArea);
  const glm::vec4 area = vcam->safeArea;
  const glm::vec3 feet = camera->WorldToViewportPoint({2, 0, 25});
  const glm::vec3 head = camera->WorldToViewportPoint({2, director->defaultPawnHeight, 25});
  EXPECT_GT(feet.z, 0.0f);
  EXPECT_NEAR(feet.x, 0.5f * (area.x + area.z), 0.05f) << "framed in the middle";
  EXPECT_NEAR(0.5f * (feet.y + head.y), 0.5f * (area.y + area.w), 0.02f);
}

// On every sample stage the party of four and a tall boss ahead of it stand wholly
// inside the safe area: feet above the hero cards, heads (with their HP bars) below the
// top bar and the boss tag, however tall the unit.
struct FramingCase {
  BattleMode mode;
  int32_t chapter;  // 0: the arena's
  float height;     // metres from feet to the top of the HP bar
};

class StageFramingTest : public StageLayoutTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(StageFramingTest, KeepsEveryUnitsHeadAndFeetInsideTheSafeArea) {
  RegisterBattlePresentationComponents();
  FramingCase c = GetParam();
  if (c.chapter == 0) c.chapter = ChapterLayoutTable::GetArenaChapter();
  {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " height " + std::to_string(c.height));
    StageLayout* layout = Enter(c.mode, c.chapter);
    ASSERT_TRUE(layout && layout->ready());
    BattleCameraDirector* director = BattleStatics::director();
    ASSERT_NE(director, nullptr);
    director->defaultPawnHeight = c.height;
    const PlayerSpawn* spawn = layout->GetSpawnForTeam(1);
    ASSERT_NE(spawn, nullptr);
    const glm::vec3 at = spawn->transform().position();
    const glm::quat turn = spawn->transform().rotation();
    std::vector<glm::vec3> places;
    for (const glm::vec3& local : {glm::vec3(-2, 0, 0), glm::vec3(2, 0, 0), glm::vec3(-1, 0, -3), glm::vec3(1, 0, -3)})
      places.push_back(at + turn * local);
    places.push_back(at + turn * glm::vec3(0, 0, 6));  // the boss, ahead of the party
    auto boss = std::make_shared<DataStructure::BattlePawnProxyDesc>();
    boss->mIsBoss = true;
    for (size_t i = 0; i < places.size(); ++i) {
      UnitComponent* unit = GameObject::Create("Unit" + std::to_string(i))->AddComponent<UnitComponent>();
      const bool isBoss = i + 1 == places.size();
      unit->At(static_cast<int32_t>(i + 1), isBoss ? 2 : 1, places[i]);
      unit->transform().SetPosition(places[i]);
      if (isBoss) {
        unit->mProxyDesc = boss.get();
        unit->mHasTarget = true;
      }
      Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(unit));
    }
    for (int i = 0; i < 160; ++i) mEngine.Step(1.0f / 16.0f);

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const CameraBrain* brain = camera->gameObject().GetComponent<CameraBrain>();
    ASSERT_TRUE(brain && brain->activeCamera());
    const glm::vec4 area = brain->activeCamera()->safeArea;
    for (size_t i = 0; i < places.size(); ++i) {
      SCOPED_TRACE("unit " + std::to_string(i));
      for (const glm::vec3& point : {places[i], places[i] + glm::vec3(0, c.height, 0)})
        viewport::ExpectInside(*camera, point, area);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SampleStages, StageFramingTest,
                         ::testing::Values(FramingCase{BattleMode::Campaign, 1001, 2.6f},
                                           FramingCase{BattleMode::Campaign, 1005, 5.5f},
                                           FramingCase{BattleMode::Campaign, 2003, 4.0f},
                                           FramingCase{BattleMode::Arena, 0, 3.0f}));
