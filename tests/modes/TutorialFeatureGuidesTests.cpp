// The feature and mode guides of the tutorial: a sub-step reaching its routine by name
// (and a missing one leaving the step), the sub-step order, a saved step that counts the
// guide as done, the opening sub-step skipped on the hub, a mode button lifted on the open
// map rather than on one still fading out, the selectable summon pool switched before its
// pick is lifted, the tarot guide starting only on the bare hub, and the process table
// without the skill guide. The hub is the client's own, entered by a login against the
// scripted servers; the driver is made once the hub has loaded and placed on a step by
// hand, so each test asks the processes directly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hub/UISystemCastle.h"
#include "hub/UISystemModeSelection.h"
#include "hub/UISystemWorldMap.h"
#include "login/CastleRoadFixture.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"
#include "platform/ScrollRect.h"
#include "render/RenderComponents.h"
#include "summon/SummonComponents.h"
#include "summon/UIModuleTarotCardRatioViewer.h"  // the tarot screen's header reads its type
#include "summon/UISystemSummon.h"
#include "summon/UISystemTarotCard.h"
#include "support/SampleTables.h"
#include "tutorial/GuideProcessRanging.h"
#include "tutorial/GuideProcessSelectableSummon.h"
#include "tutorial/GuideProcessSkill.h"
#include "tutorial/GuideStepRoutineProcess.h"
#include "tutorial/TutorialGuides.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/guidance/GuidanceComponents.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideStepEndBtn.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemTray.h"

namespace {

using State = GuidanceManager::GuideState;

constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kAppointUpdate = 6072;
constexpr uint16_t kTarotRecordLoad = 6004;
constexpr int64_t kLoginTime = 1767000000;  // the server time the login delivers

// A guide whose S2 has no routine and whose S1 may begin but cannot build its window.
class HalfWrittenGuide : public GuideStepRoutineProcess {
 public:
  enum class SubStepEnum : int32_t { S1 = 1, S2 = 2, Last = 3 };
  HalfWrittenGuide() : GuideStepRoutineProcess(9, "HalfWrittenGuide", LookupRoot::MainCanvas) {
    SetStepRoutines({Step(SubStepEnum::S1, "S1", &HalfWrittenGuide::RunStepS1),
                     {static_cast<int32_t>(SubStepEnum::S2), "S2", {}},
                     Step(SubStepEnum::Last, "Last", &HalfWrittenGuide::RunStepLast)});
  }

 private:
  bool RunStepS1(bool check) { return check; }
  bool RunStepLast(bool check) { return check; }
};

class FeatureGuidesTest : public CastleRoadFixture {
 protected:
  FeatureGuidesTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterSummonComponents();
    RegisterRenderComponents();
    RegisterGuidanceComponents();
    InstallTutorialGuides();
  }
  ~FeatureGuidesTest() override {
    UISystemSummon::SetDisplaySpecificPool(0);
    Clock::InstallSystem();
  }

