// The hero detail screen after a login against the scripted servers, reached from the
// barracks: paging through the barracks' list, the level-up by press and hold with its
// outgoing request, one-tap wear with its loadout sync, sharing to chat under the
// five-minute limit, the voice line's subtitle, and what the attribute panel's slots show.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/presentation/PawnVoiceHelper.h"
#include "core/ABM.h"
#include "core/TextFormat.h"
#include "heroes/HeroesComponents.h"
#include "heroes/UIModulePawnAttribute.h"
#include "heroes/UISystemBarracks.h"
#include "heroes/UISystemPawn.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "heroes/advancement/UISystemPawnUpgrade.h"
#include "hub/UISystemCastle.h"
#include "login/CastleRoadFixture.h"
#include "model/GearView.h"
#include "model/LoadoutView.h"
#include "model/PawnView.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/AppFolders.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/Preferences.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "support/TempFolder.h"
#include "tables/AwakeningTable.h"
#include "tables/MerchInfo.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModulePawnListing.h"
#include "ui/widgets/UISystemRewardReceive.h"

namespace hero_detail_tests {

// Ids of the frames the client sends. The tests compare them with what arrived at the scripted
// world server, and kPawnUpgrade is also the id of the reply the level-up test sends back.
constexpr uint16_t kAlertNotify = 1165;
constexpr uint16_t kPawnUpgrade = 53;
constexpr uint16_t kChat = 142;
constexpr uint16_t kLoadoutUpdateGear = 94;
// Enough experience and silver for many levels; guides done.
constexpr const char* kAccount =
    "{mCreateDay=-10 mCurrentChapter=1002 mPawnExp=900000 mLevel=30 mMoney=[900000, 120] mGuideStep=5}";
// Three heroes: 12 (level 12, awakening tier 0 caps it at 20) is listed first.
constexpr const char* kRoster =
    "{mID=11 mKind=101 mRarity=3 mLevel=10}, {mID=12 mKind=104 mRarity=2 mLevel=12}, "
    "{mID=13 mKind=107 mRarity=4 mLevel=11}";
// Member ids match the heroes of kRoster, with 0 for the unfilled fourth place. EnterHub sends
// this same team for custom rosters too, even when they lack some of these heroes.
constexpr const char* kTeam = "{mID=0 mName=\"Main\" mMembers=[11, 12, 13, 0] mLoadouts=[0, 0, 0, 0]}";
// One key=value pair per line. The notice and popup checks compare against these values word for
// word, so a changed text here needs the matching change in the test.
constexpr const char* kTexts =
    "pawn_upgrade_no_enough_exp=Short of experience\nshare_pawn_frequency_limit_tip=Wait a while\n"
    "oneclick_wear_failed=Nothing better\nskill_locked_content=Opens at {0}\npawn_filter_rarity_6=Epic\n"
    "pawn_filter_rarity_9=Legend\n1101081=Aldric speaks\n1101082=Aldric again\n";

using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

// Drives the hero screen as a player would: EnterHub logs in and loads the account's heroes,
// OpenFromBarracks taps through to the detail screen, Tap and HoldLevelUp press its buttons, and
// SentAfterStep collects what the client sent because of it.
class HeroDetailTest : public CastleRoadFixture {
 protected:
  // Everything the login and the screens read through statics is set up before a test body runs.
  // The stored share time goes back to 0, so only a test that writes its own time meets the
  // five-minute limit.
  HeroDetailTest() {
    clock->SetFixedOffset(0);
    Clock::Install(clock);
    LoadSampleTables();
    Localization::Parse(kTexts);
    CastlePopupChain::currentGuideStep = [] { return 0; };
    RegisterHeroesComponents();
    GameObject* replication = GameObject::Create("Replication");
    // The login passes through several scenes; the replication object has to outlive those changes
    // to keep handling messages.
    SceneManager::KeepAcrossScenes(replication);
    (void)replication->AddComponent<ServerReplication>();
    Preferences::SetFloat(UISystemPawn::lastSharePawnTimePrefString, 0.0f);
  }
  // Puts the process-wide state back for the next test: the voice helper, the replication and the
  // system clock in place of the fake one.
  ~HeroDetailTest() override {
    PawnVoiceHelper::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Logs in, waits until the castle has loaded, takes the client's own alert request off the
  // connection and then delivers the load messages. That alert has to be consumed here, or the
  // first SentAfterStep would take it for its marker and stop too early.
  TestConnection& EnterHub(const std::string& roster = kRoster, const std::string& gear = "",
                           const std::string& loadouts = "") {
    TestConnection& world = LogIn(kAccount);
    StepUntil([&] {
      UISystemCastle* hub = UISystem::Get<UISystemCastle>();
      return hub && hub->loadFinish();
    });
    (void)world.Expect(kAlertNotify);
    // An empty gear or loadout string means the message is not sent at all, rather than sent with
    // no records.
    if (!gear.empty())
      Deliver(world, worldProxy, FindServerMessage("GearLoad")->encode(ParseWireValue("{records=[" + gear + "]}")));
    // Heroes are delivered before the loadouts and the team, since both refer to heroes by id.
    Deliver(world, worldProxy, FindServerMessage("PawnLoad")->encode(ParseWireValue("{records=[" + roster + "]}")));
    if (!loadouts.empty())
      Deliver(world, worldProxy,
              FindServerMessage("LoadoutLoad")->encode(ParseWireValue("{records=[" + loadouts + "]}")));
    Deliver(world, worldProxy,
            FindServerMessage("TeamLoad")->encode(ParseWireValue(std::string("{teams=[") + kTeam + "]}")));
    return world;
  }
  // The barracks from the tray, then a tap on its listed hero at index.
  UISystemPawn* OpenFromBarracks(size_t index) {
    EXPECT_TRUE(UITestDriver::TapPath("Canvas/SystemTray/ButtonLayout/ButtonBarracks"));
    StepUntil([] { return UISystem::Get<UISystemBarracks>() != nullptr; });
    // The screen's existence alone does not mean its list is ready to tap, so it gets further
    // frames before the entries are read.
    Step(30);
    UISystemBarracks* barracks = UISystem::Get<UISystemBarracks>();
    const auto& entries = barracks->MainPawnList()->Entries();
    EXPECT_GT(entries.size(), index);
    // The EXPECT above does not leave the function, and ASSERT cannot be used in one that returns
    // a value. The null return lets the caller's ASSERT_NE end the test.
    if (entries.size() <= index) return nullptr;
    EXPECT_TRUE(UITestDriver::TapPath(entries[index]->object()->Path()));
    StepUntil([] { return UISystem::Get<UISystemPawn>() != nullptr; });
    Step(3);
    return UISystem::Get<UISystemPawn>();
  }
  // A missing text yields a placeholder with its path, so a failed comparison names the widget
  // that was not found.
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  // An object that does not exist counts as not shown, just like one that is inactive itself or
  // sits under an inactive parent.
  static bool Shown(const UISystem& screen, const std::string& path) {
    GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  bool Tap(const UISystem& screen, const std::string& path) {
    // The path is relative to the screen's root. One frame always follows, so the tap's effect can
    // be checked as soon as this returns.
    const bool found = UITestDriver::TapPath(screen.gameObject().Path() + "/" + path);
    Step();
    return found;
  }
  // Frames the client sent up to an alert request sent as a marker.
  std::vector<ReceivedFrame> SentAfterStep(TestConnection& world) {
    // The marker makes "nothing was sent" testable without a timeout: whatever arrives ahead of it
    // was sent earlier. Tests also call this and drop the result, to clear out old frames before
    // the action they check.
    ServerRequest::AlertNotifyRequest();
    Step();
    std::vector<ReceivedFrame> frames;
    // The marker itself is read off the connection but not returned, so the next call starts
    // clean.
    for (ReceivedFrame frame = world.Receive(); frame.id != kAlertNotify; frame = world.Receive())
      frames.push_back(frame);
    return frames;
  }
  // Comparing the whole id list with a one-element vector proves both the kind of request and that
  // there was exactly one.
  static std::vector<uint16_t> Ids(const std::vector<ReceivedFrame>& frames) {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& f : frames) ids.push_back(f.id);
    return ids;
  }
  // Gives 0 when no hero is displayed, an id that none of the rosters use.
  static int32_t ShownId() { return UISystemPawn::displayPawn() ? UISystemPawn::displayPawn()->id() : 0; }
  static std::string NoticeText() {
    UISystemRewardReceive* notice = UISystem::Get<UISystemRewardReceive>();
    Text* desc = notice ? notice->gameObject().GetComponentAt<Text>("Bg/Scroll/Viewport/Layout/Desc") : nullptr;
    return desc ? desc->text() : "<no notice>";
  }

  // Presses the level-up button and holds it for the screen's ticks, each of 0.05 s.
  void HoldLevelUp(const UISystemPawn& screen, int ticks) {
    glm::vec2 at;
    // ASSERT leaves only this helper, not the calling test. The screen must contain the button, as
    // the result of Find is dereferenced directly.
    ASSERT_TRUE(UITestDriver::ScreenCenter(*screen.gameObject().Find("Content/RightButtonLayout/ButtonLevelUp"), at));
    UITestDriver::PointerDown(at);
    engine.Step(kPressFrame);  // routes the press; its tick countdown is not yet out
    for (int i = 0; i < ticks; ++i) engine.Step(kTickFrame);
    // The request goes out on release, not during the hold, so one more short frame is needed for
    // the release to be handled.
    UITestDriver::PointerUp(at);
    engine.Step(kPressFrame);
  }
  // A frame just past the screen's 0.05 s countdown: one tick per frame, each given 0.05 s.
  static constexpr float kTickFrame = 0.0500001f;
  // Fifty times shorter than the 0.05 s countdown, so the frames that route a press or a release
  // do not add a tick to the count asked for.
  static constexpr float kPressFrame = 0.001f;

  // Initialised before the constructor body runs, although declared last, so the body can install
  // it. It starts at the Unix epoch.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
};

// ---- Paging -----------------------------------------------------------------------------

TEST_F(HeroDetailTest, PagingWrapsAtBothEndsOfTheBarracksList) {
  (void)EnterHub();
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->gameObject().name(), "Pawn");
  // Expected ids come from the barracks' own filtered order, not from the order in kRoster,
  // because that is the list the screen pages through.
  const std::vector<PawnPtr> list = UISystem::Get<UISystemBarracks>()->GetFilterPawn();
  ASSERT_EQ(list.size(), 3u);
  ASSERT_TRUE(UISystemPawn::pawnList().has_value());
  EXPECT_EQ(ShownId(), list[0]->id());
  EXPECT_TRUE(Shown(*screen, "Content/Attributes/PawnSwitch/ButtonNext"));

