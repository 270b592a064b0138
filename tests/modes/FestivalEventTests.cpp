// The festival screen over the sample season 1 (seven daily rewards, quests 5001 and
// 5002 in group 1 and 5003 and 5004 in group 2, two bundles): opened from its scene
// while the season runs, its festival state from the account cache, which a loopback
// world connection feeds (1151, 1153, 1154, 1155, 1162) and which tells the open screen
// 0.5 s of game time after each message.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "events/EventsComponents.h"
#include "events/FestivalArt.h"
#include "events/UISystemFestivalEvent.h"
#include "model/FestivalBundleInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalMarketshop.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalQuests.h"
#include "state/OfferLinks.h"
#include "support/WorldLink.h"
#include "tables/FestivalEventTable.h"
#include "tables/QuestTable.h"
#include "ui/widgets/UIStateBubble.h"

namespace festival_event_tests {

// Inside sample season 1 (1798761600 to 1799971199).
constexpr int64_t kNow = 1'799'000'000;
constexpr int64_t kSeasonStart = 1'798'761'600, kSeasonEnd = 1'799'971'199;
constexpr int32_t kToday = 3200;
constexpr uint16_t kLoad = 1151, kDailyReward = 1152, kDailyLogin = 1153, kQuestReward = 1154, kPoints = 1155,
                   kSeasonUpdate = 1162;

using Screen = UISystemFestivalEvent;
using Tab = UISystemFestivalEvent::Tab;

constexpr const char* kFestivalTexts =
    "festival_ui_current_point=Current {0}\nfestival_ui_total_point=Total {0}/{1}\nfestival_daily_enum=Day {0}\n"
    "early_stage_quest_countdown=Ends in {0}\nmilestone_accept_reward=Claim\nmilestone_in_progress=In progress\n"
    "action_goto=Go\nevent_reward_accepted=Claimed\nquest_name_5001=Adventures\nquest_name_5003=Spending\n"
    "quest_desc_5001=Summon 5\nquest_desc_5002=Fight 10\nquest_desc_5003=Top up 300\nquest_desc_5004=Spend 500\n"
    "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n";

// The season record (FestivalEventInfo), then the bundle records (kind, count, state).
TestFrame FestivalLoad(int32_t season, int32_t lastClaimDay, int32_t claimCount, int32_t current, int32_t total,
                       const std::vector<std::array<int32_t, 3>>& bundles = {}) {
  TestFrame f(kLoad);
  f.I32(season).I64(kSeasonStart).I64(kSeasonEnd).I32(lastClaimDay).I32(claimCount).I32(current).I32(total).I64(0);
  f.I16(static_cast<int16_t>(bundles.size()));
  for (const auto& b : bundles) f.I32(b[0]).I32(b[1]).I32(b[2]);
  return f;
}

// What a player sees of one entry.
struct EntryView {
  std::string description;
  std::string button;  // "claim", "claimed", "go", "in progress" (disabled) or ""
  std::string progress;
  bool bar = false;
  bool operator==(const EntryView&) const = default;
};

void PrintTo(const EntryView& view, std::ostream* out) {
  *out << "{'" << view.description << "' " << view.button << " '" << view.progress << "' " << (view.bar ? "bar" : "-")
       << "}";
}

EntryView Seen(const ScrollEntry& entry) {
  EntryView view;
  const GameObject* root = entry.mRoot.Get();
  if (!root) return view;
  // Shown within the entry (the list itself may be hidden with its tab).
  const auto shown = [root](const char* path) {
    const GameObject* o = root->Find(path);
    return o && o->activeSelf();
  };
  const auto usable = [root](const char* path) {
    const auto* b = root->GetComponentAt<Button>(path);
    return b && b->interactable();
  };
  const Text* description = root->GetComponentAt<Text>("Description");
  view.description = description ? description->text() : "";
  const Text* progress = root->GetComponentAt<Text>("Progress/Label");
  view.progress = progress ? progress->text() : "";
  view.bar = shown("Progress/Bar");
  const Text* label = root->GetComponentAt<Text>("ButtonOperate/Label");
  if (shown("CompleteMask")) view.button = "claimed";
  else if (shown("ButtonOperate") && usable("ButtonOperate"))
    view.button = label && label->text() == "Claim" ? "claim" : "go";
  else if (shown("ButtonInProgress") && !usable("ButtonInProgress")) view.button = "in progress";
  return view;
}

class FestivalEventTest : public WorldScreenTest {
 protected:
  FestivalEventTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    LocalQuests::Register();
    Localization::Load(kFestivalTexts);
    LocalPlayer::Clear();
    LocalQuests::Clear();
    LocalPlayerTestAccess::account().mLevel = 60;
    LocalPlayer::SetLoaded();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<LocalQuests>();
    Day(kToday);
    Step();
  }
  ~FestivalEventTest() override {
    TimerEvents::Clear();
    LocalPlayer::Clear();
    LocalQuests::Clear();
    QuestTable::SetQuestLookup(nullptr);
    OfferLinks::festival = {};
    LocalMarketshop::festivalShopListener = nullptr;
  }

