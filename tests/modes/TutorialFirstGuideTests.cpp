// The first tutorial step through its driver: where a saved sub-step resumes, the jumps
// over what was done before a reload, the skips, the battle pause that is always let go
// with the play rate it kept, the step ending saved at (1, 24) once its last battle is
// over, and the battle entrance during the step (the drag of sub-step 9 over the real
// screen, the team cards, the lifted drag copy), and sub-step 3 over the real castle hub.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModeScreenStart.h"
#include "TutorialCastleFixture.h"
#include "battle/BattleComponents.h"
#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "battle/presentation/UISystemPartyTag.h"
#include "battle/screens/UIBattleComponents.h"
#include "battle/screens/UISystemBattleEntrance2.h"
#include "battle/screens/UISystemBattleResult.h"
#include "core/CoreComponents.h"
#include "core/Events.h"
#include "core/TimerEvents.h"
#include "heroes/HeroesComponents.h"
#include "hub/HubComponents.h"
#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "model/EventParamsGuide.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "render/RenderComponents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "tables/Table.h"
#include "tutorial/GuideProcess1.h"
#include "tutorial/TutorialGuides.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/guidance/GuidanceComponents.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideHighLightComponent.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace {

using State = GuidanceManager::GuideState;
using GuideLookups::Ready;

// The step and sub-step of every ended sub-step, as the driver reports them.
struct GuideLog {
  std::vector<std::pair<int32_t, int32_t>> saved;
  std::vector<int> ended;
  void OnUpdate(EventParams::Guide guide) { saved.emplace_back(guide.guideStep, guide.subGuideStep); }
  void OnEnd(int subStep) { ended.push_back(subStep); }
};

class FirstGuideTest : public ScreenTest {
 protected:
  FirstGuideTest() {
    RegisterUIWidgetsComponents();
    RegisterBattleComponents();
    RegisterUIBattleComponents();
    RegisterBattlePresentationComponents();
    RegisterRenderComponents();
    RegisterGuidanceComponents();
    LoadSampleTables();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::Clear();
    UISystemBattleEntrance2::ClearOldParams();
    mSavedTable = GuidanceManager::processTable;
    // Step 1 alone: the test watches where it leads, not what the next step does.
    GuidanceManager::processTable = [] {
      std::vector<std::unique_ptr<GuideBase>> table;
      table.push_back(std::make_unique<GuideProcess1>());
      return table;
    };
    mUpdate = Events::Subscribe(EventEnum::GuideStepUpdate, mLog, &GuideLog::OnUpdate);
    mEnd = Events::Subscribe(EventEnum::GuideStepEnd, mLog, &GuideLog::OnEnd);
  }
  ~FirstGuideTest() override {
    Events::Unsubscribe(EventEnum::GuideStepUpdate, mUpdate);
    Events::Unsubscribe(EventEnum::GuideStepEnd, mEnd);
    GuidanceManager::processTable = mSavedTable;
    UISystemBattleEntrance2::ClearOldParams();
    TimerEvents::Clear();
    LocalPlayer::Clear();
    Table::ClearAll();
  }

  static DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }

  // The driver reads the saved progress as at the castle's load: the step's process is
  // registered and resumes, then becomes current.
  GuidanceManager& Load(int32_t step, int32_t subStep, int32_t chapter) {
    LocalPlayer::UpdateGuideStep(step, subStep);
    account().mCurrentChapter = chapter;
    GuidanceManager* driver = GameObject::Create("UIManagers")->AddComponent<GuidanceManager>();
    driver->mCurrentStep = step;
    driver->mSubStep = subStep;
    driver->LoadGuideProcesses();
    driver->LoadGuide();
    driver->isInit = true;
    driver->SetProcess();
    return *driver;
  }
  static GuideProcess1* Process(const GuidanceManager& driver) {
    return dynamic_cast<GuideProcess1*>(driver.currentProcess());
  }
  // The player ends the shown sub-step (its end button raises the driver's sub-step).
  static void EndShown(GuidanceManager& driver) {
    driver.mGuideState = State::ShowGuideWindow;
    driver.OnEndGuide(driver.mSubStep);
  }
  // The tick begins the current sub-step as soon as the process lets it.
  static void Begin(GuidanceManager& driver) {
    GuideBase* process = driver.currentProcess();
    ASSERT_NE(process, nullptr);
    process->StartStep(driver.mSubStep);
    driver.mGuideState = State::ShowGuideWindow;
  }

  static std::shared_ptr<Wrapper::Pawn> AddHero(int32_t kind) {
    DataStructure::PawnInstance pi;
    pi.mID = LocalPlayer::NextPawnID();
    pi.mKind = kind;
    pi.mRarity = 1;
    pi.mLevel = 1;
    return LocalPlayer::AddPawn(pi);
  }
  // The battle entrance of the first chapter, started and ready.
  UISystemBattleEntrance2* OpenEntrance() {
    UISystemBattleEntrance2::Show(BattleMode::Campaign, 1001, 0);
    for (int frame = 0; frame < 20; ++frame) {
      Step();
      if (UISystemBattleEntrance2* entrance = Ready<UISystemBattleEntrance2>()) return entrance;
    }
    return nullptr;
  }

  std::shared_ptr<GuideLog> mLog = std::make_shared<GuideLog>();
  Events::HandlerPtr mUpdate;
  Events::HandlerPtr mEnd;
  decltype(GuidanceManager::processTable) mSavedTable{nullptr};
};

