// The market step of the tutorial and the two common guides (after an early defeat, and
// on the adventure tab): how the common guides are started, which hero the defeat guide
// picks for levelling, the sub-steps that skip or end on their own, and the market's way
// into the community drop-down. The castle hub is loaded from its scene; the driver is
// the bare one, so that the tests call the processes' operations themselves, as its tick
// would.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TutorialCastleFixture.h"
#include "core/CoreComponents.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawn.h"
#include "hub/HubComponents.h"
#include "hub/UISystemCastle.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "render/RenderComponents.h"
#include "shop/ShopComponents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/Table.h"
#include "tutorial/GuideProcessAdventure.h"
#include "tutorial/GuideProcessDefeat.h"
#include "tutorial/GuideProcessMarket.h"
#include "tutorial/TutorialGuides.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UIStatics.h"
#include "ui/guidance/GuidanceComponents.h"
#include "ui/guidance/GuidanceManager.h"
#include "ui/guidance/GuideBase.h"
#include "ui/guidance/GuideSteps.h"
#include "ui/guidance/GuideWindow.h"
#include "ui/widgets/UIModuleResourcePanel.h"
#include "ui/widgets/UISystemTray.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace tutorial_market_and_common_guides_tests {

// Checks when guides start, skip ahead or end by calling their operations directly. A common guide
// is started through the GuidanceManager, becomes its current process and is then asked with
// CanStepBegin, which is more than a query: it may move the guide to another sub-step or end it.
// EndStep moves on to the next sub-step or finishes the guide. The guide and the driver both hold
// a sub-step, so the tests compare the two. A current process blocks the start of another, so
// cases that run in a loop must end theirs first; the retreat mark and the account's chapter also
// decide whether a guide starts.
constexpr int64_t kNow = 1'700'000'000;
constexpr int32_t kDefeatStep = static_cast<int32_t>(GuideSteps::CommonGuide1);
constexpr int32_t kAdventureStep = static_cast<int32_t>(GuideSteps::CommonGuide2);

class CommonGuidesTest : public TutorialCastleTest {
 protected:
  CommonGuidesTest() {
    InstallTutorialGuides();
    // The mark is static and would outlive a test that sets it, turning the next test's defeat
    // guide away; hence it is cleared here and again on destruction.
    GuideProcessDefeat::mIsRetreat = false;
  }
  ~CommonGuidesTest() override { GuideProcessDefeat::mIsRetreat = false; }

  static GuidanceManager& Driver() { return *GuidanceManager::Instance(); }
  static GuideBase* Current() { return Driver().currentProcess(); }
  // Zero means that no process is current, and the chapter cases below use it as their expected
  // value for no guide.
  static int32_t CurrentStep() { return Current() ? Current()->GuideStep() : 0; }

  // Loads the castle hub and lets its screens start and its loading fade go.
  void EnterCastle() { ASSERT_NE(TutorialCastleTest::EnterCastle(), nullptr); }
  // Steps a frame even when nothing was found at the path, so callers must check the result to
  // know that the tap took place.
  bool Tap(const std::string& path) {
    const bool found = UITestDriver::TapPath(path);
    Step();
    return found;
  }
  // The guide made current as a common guide, at the sub-step.
  GuideBase* DefeatGuideAt(int32_t subStep) {
    GuidanceManager::startDefeatGuide();
    GuideBase* guide = Current();
    if (guide) guide->GotoStep(subStep);
    return guide;
  }
  // A missing window or mask counts as not shown, so a test that expects false should put a window
  // up first for the answer to mean anything.
  static bool MaskShown() {
    const GuideWindow* window = GuideWindow::Instance();
    const Image* mask = window ? window->mMask.Get() : nullptr;
    return mask && mask->gameObject().activeSelf();
  }

  LogCapture log;
};

// ---- Starting the common guides ---------------------------------------------------------