  // With three heroes the shown index goes from 0 back to 2, forward to 0 and forward again to 1.
  ASSERT_TRUE(Tap(*screen, "Content/Attributes/PawnSwitch/ButtonPrev"));
  EXPECT_EQ(ShownId(), list[2]->id()) << "previous from the first is the last";
  ASSERT_TRUE(Tap(*screen, "Content/Attributes/PawnSwitch/ButtonNext"));
  EXPECT_EQ(ShownId(), list[0]->id()) << "next from the last is the first";
  ASSERT_TRUE(Tap(*screen, "Content/Attributes/PawnSwitch/ButtonNext"));
  EXPECT_EQ(ShownId(), list[1]->id());
  EXPECT_EQ(TextAt(*screen, "Content/Attributes/Level"), std::to_string(list[1]->level()));
  // The argument is the page step the swipe ended on; 0 keeps the hero, as 1 would move to the
  // next one.
  screen->OnEndSwipePortrait(0);
  EXPECT_EQ(ShownId(), list[1]->id()) << "a swipe that went nowhere only recentres";
}

TEST_F(HeroDetailTest, ShowByIndexTakesTheLastHeroOutsideTheListAndNothingWithoutAList) {
  (void)EnterHub();
  // Show takes a pointer to a vector, so the player's heroes are copied into one whose last
  // element is the expected fallback.
  const std::vector<PawnPtr> list(LocalPlayer::pawns().begin(), LocalPlayer::pawns().end());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(UISystemPawn::Show(nullptr, 0), nullptr);
  const std::vector<PawnPtr> none;
  EXPECT_EQ(UISystemPawn::Show(&none, 0), nullptr);
  // Valid indices are 0 to 2. The cases cover one below, the first one past the end and one well
  // past it, and all three land on the last hero.
  for (int32_t index : {-1, 3, 7}) {
    SCOPED_TRACE(index);
    ASSERT_NE(UISystemPawn::Show(&list, index), nullptr);
    Step(3);
    EXPECT_EQ(ShownId(), list.back()->id());
  }
  // A single hero: no page buttons, and paging does nothing.
  const std::vector<PawnPtr> one{list[1]};
  UISystemPawn* screen = UISystemPawn::Show(&one, 0);
  ASSERT_NE(screen, nullptr);
  Step(3);
  EXPECT_FALSE(Shown(*screen, "Content/Attributes/PawnSwitch/ButtonPrev"));
  EXPECT_FALSE(Shown(*screen, "Content/Attributes/PawnSwitch/ButtonNext"));
  // A step of one in a list of one wraps back to the same hero.
  screen->OnEndSwipePortrait(1);
  EXPECT_EQ(ShownId(), list[1]->id());
  // Only the newest screen stays open.
  Step(5);
  int open = 0;
  // Four calls above returned a screen. The frames stepped before this count give the replaced
  // ones time to go away.
  for (UISystem* s : UISystem::OpenScreens())
    if (dynamic_cast<UISystemPawn*>(s)) ++open;
  EXPECT_EQ(open, 1);
}

// ---- Level-up ---------------------------------------------------------------------------

TEST_F(HeroDetailTest, AHoldSendsOneRequestWithThePreviewedLevelAndATapSendsOneLevel) {
  TestConnection& world = EnterHub();
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(ShownId(), 12);
  ASSERT_TRUE(Shown(*screen, "Content/RightButtonLayout/ButtonLevelUp"));
  (void)SentAfterStep(world);

  // 20 ticks of 0.05 s: the first level at the press's first tick, the second once the
  // hold timer reached 0.6 s (tick 12), then one every further 0.1 s (ticks 14 to 20).
  struct Case {
    int ticks;
    int32_t level;
  };
  // For 20 ticks the levels come at ticks 1, 12, 14, 16, 18 and 20, six in all, so 12 becomes 18
  // and stays under the cap of 20. The second case counts from 12 again because the reply
  // delivered below carries no new level.
  for (const Case& c : {Case{20, 12 + 6}, Case{1, 12 + 1}}) {
    SCOPED_TRACE(c.ticks);
    HoldLevelUp(*screen, c.ticks);
    const std::vector<ReceivedFrame> sent = SentAfterStep(world);
    // This has to be an ASSERT, since the body of the first frame is read next.
    ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kPawnUpgrade});
    NetReader body(sent[0].body());
    // The body holds the hero's id and then the target level, so a long hold is a single request
    // for the final level instead of one per step.
    EXPECT_EQ(body.ReadI32(), 12);
    EXPECT_EQ(body.ReadI32(), c.level);
    EXPECT_EQ(screen->fakePawn(), nullptr) << "the preview is dropped with the request";
    Deliver(world, worldProxy, TestFrame(kPawnUpgrade).I32(12));
  }

  // A press released before the next tick previews nothing and sends nothing.
  HoldLevelUp(*screen, 0);
  EXPECT_TRUE(SentAfterStep(world).empty());
}