TEST_F(FirstGuideTest, SavedSubStepsResumeByTheTableAndTheChapter) {
  struct Case {
    int32_t saved, chapter;
    int32_t resume;  // 0: the step is done and the tutorial is at step 2
  };
  const std::vector<Case> cases = {
      {0, 1000, 3},   {2, 1000, 3},   {3, 1005, 3},   {4, 1000, 3},   {5, 1000, 3},   {4, 1001, 7},
      {5, 1001, 7},   {6, 1000, 7},   {8, 1000, 7},   {10, 1000, 7},  {11, 1000, 7},  {9, 1000, 9},
      {12, 1002, 7},  {12, 1003, 15}, {13, 1002, 13}, {14, 1000, 15}, {17, 1000, 15}, {18, 1000, 21},
      {22, 1000, 21}, {23, 1000, 0},  {24, 1000, 0},  {30, 1000, 0},
  };
  for (const Case& c : cases) {
    const std::string name = "(1, " + std::to_string(c.saved) + ") at " + std::to_string(c.chapter);
    GuidanceManager& driver = Load(1, c.saved, c.chapter);
    if (c.resume == 0) {
      EXPECT_EQ(driver.mCurrentStep, 2) << name;
      EXPECT_EQ(driver.currentProcess(), nullptr) << name;
    } else {
      ASSERT_NE(Process(driver), nullptr) << name;
      EXPECT_EQ(driver.mCurrentStep, 1) << name;
      EXPECT_EQ(driver.mSubStep, c.resume) << name;
      EXPECT_EQ(Process(driver)->SubStep(), c.resume) << name;
      EXPECT_EQ(driver.mGuideState, State::NotBegin) << name;
    }
    Object::DestroyImmediate(&driver.gameObject());
    Step();  // retired processes go
  }
}

TEST_F(FirstGuideTest, AReloadSkipsTheSubStepsDoneBeforeIt) {
  struct Case {
    const char* name;
    int32_t saved, chapter;
    std::vector<int32_t> next;  // the driver's sub-step after each end, from the resume point
  };
  const std::vector<Case> cases = {
      {"(1, 8): 7, then the team is set up already", 8, 1001, {7, 10, 11}},
      {"(1, 12) at 1002: 7 to 10, then the confirm", 12, 1002, {7, 8, 9, 10, 14}},
      {"(1, 12) at 1003: the roster", 12, 1003, {15, 16}},
      {"(1, 17): the roster entry, then the gear", 17, 1001, {15, 16, 18, 19}},
      {"(1, 6): no jump after 7", 6, 1001, {7, 8, 9}},
  };
  for (const Case& c : cases) {
    GuidanceManager& driver = Load(1, c.saved, c.chapter);
    ASSERT_NE(Process(driver), nullptr) << c.name;
    EXPECT_EQ(driver.mSubStep, c.next.front()) << c.name;
    mLog->saved.clear();
    std::vector<std::pair<int32_t, int32_t>> expectSaved;
    for (size_t i = 1; i < c.next.size(); ++i) {
      expectSaved.emplace_back(1, driver.mSubStep);
      EndShown(driver);
      EXPECT_EQ(driver.mSubStep, c.next[i]) << c.name << " after " << c.next[i - 1];
      EXPECT_EQ(Process(driver)->SubStep(), c.next[i]) << c.name;
      EXPECT_EQ(driver.mGuideState, State::NotBegin) << c.name;
    }
    EXPECT_EQ(mLog->saved, expectSaved) << c.name;
    Object::DestroyImmediate(&driver.gameObject());
    Step();
  }
}

