// The guided steps 2, 5, 20, 25, 30 and 35 on the driver over a headless castle (the scene
// "Castle" with the sample tables and a scripted account record): when each may start, the
// result skip of a step met on the castle and what it saves, a saved step counted as done
// at the castle load, and step 20 ending in the hero picker when it has no hero to offer.
// The summon hall's pull reply moving step 2 on is played against the scripted server.
// Time is stepped; sub-step ends are raised as their end buttons raise them.

#include <gtest/gtest.h>

#include "TutorialCastleFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/PawnModelLayout.h"
#include "core/CoreComponents.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "hub/HubComponents.h"
#include "hub/UISystemCastle.h"
#include "login/SummonScreensFixture.h"
#include "model/AccountInfo.h"
#include "modes/tower/TowerComponents.h"
#include "modes/tower/UISystemChallengeTower.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "summon/UISystemSummon.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/Table.h"
#include "tutorial/GuideProcess2.h"
#include "tutorial/GuideProcess3.h"
#include "tutorial/GuideProcess4.h"
#include "tutorial/GuideProcess5.h"
#include "tutorial/GuideProcess6.h"
#include "tutorial/GuideProcess7.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceComponents.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideLookups.h"
#include "ui/guidance/GuideStepEndBtn.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemPawnSelector.h"
#include "ui/widgets/UISystemTray.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace tutorial_guide_processes_tests {

using State = GuidanceManager::GuideState;

// The six processes, as the client's process table makes them.
std::vector<std::unique_ptr<GuideBase>> StepsTwoToSeven() {
  std::vector<std::unique_ptr<GuideBase>> processes;
  processes.push_back(std::make_unique<GuideProcess2>());
  processes.push_back(std::make_unique<GuideProcess3>());
  processes.push_back(std::make_unique<GuideProcess4>());
  processes.push_back(std::make_unique<GuideProcess5>());
  processes.push_back(std::make_unique<GuideProcess6>());
  processes.push_back(std::make_unique<GuideProcess7>());
  return processes;
}

// What the driver handles: the sub-step ends an end button raises.
void EndSubStep(int subStep) { Events::Invoke<int>(EventEnum::GuideStepEnd, subStep); }

class GuideProcessesTest : public TutorialCastleTest {
 protected:
  GuideProcessesTest() : TutorialCastleTest(0.05f) {
    mTable = GuidanceManager::processTable;
    GuidanceManager::processTable = StepsTwoToSeven;
  }
  ~GuideProcessesTest() override { GuidanceManager::processTable = mTable; }

  // The driver started on the castle with the account saved at (step, subStep).
  GuidanceManager* StartDriver(UISystemCastle* castle, int32_t step, int32_t subStep) {
    Account().mGuideStep = step;
    Account().mSubGuideStep = subStep;
    GuidanceManager* driver = GuidanceManager::Instance();
    driver->Init(castle);
    return driver;
  }
  // The driver on the castle, its campaign past chapter 2003, moved on to step 5 once its
  // process has started; null when the castle or the process did not come.
  GuidanceManager* StartStepFiveOnTheCastle() {
    Account().mCurrentChapter = 2004;
    UISystemCastle* castle = EnterCastle();
    if (!castle) return nullptr;
    GuidanceManager* driver = StartDriver(castle, 1, 24);
    driver->SetGuideStep(5);
    return StepUntil([&] { return driver->currentProcess() != nullptr; }) ? driver : nullptr;
  }
  LogCapture log;
  Hook<std::vector<std::unique_ptr<GuideBase>>()> mTable{nullptr};
};

// ---- When each step may start ------------------------------------------------------------

struct StartCase {
  int32_t step;
  int32_t chapter;
  bool castle;         // the castle is loaded (else no screen is open)
  int32_t driverStep;  // the driver's current step
  bool starts;
};

TEST_F(GuideProcessesTest, EachStepStartsPastItsChapterOnItsOwnStepAndWhereItNeedsTheCastle) {
  const StartCase cases[] = {
      {2, 1009, true, 2, false},    {2, 1010, true, 2, true},    {2, 1010, false, 2, false},
      {2, 1010, true, 1, false},    {5, 2003, false, 5, false},  {5, 2004, false, 5, true},
      {20, 3009, false, 20, false}, {20, 3010, false, 20, true}, {20, 3010, false, 9, false},
      {25, 3019, true, 25, false},  {25, 3020, true, 25, true},  {25, 3020, false, 25, false},
      {30, 4009, false, 30, false}, {30, 4010, false, 30, true}, {35, 5029, false, 35, false},
      {35, 5030, false, 35, true},
  };
  GuidanceManager* driver = GuidanceManager::Instance();
  // The cases off the castle first, then those on the loaded castle.
  for (const bool onCastle : {false, true}) {
    if (onCastle) {
      ASSERT_NE(EnterCastle(), nullptr);
    }
    for (const StartCase& c : cases) {
      if (c.castle != onCastle) continue;
      Account().mCurrentChapter = c.chapter;
      driver->mCurrentStep = c.driverStep;
      for (const std::unique_ptr<GuideBase>& process : StepsTwoToSeven()) {
        if (process->GuideStep() != c.step) continue;
        EXPECT_EQ(process->CheckStart(), c.starts)
            << "step " << c.step << " at chapter " << c.chapter << (c.castle ? " on the castle" : " off the castle")
            << " with the driver on " << c.driverStep;
      }
    }
  }
}

