// The hero story popup reached from the hero detail screen after a login against the
// scripted servers (its reward claim, what it shows for each handbook record, the story
// view fitted to the text), the compact hero preview, the skill catalogue's filters and
// the obtain redirector with the screens its sources open through ActionHelper.

#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawn.h"
#include "heroes/UISystemPawnPreview.h"
#include "heroes/UISystemPawnStory.h"
#include "heroes/UISystemSkillCatalog.h"
#include "heroes/UISystemSkillObtainRedirector.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "model/PawnHandbookRecordInfo.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemReceiveItems.h"

namespace hero_story_tests {

// The client sends this once the hub is up; EnterHub takes it off the connection before it
// delivers the roster, team and handbook records.
constexpr uint16_t kAlertNotify = 1165;
// Id of both the claim request and its reply: the claim test expects a frame with it, and
// RewardReply builds one with it.
constexpr uint16_t kGetReward = 5006;
// The chapter progress matters to the redirector test, where the paralogue entries of kind 30011
// have to be unavailable for this account.
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[900000, 120] mGuideStep=5}";
// Hero 12 (kind 104, a story and a handbook reward) is listed first in the barracks.
constexpr const char* kRoster =
    "{mID=11 mKind=101 mRarity=3 mLevel=10}, {mID=12 mKind=104 mRarity=2 mLevel=12}, "
    "{mID=13 mKind=107 mRarity=4 mLevel=11}";
// The members are hero ids out of kRoster, so a change to the ids there has to be made here too;
// the fourth place is empty.
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[11, 12, 13, 0] mLoadouts=[0, 0, 0, 0]}";
// Names are keyed by kind (104), not by hero id (12). The preview and catalogue screen tests pass
// these lines again in front of their own, because they still check names from here.
constexpr const char* kTexts =
    "pawn_name_104=Dorian\npawn_story_104=Dorian has guarded the old grove for twenty winters.\n"
    "gear_name_80104=Deep Roots\nclass_name_1=Knight\n";

// The destinations the redirector's sources lead to, recorded by name.
const std::vector<std::string> kDestinations = {"UISystemParalogue", "UISystemMerchant", "UISystemArena",
                                                "UISystemItemDetailResource"};