TEST_F(FirstGuideTest, SpeedToggleIsPassedOverPastTheSecondChapter) {
  GuidanceManager& driver = Load(1, 13, 1003);
  ASSERT_NE(Process(driver), nullptr);
  EXPECT_FALSE(Process(driver)->CanStepBegin(13));
  EXPECT_EQ(driver.mSubStep, 15);
  EXPECT_EQ(Process(driver)->SubStep(), 15);

  // Up to the second chapter it waits for the battle menu.
  Object::DestroyImmediate(&driver.gameObject());
  GuidanceManager& waiting = Load(1, 13, 1002);
  EXPECT_FALSE(Process(waiting)->CanStepBegin(13));
  EXPECT_EQ(waiting.mSubStep, 13);
}

TEST_F(FirstGuideTest, APausedBattleIsAlwaysLetGoAndOnlyAPauseRestoresTheRate) {
  auto* mode = GameObject::Create("Battle")->AddComponent<BattleModeBase>();
  ASSERT_EQ(BattleStatics::battleMode(), mode);
  BattleSlowMotion::SetPlayRate(2.0f);
  GuidanceManager& driver = Load(1, 6, 1001);
  GuideProcess1* process = Process(driver);
  ASSERT_NE(process, nullptr);

  // Sub-step 5 pauses at rate 1; its tags are gone by the time it ends (no party tag
  // display at all here), and the battle runs again at the rate it had.
  process->GotoStep(5);
  Begin(driver);
  EXPECT_TRUE(mode->paused());
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 1.0f);
  EXPECT_FLOAT_EQ(process->cachedBattleSlowMotion, 2.0f);
  EndShown(driver);
  EXPECT_FALSE(mode->paused());
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 2.0f);
  EXPECT_EQ(driver.mSubStep, 6);

  // The speed toggle's sub-step keeps the rate the toggle set.
  process->GotoStep(13);
  Begin(driver);
  EXPECT_TRUE(mode->paused());
  BattleSlowMotion::SetPlayRate(3.0f);
  EndShown(driver);
  EXPECT_FALSE(mode->paused());
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 3.0f);

  // A battle sub-step that began with no battle to pause restores nothing at its end.
  process->GotoStep(11);
  Object::DestroyImmediate(&mode->gameObject());
  Begin(driver);
  mode = GameObject::Create("Battle2")->AddComponent<BattleModeBase>();
  BattleSlowMotion::SetPlayRate(3.0f);
  EndShown(driver);
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 3.0f) << "no pause stored a rate";
  EXPECT_FALSE(process->pausedBattle());

  // The battle's screens going while a battle sub-step holds it paused: the battle runs
  // again at its rate, and the sub-step ends (saved) so that the step goes on.
  BattleSlowMotion::SetPlayRate(2.0f);
  process->GotoStep(13);
  Begin(driver);
  ASSERT_TRUE(mode->paused());
  auto* tags = GameObject::Create("PartyTag")->AddComponent<UISystemPartyTag>();
  mLog->saved.clear();
  process->OnExtraDetectUIClose(tags);
  EXPECT_FALSE(mode->paused());
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 2.0f);
  EXPECT_EQ(mLog->saved, (std::vector<std::pair<int32_t, int32_t>>{{1, 13}}));
  EXPECT_EQ(driver.mSubStep, 14);
}