  // Logs in with the account's fields and runs until the hub has loaded.
  TestConnection& EnterHub(const std::string& accountFields) {
    TestConnection& world = LogIn(accountFields);
    StepUntil([] {
      const UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    return world;
  }
  // A new driver on `step` with the processes of that step and the later ones registered,
  // as the hub's load leaves it; the step's process, begun at its first sub-step.
  GuideStepRoutineProcess* Begin(int32_t step) {
    if (GuidanceManager* old = mDriver.Get()) Object::DestroyImmediate(&old->gameObject());
    GameObject* object = GameObject::Create("Guidance");
    mDriver = Ref<GuidanceManager>(object->AddComponent<GuidanceManager>());
    driver().mCurrentStep = step;
    driver().mSubStep = 1;
    driver().LoadGuideProcesses();
    auto* process = dynamic_cast<GuideStepRoutineProcess*>(driver().process(step));
    if (process) process->Init();
    return process;
  }
  GuidanceManager& driver() { return *mDriver.Get(); }
  template <class S>
  S* OpenUntilReady(void (*show)()) {
    show();
    StepUntil([] {
      const S* screen = UISystem::Get<S>();
      return screen && screen->postInitFinish();
    });
    return UISystem::Get<S>();
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
  Ref<GuidanceManager> mDriver;
};

// A number that is no sub-step, a sub-step without a routine and a routine that cannot
// build its window each leave the step at once; the first two name what was missing.
TEST_F(FeatureGuidesTest, AMissingRoutineOrAWindowThatCannotBeBuiltLeavesTheStep) {
  {
    GuideStepRoutineProcess* ranging = Begin(32);
    ASSERT_NE(ranging, nullptr);
    LogCapture log;
    EXPECT_FALSE(ranging->CanStepBegin(6)) << "Ranging has no sub-step 6";
    EXPECT_TRUE(log.Contains("Step Proccess Not Found:GuideProcessRanging.6"));
    EXPECT_EQ(driver().mCurrentStep, 35);
    EXPECT_FALSE(ranging->IsOver()) << "left, not done: offered again at the next start";
  }
  struct Case {
    int32_t subStep;
    bool start;  // StartStep, else CanStepBegin
    const char* logged;
  };
  for (const Case& c : {Case{2, false, "Step Proccess Not Found:HalfWrittenGuide.S2"},
                        Case{2, true, "Step Proccess Not Found:HalfWrittenGuide.S2"}, Case{1, true, nullptr}}) {
    SCOPED_TRACE(c.subStep);
    (void)Begin(9);
    HalfWrittenGuide guide;
    LogCapture log;
    if (c.start) guide.StartStep(c.subStep);
    else EXPECT_FALSE(guide.CanStepBegin(c.subStep));
    if (c.logged) EXPECT_TRUE(log.Contains(c.logged));
    else EXPECT_FALSE(log.Contains("Step Proccess Not Found"));
    EXPECT_EQ(driver().mCurrentStep, 20) << "the bounty step is left for the next one";
  }
}

// After S5 the Ranging guide goes on at S7 (it has no 6); its Last ends the step.
TEST_F(FeatureGuidesTest, RangingGoesFromS5ToS7AndItsLastEndsTheStep) {
  GuideStepRoutineProcess* ranging = Begin(32);
  ASSERT_NE(ranging, nullptr);
  ranging->EndStep(5);
  EXPECT_EQ(ranging->SubStep(), 7);
  EXPECT_EQ(driver().mSubStep, 7);
  EXPECT_EQ(driver().mGuideState, State::NotBegin);
  ranging->EndStep(8);
  EXPECT_TRUE(ranging->IsOver());
  EXPECT_EQ(driver().mCurrentStep, 35);
}

// A saved step at or past a guide's own counts the guide done and moves the tutorial on;
// an earlier one leaves it to start afresh.
TEST_F(FeatureGuidesTest, ASavedStepReachingTheGuidesStepCountsItDone) {
  struct Case {
    int32_t step;
    int32_t saved;
    bool done;
    int32_t next;
  };
  for (const Case& c : {Case{6, 6, true, 7}, Case{9, 9, true, 20}, Case{32, 32, true, 35}, Case{40, 41, true, 41},
                        Case{41, 41, true, 42}, Case{42, 42, true, 99}, Case{9, 7, false, 9}}) {
    SCOPED_TRACE(c.step);
    GuideStepRoutineProcess* process = Begin(c.step);
    ASSERT_NE(process, nullptr);
    process->LoadStep(c.saved, 3);
    EXPECT_EQ(process->IsOver(), c.done);
    EXPECT_EQ(driver().mCurrentStep, c.next);
  }
}

// Begun on the hub, every guide passes over its battle-result sub-step to S2 with no
// window; a world map holds the tarot, xarena and selectable summon guides at S1.
TEST_F(FeatureGuidesTest, TheOpeningSubStepIsSkippedOnTheHubUnlessAWorldMapHoldsIt) {
  EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=5}");
  for (int32_t step : {6, 9, 32, 40, 41, 42}) {
    SCOPED_TRACE(step);
    GuideStepRoutineProcess* process = Begin(step);
    ASSERT_NE(process, nullptr);
    EXPECT_FALSE(process->CanStepBegin(1));
    EXPECT_EQ(process->SubStep(), 2);
    EXPECT_EQ(driver().mSubStep, 2);
    EXPECT_EQ(driver().mGuideState, State::NotBegin);
  }
  ASSERT_NE(OpenUntilReady<UISystemWorldMap>(&UISystemWorldMap::Show), nullptr);
  for (int32_t step : {6, 9, 32, 40, 41, 42}) {
    SCOPED_TRACE(step);
    GuideStepRoutineProcess* process = Begin(step);
    const bool held = step == 40 || step == 41 || step == 42;
    EXPECT_FALSE(process->CanStepBegin(1));
    EXPECT_EQ(driver().mSubStep, held ? 1 : 2);
  }
}

// The hub's sub-steps find their controls on the real hub: the window is built, the end
// button sits on the control and the step goes on.
TEST_F(FeatureGuidesTest, TheHubsSubStepsEndOnTheirControls) {
  EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=5}");
  struct Case {
    int32_t step;
    const char* control;  // below the main canvas
  };
  for (const Case& c :
       {Case{6, "SystemTray/ButtonLayout/ButtonAdventure"}, Case{9, "SystemTray/ButtonLayout/ButtonAdventure"},
        Case{42, "SystemTray/ButtonLayout/ButtonSummon"},
        Case{40, "Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/TarotCard"}}) {
    SCOPED_TRACE(c.step);
    GuideStepRoutineProcess* process = Begin(c.step);
    ASSERT_NE(process, nullptr);
    process->GotoStep(2);
    StepUntil([&] { return process->CanStepBegin(2); });  // the tarot's menu expands first
    ASSERT_TRUE(process->CanStepBegin(2));
    process->StartStep(2);
    EXPECT_EQ(driver().mCurrentStep, c.step) << "the window was built";
    const GameObject* control = GuideLookups::FindUnderMainCanvas(c.control);
    ASSERT_NE(control, nullptr);
    EXPECT_NE(control->GetComponent<GuideStepEndBtn>(), nullptr);
    Step(2);  // the control is lifted, so that clearing the window takes its end button off
    GuideWindow::Clear();
  }
}

// On the landscape map some mode buttons lie outside the view when it opens (the tower's
// under the tray, the bounty board's far below): the mode-button sub-step scrolls the map
// until the button it lifts stands inside the viewport, above the tray.
TEST_F(FeatureGuidesTest, AModeButtonSubStepScrollsItsButtonIntoSightAboveTheTray) {
  EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=5}");
  ASSERT_NE(OpenUntilReady<UISystemModeSelection>(&UISystemModeSelection::Show), nullptr);
  auto* scroll = GuideLookups::FindUnderMainCanvas("ModeSelection/Scroll")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  const UIRect view = scroll->viewport()->CanvasRect();
  const float trayTop =
      GuideLookups::FindUnderMainCanvas("SystemTray")->GetComponent<RectTransform>()->CanvasRect().max().y;
  struct Case {
    int32_t step;
    int32_t subStep;
    const char* mode;
  };
  for (const Case& c : {Case{5, 3, "ButtonChallengeTower"}, Case{9, 3, "ButtonBountyTask"},
                        Case{25, 2, "ButtonParalogue"}, Case{41, 3, "ButtonXarena"}}) {
    SCOPED_TRACE(c.mode);
    scroll->SetNormalizedPosition({UISystemModeSelection::kDefaultOffset, 1.0f});  // as the map opens
    (void)Begin(c.step);
    GuideBase* process = driver().process(c.step);
    ASSERT_NE(process, nullptr);
    process->Init();
    process->GotoStep(c.subStep);
    ASSERT_TRUE(process->CanStepBegin(c.subStep));
    process->StartStep(c.subStep);
    const GameObject* button =
        GuideLookups::FindUnderMainCanvas(std::string("ModeSelection/Scroll/Viewport/WorldRoot/") + c.mode + "/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<GuideStepEndBtn>(), nullptr);
    const UIRect shown = button->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_GE(shown.min().x, view.min().x);
    EXPECT_LE(shown.max().x, view.max().x);
    EXPECT_GT(shown.min().y, trayTop) << "clear of the tray";
    EXPECT_LE(shown.max().y, view.max().y);
    Step(2);
    GuideWindow::Clear();
  }
}

// A map closed a moment ago lingers under the canvas while it fades (its controls take no
// taps) and comes first by name: a mode-button sub-step on the map opened after it lifts
// the open map's button, which a tap can end.
TEST_F(FeatureGuidesTest, AModeButtonSubStepLiftsTheOpenMapsButtonNotALingeringOnes) {
  EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=30}");
  Ref<UISystemModeSelection> closed(OpenUntilReady<UISystemModeSelection>(&UISystemModeSelection::Show));
  ASSERT_NE(closed.Get(), nullptr);
  closed->Close(UISystemModeSelection::kCloseLinger);  // as entering a mode closes it
  Step(2);
  UISystemModeSelection* open = OpenUntilReady<UISystemModeSelection>(&UISystemModeSelection::Show);
  ASSERT_NE(open, nullptr);
  ASSERT_NE(open, closed.Get());
  ASSERT_NE(closed.Get(), nullptr) << "the closed map still lingers";