// Prepares the clock, tables, texts and screen registrations in the constructor, before a test
// logs in through EnterHub. Much of that is static state outliving a test, so the destructor takes
// back the show functions, the replication and the clock; a new global hook that points into the
// fixture needs the same treatment.
class HeroStoryTest : public CastleRoadFixture {
 protected:
  HeroStoryTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(kTexts);
    // The popup chain reads its guide step through this hook, so it sees 0 here and not the
    // mGuideStep=5 of kAccount.
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterHeroesComponents();
    GameObject* replication = GameObject::Create("Replication");
    // The login leads from one scene to the next, and the replication object has to be alive still
    // when EnterHub delivers its messages.
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
    // Recorders stand in for the destination screens, so a test can check which screen was asked
    // for, and with what values, without building it.
    for (const std::string& name : kDestinations)
      RegisteredScreen::RegisterShow(name, [this, name](const RegisteredScreen::ShowArguments& a) {
        // Gives the form the redirector cases compare with: the merchant shown with values 1 and 0
        // is recorded as "UISystemMerchant 1 0".
        opened.push_back(name + " " + std::to_string(a.value0) + " " + std::to_string(a.value1));
      });
  }
  ~HeroStoryTest() override {
    // The registered lambdas hold this fixture's pointer; one left behind would write into a
    // destroyed vector when a later test opens that screen.
    for (const std::string& name : kDestinations) RegisteredScreen::RegisterShow(name, nullptr);
    ServerReplication::Reset();
    // Later tests in the same process would otherwise go on running against the fake clock.
    Clock::InstallSystem();
  }

  // The hub after a login, with the roster and the handbook records given.
  TestConnection& EnterHub(const std::string& handbook) {
    // The order counts: the hub must have finished loading and sent its notify before the records
    // arrive. The returned connection is the one on which a test expects requests and delivers
    // replies.
    TestConnection& world = LogIn(kAccount);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      // The hub screen can be found before its loading is over, hence both conditions.
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    Deliver(world, worldProxy,
            FindServerMessage("PawnLoad")->encode(ParseWireValue(std::string("{records=[") + kRoster + "]}")));
    // The team refers to heroes by id, so it follows the roster that holds them.
    Deliver(world, worldProxy,
            FindServerMessage("TeamLoad")->encode(ParseWireValue(std::string("{teams=[") + kTeam + "]}")));
    // An empty string sends no handbook message at all, which differs from the message with an
    // empty record list that the claim button test delivers.
    if (!handbook.empty())
      Deliver(world, worldProxy,
              FindServerMessage("PlayerPawnHandbookLoad")->encode(ParseWireValue("{records=[" + handbook + "]}")));
    return world;
  }
  // The story popup as the player opens it: the barracks from the tray, the first hero,
  // its story button.
  UISystemPawnStory* OpenStoryFromTheBarracks() {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    // A step is 0.1 s of game time, so this gives the barracks 3 s to settle before its list is
    // read.
    Step(30);
    // The first entry has to be hero 12, since callers check the name and story of kind 104.
    // Another sort order in the barracks would open a different hero and fail there.
    const auto& entries = UISystem::Get<UISystemBarracks>()->MainPawnList()->Entries();
    EXPECT_FALSE(entries.empty());
    // EXPECT_FALSE lets the run go on, so this return keeps entries[0] from being read out of an
    // empty list; the caller stops on the null result.
    if (entries.empty()) return nullptr;
    EXPECT_TRUE(UITestDriver::TapPath(entries[0]->object()->Path()));
    StepUntil([] { return UISystem::Get<UISystemPawn>() != nullptr; });
    Step(3);
    UISystemPawn* detail = UISystem::Get<UISystemPawn>();
    EXPECT_TRUE(UITestDriver::TapPath(detail->gameObject().Path() + "/Content/RightCenterLayout/ButtonStory"));
    StepUntil([] { return UISystem::Get<UISystemPawnStory>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemPawnStory>();
  }
  // False for a path that does not exist as well as for a hidden object or one under a hidden
  // parent. A check for false therefore proves little unless the same path is also seen shown
  // somewhere.
  static bool Shown(const UISystem& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // A missing label gives a marker with its path, so the comparison fails with a readable message,
  // even where the expected text is empty.
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  // The path is relative to the screen's own object. One step runs after the tap, so its effects
  // can be checked at once, and 0.1 s has to be counted in where timing matters.
  bool Tap(const UISystem& screen, const std::string& path) {
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  // The body starts with the hero kind, as the request does. The reward itself, 20 of Money1 for
  // kind 104, is not among these values: the popup looks it up by kind, which is why kind 9999
  // shows nothing.
  static TestFrame RewardReply(int32_t kind) {
    TestFrame frame(kGetReward);
    frame.I32(kind).I16(1).I16(1).I32(1);
    return frame;
  }
  // Counts open reward popups by their type, so a test can assert that there are none without
  // waiting for one.
  static int OpenReceiveItems() {
    int count = 0;
    for (UISystem* s : UISystem::OpenScreens())
      if (dynamic_cast<UISystemReceiveItems*>(s)) ++count;
    return count;
  }

  // Initialised ahead of the constructor body, which installs it. It starts at the Unix epoch, so
  // no result hangs on the day the tests run.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
  // Destinations in the order they were asked for, the latest at the back.
  std::vector<std::string> opened;
};

// ---- Story ------------------------------------------------------------------------------

TEST_F(HeroStoryTest, AClaimHidesTheButtonBlocksInputUntilTheReplyAndShowsTheRewardForOneAndAHalfSeconds) {
  // mReward=0 marks the reward as unclaimed; with 1 the claim button would be hidden and there
  // would be nothing to tap.
  TestConnection& world = EnterHub("{mPawnKind=104 mEverPossess=1 mReward=0 mTotalNum=1}");
  UISystemPawnStory* story = OpenStoryFromTheBarracks();
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(TextAt(*story, "Window/PawnName/Text"), "Dorian");
  EXPECT_EQ(TextAt(*story, "Window/StoryView/Viewport/Content/StoryText"),
            "Dorian has guarded the old grove for twenty winters.");
  ASSERT_TRUE(Shown(*story, "Window/ButtonGetReward"));

  ASSERT_TRUE(Tap(*story, "Window/ButtonGetReward"));
  EXPECT_FALSE(Shown(*story, "Window/ButtonGetReward")) << "hidden at the tap, before any reply";
  const ReceivedFrame request = world.Expect(kGetReward);
  NetReader body(request.body());
  // The request carries the hero's kind, 104, and not its id, 12.
  EXPECT_EQ(body.ReadI32(), 104);
  EXPECT_GT(UISystemInputBlocker::openCount(), 0) << "input waits for the reply";
  EXPECT_EQ(OpenReceiveItems(), 0);

  Deliver(world, worldProxy, RewardReply(104));
  Step();
  // The reply alone brings the popup up; just before it, the count of reward popups was still 0.
  UISystemReceiveItems* popup = UISystem::Get<UISystemReceiveItems>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->rewards().size(), 1u);
  EXPECT_EQ(popup->rewards()[0].mType, MerchType::Money1);
  EXPECT_EQ(popup->rewards()[0].mData1, 20);
  // The popup leaves the account's record to the handbook messages.
  EXPECT_EQ(LocalPlayer::pawnHandbook().at(104).mReward, 0);
  // With the single step after the reply this makes 14 steps, 1.4 s; the two that follow reach 1.6
  // s. Both checks keep clear of 1.5 s itself, where rounding could decide the outcome.
  Step(13);  // 1.4 s of game time
  EXPECT_FALSE(popup->closing());
  Step(2);
  EXPECT_TRUE(popup->closing()) << "closed 1.5 s after it opened";
}

TEST_F(HeroStoryTest, TheClaimButtonShowsOnlyForAnUnclaimedRecordOfTheKind) {
  struct Case {
    const char* handbook;
    bool shown;
  };
  // The last row differs from the claimed one in mReward, and its mTotalNum of 2 shows that owning
  // more than one of the kind does not hide the button.
  const Case cases[] = {
      {"", false},                                                      // no record
      {"{mPawnKind=104 mEverPossess=1 mReward=1 mTotalNum=1}", false},  // claimed
      {"{mPawnKind=101 mEverPossess=1 mReward=0 mTotalNum=1}", false},  // another kind's
      {"{mPawnKind=104 mEverPossess=1 mReward=0 mTotalNum=2}", true},
  };
  TestConnection& world = EnterHub("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handbook);
    // The records must be in place before Show, as the button is checked on a popup opened
    // afterwards.
    Deliver(world, worldProxy,
            FindServerMessage("PlayerPawnHandbookLoad")
                ->encode(ParseWireValue(std::string("{records=[") + c.handbook + "]}")));
    UISystemPawnStory::Show(LocalPlayer::GetPawn(12));
    StepUntil([] { return UISystem::Get<UISystemPawnStory>() != nullptr; });
    Step(3);
    UISystemPawnStory* story = UISystem::Get<UISystemPawnStory>();
    EXPECT_EQ(Shown(*story, "Window/ButtonGetReward"), c.shown);
    EXPECT_EQ(TextAt(*story, "Window/PawnName/Text"), "Dorian") << "the story shows either way";
    // The popup has to be gone before the next case, or its StepUntil could be met at once by the
    // old one.
    story->Close(0.0f);
    Step(2);
  }
}

// Two ways for a reply to come to nothing: first with the popup open but a kind the handbook table
// lacks, then with a valid kind after the popup has closed.
TEST_F(HeroStoryTest, RepliesAfterTheCloseOrForAKindWithoutARowShowNothing) {
  TestConnection& world = EnterHub("{mPawnKind=104 mEverPossess=1 mReward=0 mTotalNum=1}");
  UISystemPawnStory::Show(LocalPlayer::GetPawn(12));
  StepUntil([] { return UISystem::Get<UISystemPawnStory>() != nullptr; });
  Step(3);
  Deliver(world, worldProxy, RewardReply(9999));  // no handbook row
  Step();
  EXPECT_EQ(OpenReceiveItems(), 0);
  EXPECT_TRUE(log.Contains("handbook reward of kind 9999"));

  UISystem::Get<UISystemPawnStory>()->Close(0.0f);
  Step(3);
  // The same frame opens the reward popup in the claim test, so the closed story is what makes the
  // difference here.
  Deliver(world, worldProxy, RewardReply(104));
  Step();
  EXPECT_EQ(OpenReceiveItems(), 0) << "the closed popup's handler is gone";
}

// The text is 40 copies of a 50-character sentence, 2000 characters, loaded after the login and
// before the popup opens.
TEST_F(HeroStoryTest, TheStoryViewIsExactlyAsTallAsALongText) {
  std::string longStory;
  for (int i = 0; i < 40; ++i) longStory += "Line after line the grove remembers every winter. ";
  (void)EnterHub("");
  Localization::Load("pawn_story_104=" + longStory + "\n");
  UISystemPawnStory::Show(LocalPlayer::GetPawn(12));
  StepUntil([] { return UISystem::Get<UISystemPawnStory>() != nullptr; });
  Step(3);
  UISystemPawnStory* story = UISystem::Get<UISystemPawnStory>();
  const Text* text = story->gameObject().GetComponentAt<Text>("Window/StoryView/Viewport/Content/StoryText");
  const RectTransform* content = story->gameObject().GetComponentAt<RectTransform>("Window/StoryView/Viewport/Content");
  const RectTransform* viewport = story->gameObject().GetComponentAt<RectTransform>("Window/StoryView/Viewport");
  ASSERT_TRUE(text && content && viewport);
  // Guards the comparison below: with a text shorter than the view, the heights would say nothing
  // about scrolling.
  EXPECT_GT(text->preferredHeight(), viewport->rect().height) << "the text overruns the view";
  EXPECT_FLOAT_EQ(content->rect().height, text->preferredHeight());
}

TEST_F(HeroStoryTest, AHeroKindTheRosterLacksIsShownFromItsKind) {
  (void)EnterHub("");
  // The first value is the hero id, as in the preview test's {12, 0, 0}. It is 0 here, so the
  // popup has to build its hero from the second value, the kind.
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemPawnStory", "PawnStory", {0, 104, 0}));
  StepUntil([] { return UISystem::Get<UISystemPawnStory>() != nullptr; });
  ASSERT_NE(UISystemPawnStory::pawn(), nullptr);
  EXPECT_EQ(UISystemPawnStory::pawn()->kind(), 104);
}

// ---- Preview ----------------------------------------------------------------------------

TEST_F(HeroStoryTest, ThePreviewBackgroundGrowsByWhatTheTraitDescriptionNeedsAboveItsBase) {
  (void)EnterHub("");
  struct Case {
    std::string desc;
    bool taller;
  };
  std::string tall;
  for (int i = 0; i < 30; ++i) tall += "The roots hold fast through every storm. ";
  const Case cases[] = {{"Short.", false}, {tall, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taller);
    // Loaded before the scene opens, with kTexts in front because the title, class and trait name
    // are checked as well.
    Localization::Load(std::string(kTexts) + "gear_desc_80104=" + c.desc + "\n");
    ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemPawnPreview", "PawnPreview", {12, 0, 0}));
    StepUntil([] { return UISystem::Get<UISystemPawnPreview>() != nullptr; });
    Step(3);
    UISystemPawnPreview* preview = UISystem::Get<UISystemPawnPreview>();
    GameObject& root = preview->gameObject();
    EXPECT_EQ(TextAt(*preview, "Window/Title"), "Dorian");
    EXPECT_EQ(TextAt(*preview, "Window/Class"), "Knight");
    EXPECT_EQ(TextAt(*preview, "Window/Trait/Name/Label"), "Deep Roots");
    const Text* desc = root.GetComponentAt<Text>("Window/Trait/Desc");
    const float background = root.GetComponentAt<RectTransform>("Window/BG")->rect().height;
    // The scene builds the description 180 high and the background 520.
    const float excess = desc->preferredHeight() - 180.0f;
    // Makes sure the sample texts fall on the intended sides of 180 before the background is
    // judged by them.
    EXPECT_EQ(excess > 0.0f, c.taller);
    // A description needing 300 has an excess of 120 and gives a background of 640. One needing 60
    // has an excess of -120, yet the background stays at 520: it grows but does not shrink.
    EXPECT_FLOAT_EQ(background, c.taller ? 520.0f + excess : 520.0f);
    UITestDriver::TapPoint({4.0f, 4.0f});  // outside the window
    Step();
    EXPECT_TRUE(preview->closing());
    // The hero on display is static, so it would outlast the screen if closing did not clear it.
    // It is already null while the popup is still closing.
    EXPECT_EQ(UISystemPawnPreview::displayPawn(), nullptr) << "cleared when it closes";
    // Lets the closing end, so that the next case finds a newly opened preview and not this one.
    Step(25);
  }
}

// ---- Skill catalogue ----------------------------------------------------------------------

TEST_F(HeroStoryTest, TheCatalogueFiltersByTabClassAndLevel) {
  using Tab = UISystemSkillCatalog::Tab;
  struct Case {
    Tab tab;
    int32_t classFilter;
    int32_t level;
    std::vector<int32_t> kinds;
  };
  // In the sample tables a kind's last digit follows its rarity: level 1 picks ultra 21012, level
  // 3 picks 21034, while passive level 2 picks 30012. Class 7 lies outside the three the screen
  // cycles through, which shows that the passive tab ignores it.
  const Case cases[] = {
      // Ultra skills of the class at rarity level + 1, in table order.
      {Tab::Ultra, 1, 1, {21012, 21042, 21072, 21102}},
      {Tab::Ultra, 2, 2, {21023, 21053, 21083, 21113}},
      {Tab::Ultra, 3, 3, {21034}},  // the sample's rarity-4 ultra of class 3
      // Passive skills of every class at rarity level; the class filter plays no part.
      {Tab::Passive, 2, 2, {30012, 30022, 30032, 30042, 30052, 30062, 30072, 30082}},
      {Tab::Passive, 7, 3, {30013, 30023, 30033, 30043, 30053, 30063, 30073, 30083}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.tab)) + " " + std::to_string(c.classFilter) + " " +
                 std::to_string(c.level));
    std::vector<int32_t> kinds;
    for (const auto& row : UISystemSkillCatalog::SelectSkills(c.tab, c.classFilter, c.level))
      kinds.push_back(row->mKind);
    // Compares the order too, so a selection that sorted differently from the table would fail.
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST_F(HeroStoryTest, TheCatalogueScreenCyclesItsFiltersAndHidesTheClassFilterOnThePassiveTab) {
  (void)EnterHub("");
  Localization::Load(std::string(kTexts) +
                     "skill_filter_level_1=L1\nskill_filter_level_2=L2\nclass_name_2=Ranger\nult_charge=Charge\n");
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemSkillCatalog", "SkillCatalog"));
  StepUntil([] { return UISystem::Get<UISystemSkillCatalog>() != nullptr; });
  Step(3);
  UISystemSkillCatalog* catalog = UISystem::Get<UISystemSkillCatalog>();
  // Reads the entries afresh at each call, since a filter tap changes what they hold; an entry
  // without data counts as 0.
  auto kinds = [catalog] {
    std::vector<int32_t> out;
    for (const auto& entry : catalog->entries()) out.push_back(entry->data() ? entry->data()->mKind : 0);
    return out;
  };
  // The screen starts on the ultra tab with class 1 and level 1, the first case of the filter test
  // above.
  EXPECT_EQ(kinds(), (std::vector<int32_t>{21012, 21042, 21072, 21102}));
  EXPECT_EQ(TextAt(*catalog, "ButtonLevelFilter/Label"), "L1");
  EXPECT_EQ(TextAt(*catalog, "ButtonFilter/Label"), "Knight");
  // An ultra entry names its charge requirement.
  EXPECT_EQ(TextAt(*catalog, "Scroll/Viewport/Layout/Entry0/Charge").rfind("Charge: ", 0), 0u);

  ASSERT_TRUE(Tap(*catalog, "ButtonFilter"));
  EXPECT_EQ(catalog->classFilter(), 2);
  EXPECT_EQ(TextAt(*catalog, "ButtonFilter/Label"), "Ranger");
  EXPECT_EQ(kinds(), (std::vector<int32_t>{21022, 21052, 21082, 21112}));
  // From class 2 these two taps go to 3 and then around to 1.
  ASSERT_TRUE(Tap(*catalog, "ButtonFilter"));
  ASSERT_TRUE(Tap(*catalog, "ButtonFilter"));
  EXPECT_EQ(catalog->classFilter(), 1) << "past the last class back to the first";

  // The level filter keeps the scroll position; the class filter puts it back on top.
  ScrollRect* scroll = catalog->gameObject().GetComponentAt<ScrollRect>("Scroll");
  ASSERT_TRUE(Tap(*catalog, "TabBar/TabPassive"));
  EXPECT_EQ(catalog->tab(), UISystemSkillCatalog::Tab::Passive);
  EXPECT_FALSE(Shown(*catalog, "ButtonFilter"));
  EXPECT_EQ(kinds().size(), UISystemSkillCatalog::SelectSkills(UISystemSkillCatalog::Tab::Passive, 1, 1).size());
  EXPECT_EQ(TextAt(*catalog, "Scroll/Viewport/Layout/Entry0/Charge"), "") << "passive skills have no charge";
  // 0 is the bottom of the list and 1 the top, so a level tap that reset the position would be
  // seen as 1.
  scroll->SetVerticalNormalizedPosition(0.0f);
  ASSERT_TRUE(Tap(*catalog, "ButtonLevelFilter"));
  EXPECT_EQ(TextAt(*catalog, "ButtonLevelFilter/Label"), "L2");
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  // The level stands at 2, so two taps take it to 3 and back to 1.
  ASSERT_TRUE(Tap(*catalog, "ButtonLevelFilter"));
  ASSERT_TRUE(Tap(*catalog, "ButtonLevelFilter"));
  EXPECT_EQ(catalog->levelFilter(), 1) << "after 3 back to 1";

  ASSERT_TRUE(Tap(*catalog, "TabBar/TabUltra"));
  EXPECT_TRUE(Shown(*catalog, "ButtonFilter"));
  EXPECT_EQ(catalog->classFilter(), 1) << "the class chosen before stays";
  // The position was left at 0 by the level taps, so the 1 comes from going back to the ultra tab.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(HeroStoryTest, TheHubAndTheMiscOptionsOpenTheCatalogue) {
  (void)EnterHub("");
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way);
    if (way == 0) {
      ASSERT_TRUE(UITestDriver::TapPath("Canvas/Castle/MinorSystems/LowerCanvas/ButtonSkillCatalog"));
    } else {
      ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemMiscOptions", "MiscOptions"));
      StepUntil([] { return RegisteredScreen::FindOpen("UISystemMiscOptions") != nullptr; });
      Step(3);
      ASSERT_TRUE(Tap(*RegisteredScreen::FindOpen("UISystemMiscOptions"), "Right/Plate/Skillcatalog"));
    }
    StepUntil([] { return UISystem::Get<UISystemSkillCatalog>() != nullptr; });
    Step(3);
    UISystemSkillCatalog* catalog = UISystem::Get<UISystemSkillCatalog>();
    // Closing and the 25 steps after it matter for the second way in: its StepUntil must wait for
    // a catalogue of its own.
    ASSERT_TRUE(Tap(*catalog, "ButtonReturn"));
    EXPECT_TRUE(catalog->closing());
    Step(25);
  }
}