// ---- Progress ----------------------------------------------------------------------------

struct LoadCase {
  int32_t savedStep;
  int32_t savedSubStep;
  int32_t currentStep;  // the driver's step once the progress is placed
  bool savedStepDone;   // the saved step's process counted itself done
};

TEST_F(GuideProcessesTest, ASavedStepCountsAsDoneWhicheverSubStepWasSaved) {
  const LoadCase cases[] = {
      {2, 4, 5, true},     // step 2 at any sub-step: on to 5
      {20, 3, 25, true},   // step 20 mid-way: on to 25
      {21, 0, 25, false},  // no such step: the next one, started afresh
      {35, 1, 40, true},   // the last of these steps: on past them
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE("saved (" + std::to_string(c.savedStep) + ", " + std::to_string(c.savedSubStep) + ")");
    UISystemCastle* castle = EnterCastle();
    ASSERT_NE(castle, nullptr);
    GuidanceManager* driver = StartDriver(castle, c.savedStep, c.savedSubStep);
    EXPECT_EQ(driver->mCurrentStep, c.currentStep);
    EXPECT_EQ(driver->process(c.savedStep), nullptr) << "a step left keeps no process";
    if (!c.savedStepDone) {
      GuideBase* next = driver->process(c.currentStep);
      ASSERT_NE(next, nullptr);
      EXPECT_FALSE(next->IsOver());
    }
    // A driver reads the account once: the next case starts a new one.
    Object::DestroyImmediate(&driver->gameObject());
  }
}

TEST_F(GuideProcessesTest, StepFiveMetOnTheCastleSkipsTheResultAndSavesTheAdventureTabAsSubStepOne) {
  GuidanceManager* driver = StartStepFiveOnTheCastle();
  ASSERT_NE(driver, nullptr);
  GuideBase* process = driver->currentProcess();
  EXPECT_EQ(process->GuideStep(), 5);

  // No battle result over the castle: sub-step 1 goes at the first tick, on the driver's
  // counter only, and the adventure tab's sub-step shows.
  ASSERT_TRUE(StepUntil([&] { return driver->mGuideState == State::ShowGuideWindow; }));
  EXPECT_EQ(driver->mSubStep, 2);
  EXPECT_EQ(process->SubStep(), 1);

  EndSubStep(2);
  EXPECT_EQ(Account().mGuideStep, 5);
  EXPECT_EQ(Account().mSubGuideStep, 1) << "saved with the process's own counter";
  EXPECT_EQ(driver->mSubStep, 3);
  EXPECT_EQ(process->SubStep(), 3);
  EXPECT_EQ(driver->mGuideState, State::NotBegin);
}

// A new player's floor list opens at its top (floors 3 and 2), floor 1 below the
// viewport, where its controls take no tap: the floor sub-steps scroll the list down to
// floor 1 before they lift its chapter information and its challenge inside the view.
TEST_F(GuideProcessesTest, StepFiveScrollsANewPlayersTowerToFloorOneBeforeLiftingItsControls) {
  RegisterTowerComponents();
  GuidanceManager* driver = StartStepFiveOnTheCastle();
  ASSERT_NE(driver, nullptr);
  GuideBase* process = driver->currentProcess();
  UISystemChallengeTower::ShowFloors(0, false, 0);
  ASSERT_TRUE(StepUntil([] {
    const UISystemChallengeTower* tower = UISystem::Get<UISystemChallengeTower>();
    return tower && tower->postInitFinish();
  }));
  const UISystemChallengeTower* tower = UISystem::Get<UISystemChallengeTower>();
  ASSERT_EQ(tower->contentOffset(), 0.0f) << "the list opens at its top";
  const ScrollRect* scroll = GuideLookups::FindUnderCanvas("ChallengeTower/Towers")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  const UIRect view = scroll->viewport()->CanvasRect();

  for (const char* control : {"ButtonChapterInfo", "ButtonChallenge"}) {
    SCOPED_TRACE(control);
    const int32_t subStep = std::string(control) == "ButtonChapterInfo" ? 5 : 7;
    process->GotoStep(subStep);
    ASSERT_TRUE(StepUntil([&] { return driver->mGuideState == State::ShowGuideWindow; }));
    const GameObject* lifted =
        GuideLookups::FindUnderCanvas(std::string("ChallengeTower/Towers/Viewport/Content/Tower_1/") + control);
    ASSERT_NE(lifted, nullptr);
    EXPECT_NE(lifted->GetComponent<GuideStepEndBtn>(), nullptr);
    const UIRect shown = lifted->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_GE(shown.min().y, view.min().y) << "inside the viewport";
    EXPECT_LE(shown.max().y, view.max().y);
    EXPECT_EQ(tower->contentOffset(), 405.0f) << "floors 2 and 1 in view";
    GuideWindow::Clear();
  }
}