TEST_F(HeroDetailTest, TheLevelAreaGivesWayToAwakeningAtTheTierCapAndShowsBadgesOnlyWhenCharged) {
  // Level 20 is the cap of awakening tier 0 and costs badges; level 12 costs none.
  (void)EnterHub("{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=104 mRarity=2 mLevel=12}");
  // With no badges held, any badge price is out of reach, which the red colour check further down
  // depends on.
  LocalPlayerTestAccess::account().mBadges = {0, 0, 0};
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  struct Case {
    int32_t id;
    bool levelUp;
    bool badge;
  };
  for (const Case& c : {Case{11, false, true}, Case{12, true, false}}) {
    SCOPED_TRACE(c.id);
    // Hero 11 is already open in the first case. For the second, one tap on next reaches hero 12,
    // as the list has just two.
    if (ShownId() != c.id) {
      ASSERT_TRUE(Tap(*screen, "Content/Attributes/PawnSwitch/ButtonNext"));
    }
    ASSERT_EQ(ShownId(), c.id);
    EXPECT_EQ(Shown(*screen, "Content/RightButtonLayout/ButtonLevelUp"), c.levelUp);
    EXPECT_EQ(Shown(*screen, "Content/RightButtonLayout/ButtonAwaken"), !c.levelUp);
    EXPECT_EQ(Shown(*screen, "Content/RightButtonLayout/LabelCost/Badge"), c.badge);
    // Awakening costs no experience; leveling does.
    EXPECT_EQ(Shown(*screen, "Content/RightButtonLayout/LabelCost/Exp"), c.levelUp);
    EXPECT_EQ(TextAt(*screen, "Content/Attributes/Level"), std::to_string(UISystemPawn::displayPawn()->level()));
  }
  // Held badges below the cost are red; enough experience is not.
  ASSERT_TRUE(Tap(*screen, "Content/Attributes/PawnSwitch/ButtonNext"));
  EXPECT_NE(TextAt(*screen, "Content/RightButtonLayout/LabelCost/Badge").find("ff0000ff"), std::string::npos);
  EXPECT_EQ(TextAt(*screen, "Content/RightButtonLayout/LabelCost/Exp").find("ff0000ff"), std::string::npos);
  // At the tier cap the lines carry the awakening's price, the one its screen asks.
  const auto tier = AwakeningTable::Get(1);
  // Both entries are dereferenced in the loop: the first is checked against the silver line, the
  // second against the badge line. Tier 1 is the one that follows the hero's tier 0.
  ASSERT_TRUE(tier && tier->mRequireMerch[0] && tier->mRequireMerch[1]);
  ASSERT_EQ(ShownId(), 11);
  for (size_t i = 0; i < 2; ++i) {
    const MerchInfo& cost = *tier->mRequireMerch[i];
    const std::string text = TextAt(
        *screen, i == 0 ? "Content/RightButtonLayout/LabelCost/Silver" : "Content/RightButtonLayout/LabelCost/Badge");
    // Each line must carry the resource's sprite code and, after a slash, the required amount in
    // short form. The amount held is not checked here.
    EXPECT_NE(text.find(UIHelper::GetResourceSpriteCode(cost.mType, cost.mData0)), std::string::npos) << text;
    EXPECT_NE(text.find("/" + StringHelper::ShortHandDigit(int64_t{cost.mData1}, "N0")), std::string::npos) << text;
  }
}