TEST_F(FirstGuideTest, LastSubStepFindingTheBattleOverEndsTheStepSavedAtTwentyFour) {
  GuidanceManager& driver = Load(1, 22, 1003);
  GuideProcess1* process = Process(driver);
  ASSERT_NE(process, nullptr);
  process->GotoStep(24);
  EXPECT_FALSE(process->CanStepBegin(24)) << "no battle menu yet";
  EXPECT_FLOAT_EQ(driver.waitForSeconds, 0.5f);
  EXPECT_TRUE(mLog->saved.empty());

  (void)GameObject::Create("BattleResult")->AddComponent<UISystemBattleResult>();
  ASSERT_NE(UISystem::Get<UISystemBattleResult>(), nullptr);
  EXPECT_FALSE(process->CanStepBegin(24));
  EXPECT_EQ(mLog->saved, (std::vector<std::pair<int32_t, int32_t>>{{1, 24}}));
  EXPECT_EQ(driver.mCurrentStep, 2);
  EXPECT_TRUE(GuidanceManager::FirstGuidesFinished());
}

TEST_F(FirstGuideTest, DragSubStepBeginsOnlyWithTheFirstSlotFilledAndTheThirdEmpty) {
  const auto a = AddHero(101);
  const auto b = AddHero(102);
  const auto c = AddHero(103);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();

  // The third slot taken already: the driver alone moves on, and the end of the next
  // sub-step is saved as the drag's.
  team.mMembers = {a->id(), b->id(), c->id(), 0};
  GuidanceManager& driver = Load(1, 9, 1001);
  ASSERT_NE(OpenEntrance(), nullptr);
  EXPECT_FALSE(Process(driver)->CanStepBegin(9));
  EXPECT_EQ(driver.mSubStep, 10);
  EXPECT_EQ(Process(driver)->SubStep(), 9);
  EndShown(driver);
  EXPECT_EQ(mLog->saved, (std::vector<std::pair<int32_t, int32_t>>{{1, 9}}));
  EXPECT_EQ(driver.mSubStep, 11);
  Object::DestroyImmediate(&driver.gameObject());
  UISystem::Get<UISystemBattleEntrance2>()->Close(0.0f);
  Step(2);

  team.mMembers = {a->id(), 0, 0, 0};
  GuidanceManager& again = Load(1, 9, 1001);
  ASSERT_NE(OpenEntrance(), nullptr);
  EXPECT_TRUE(Process(again)->CanStepBegin(9));
  EXPECT_EQ(again.mSubStep, 9);
}

TEST_F(FirstGuideTest, EntranceFollowsTheDriversCountersDuringTheStep) {
  const auto a = AddHero(101);
  const auto b = AddHero(102);
  DataStructure::TeamInstance& team = LocalPlayer::activeTeam();
  team.mMembers = {a->id(), 0, 0, 0};
  // Saved at 5; the driver has moved on to the drag.
  GuidanceManager& driver = Load(1, 9, 1001);
  LocalPlayer::UpdateGuideStep(1, 5);
  UISystemBattleEntrance2* entrance = OpenEntrance();
  ASSERT_NE(entrance, nullptr);

  // A tap on a team card does nothing during step 1.
  entrance->OnTapTeamPawn(a);
  EXPECT_EQ(team.mMembers[0], a->id());
  // A roster tap reports the driver's sub-step.
  mLog->ended.clear();
  entrance->OnTapRosterPawn(b);
  EXPECT_EQ(mLog->ended, std::vector<int>{9});

  // The guided drag: the card's copy is lifted above the mask at order 12, the drop
  // ends sub-step 9.
  GuideWindow* window = GuideWindow::Show(9);
  ASSERT_NE(window, nullptr);
  UIModulePawnListing* listing = entrance->TeamListing();
  ASSERT_NE(listing, nullptr);
  // The sub-step lifts both slots above the dimming, so that the drag can start.
  for (int slot : {0, 2}) window->AddHighLightTarget(listing->GetEntry(slot)->eventTarget(), 0);
  Step(2);
  glm::vec2 from{0.0f}, to{0.0f};
  ASSERT_TRUE(UITestDriver::ScreenCenter(*listing->GetEntry(0)->eventTarget(), from));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*listing->GetEntry(2)->eventTarget(), to));
  UITestDriver::PointerDown(from);
  engine.Step(0.01f);
  UITestDriver::PointerMove(from + glm::vec2(0.0f, 20.0f));
  engine.Step(0.02f);
  UITestDriver::PointerMove(from + glm::vec2(0.0f, 40.0f));
  Step(2);  // the lift follows 0.1 s later
  GuideHighLightComponent* lifted = nullptr;
  for (const Ref<GameObject>& target : GuideWindow::Instance()->highlightTargets)
    if (target && target->GetComponent<UIModulePawnListing::DragEntry>())
      lifted = target->GetComponent<GuideHighLightComponent>();
  ASSERT_NE(lifted, nullptr) << "the drag copy is lifted";
  EXPECT_EQ(lifted->order, 12);
  mLog->ended.clear();
  UITestDriver::PointerMove(to);
  engine.Step(0.02f);
  UITestDriver::PointerUp(to);
  engine.Step(0.01f);
  EXPECT_EQ(mLog->ended, std::vector<int>{9});
  (void)driver;
}

}  // namespace