  (void)Begin(30);
  GuideBase* process = driver().process(30);
  ASSERT_NE(process, nullptr);
  process->GotoStep(3);
  ASSERT_TRUE(process->CanStepBegin(3));
  process->StartStep(3);
  constexpr const char* kArena = "Scroll/Viewport/WorldRoot/ButtonArena/Button";
  const GameObject* lifted = open->gameObject().Find(kArena);
  const GameObject* stale = closed->gameObject().Find(kArena);
  ASSERT_NE(lifted, nullptr);
  ASSERT_NE(stale, nullptr);
  EXPECT_NE(lifted->GetComponent<GuideStepEndBtn>(), nullptr);
  EXPECT_EQ(stale->GetComponent<GuideStepEndBtn>(), nullptr);
  Step(2);
  GuideWindow::Clear();
}

// The pick sub-step takes two checks at least: the first only switches the loaded hall to
// the selectable pool.
TEST_F(FeatureGuidesTest, SelectableSummonSwitchesThePoolBeforeLiftingThePick) {
  TestConnection& world =
      EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mMoney=[5000, 5000] mSummon=[9, 0] mGuideStep=42}");
  // This period's appointment: hero 103 appointed, none of three chances used.
  Deliver(world, worldProxy, TestFrame(kAppointUpdate).I32(20000).I32(103).I16(0).I16(3).I16(0).I64(kLoginTime));
  auto* guide = dynamic_cast<GuideProcessSelectableSummon*>(Begin(42));
  ASSERT_NE(guide, nullptr);
  guide->GotoStep(3);
  EXPECT_FALSE(guide->CanStepBegin(3)) << "no hall yet";
  EXPECT_FALSE(guide->setPoolFinished);

  UISystemSummon::Show(0);
  StepUntil([] {
    const UISystemSummon* hall = UISystem::Get<UISystemSummon>();
    return hall && hall->LoadFinish();
  });
  EXPECT_FALSE(guide->CanStepBegin(3)) << "the first check only switches the pool";
  EXPECT_TRUE(guide->setPoolFinished);
  EXPECT_EQ(UISystemSummon::displaySpecificPool(), GuideProcessSelectableSummon::kSelectablePool);
  Step(3);
  EXPECT_TRUE(guide->CanStepBegin(3)) << "the selectable pool shows its appointed-quality pick";

  // The closing word waits for the hall to be ready, which its opening sequence marks once
  // the hall's own routines have started.
  guide->GotoStep(4);
  StepUntil([&] { return guide->CanStepBegin(4); });
  EXPECT_TRUE(guide->CanStepBegin(4));
  EXPECT_TRUE(UISystem::Get<UISystemSummon>()->postInitFinish());
}