TEST_F(CommonGuidesTest, ADefeatStartsItsGuideUnlessARetreatCameFirstOrTheCampaignIsPastItsChapters) {
  Account().mCurrentChapter = 1009;
  GuidanceManager::markDefeatRetreat();
  GuidanceManager::startDefeatGuide();
  EXPECT_EQ(Current(), nullptr) << "the defeat after a retreat shows no guide";
  EXPECT_FALSE(GuideProcessDefeat::mIsRetreat) << "and consumes the mark";
  GuidanceManager::startDefeatGuide();
  EXPECT_EQ(CurrentStep(), kDefeatStep) << "the next defeat shows it";
  EXPECT_EQ(Driver().mSubStep, 1);
  EXPECT_EQ(Driver().mGuideState, GuidanceManager::GuideState::NotBegin);

  // Without this the guide would still be current and the null check for chapter 2001 would fail
  // for the wrong reason.
  Driver().EndCommonGuide();
  Account().mCurrentChapter = 2001;
  GuidanceManager::startDefeatGuide();
  EXPECT_EQ(Current(), nullptr) << "past chapter 2000 nothing starts";
  // The limit is inclusive: 2000 still starts the guide and 2001 does not.
  Account().mCurrentChapter = 2000;
  GuidanceManager::startDefeatGuide();
  EXPECT_EQ(CurrentStep(), kDefeatStep);
}

TEST_F(CommonGuidesTest, ACommonGuideNeverReplacesTheProcessThatIsCurrent) {
  Driver().StartCommonGuide<GuideProcessAdventure>();
  ASSERT_EQ(CurrentStep(), kAdventureStep);
  // Kept to compare identity. Starting the adventure guide a second time could put a new object
  // with the same step number in place, which CurrentStep would not reveal.
  GuideBase* adventure = Current();
  GuidanceManager::startDefeatGuide();
  GuidanceManager::startAdventureGuide();
  EXPECT_EQ(Current(), adventure);
  EXPECT_FALSE(adventure->IsOver());
}

TEST_F(CommonGuidesTest, TheAdventureButtonStartsItsGuideOnlyUpToChapter1009) {
  struct Case {
    int32_t chapter;
    int32_t step;
  };
  EnterCastle();
  // The two chapters stand on either side of the limit: 1009 starts the guide, 1010 leaves no
  // process current.
  for (const Case c : {Case{1009, kAdventureStep}, Case{1010, 0}}) {
    Account().mCurrentChapter = c.chapter;
    ASSERT_TRUE(Tap("Canvas/SystemTray/ButtonLayout/ButtonAdventure"));
    EXPECT_EQ(CurrentStep(), c.step) << "chapter " << c.chapter;
    // Also reached for chapter 1010, where no guide was started, so ending must do no harm when
    // nothing is current.
    Driver().EndCommonGuide();
    Step(20);  // the mode selection opens; back to the castle for the next case
    ASSERT_TRUE(Tap("Canvas/SystemTray/ButtonLayout/ButtonCastle"));
    Step(20);
  }
}

// ---- The defeat guide's hero ------------------------------------------------------------