// ---- Sub-step 3 over the real castle hub ------------------------------------------------

namespace {

constexpr float kSixtieth = 1.0f / 60.0f;

// An account saved at step 1, sub-step 3 (the intro's end) enters the castle hub: the
// driver of the entrance's managers starts on the castle's load and guides the hub's
// Battle control, stepped at 60 frames a second of game time.
class FirstGuideCastleTest : public TutorialCastleTest {
 protected:
  FirstGuideCastleTest() : TutorialCastleTest(kSixtieth) {
    Localization::Parse("guide_step_tips_3=Tap Battle\n");
    InstallTutorialGuides();
    GameObject* managers = GameObject::Create("UIManagers");
    SceneManager::KeepAcrossScenes(managers);
    driver = managers->AddComponent<GuidanceManager>();
  }
  void Frames(int count) { Step(count); }

  GuidanceManager* driver = nullptr;
};

TEST_F(FirstGuideCastleTest, TheHubsBattleIsLiftedTippedAndItsTapSavesTheSubStep) {
  LocalPlayerTestAccess::account().mGuideStep = 1;
  LocalPlayerTestAccess::account().mSubGuideStep = 3;
  UISystemCastle* castle = EnterCastle();
  ASSERT_NE(castle, nullptr);
  GameObject* battle = castle->gameObject().Find("MinorSystems/LowerCanvas/Battle");
  ASSERT_NE(battle, nullptr);
  const bool hadCanvas = battle->GetComponent<Canvas>() != nullptr;

  // The sub-step begins at a tick once the hub has loaded; its target is lifted 0.1 s later.
  for (int i = 0; i < 60 && driver->mGuideState != GuidanceManager::GuideState::ShowGuideWindow; ++i) Frames(1);
  ASSERT_EQ(driver->mGuideState, GuidanceManager::GuideState::ShowGuideWindow);
  EXPECT_EQ(driver->mSubStep, 3);
  GuideWindow* window = GuideWindow::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->mGuideStep, 3);
  EXPECT_EQ(battle->GetComponent<GuideHighLightComponent>(), nullptr) << "not lifted before 0.1 s";
  Frames(7);
  const Canvas* lifted = battle->GetComponent<Canvas>();
  ASSERT_NE(lifted, nullptr);
  EXPECT_TRUE(lifted->overrideSorting());
  EXPECT_EQ(lifted->sortingLayerName(), "Guide");
  EXPECT_EQ(lifted->sortingOrder(), 8);

  // The tip slides in and comes to rest beside the control, inside the guide canvas.
  Frames(120);
  const RectTransform* tip = window->mTipsContainer.Get();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->gameObject().activeInHierarchy());
  EXPECT_NEAR(window->tipsStartPosition.x, window->tipsTargetPostion.x, 0.5f);
  EXPECT_NEAR(window->tipsStartPosition.y, window->tipsTargetPostion.y, 0.5f);
  EXPECT_LE(std::abs(window->tipsTargetPostion.x), window->GetCanvasWidth() / 2 - 240.0f + 0.5f);

  // The tap on the lifted control ends the sub-step once: (1, 3) saved, sub-step 4 waits.
  ASSERT_TRUE(UITestDriver::TapPath(battle->Path()));
  Frames(1);
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuideStep, 1);
  EXPECT_EQ(LocalPlayer::accountInfo()->mSubGuideStep, 3);
  EXPECT_EQ(driver->mSubStep, 4);
  EXPECT_EQ(driver->mGuideState, GuidanceManager::GuideState::NotBegin);
  // The lift is undone: a canvas the guide added is gone again.
  EXPECT_EQ(battle->GetComponent<GuideHighLightComponent>(), nullptr);
  EXPECT_EQ(battle->GetComponent<Canvas>() != nullptr, hadCanvas);
}

}  // namespace