// At the tier cap the awaken button takes the player to the awakening of the hero shown.
TEST_F(HeroDetailTest, TheAwakenButtonOpensTheAwakeningOfTheShownHero) {
  // The fixture registers only the heroes components; the awakening screen's own must be
  // registered before the button opens it.
  RegisterHeroesAdvancementComponents();
  (void)EnterHub("{mID=11 mKind=101 mRarity=3 mLevel=20}, {mID=12 mKind=104 mRarity=2 mLevel=12}");
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(ShownId(), 11);
  ASSERT_TRUE(Shown(*screen, "Content/RightButtonLayout/ButtonAwaken"));
  ASSERT_TRUE(Tap(*screen, "Content/RightButtonLayout/ButtonAwaken"));
  StepUntil([] { return UISystem::Get<UISystemPawnUpgrade>() != nullptr; });
  Step(3);
  const UISystemPawnUpgrade* awakening = UISystem::Get<UISystemPawnUpgrade>();
  ASSERT_NE(awakening, nullptr);
  ASSERT_NE(awakening->pawn(), nullptr);
  EXPECT_EQ(awakening->pawn()->id(), 11);
}

TEST_F(HeroDetailTest, APressWithoutTheExperienceTellsWhyAndSendsNothing) {
  TestConnection& world = EnterHub();
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  (void)SentAfterStep(world);
  // Taken away directly on the local account, after the screen opened and old frames were drained,
  // so the press is what runs into the shortage.
  LocalPlayerTestAccess::account().mPawnExp = 0;
  // Four ticks would be enough for the first level, so an empty send list comes from the missing
  // experience and not from too short a press.
  HoldLevelUp(*screen, 4);
  EXPECT_TRUE(SentAfterStep(world).empty());
  EXPECT_FALSE(screen->quickUpgrading());
  EXPECT_EQ(NoticeText(), "Short of experience");
}