TEST(DefeatGuideHeroTest, ChoosesTheLowestLevelledTeamMemberEarliestInTheListBelowLevel99) {
  using Hero = GuideProcessDefeat::ListedHero;
  DataStructure::TeamInstance team;
  // The last place is empty and holds 0, the same number an empty card carries in the list.
  team.mMembers = {11, 12, 13, 0};
  struct Case {
    const char* what;
    std::vector<Hero> heroes;
    int chosen;
  };
  // Each hero is an id and a level, and the result is an index into the list, not an id. In the
  // case with outsiders, 21 and 22 are passed over despite levels 1 and 2, leaving 18 at index 1
  // against 19 at index 3. An id of 0 must be refused before the team is searched, or {0, 1} would
  // win at level 1. With no candidate the result is -1.
  const Case cases[] = {
      {"the lowest level wins", {{11, 30}, {12, 12}, {13, 25}}, 1},
      {"a tie goes to the earlier entry", {{13, 20}, {11, 20}, {12, 40}}, 0},
      {"heroes outside the team are skipped", {{21, 1}, {11, 18}, {22, 2}, {12, 19}}, 1},
      {"an empty card never matches an empty team place", {{0, 1}, {12, 50}}, 1},
      {"level 99 is never chosen", {{11, 99}, {12, 99}}, -1},
      {"level 98 still is", {{11, 99}, {12, 98}}, 1},
      {"no team member listed", {{21, 5}, {22, 6}}, -1},
      {"an empty list", {}, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(GuideProcessDefeat::ChooseHero(c.heroes, team), c.chosen) << c.what;
}

// ---- The defeat guide's sub-steps that move on their own --------------------------------

TEST_F(CommonGuidesTest, TheDefeatGuideBeginsWithTheIdleRewardOnlyWhenThereIsOneToCollect) {
  struct Case {
    const char* what;
    int64_t lastCollected;
    bool firstBegins;
    int32_t subStep;
  };
  EnterCastle();
  // After 120 seconds there is a reward and sub-step 1 may begin; after 30 there is none. A time
  // of 0 has to be handled apart, since kNow - 0 would otherwise count as a very long wait with
  // plenty to collect.
  for (const Case c :
       {Case{"collected two minutes ago", kNow - 120, true, 1},
        Case{"collected half a minute ago", kNow - 30, false, 3}, Case{"never collected", 0, false, 3}}) {
    Account().mLastRewardReceiveTime = c.lastCollected;
    GuideBase* guide = DefeatGuideAt(1);
    ASSERT_NE(guide, nullptr) << c.what;
    // Without a reward this call itself moves the guide from 1 to 3, passing over 2 as well,
    // because the reward viewer that 2 deals with never opens. The checks that follow depend on it
    // having run.
    EXPECT_EQ(guide->CanStepBegin(1), c.firstBegins) << c.what;
    EXPECT_EQ(guide->SubStep(), c.subStep) << c.what;
    EXPECT_EQ(Driver().mSubStep, c.subStep) << c.what;
    EXPECT_EQ(Driver().mGuideState, GuidanceManager::GuideState::NotBegin) << c.what;
    if (!c.firstBegins) {
      EXPECT_TRUE(guide->CanStepBegin(3)) << "the barracks button waits only for the castle";
    }
    Driver().EndCommonGuide();
    Step();
  }
}

TEST_F(CommonGuidesTest, TheDefeatGuideEndsWhenNoTeamMemberCanBeLevelledUp) {
  EnterCastle();
  ASSERT_TRUE(Tap("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
  // Waits for the screen to exist and to finish its setup. The limit of 40 steps turns a screen
  // that never gets ready into a failed assertion rather than an endless loop.
  for (int i = 0; i < 40 && !(UISystem::Get<UISystemBarracks>() && UISystem::Get<UISystemBarracks>()->postInitFinish());
       ++i)
    Step();
  ASSERT_NE(UISystem::Get<UISystemBarracks>(), nullptr);
  ASSERT_TRUE(UISystem::Get<UISystemBarracks>()->postInitFinish());

  GuideBase* guide = DefeatGuideAt(4);
  ASSERT_NE(guide, nullptr);
  // Puts a window up so that the mask check at the end shows it was taken away, not that there
  // never was one.
  ASSERT_NE(GuideWindow::Show(3), nullptr);  // the window of the sub-step before
  EXPECT_FALSE(guide->CanStepBegin(4)) << "an empty roster has no hero to level up";
  // The guide is read after the driver has let go of it, so forgetting a process must not destroy
  // the object.
  EXPECT_TRUE(guide->IsOver());
  EXPECT_EQ(Current(), nullptr) << "the driver forgets the guide";
  EXPECT_EQ(Driver().mSubStep, 1);
  EXPECT_FALSE(MaskShown()) << "nothing is left dimming the barracks";
}

TEST_F(CommonGuidesTest, TheDefeatGuideEndsSilentlyOnAHeroWhoNeedsAwakening) {
  EnterCastle();
  // Built just to read the level cap, from the same leading arguments as the heroes below, so that
  // its cap is theirs too.
  const auto probe = std::make_shared<Wrapper::Pawn>(101, 11, 3, 1);
  struct Case {
    const char* what;
    int32_t level;
    bool begins;
    bool ends;
  };
  // A hero exactly at the cap already counts as needing awakening; CanStepBegin then returns false
  // and ends the guide in the same call.
  for (const Case c :
       {Case{"below the level cap", 1, true, false}, Case{"at the level cap", probe->softLevelCap(), false, true}}) {
    const auto hero = std::make_shared<Wrapper::Pawn>(101, 11, 3, static_cast<int16_t>(c.level));
    UISystemPawn* screen = UISystemPawn::Show(hero, nullptr);
    ASSERT_NE(screen, nullptr) << c.what;
    for (int i = 0; i < 20 && !screen->postInitFinish(); ++i) Step();

    GuideBase* guide = DefeatGuideAt(5);
    ASSERT_NE(guide, nullptr) << c.what;
    EXPECT_EQ(guide->CanStepBegin(5), c.begins) << c.what;
    EXPECT_EQ(guide->IsOver(), c.ends) << c.what;
    EXPECT_EQ(Current() == nullptr, c.ends) << c.what;
    // A guide that ended by itself is no longer current; the other has to be ended here so that
    // the next case can start its own.
    if (!c.ends) Driver().EndCommonGuide();
    screen->Close(0.0f);
    Step(10);
  }
}

TEST_F(CommonGuidesTest, TheDefeatGuideRestsAfterTheIdleRewardAndHandsTheDriverBackAfterItsLastSubStep) {
  // The castle is not loaded: EndStep changes the guide's and the driver's state without needing a
  // screen.
  GuideBase* guide = DefeatGuideAt(1);
  ASSERT_NE(guide, nullptr);
  guide->EndStep(1);
  EXPECT_EQ(guide->SubStep(), 2);
  EXPECT_EQ(Driver().mSubStep, 2);
  EXPECT_FLOAT_EQ(Driver().waitForSeconds, GuideProcessDefeat::kRewardViewerDelay)
      << "the reward viewer opens before its OK button is looked for";
  // Sub-steps 2 to 4 each lead to the following one with the same guide still current; ending the
  // fifth finishes it.
  for (int32_t subStep : {2, 3, 4}) {
    guide->EndStep(subStep);
    EXPECT_EQ(guide->SubStep(), subStep + 1);
    EXPECT_EQ(Current(), guide);
  }
  guide->EndStep(5);
  EXPECT_TRUE(guide->IsOver());
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Driver().mSubStep, 1) << "the driver's own step process is chosen again at its next tick";
}

// ---- The market step -------------------------------------------------------------------

TEST_F(CommonGuidesTest, TheMarketStepSkipsTheBattleResultInTheCastleAndWaitsForTheExpandedDropDown) {
  EnterCastle();
  // A local object that is never made the driver's current process, yet its skip below still
  // writes the driver's sub-step.
  GuideProcessMarket market;
  market.Init();
  // Asking about sub-step 1 in the castle, where there is no battle result, refuses it and moves
  // the process to 2 in the same call.
  EXPECT_FALSE(market.CanStepBegin(1));
  EXPECT_EQ(market.SubStep(), 2);
  EXPECT_EQ(Driver().mSubStep, 2);
  EXPECT_EQ(GuideWindow::Instance(), nullptr) << "the skipped sub-step shows nothing";

  UIModuleResourcePanel::ModuleDropDown* community = UIModuleResourcePanel::communityDropDown();
  ASSERT_NE(community, nullptr);
  ASSERT_FALSE(community->Expanded());
  // Polled as the driver's tick would do it: the first call starts the expansion and refuses,
  // later calls refuse while the widget is resizing, and only the finished drop-down lets the
  // sub-step begin.
  EXPECT_FALSE(market.CanStepBegin(2)) << "the first check only opens the drop-down";
  // The process's own flag is set as soon as it has asked for the expansion, before the widget is
  // done, so a repeated call can wait instead of asking again.
  EXPECT_TRUE(market.communityDropDownExpanded());
  EXPECT_TRUE(community->resizing());
  EXPECT_FALSE(market.CanStepBegin(2)) << "not while it is still expanding";
  // Ends early once the resize is over; if it takes more than ten steps, the assertion after the
  // loop reports it.
  for (int i = 0; i < 10 && community->resizing(); ++i) Step();
  ASSERT_TRUE(community->Expanded());
  EXPECT_TRUE(market.CanStepBegin(2));

  market.StartStep(2);
  ASSERT_NE(GuideWindow::Instance(), nullptr);
  EXPECT_EQ(GuideWindow::Instance()->mGuideStep, 2) << "the end button reports the driver's sub-step";
}

}  // namespace tutorial_market_and_common_guides_tests
