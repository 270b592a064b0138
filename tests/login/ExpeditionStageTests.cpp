// The expedition stage and the hub's mini battleground on the sample stage
// "Expedition_1": a scripted run on the frame clock (the ground speeding up and its two
// copies leapfrogging, the decorations wrapping, a team running in from behind, then a
// new team sending it off ahead, and a stop during the change), the shuffled attack
// clips, and the panel's loading: a repeated Display taking up the same overlay, empty
// slots not waited for, a Dispose during loading, a stage with no bundle and an
// abandoned registration.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "battle/presentation/BattlePresentationComponents.h"
#include "core/ABM.h"
#include "core/CoreComponents.h"
#include "core/SceneOverlay.h"
#include "core/VisualRandom.h"
#include "hub/ExpeditionPawn.h"
#include "hub/ExpeditionStage.h"
#include "hub/ExpeditionStageCycle.h"
#include "hub/HubComponents.h"
#include "hub/UIModuleMiniBattleground.h"
#include "model/PawnInstance.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "support/TempFolder.h"
#include "tables/Table.h"
#include "ui/framework/UIFrameworkComponents.h"

namespace {

constexpr float kFrame = 1.0f / 16.0f;  // exact in binary: positions add up without drift

class ExpeditionStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterUIFrameworkComponents();
    RegisterBattlePresentationComponents();
    RegisterHubComponents();
    SceneOverlay::ClearRegistry();
    Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Resources");
    LoadSampleTables();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("ABM")->AddComponent<ABM>();
    ABM::StartUp();
    VisualRandom::Install(std::make_shared<XorShiftRandom>(20261229));
  }
  void TearDown() override {
    VisualRandom::Install(nullptr);
    SceneOverlay::ClearRegistry();
    ABM::Clear();
    AppFolders::Reset();
    Resources::Clear();
    Table::ClearAll();
  }

  // Owned heroes of the given kinds (0: an empty slot).
  static UIModuleMiniBattleground::Team Heroes(const std::array<int32_t, 4>& kinds) {
    UIModuleMiniBattleground::Team team;
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == 0) continue;
      DataStructure::PawnInstance pi;
      pi.mID = LocalPlayer::NextPawnID();
      pi.mKind = kinds[i];
      pi.mRarity = 1;
      pi.mLevel = 1;
      LocalPlayer::AddPawn(pi);
      team[i] = LocalPlayer::GetPawn(pi.mID);
    }
    return team;
  }

  // The hub's panel: a picture "Stage" and a cover "EaseIn" under the module.
  UIModuleMiniBattleground* MakePanel() {
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<RectTransform>()->SetSizeDelta({880, 540});
    GameObject* picture = GameObject::Create("Stage", panel);
    picture->AddComponent<RectTransform>()->SetSizeDelta({856, 516});
    (void)picture->AddComponent<RawImage>();
    easeIn = GameObject::Create("EaseIn", panel);
    easeIn->SetActive(false);
    return panel->AddComponent<UIModuleMiniBattleground>();
  }

  // Frames until the panel's loading routine has ended (at most max).
  int LoadToTheEnd(UIModuleMiniBattleground& panel, int max = 200) {
    int frames = 0;
    while (panel.loading() && frames < max) {
      engine.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  Engine engine;
  TempFolder mPersistent{"expedition-stage"};
  GameObject* easeIn = nullptr;
};

TEST_F(ExpeditionStageTest, ScriptedRunScrollsTheStageAndChangesTheTeam) {
  UIModuleMiniBattleground* panel = MakePanel();
  panel->Display(1, Heroes({101, 102, 0, 104}));
  EXPECT_TRUE(easeIn->activeSelf()) << "the cover is up while loading";
  const int frames = LoadToTheEnd(*panel);
  ASSERT_FALSE(panel->loading()) << "loaded within " << frames << " frames";
  EXPECT_FALSE(easeIn->activeSelf());
  ExpeditionStage* stage = panel->stage();
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(panel->renderTexture(), nullptr);
  EXPECT_TRUE(panel->gameObject().GetComponentAt<RawImage>("Stage")->enabled());

  // The team ran in from behind while the models came; the arrival ends at the first
  // frame at or past the resting place, so within one frame's step of it.
  while (stage->changingTeam()) engine.Step(kFrame);
  const auto& team = stage->team();
  for (size_t i = 0; i < team.size(); ++i) {
    ASSERT_NE(team[i], nullptr);
    EXPECT_EQ(team[i]->pawn() != nullptr, i != 2) << i;
    EXPECT_EQ(team[i]->modelRoot() != nullptr, i != 2) << "slot " << i;
    EXPECT_TRUE(team[i]->running());
    EXPECT_GE(team[i]->position(), 0.0f);
    EXPECT_LT(team[i]->position(), 0.2f * kFrame);
    if (GameObject* model = team[i]->modelRoot()) {
      EXPECT_EQ(model->parent(), team[i]->pedestal());
      EXPECT_EQ(model->layer(), ExpeditionPawn::layer);
      EXPECT_FLOAT_EQ(model->transform().localPosition().z, team[i]->position());
    }
  }

  // Running speed reached; each frame moves each ground copy by dt x -4, and a copy that
  // passes -2 - loopLength jumps forward by twice loopLength, behind the other.
  ASSERT_FLOAT_EQ(stage->scrollSpeed(), ExpeditionStage::defaultScrollSpeed);
  GameObject* a = stage->staticSceneLoop()[0].Get();
  GameObject* b = stage->staticSceneLoop()[1].Get();
  ASSERT_TRUE(a && b && a != b);
  const float L = stage->loopLength;
  bool wrapped = false;
  for (int f = 0; f < 400; ++f) {
    const float za = a->transform().localPosition().z;
    engine.Step(kFrame);
    const float now = a->transform().localPosition().z;
    const float moved = za - 0.25f;
    if (moved < -2.0f - L) {
      EXPECT_FLOAT_EQ(now, moved + 2.0f * L);
      wrapped = true;
    } else {
      EXPECT_FLOAT_EQ(now, moved);
    }
    EXPECT_FLOAT_EQ(std::abs(b->transform().localPosition().z - now), L) << "the copies stay a loop apart";
  }
  EXPECT_TRUE(wrapped);
  for (const auto& ref : stage->cycles()) {
    const ExpeditionStageCycle* cycle = ref.Get();
    ASSERT_NE(cycle, nullptr);
    const float z = cycle->gameObject().transform().localPosition().z;
    EXPECT_GE(z, cycle->minPosition - ExpeditionStage::loopCushion) << cycle->gameObject().name();
    EXPECT_LE(z, cycle->maxPosition) << cycle->gameObject().name();
  }

  // A new team: the old one runs off ahead, speeding up, until 15 units ahead; then
  // slot by slot the new heroes appear 15 behind, and the team runs in.
  const auto next = Heroes({105, 0, 0, 0});
  stage->RefreshTeam(&next);
  float last = 0.0f;
  int leaving = 0;
  while (team[0]->pawn() != next[0]) {
    EXPECT_GE(team[0]->position(), last);
    last = team[0]->position();
    ++leaving;
    engine.Step(kFrame);
    ASSERT_LT(leaving, 100);
  }
  EXPECT_GE(last, ExpeditionStage::teamSwitchOffDistance);
  EXPECT_EQ(leaving, 21) << "d = 10 n (n - 1) / 256 after n steps of 1/16 s first reaches 15 at n = 21";
  EXPECT_FLOAT_EQ(team[0]->position(), -ExpeditionStage::teamSwitchOnDistance);
  EXPECT_NE(team[1]->pawn(), nullptr) << "the later slots change in the next frames";
  stage->Stop();
  while (stage->changingTeam()) engine.Step(kFrame);
  EXPECT_EQ(team[1]->pawn(), nullptr);
  EXPECT_EQ(team[3]->pawn(), nullptr);
  EXPECT_FLOAT_EQ(stage->scrollSpeed(), 0.0f) << "the ground stopped while the heroes ran in";
  EXPECT_TRUE(team[0]->running());
  EXPECT_GE(team[0]->position(), 0.0f);
  engine.Step(kFrame);
  EXPECT_NE(team[0]->modelRoot(), nullptr);
  EXPECT_TRUE(stage->TeamLoaded());
  const float still = a->transform().localPosition().z;
  engine.Step(kFrame);
  EXPECT_FLOAT_EQ(a->transform().localPosition().z, still) << "the scroll runs on at speed 0";

  const std::shared_ptr<ExpeditionPawn> slot = team[0];
  panel->Dispose();
  EXPECT_TRUE(slot->disposed());
  EXPECT_EQ(slot->modelRoot(), nullptr);
}

TEST_F(ExpeditionStageTest, AttackClipsComeOnceInEveryRunOfPicks) {
  std::vector<int> three(3, 1);
  for (int run = 0; run < 4; ++run) {
    std::array<int, 3> seen{};
    for (int pick = 0; pick < 3; ++pick) {
      const int index = ExpeditionPawn::PickShuffled(three);
      ASSERT_GE(index, 0);
      ++seen[static_cast<size_t>(index)];
      EXPECT_EQ(three[0] + three[1] + three[2], 3) << "the weights keep their sum";
    }
    EXPECT_EQ(seen, (std::array<int, 3>{1, 1, 1})) << "run " << run;
  }
  std::vector<int> one(1, 1);
  for (int pick = 0; pick < 3; ++pick) EXPECT_EQ(ExpeditionPawn::PickShuffled(one), 0);
  std::vector<int> none;
  EXPECT_EQ(ExpeditionPawn::PickShuffled(none), -1);
}

TEST_F(ExpeditionStageTest, PanelReusesItsOverlayAndSurvivesDisposalAndAMissingStage) {
  UIModuleMiniBattleground* panel = MakePanel();
  const auto heroes = Heroes({0, 103, 0, 0});

  // Twice in a row: the first handle is disposed before its scene woke. The second load
  // takes that registered overlay up again if its scene has still not woken by then;
  // a scene that woke disposed has gone, and the second load asks anew. Either way one
  // stage scene is left, and it shows.
  panel->Display(1, heroes);
  for (int i = 0; i < 20 && !SceneOverlay::GetInstance("Expedition_1"); ++i) engine.Step(kFrame);
  const auto first = SceneOverlay::GetInstance("Expedition_1");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->mLoadedSceneHandle.Get(), nullptr) << "asked for, not woken yet";
  panel->Display(1, heroes);
  EXPECT_TRUE(first->mDisposed);
  LoadToTheEnd(*panel);
  ASSERT_FALSE(panel->loading());
  const auto shown = SceneOverlay::GetInstance("Expedition_1");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->mDisposed);
  int stageScenes = 0;
  for (Scene* scene : SceneManager::GetLoadedScenes()) stageScenes += scene->name() == "Expedition_1";
  EXPECT_EQ(stageScenes, 1);
  ASSERT_NE(panel->stage(), nullptr);
  EXPECT_TRUE(panel->stage()->TeamLoaded()) << "one hero, three empty slots not waited for";
  EXPECT_NE(panel->stage()->team()[1]->modelRoot(), nullptr);

  // Dispose during the loading: the routine stops and the cover goes.
  panel->Display(1, heroes);
  engine.Step(kFrame);
  EXPECT_TRUE(easeIn->activeSelf());
  panel->Dispose();
  EXPECT_FALSE(panel->loading());
  EXPECT_FALSE(easeIn->activeSelf());

  // A stage with no bundle keeps the backdrop: the loading ends, the picture stays off.
  panel->Display(99, heroes);
  EXPECT_LT(LoadToTheEnd(*panel), 20);
  EXPECT_FALSE(easeIn->activeSelf());
  EXPECT_EQ(panel->stage(), nullptr);
  EXPECT_FALSE(panel->gameObject().GetComponentAt<RawImage>("Stage")->enabled());

  // Once every stage scene has gone, a registration whose load came to nothing (no
  // request, no scene) never wakes: the panel drops it and asks anew rather than wait.
  for (int i = 0; i < 10 && SceneManager::GetSceneByName("Expedition_1"); ++i) engine.Step(kFrame);
  ASSERT_EQ(SceneManager::GetSceneByName("Expedition_1"), nullptr);
  SceneOverlay::ClearRegistry();
  const auto stale = SceneOverlay::AddWithBundle("stages/none", "Expedition_1", nullptr);
  ASSERT_NE(stale, nullptr);
  stale->mDisposed = true;
  panel->Display(1, heroes);
  LoadToTheEnd(*panel);
  ASSERT_FALSE(panel->loading());
  EXPECT_NE(panel->stage(), nullptr);
  EXPECT_NE(SceneOverlay::GetInstance("Expedition_1"), stale);
}

}  // namespace