  static void Day(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kNow + 40000).I32(day / 7).I32(day / 30).I16(1).I16(12);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  void Records(const std::string& records) { Push({Message("QuestLoad", "records=[" + records + "]")}); }
  Screen* Open() {
    Screen* screen = OpenScreen<Screen>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  static std::vector<EntryView> Views(const Screen& screen, Tab tab) {
    std::vector<EntryView> views;
    for (const auto& entry : screen.entries(tab)) views.push_back(Seen(*entry));
    return views;
  }
  static std::vector<std::string> Buttons(const Screen& screen, Tab tab) {
    std::vector<std::string> buttons;
    for (const auto& entry : screen.entries(tab)) buttons.push_back(Seen(*entry).button);
    return buttons;
  }
  static std::vector<int32_t> Kinds(const Screen& screen) {
    std::vector<int32_t> kinds;
    for (const auto& entry : screen.entries(Tab::Quest)) kinds.push_back(entry->GetSubIndex());
    return kinds;
  }
  void ShowTab(Screen& screen, Tab tab) {
    ASSERT_TRUE(TapAt(screen, "Window/Tabs/Tab_" + std::to_string(static_cast<int>(tab))));
    ASSERT_EQ(screen.tab(), tab);
  }
  std::vector<uint16_t> Sent(std::initializer_list<uint16_t> ids) {
    std::vector<uint16_t> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      for (uint16_t id : ids)
        if (frame.id == id) found.push_back(frame.id);
    return found;
  }
  static bool BubbleShown(const Screen& screen, const std::string& path) {
    const auto* bubble = screen.gameObject().GetComponentAt<UIStateBubble>(path);
    return bubble && bubble->popOut();
  }
};

// The frame: the daily tab first, the points with the fixed goal, the countdown, one
// entry per daily row with its festival points, and two quest groups.
TEST_F(FestivalEventTest, OpensOnTheDailyTabWithPointsCountdownAndGroups) {
  Push({FestivalLoad(1, kToday - 1, 3, 120, 450)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->tab(), Tab::Daily);
  ASSERT_NE(screen->currentSeasonData(), nullptr);
  EXPECT_EQ(screen->currentSeasonData()->mBackPathName, "ui/festival");
  EXPECT_EQ(TextAt(*screen, "Window/BannerFrame/Points/Current"), "Current 120");
  EXPECT_EQ(TextAt(*screen, "Window/BannerFrame/Points/Total"), "Total 450/20000");
  EXPECT_EQ(TextAt(*screen, "Window/BannerFrame/Countdown"), "Ends in 11d5h");
  ASSERT_EQ(screen->entries(Tab::Daily).size(), 7u);
  EXPECT_EQ(screen->entries(Tab::Daily)[0]->mRewardPoint.Get()->text(), "+10");
  EXPECT_TRUE(Shown(*screen, "Window/DailyScroll"));
  EXPECT_FALSE(Shown(*screen, "Window/QuestScroll"));
  EXPECT_FALSE(Shown(*screen, "Window/Groups"));
  EXPECT_EQ(Screen::mQuestGroup, (std::vector<std::string>{"Adventures", "Spending"}));
  ASSERT_EQ(screen->groupEntries().size(), 2u);

  // The quest tab shows the group area and the first group's quests.
  ShowTab(*screen, Tab::Quest);
  EXPECT_TRUE(Shown(*screen, "Window/Groups"));
  EXPECT_TRUE(Shown(*screen, "Window/QuestScroll"));
  EXPECT_FALSE(Shown(*screen, "Window/DailyScroll"));
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{5001, 5002}));
  ASSERT_TRUE(TapAt(*screen, "Window/Groups/Scroll/Viewport/Content/Group_1/Button"));
  EXPECT_EQ(screen->selectedGroup(), 1);
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{5003, 5004}));
  EXPECT_TRUE(Shown(*screen, "Window/Groups/Scroll/Viewport/Content/Group_1/Button/Highlight"));
  EXPECT_FALSE(Shown(*screen, "Window/Groups/Scroll/Viewport/Content/Group_0/Button/Highlight"));

  // After the season's end the countdown says so and the screen stays.
  ServerReplication::RecordServerTime(kSeasonEnd + 10);
  Step(12);
  EXPECT_EQ(TextAt(*screen, "Window/BannerFrame/Countdown"), "Ends in -");
  EXPECT_FALSE(screen->closing());
}