TEST_F(HeroDetailTest, GainTextReadsTheLeadingNumberOfEachValue) {
  struct Case {
    const char* text;
    int64_t number;
  };
  // Reading stops at the first character that is not part of the number, so "120 - 140" gives 120.
  // Text without a leading digit, such as an empty string or a lone dash, gives 0.
  for (const Case& c : {Case{"120 - 140", 120}, Case{"15%", 15}, Case{"7", 7}, Case{"", 0}, Case{"-", 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UISystemPawn::LeadingNumber(c.text), c.number);
  }
}

// ---- One-tap wear -----------------------------------------------------------------------

TEST_F(HeroDetailTest, OneTapWearPutsOnTheBestArmourAndSendsOneSync) {
  // An unworn armour piece that fits hero 12's class.
  TestConnection& world = EnterHub(kRoster, "{mID=41 mKind=50121}, {mID=42 mKind=51121}",
                                   "{mID=1 mPawnID=11}, {mID=2 mPawnID=12}, {mID=3 mPawnID=13}");
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(ShownId(), 12);
  (void)SentAfterStep(world);
  ASSERT_TRUE(Tap(*screen, "Content/Attributes/GearPanel/ButtonWear"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kLoadoutUpdateGear});
  NetReader body(sent[0].body());
  // Loadout 2 is the record whose mPawnID is 12; the request names the loadout, not the hero.
  EXPECT_EQ(body.ReadI32(), 2) << "hero 12's loadout";
  ASSERT_NE(screen->loadout(), nullptr);
  // Either armour piece is accepted, so the test does not depend on how the two rank against each
  // other.
  EXPECT_TRUE(screen->loadout()->ContainsGear(41) || screen->loadout()->ContainsGear(42));
  // A clean flag after the sync means that closing the screen would have nothing left to send for
  // this change.
  EXPECT_FALSE(screen->loadout()->syncDirty());

  // Nothing better left: the notice, nothing sent.
  ASSERT_TRUE(Tap(*screen, "Content/Attributes/GearPanel/ButtonWear"));
  EXPECT_TRUE(SentAfterStep(world).empty());
  EXPECT_EQ(NoticeText(), "Nothing better");

  // Unwear changes the loadout here only; the close sends it.
  ASSERT_TRUE(Tap(*screen, "Content/Attributes/GearPanel/ButtonUnWear"));
  // The piece is already off locally while the next check still finds no request, which shows the
  // change is held back until the close.
  EXPECT_FALSE(screen->loadout()->ContainsGear(41) || screen->loadout()->ContainsGear(42));
  EXPECT_TRUE(SentAfterStep(world).empty());
  ASSERT_TRUE(Tap(*screen, "Content/ButtonClose"));
  EXPECT_EQ(Ids(SentAfterStep(world)), std::vector<uint16_t>{kLoadoutUpdateGear});
}

// ---- Sharing ----------------------------------------------------------------------------

TEST_F(HeroDetailTest, SharingIsRefusedWithinThreeHundredSecondsOfTheStoredFloatTime) {
  TestConnection& world = EnterHub();
  // A time a float holds exactly (a multiple of 128 near 1.77e9).
  constexpr int64_t kShared = 1767000064;
  // Guards the constant: if it were not exact as a float, the 299 and 300 second limits below
  // would shift.
  ASSERT_EQ(static_cast<int64_t>(static_cast<float>(kShared)), kShared);
  Preferences::SetFloat(UISystemPawn::lastSharePawnTimePrefString, static_cast<float>(kShared));
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  (void)SentAfterStep(world);

  // One second short of the limit, measured on the server time rather than the device clock.
  ServerReplication::RecordServerTime(kShared + 299);
  ASSERT_TRUE(Tap(*screen, "Content/ButtonShared"));
  EXPECT_TRUE(SentAfterStep(world).empty());
  EXPECT_EQ(TopPopupText(), "Wait a while");
  // The popup is closed first so that it is out of the way when the share button is tapped again.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step();

  // Exactly 300 seconds is already allowed; the refusal covers only smaller differences.
  ServerReplication::RecordServerTime(kShared + 300);
  ASSERT_TRUE(Tap(*screen, "Content/ButtonShared"));
  const std::vector<ReceivedFrame> sent = SentAfterStep(world);
  ASSERT_EQ(Ids(sent), std::vector<uint16_t>{kChat});
  // The fields are read in the order they were written, so each read depends on the width of those
  // before it.
  NetReader body(sent[0].body());
  EXPECT_EQ(body.ReadI16(), 0) << "world channel";
  EXPECT_EQ(body.ReadI16(), 0) << "server id";
  EXPECT_EQ(body.ReadI32(), LocalPlayer::guid());
  EXPECT_EQ(body.ReadI32(), 0) << "receiver";
  EXPECT_EQ(body.ReadI64(), kShared + 300);
  // A zero length, so no characters follow and the next read is the message type.
  EXPECT_EQ(body.ReadU16(), 0) << "empty content";
  EXPECT_EQ(body.ReadI16(), 3) << "a shared hero";
  EXPECT_EQ(body.ReadI32(), 12);
  EXPECT_TRUE(screen->closing());
  // Both sides go through float. 1767000364 is not a multiple of 128 and is stored as 1767000320,
  // so comparing with the whole number would fail.
  EXPECT_EQ(Preferences::GetFloat(UISystemPawn::lastSharePawnTimePrefString), static_cast<float>(kShared + 300));
}

TEST_F(HeroDetailTest, TheStoredShareTimeLosesItsLastDigitsToTheFloat) {
  TestConnection& world = EnterHub();
  // 1767000100 is stored as the float 1767000064: 300 s after the real time is 336 s
  // after the stored one, and 263 s after the real time is already 299 s after it.
  constexpr int64_t kShared = 1767000100;
  // Floats of this size are 128 apart. 1767000100 lies 36 above 1767000064, less than half a step,
  // and so rounds down to it.
  const auto stored = static_cast<int64_t>(static_cast<float>(kShared));
  ASSERT_EQ(stored, 1767000064);
  Preferences::SetFloat(UISystemPawn::lastSharePawnTimePrefString, static_cast<float>(kShared));
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  (void)SentAfterStep(world);
  // The limit runs from the stored time: this is 1767000363, only 263 s after the real share, and
  // still refused.
  ServerReplication::RecordServerTime(stored + 299);
  ASSERT_TRUE(Tap(*screen, "Content/ButtonShared"));
  EXPECT_TRUE(SentAfterStep(world).empty());
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step();
  ServerReplication::RecordServerTime(stored + 300);
  ASSERT_TRUE(Tap(*screen, "Content/ButtonShared"));
  EXPECT_EQ(Ids(SentAfterStep(world)), std::vector<uint16_t>{kChat}) << "264 s after the real share";
}

// ---- Voice line -------------------------------------------------------------------------

// The sample bundles (the heroes' voice groups among them) served as the client serves them.
class SampleBundlesServed {
 public:
  // Both folders are set before ABM starts up, as it looks for the bundles there. The persistent
  // one is a temporary folder, so the test writes nothing into the real one.
  SampleBundlesServed() {
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    GameObject* manager = GameObject::Create("ABM");
    SceneManager::KeepAcrossScenes(manager);
    (void)manager->AddComponent<ABM>();
    ABM::StartUp();
  }
  // Clears the bundles while the temporary folder still exists; the member that owns it is
  // destroyed after this body.
  ~SampleBundlesServed() {
    ABM::Clear();
    AppFolders::Reset();
  }

 private:
  TempFolder mPersistent{"hero-detail-bundles"};
};

TEST_F(HeroDetailTest, TheVoiceLineShowsTheSubtitleOfTheClipItPicked) {
  // Declared before the login so the bundles are served by the time the hero screen wants its
  // voice clip, and torn down before the fixture.
  SampleBundlesServed bundles;
  (void)EnterHub("{mID=11 mKind=101 mRarity=3 mLevel=10}");
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  // The opening line, then a replay: each shows the subtitle of the clip that started.
  for (int line = 0; line < 2; ++line) {
    SCOPED_TRACE(line);
    // The screen plays the first line by itself on opening; only the replay needs a tap.
    if (line == 1) {
      ASSERT_TRUE(Tap(*screen, "Content/Attributes/BtnPawnVoice"));
    }
    StepUntil([&] { return Shown(*screen, "Content/Attributes/PawnVoice"); });
    const std::string key = screen->voiceTextKey();
    // The picked clip varies, so the expected key is built from the index the helper reports
    // instead of a fixed one.
    ASSERT_EQ(key, PawnVoiceHelper::GenPawnVoiceID(*PawnTable::Get(101), PawnVoiceOverGroup::Type::Dialogue,
                                                   PawnVoiceHelper::clipIndex()));
    // Hero 102 was never owned, so the line about it is held back: one of the two others.
    ASSERT_TRUE(key == "1101081" || key == "1101082") << key;
    EXPECT_EQ(TextAt(*screen, "Content/Attributes/PawnVoice/VoiceText"), Localization::Get(key));
  }
}

// ---- Attribute panel --------------------------------------------------------------------

TEST_F(HeroDetailTest, ThePanelShowsPassiveCellsByRarityAndHidesTheBuiltInWeapon) {
  (void)EnterHub();
  UISystemPawn* screen = OpenFromBarracks(0);
  ASSERT_NE(screen, nullptr);
  UIModulePawnAttribute* panel = screen->attributeModule();
  ASSERT_NE(panel, nullptr);
  for (const PawnPtr& pawn : LocalPlayer::pawns()) {
    SCOPED_TRACE(pawn->kind());
    // Shows each hero alone, without a list to page through.
    UISystemPawn::Show(pawn, nullptr);
    Step(3);
    // Show opens a new screen, so the pointers to the screen and its panel from the previous round
    // must not be used again.
    screen = UISystem::Get<UISystemPawn>();
    panel = screen->attributeModule();
    for (int i = 0; i < 2; ++i) {
      const auto& cell = panel->skillEntry(i);
      ASSERT_NE(cell.root.Get(), nullptr);
      // Compares the cell's own active flag, which does not depend on whether its parents are
      // visible.
      EXPECT_EQ(cell.root.Get()->activeSelf(), UIModulePawnAttribute::PassiveOffered(pawn->kind(), i));
      // A cell is locked when its index reaches the hero's skill load or the skill feature is not
      // open yet. With a load of 1 and the feature open, cell 0 is free and cell 1 locked.
      EXPECT_EQ(cell.locked, i >= pawn->skillLoad() || !LocalPlayer::FeatureCheck(UnlockableFeature::Skill, 0));
    }
    const auto& weapon = panel->slotGear(0);
    // An empty slot and a piece with a positive id are the two allowed results.
    EXPECT_TRUE(weapon == nullptr || weapon->id() > 0) << "a built-in weapon is not shown";
  }
  // The second argument becomes a suffix for armour but is dropped for weapons: 2 leaves
  // "gear_type_1" as it is, while 1 turns "gear_type_8" into "gear_type_8_1".
  EXPECT_EQ(UIModulePawnAttribute::GearTypeKey(GearType::Weapon, 2), "gear_type_1");
  EXPECT_EQ(UIModulePawnAttribute::GearTypeKey(GearType::Armor, 1), "gear_type_8_1");
}

}  // namespace hero_detail_tests
