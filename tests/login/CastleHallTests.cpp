// The castle hall: the active team on the hall's pedestals with their postures, a
// 20-second headless run of the idle behaviour traced frame by frame against a golden
// (head positions, look targets, talking), the single-hero and empty-slot cases, and
// Hide then Show before the unload.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/PawnExpression.h"
#include "battle/presentation/PawnHeadIK.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/ABM.h"
#include "core/VisualRandom.h"
#include "hub/CastleScene.h"
#include "hub/HubComponents.h"
#include "model/PawnInstance.h"
#include "model/TeamInstance.h"
#include "platform/AppFolders.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "state/LocalPlayer.h"
#include "support/Golden.h"
#include "support/SampleTables.h"
#include "support/TempFolder.h"
#include "tables/Table.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UISystemInputBlocker.h"

namespace {

constexpr float kHallFrame = 1.0f / 16.0f;

class CastleHallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterUIFrameworkComponents();
    RegisterBattlePresentationComponents();
    RegisterHubComponents();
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
    ABM::Clear();
    AppFolders::Reset();
    Resources::Clear();
    Table::ClearAll();
  }

  // Heroes of the given kinds (0: an empty slot) make up the active team.
  void SetTeam(const std::array<int32_t, 4>& kinds) {
    std::array<int32_t, 4> members{};
    for (size_t i = 0; i < kinds.size(); ++i) {
      if (kinds[i] == 0) continue;
      DataStructure::PawnInstance pi;
      pi.mID = LocalPlayer::NextPawnID();
      pi.mKind = kinds[i];
      pi.mRarity = 1;
      pi.mLevel = 1;
      LocalPlayer::AddPawn(pi);
      members[i] = pi.mID;
    }
    LocalPlayer::activeTeam().mMembers = members;
  }

  // Frames until the hall is ready and every placed hero has its model.
  void ShowAndLoad() {
    CastleScene::Show();
    for (int i = 0; i < 64 && !AllModelsLoaded(); ++i) engine.Step(kHallFrame);
    ASSERT_TRUE(AllModelsLoaded());
  }
  static bool AllModelsLoaded() {
    CastleScene* hall = CastleScene::instance();
    if (!hall || !CastleScene::ready()) return false;
    for (const auto& pawn : hall->pawns()) {
      if (!pawn->modelLayout()) return false;
    }
    return true;
  }

  Engine engine;
  TempFolder mPersistent{"castle-hall"};
};

std::string HallVec(const glm::vec3& v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f", v.x, v.y, v.z);
  return text;
}

TEST_F(CastleHallTest, PlacesTheTeamOnThePedestalsAndTracesTwentySecondsOfIdleLife) {
  SetTeam({101, 102, 103, 104});
  ShowAndLoad();
  CastleScene* hall = CastleScene::instance();
  ASSERT_EQ(hall->pawns().size(), 4u);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Stage_Hall");
  using Posture = PawnModelLayout::DialogueStatePosture;
  const Posture postures[4] = {Posture::Sit, Posture::Lean, Posture::Sit, Posture::Stand};
  for (const auto& pawn : hall->pawns()) {
    GameObject* model = pawn->modelRoot();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent()->name(), "Pedestal_" + std::to_string(pawn->index()));
    EXPECT_EQ(model->layer(), CastleScene::layer);
    EXPECT_EQ(pawn->modelLayout()->posture(), postures[pawn->index()]);
    EXPECT_GE(pawn->lastActTickCount(), -8);
    EXPECT_LE(pawn->lastActTickCount(), 0);
  }

  // 20 s of frames: per frame each hero's head position, what it looks at and whether
  // it talks; per tick the heroes that started acting.
  std::string trace;
  int acts = 0, talkerLooks = 0, objectLooks = 0;
  int lastTick = hall->tickCount();
  std::array<int, 4> lastActAt = {-100, -100, -100, -100};
  for (int frame = 0; frame < 320; ++frame) {
    engine.Step(kHallFrame);
    trace += std::to_string(frame);
    for (const auto& pawn : hall->pawns()) {
      PawnModelLayout* layout = pawn->modelLayout();
      GameObject* head = layout->headBone();
      GameObject* target = pawn->lookTarget();
      trace += " | " + std::to_string(pawn->index()) + " " +
               (head ? HallVec(head->transform().forward()) : std::string("-")) + " " +
               (target ? target->name() : std::string("-")) + (pawn->lookingAtTalker() ? " T" : "") +
               (pawn->lookingAtObject() ? " O" : "") + (layout->expression().talking() ? " talk" : "");
      talkerLooks += pawn->lookingAtTalker();
      objectLooks += pawn->lookingAtObject();
    }
    if (hall->tickCount() != lastTick) {
      lastTick = hall->tickCount();
      trace += " tick " + std::to_string(lastTick);
      for (const auto& pawn : hall->pawns()) {
        if (!pawn->justStartedActing()) continue;
        trace += " act" + std::to_string(pawn->index());
        ++acts;
        // An act locks the next two ticks out and talks for 1 to 3 ticks.
        EXPECT_EQ(pawn->lastActTickCount(), lastTick);
        EXPECT_GE(lastTick - lastActAt[pawn->index()], 3) << "hero " << pawn->index() << " acted again too soon";
        lastActAt[pawn->index()] = lastTick;
        EXPECT_GE(pawn->talkFrameCount(), 1);
        EXPECT_LE(pawn->talkFrameCount(), 3);
      }
    }
    trace += "\n";
  }
  EXPECT_EQ(hall->tickCount(), 20);
  EXPECT_GT(acts, 0);
  EXPECT_GT(talkerLooks, 0);
  EXPECT_GT(objectLooks, 0);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/login/goldens/castle_hall_idle.trace", trace);
}