// Back on the mode map the Ranging guide opens the bonus menu once and lifts its talent
// entry only when the menu has finished expanding; a menu shut again stays shut.
TEST_F(FeatureGuidesTest, RangingLiftsTheTalentEntryOnlyOnceTheBonusMenuHasExpanded) {
  EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=32}");
  auto* ranging = dynamic_cast<GuideProcessRanging*>(Begin(32));
  ASSERT_NE(ranging, nullptr);
  ranging->GotoStep(7);
  EXPECT_FALSE(ranging->CanStepBegin(7)) << "no mode map yet";
  EXPECT_FALSE(ranging->bonusDropDownExpanded);

  ASSERT_NE(OpenUntilReady<UISystemModeSelection>(&UISystemModeSelection::Show), nullptr);
  UIModuleResourcePanel::ModuleDropDown* bonus = UIModuleResourcePanel::bonusDropDown();
  ASSERT_NE(bonus, nullptr);
  EXPECT_FALSE(ranging->CanStepBegin(7)) << "the first check only opens the menu";
  EXPECT_TRUE(ranging->bonusDropDownExpanded);
  EXPECT_TRUE(bonus->resizing());
  EXPECT_FALSE(ranging->CanStepBegin(7)) << "still expanding";
  Step(5);
  ASSERT_TRUE(bonus->Expanded());
  EXPECT_TRUE(ranging->CanStepBegin(7));

  bonus->CollapseDirectly();
  Step();
  EXPECT_FALSE(ranging->CanStepBegin(7));
  Step(5);
  EXPECT_FALSE(bonus->Expanded()) << "expanded once per guide";
}