TEST_F(GuideProcessesTest, StepTwentyEndsInAPickerWithNoHeroAndStepTwentyFiveBeginsAfresh) {
  Account().mCurrentChapter = 3020;  // step 25 may start at once
  UISystemCastle* castle = EnterCastle();
  ASSERT_NE(castle, nullptr);
  GuidanceManager* driver = StartDriver(castle, 1, 24);
  driver->SetGuideStep(20);
  ASSERT_TRUE(StepUntil([&] { return driver->currentProcess() != nullptr; }));
  GuideBase* step20 = driver->currentProcess();
  ASSERT_EQ(step20->GuideStep(), 20);
  step20->GotoStep(6);

  // The account has no hero: the picker lists none.
  ASSERT_NE(UISystemPawnSelector::Show(PawnSelectMode::LocalPawn, nullptr, nullptr, 1, {}), nullptr);
  ASSERT_TRUE(StepUntil([&] { return driver->mCurrentStep != 20; }));
  EXPECT_EQ(driver->mCurrentStep, 25);
  EXPECT_EQ(driver->process(20), nullptr);
  EXPECT_EQ(Account().mGuideStep, 1) << "the step ended without a sub-step to save";
  // Whatever became current, its first sub-step is still to begin, not taken as shown.
  EXPECT_EQ(driver->mSubStep, 1);
  EXPECT_EQ(driver->mGuideState, State::NotBegin);
}

// ---- Step 2 after the summon reply, against the scripted server -------------------------

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kPawnPull = 52;

class SummonStepTest : public SummonScreensFixture {
 protected:
  SummonStepTest() : SummonScreensFixture("summon_cost=[{0}]\nsummon_confirm=Pay {0}?\n") {
    RegisterGuidanceComponents();
    mTable = GuidanceManager::processTable;
    GuidanceManager::processTable = StepsTwoToSeven;
  }
  ~SummonStepTest() override {
    GuidanceManager::processTable = mTable;
    RegisteredScreen::RegisterShow("UISystemSummon", nullptr);
    RegisteredScreen::RegisterShow("UISystemSummonShowcase", nullptr);
    UISystemSummon::SetDisplaySpecificPool(0);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  // Steps until the condition holds, for at most `frames` frames; whether it held.
  bool Await(const std::function<bool()>& condition, int frames = 100) {
    for (int i = 0; i < frames && !condition(); ++i) Step();
    return condition();
  }

  Hook<std::vector<std::unique_ptr<GuideBase>>()> mTable{nullptr};
};

TEST_F(SummonStepTest, TheHomeSubStepBeginsOnceThePullIsAnsweredEvenWithNoHeroToReveal) {
  // A driver that lives through the castle load, as the client's does; the account has
  // finished step 1 and has three scrolls.
  GameObject* driverObject = GameObject::Create("Guidance");
  SceneManager::KeepAcrossScenes(driverObject);
  GuidanceManager* driver = driverObject->AddComponent<GuidanceManager>();
  TestConnection& world =
      LogIn("{mCreateDay=-10 mCurrentChapter=1010 mTutorialStep=1 mLevel=30 mLastFreePullTime=" +
            std::to_string(1767000000 + 3600) + " mMoney=[5000, 200] mSummon=[3, 0] mGuideStep=1 mSubGuideStep=24}");
  ASSERT_TRUE(Await([] {
    UISystemCastle* hub = UISystem::Get<UISystemCastle>();
    return hub && hub->loadFinish();
  }));
  (void)world.Expect(kAlertNotify);
  ASSERT_TRUE(driver->isInit);
  driver->NextStep(1);  // step 1's process ends
  ASSERT_EQ(driver->mCurrentStep, 2);

  // The tray's summon button, then the hall's.
  ASSERT_TRUE(Await([&] { return driver->mGuideState == State::ShowGuideWindow; }));
  ASSERT_EQ(driver->mSubStep, 1);
  Step(3);  // the button lifted above the mask
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonSummon"));
  Step();
  EndSubStep(1);
  ASSERT_TRUE(Await([&] { return driver->mSubStep == 2 && driver->mGuideState == State::ShowGuideWindow; }));
  UISystemSummon* hall = UISystem::Get<UISystemSummon>();
  ASSERT_NE(hall, nullptr);
  ASSERT_TRUE(UITestDriver::TapPath(hall->gameObject().Path() + "/ButtonRoot/ButtonSummon"));
  EndSubStep(2);
  Step();
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr) << "the price is confirmed first";
  ASSERT_TRUE(UITestDriver::TapPath(box->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  Step(10);

  // Until the reply, the player is not sent home.
  EXPECT_EQ(driver->mSubStep, 4);
  EXPECT_EQ(driver->mGuideState, State::NotBegin);
  // The reply names a hero the roster does not hold: no detail screen opens.
  Deliver(world, worldProxy, TestFrame(kPawnPull).I16(1).I32(999));
  ASSERT_TRUE(Await([&] { return driver->mGuideState == State::ShowGuideWindow; }, 10));
  EXPECT_EQ(driver->mSubStep, 4);
}

}  // namespace tutorial_guide_processes_tests