TEST_F(CastleHallTest, ASingleHeroNeitherNodsNorActsButStillLooksAround) {
  SetTeam({0, 0, 105, 0});
  ShowAndLoad();
  CastleScene* hall = CastleScene::instance();
  ASSERT_EQ(hall->pawns().size(), 1u);
  const auto& pawn = hall->pawns().front();
  // The empty slots leave their pedestals empty; the hero keeps its own place and posture.
  EXPECT_EQ(pawn->index(), 2);
  EXPECT_EQ(pawn->modelRoot()->parent()->name(), "Pedestal_2");
  EXPECT_EQ(pawn->modelLayout()->posture(), PawnModelLayout::DialogueStatePosture::Sit);
  const int lastAct = pawn->lastActTickCount();
  bool looked = false;
  for (int frame = 0; frame < 320; ++frame) {
    engine.Step(kHallFrame);
    EXPECT_FALSE(pawn->justStartedActing());
    EXPECT_FALSE(pawn->modelLayout()->expression().talking());
    EXPECT_FALSE(pawn->lookingAtTalker());
    looked |= pawn->lookingAtObject();
  }
  EXPECT_EQ(pawn->lastActTickCount(), lastAct);
  EXPECT_TRUE(looked);
}

TEST_F(CastleHallTest, HideThenShowBeforeTheUnloadReloadsTheHall) {
  SetTeam({101, 102, 0, 0});
  ShowAndLoad();
  CastleScene::Hide();
  EXPECT_FALSE(CastleScene::visible());
  EXPECT_TRUE(CastleScene::instance()->removing());
  engine.Step(kHallFrame);
  // Within the 0.4 s: the pending unload happens at once and the hall loads again.
  CastleScene::Show();
  EXPECT_FALSE(CastleScene::instance()->removing());
  EXPECT_FALSE(CastleScene::ready());
  EXPECT_TRUE(CastleScene::visible());
  ShowAndLoad();
  EXPECT_EQ(CastleScene::instance()->pawns().size(), 2u);
  // Hidden for good: the hall goes 0.4 s later and the scene that was active before returns.
  CastleScene::Hide();
  for (int i = 0; i < 8; ++i) engine.Step(kHallFrame);
  EXPECT_FALSE(CastleScene::ready());
  EXPECT_EQ(SceneManager::GetSceneByName("Stage_Hall"), nullptr);
  EXPECT_TRUE(CastleScene::instance()->pawns().empty());
}

TEST_F(CastleHallTest, HiddenBeforeTheLoadFinishedTheHallUnloadsOnArrival) {
  SetTeam({101, 0, 0, 0});
  CastleScene::Show();
  CastleScene::Hide();
  EXPECT_FALSE(CastleScene::visible());
  for (int i = 0; i < 32; ++i) engine.Step(kHallFrame);
  EXPECT_FALSE(CastleScene::ready());
  EXPECT_EQ(SceneManager::GetSceneByName("Stage_Hall"), nullptr);
  EXPECT_TRUE(CastleScene::instance()->pawns().empty());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
}

}  // namespace