// Claim count 3: days 1-3 claimed, day 4 claimable while today is unclaimed, the rest in
// progress. The claim sends 1152; 1153 redraws the daily entries 0.5 s of game time later.
TEST_F(FestivalEventTest, DailyStatesBeforeAndAfterTodaysClaim) {
  Push({FestivalLoad(1, kToday - 1, 3, 0, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  const std::vector<std::string> before{"claimed",     "claimed",     "claimed",    "claim",
                                        "in progress", "in progress", "in progress"};
  EXPECT_EQ(Buttons(*screen, Tab::Daily), before);
  EXPECT_EQ(Seen(*screen->entries(Tab::Daily)[3]).description, "Day 4");
  Step(5);
  EXPECT_TRUE(BubbleShown(*screen, "Window/Tabs/Tab_0/BubbleRoot"));

  (void)Sent({});
  ASSERT_TRUE(TapAt(*screen, "Window/DailyScroll/Viewport/Content/Entry_3/ButtonOperate"));
  EXPECT_EQ(Sent({kDailyReward}), (std::vector<uint16_t>{kDailyReward}));

  Push({TestFrame(kDailyLogin).I32(4).I32(kToday)});
  EXPECT_EQ(Buttons(*screen, Tab::Daily), before) << "redrawn only 0.5 s later";
  Step(5);
  EXPECT_EQ(Buttons(*screen, Tab::Daily), (std::vector<std::string>{"claimed", "claimed", "claimed", "claimed",
                                                                    "in progress", "in progress", "in progress"}));
  EXPECT_FALSE(Screen::CanAcceptDaily());
  // A tap on a claimed day sends nothing.
  ASSERT_TRUE(TapAt(*screen, "Window/DailyScroll/Viewport/Content/Entry_3/ButtonOperate"));
  EXPECT_EQ(Sent({kDailyReward}), std::vector<uint16_t>{});
  // The next day of service opens day 5; with every day claimed nothing is claimable.
  Day(kToday + 1);
  EXPECT_TRUE(Screen::CanAcceptDaily());
  Push({TestFrame(kDailyLogin).I32(7).I32(kToday)});
  EXPECT_FALSE(Screen::CanAcceptDaily());
}

// A 1153 while another tab is shown redraws nothing; the daily tab is rebuilt from the
// cache when shown again.
TEST_F(FestivalEventTest, ARedrawForAHiddenTabWaitsUntilTheTabIsShown) {
  Push({FestivalLoad(1, kToday - 1, 3, 0, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ShowTab(*screen, Tab::Quest);
  Push({TestFrame(kDailyLogin).I32(4).I32(kToday)});
  Step(10);
  // The daily entries kept from the daily tab were not refreshed.
  ASSERT_EQ(screen->entries(Tab::Daily).size(), 7u);
  EXPECT_EQ(Seen(*screen->entries(Tab::Daily)[3]).button, "claim");
  ShowTab(*screen, Tab::Daily);
  EXPECT_EQ(Seen(*screen->entries(Tab::Daily)[3]).button, "claimed");

  // Off the quest tab an index names the entries' sub-kind: only day 5's entry (daily row
  // 5) is redrawn.
  LocalPlayerTestAccess::festivalEvent()->mLastCliamCount = 6;
  OfferLinks::Tell(OfferLinks::festival.RefreshEntry, 0, 5);
  EXPECT_EQ(Buttons(*screen, Tab::Daily), (std::vector<std::string>{"claimed", "claimed", "claimed", "claimed",
                                                                    "claimed", "in progress", "in progress"}));
  // The market shop cache tells the open screen of its purchases; off the shop tab that
  // changes nothing.
  ASSERT_TRUE(LocalMarketshop::festivalShopListener);
  LocalMarketshop::festivalShopListener(201);
  EXPECT_EQ(screen->tab(), Tab::Daily);
  EXPECT_EQ(screen->entries(Tab::Daily).size(), 7u);
}

// Quests: progress and bar, claim and go-to, the comparer's order, and a 1154 refreshing
// only the entries of its event index.
TEST_F(FestivalEventTest, QuestEntriesClaimAndRefreshByEventIndex) {
  Push({FestivalLoad(1, kToday, 0, 0, 0)});
  Records("{mKind=5001 mProgression=2},{mKind=5002 mProgression=10}");
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  Step(5);
  EXPECT_TRUE(BubbleShown(*screen, "Window/Tabs/Tab_1/BubbleRoot"));
  EXPECT_FALSE(BubbleShown(*screen, "Window/Tabs/Tab_0/BubbleRoot"));
  ShowTab(*screen, Tab::Quest);
  Step(5);
  EXPECT_TRUE(BubbleShown(*screen, "Window/Groups/Scroll/Viewport/Content/Group_0/Button/BubbleRoot"));
  EXPECT_FALSE(BubbleShown(*screen, "Window/Groups/Scroll/Viewport/Content/Group_1/Button/BubbleRoot"));
  // The completed 5002 comes first.
  EXPECT_EQ(Kinds(*screen), (std::vector<int32_t>{5002, 5001}));
  EXPECT_EQ(Views(*screen, Tab::Quest),
            (std::vector<EntryView>{{"Fight 10", "claim", "(10/10)", true}, {"Summon 5", "go", "(2/5)", true}}));
  (void)Sent({});
  ASSERT_TRUE(TapAt(*screen, "Window/QuestScroll/Viewport/Content/Entry_0/ButtonOperate"));
  std::vector<int32_t> claims = SentFirstValues(kQuestReward);
  EXPECT_EQ(claims, (std::vector<int32_t>{12})) << "the event index of 5002";

  // The quest cache learns of the claim; the reply redraws event 12 only, half a second
  // later.
  Push({Message("QuestUpdate", "mKind=5001 mProgression=5"),
        Message("QuestUpdate", "mKind=5002 mProgression=10 mStatus=1"), TestFrame(kQuestReward).I32(12)});
  Step(5);
  EXPECT_EQ(Buttons(*screen, Tab::Quest), (std::vector<std::string>{"claimed", "go"}));
  EXPECT_EQ(Views(*screen, Tab::Quest)[1].progress, "(2/5)") << "event 11 not redrawn";
  OfferLinks::Tell(OfferLinks::festival.RefreshEntry, 1, 0);
  EXPECT_EQ(Buttons(*screen, Tab::Quest), (std::vector<std::string>{"claimed", "claim"}));

  // The second group: spending gold (5004) has no go-to, so it shows the disabled
  // in-progress button until it is done.
  ASSERT_TRUE(TapAt(*screen, "Window/Groups/Scroll/Viewport/Content/Group_1/Button"));
  ASSERT_EQ(Kinds(*screen), (std::vector<int32_t>{5003, 5004}));
  EXPECT_EQ(Views(*screen, Tab::Quest)[1], (EntryView{"Spend 500", "in progress", "(0/500)", true}));
  Push({Message("QuestUpdate", "mKind=5004 mProgression=500")});
  OfferLinks::Tell(OfferLinks::festival.RefreshEntry, 1, 14);
  EXPECT_EQ(Views(*screen, Tab::Quest)[1].button, "claim");
}

// Quest groups are runs of consecutive equal names; group g lists the rows numbered g + 1.
TEST_F(FestivalEventTest, QuestGroupsFollowRunsOfLocalisedNames) {
  struct Case {
    const char* names;  // the texts of quests 1001, 1002, 1003
    std::vector<std::string> groups;
    std::vector<int32_t> lastGroupKinds;
  };
  const std::vector<Case> cases{
      {"quest_name_1001=A\nquest_name_1002=A\nquest_name_1003=B\n", {"A", "B"}, {1003}},
      {"quest_name_1001=A\nquest_name_1002=B\nquest_name_1003=A\n", {"A", "B", "A"}, {1003}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    Localization::Load(std::string(kFestivalTexts) + c.names);
    // Rows numbered 1, 2 and 2 for A,A,B; 1, 2 and 3 for A,B,A.
    const bool threeGroups = c.groups.size() == 3;
    FestivalEventTable().Load(std::string("41 1 2 1 1001 5\n42 1 2 ") + (threeGroups ? "2" : "1") + " 1002 5\n43 1 2 " +
                                  (threeGroups ? "3" : "2") + " 1003 5\n",
                              false);
    Push({FestivalLoad(1, kToday, 0, 0, 0)});
    Screen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Screen::mQuestGroup, c.groups);
    ASSERT_EQ(screen->groupEntries().size(), c.groups.size());
    ShowTab(*screen, Tab::Quest);
    const std::string last = std::to_string(c.groups.size() - 1);
    ASSERT_TRUE(TapAt(*screen, "Window/Groups/Scroll/Viewport/Content/Group_" + last + "/Button"));
    EXPECT_EQ(Kinds(*screen), c.lastGroupKinds);
    EXPECT_EQ(TextAt(*screen, "Window/Groups/Scroll/Viewport/Content/Group_" + last + "/Button/Label"),
              c.groups.back());
    screen->Close(0.0f);
    Step(5);
  }
}

// A go-to whose feature is locked reports it and leaves the screen open; an open one
// closes the screen.
TEST_F(FestivalEventTest, AGoToClosesTheScreenUnlessItsFeatureIsLocked) {
  FestivalEventTable().Load("41 1 2 1 4222 5\n", false);
  Push({FestivalLoad(1, kToday, 0, 0, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  ShowTab(*screen, Tab::Quest);
  ASSERT_EQ(Buttons(*screen, Tab::Quest), std::vector<std::string>{"go"});
  // The arena opens at level 10.
  LocalPlayerTestAccess::account().mLevel = 1;
  ASSERT_TRUE(TapAt(*screen, "Window/QuestScroll/Viewport/Content/Entry_0/ButtonOperate"));
  EXPECT_FALSE(screen->closing());
  EXPECT_NE(PopupText(), "<no popup>");
  TapPopup("ButtonOK");
  LocalPlayerTestAccess::account().mLevel = 60;
  ASSERT_TRUE(TapAt(*screen, "Window/QuestScroll/Viewport/Content/Entry_0/ButtonOperate"));
  EXPECT_TRUE(screen->closing());
}

// Points redraw half a second after 1155; a season change closes the screen half a second
// after 1162, even to season 0; the same season only moves the window. Once closed, the
// screen's links are gone and later messages reach nothing.
TEST_F(FestivalEventTest, PointUpdatesRedrawAndASeasonChangeClosesTheScreen) {
  Push({FestivalLoad(1, kToday, 0, 0, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  Push({TestFrame(kPoints).I32(300).I32(900)});
  EXPECT_EQ(TextAt(*screen, "Window/BannerFrame/Points/Total"), "Total 0/20000");
  Step(5);
  EXPECT_EQ(TextAt(*screen, "Window/BannerFrame/Points/Current"), "Current 300");
  EXPECT_EQ(TextAt(*screen, "Window/BannerFrame/Points/Total"), "Total 900/20000");

  Push({TestFrame(kSeasonUpdate).I32(1).I64(kSeasonStart).I64(kSeasonEnd + 86400)});
  Step(8);
  EXPECT_FALSE(screen->closing());

  Push({TestFrame(kSeasonUpdate).I32(0)});
  Step(3);
  EXPECT_FALSE(screen->closing()) << "closed only 0.5 s later";
  Step(3);
  EXPECT_TRUE(screen->closing());
  EXPECT_FALSE(OfferLinks::festival.RefreshEntry);
  EXPECT_FALSE(OfferLinks::festival.RefreshPoint);
  EXPECT_FALSE(OfferLinks::festival.Close);
  EXPECT_FALSE(LocalMarketshop::festivalShopListener);
  Step(30);
  EXPECT_EQ(UISystem::Get<Screen>(), nullptr);
  Push({TestFrame(kPoints).I32(1).I32(2), TestFrame(kDailyLogin).I32(1).I32(kToday)});
  Step(10);
}

TEST_F(FestivalEventTest, ASeasonChangeToAnotherSeasonClosesTheScreenToo) {
  Push({FestivalLoad(1, kToday, 0, 0, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)Sent({});
  Push({TestFrame(kSeasonUpdate).I32(2)});
  EXPECT_EQ(Sent({kLoad}), std::vector<uint16_t>{kLoad});
  Step(6);
  EXPECT_TRUE(screen->closing());
}

// The festival load replaces the bundle records: a reload while the screen is open holds
// each bundle once, and the bundle tab is told once per load.
TEST_F(FestivalEventTest, AFestivalReloadKeepsOneRecordPerBundle) {
  Push({FestivalLoad(1, kToday, 0, 0, 0, {{1, 1, 0}, {2, 0, 0}})});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  std::vector<std::pair<int32_t, int32_t>> told;
  const auto refresh = OfferLinks::festival.RefreshEntry;
  OfferLinks::festival.RefreshEntry = [&told, refresh](int32_t tab, int32_t index) {
    told.emplace_back(tab, index);
    refresh(tab, index);
  };
  Push({FestivalLoad(1, kToday, 0, 0, 0, {{1, 1, 2}, {2, 0, 0}})});
  Push({FestivalLoad(1, kToday, 0, 0, 0, {{1, 2, 0}, {2, 0, 0}})});
  Step(6);
  ASSERT_EQ(LocalPlayer::festivalRecord().size(), 2u);
  EXPECT_EQ(LocalPlayer::festivalRecord()[0].mCount, 2);
  EXPECT_EQ(LocalPlayer::festivalRecord()[0].mState, 0);
  EXPECT_EQ(told, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {3, 0}}));
  EXPECT_FALSE(screen->closing());
}

// The banner is the season's texture of the sample bundle ui/festival in the device's
// language, hidden until it has loaded.
class FestivalBannerTest : public FestivalEventTest {
 protected:
  test_support::SampleStreamingAssets mAssets{"festival-banner"};
};

TEST_F(FestivalBannerTest, TheBannerShowsTheSeasonsTextureOnceLoaded) {
  EXPECT_TRUE(FestivalArt::IsManifestKey("ui/festival", "festival_banner_1_en"));
  EXPECT_TRUE(FestivalArt::IsManifestKey("UI/Festival", "button_tw")) << "bundle names compare without case";
  EXPECT_FALSE(FestivalArt::IsManifestKey("ui", "festival_banner_1_en"));
  Push({FestivalLoad(1, kToday, 0, 0, 0)});
  Screen* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto* banner = screen->gameObject().GetComponentAt<RawImage>("Window/BannerFrame/Banner");
  ASSERT_NE(banner, nullptr);
  for (int i = 0; i < 100 && !banner->enabled(); ++i) Step();
  EXPECT_TRUE(banner->enabled());
  EXPECT_NE(banner->texture().find("festival_banner_1_" + Localization::strlang()), std::string::npos)
      << banner->texture();
}

// Table values name the season's art only as keys of the bundle manifest.
TEST(FestivalArtTest, OnlyManifestKeysAreUsed) {
  struct Case {
    const char* bundle;
    const char* asset;
  };
  for (const Case& c : std::vector<Case>{{"../ui/festival", "festival_banner_1_en"},
                                         {"ui/../festival", "festival_banner_1_en"},
                                         {"/ui/festival", "festival_banner_1_en"},
                                         {"ui\\festival", "festival_banner_1_en"},
                                         {"ui//festival", "festival_banner_1_en"},
                                         {"ui/festival", "../festival_banner_1_en"},
                                         {"ui/festival", "a/b"},
                                         {"ui/festival", ""},
                                         {"ui/nowhere", "festival_banner_1_en"}}) {
    SCOPED_TRACE(std::string(c.bundle) + " " + c.asset);
    EXPECT_FALSE(FestivalArt::IsManifestKey(c.bundle, c.asset));
    EXPECT_EQ(FestivalArt::BindTexture(c.bundle, c.asset, nullptr), nullptr);
  }
}

}  // namespace festival_event_tests