// The tarot guide waits while another exclusive screen is over the hub; on the bare hub it
// starts and closes the popups above it.
TEST_F(FeatureGuidesTest, TarotStartsOnlyOnTheHubAndClosesWhatIsAboveIt) {
  EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=40}");
  GuideStepRoutineProcess* tarot = Begin(40);
  ASSERT_NE(tarot, nullptr);
  UISystemModeSelection* map = OpenUntilReady<UISystemModeSelection>(&UISystemModeSelection::Show);
  ASSERT_NE(map, nullptr);
  EXPECT_FALSE(tarot->CheckStart());
  EXPECT_FALSE(map->closing());

  map->Close(0.0f);
  Step(3);
  UISystemPopupBox* box = UISystemPopupBox::Show("Hello");
  Step(3);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(tarot->CheckStart());
  EXPECT_TRUE(box->closing());
}

// Left by a screen the tray opened (the guild finder), the hub gets its tray tab back when
// the tarot guide starts, and the guide lifts the tarot entry only once the bonus menu
// has finished expanding.
TEST_F(FeatureGuidesTest, TarotPutsTheTrayBackOnTheHubAndLiftsItsEntryOnceTheMenuHasExpanded) {
  EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=40}");
  GuideStepRoutineProcess* tarot = Begin(40);
  ASSERT_NE(tarot, nullptr);
  UISystemTray::StoreTab(UISystemTray::TrayButton::Guild);
  UIModuleResourcePanel::ModuleDropDown* bonus = UIModuleResourcePanel::bonusDropDown();
  ASSERT_NE(bonus, nullptr);
  bonus->CollapseDirectly();
  Step();
  ASSERT_TRUE(tarot->CheckStart());
  EXPECT_EQ(UISystemTray::currentActive(), UISystemTray::TrayButton::Castle);
  Step();

  tarot->GotoStep(2);
  EXPECT_FALSE(tarot->CanStepBegin(2)) << "the first check opens the menu";
  EXPECT_TRUE(bonus->resizing());
  EXPECT_FALSE(tarot->CanStepBegin(2)) << "still expanding";
  StepUntil([&] { return !bonus->resizing(); });
  ASSERT_TRUE(bonus->Expanded());
  EXPECT_TRUE(tarot->CanStepBegin(2));
}

// The hero card lifted beside the wish switch takes no tap while the switch is the sub-step;
// the closing word gives the card its tap back, so it opens its hero's page after the guide.
TEST_F(FeatureGuidesTest, TarotHoldsTheHeroCardBackOnlyWhileTheSwitchIsLifted) {
  TestConnection& world = EnterHub("{mCreateDay=-10 mCurrentChapter=10060 mLevel=30 mGuideStep=40}");
  GuideStepRoutineProcess* tarot = Begin(40);
  ASSERT_NE(tarot, nullptr);
  UISystemTarotCard::Show();
  StepUntil([] { return UISystemTarotCard::Current() != nullptr; });
  Deliver(world, worldProxy, TestFrame(kTarotRecordLoad).I16(0));  // no notable draws
  StepUntil([] { return UISystemTarotCard::Current()->postInitFinish(); });
  const Button* card = GuideLookups::FindUnderMainCanvas("TarotCard/MerchCardGroup/CardPawn")->GetComponent<Button>();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->IsInteractable());

  tarot->GotoStep(3);
  ASSERT_TRUE(tarot->CanStepBegin(3));
  tarot->StartStep(3);
  EXPECT_FALSE(card->IsInteractable());
  tarot->GotoStep(4);
  ASSERT_TRUE(tarot->CanStepBegin(4));
  tarot->StartStep(4);
  EXPECT_TRUE(card->IsInteractable());
  EXPECT_EQ(driver().mCurrentStep, 40) << "the word shows";
}

// The skill guide carries no step of the sequence and is never made, whatever the chapter.
TEST_F(FeatureGuidesTest, TheSkillGuideIsNeverMade) {
  const std::vector<std::unique_ptr<GuideBase>> table = GuidanceManager::processTable();
  std::vector<int32_t> steps;
  for (const auto& process : table) {
    EXPECT_EQ(dynamic_cast<const GuideProcessSkill*>(process.get()), nullptr);
    steps.push_back(process->GuideStep());
  }
  for (int32_t step : {6, 9, 32, 40, 41, 42}) EXPECT_EQ(std::count(steps.begin(), steps.end(), step), 1) << step;
  EXPECT_EQ(std::count(steps.begin(), steps.end(), GuideProcessSkill::kStep), 0);
}

}  // namespace