// ---- Obtain redirector -----------------------------------------------------------------------

TEST_F(HeroStoryTest, TheRedirectorListsEachSourceOnce) {
  using A = ActionHelper::Action;
  using T = ActionHelper::ActionType;
  struct Case {
    int32_t kind;
    std::vector<A> sources;
  };
  // The order of the sources is part of the check, and the redirector test below relies on it when
  // it taps by index. Kind 99999 has no source and gives an empty list, not an error.
  const Case cases[] = {
      // Every paralogue chapter's drops can yield a first-level passive scroll.
      {30011,
       {{T::Paralogue, 1001001, 0}, {T::Paralogue, 1001002, 0}, {T::Paralogue, 1001003, 0}, {T::OpenLootcrate, 2, 0}}},
      // Sold by two black-market rows, listed once.
      {30022, {{T::MerchantBlackMarket, 0, 0}, {T::OpenLootcrate, 2, 0}}},
      {21013, {{T::MerchantArena, 0, 0}, {T::OpenLootcrate, 3, 0}}},
      {99999, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(UISystemSkillObtainRedirector::SourcesOf(c.kind), c.sources);
  }
}

TEST_F(HeroStoryTest, RedirectorSourcesOpenTheirScreensThroughActionHelper) {
  (void)EnterHub("");
  struct Case {
    int32_t kind;
    int entries;
    int tapped;      // the entry whose go button is tapped; -1 none
    bool available;  // of that entry (the first when none is tapped)
    const char* destination;
    bool closesThePopup;
  };
  // Entries follow the order of SourcesOf: for 30011 the first three are paralogue chapters and
  // index 3 is the lootcrate, which opens the item detail. Of the tapped rows, just the arena
  // merchant one closes the popup.
  const Case cases[] = {
      // The paralogue chapters wait for campaign chapters the account has not cleared.
      {30011, 4, -1, false, "", false},
      {30011, 4, 3, true, "UISystemItemDetailResource 2001 2", false},
      {30022, 2, 0, true, "UISystemMerchant 0 0", false},
      {21013, 2, 0, true, "UISystemMerchant 1 0", true},
      {99999, 0, -1, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " entry " + std::to_string(c.tapped));
    // Drops what the previous case recorded, so opened.back() can come from this case's tap alone.
    opened.clear();
    UISystemSkillObtainRedirector::Show(c.kind);
    StepUntil([] { return UISystem::Get<UISystemSkillObtainRedirector>() != nullptr; });
    Step(3);
    UISystemSkillObtainRedirector* popup = UISystem::Get<UISystemSkillObtainRedirector>();
    ASSERT_EQ(popup->entries().size(), static_cast<size_t>(c.entries));
    const RectTransform* window = popup->gameObject().GetComponentAt<RectTransform>("Window");
    // The window takes 94 for an entry and 144 for the rest: 4 entries make 520, 2 make 332 and
    // none leaves 144.
    EXPECT_FLOAT_EQ(window->rect().height, 94.0f * static_cast<float>(c.entries) + 144.0f);
    if (c.entries > 0) {
      // A tapped value of -1 is turned into 0 before the cast, which would otherwise make it a
      // huge index.
      const auto& entry = *popup->entries()[static_cast<size_t>(c.tapped < 0 ? 0 : c.tapped)];
      EXPECT_EQ(entry.available(), c.available);
      // The go button and the unavailable mark exclude each other, so an entry shows one of the
      // two.
      EXPECT_EQ(entry.root()->Find("ButtonGoto")->activeSelf(), c.available);
      EXPECT_EQ(entry.root()->Find("Unavailable")->activeSelf(), !c.available);
    }
    if (c.tapped >= 0) {
      GameObject* go = popup->entries()[static_cast<size_t>(c.tapped)]->root()->Find("ButtonGoto");
      ASSERT_TRUE(UITestDriver::TapPath(go->Path()));
      Step();
      ASSERT_FALSE(opened.empty());
      EXPECT_EQ(opened.back(), c.destination);
      EXPECT_EQ(popup->closing(), c.closesThePopup);
    }
    // The arena merchant case is already closing after its tap; the others are closed here, so
    // that the next kind gets a popup of its own.
    if (!popup->closing()) popup->Close(0.0f);
    Step(25);
  }
}

}  // namespace hero_story_tests
