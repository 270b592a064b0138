// The daily login views over the sample cycles (one per calendar month, 1 to 12, each
// with its featured hero and highlighted days), on a device clock in March 2027: the
// monthly panel of the events hub made from its template in a content area the size the
// hub gives it, and the classic screen built from its scene. The account cache is awake
// on a world connection to a loopback server; what the views send is read off the
// server's end and their replies (197, 141) come from it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "events/EventsComponents.h"
#include "events/UIModuleEventsDailyLogin.h"
#include "events/UISystemDailyLogin.h"
#include "events/UISystemNewEvents.h"
#include "model/AccountInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/DailyLoginRewardTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace events_daily_login_tests {

constexpr int64_t kMarchNow = 1'804'680'000;  // 2027-03-10 12:00 UTC, the device's zone UTC
// Service day number that Calendar hands to the client. A claim made today has this value as its
// last claim day, and kToday - 1 leaves today's claim open.
constexpr int32_t kToday = 3000;
// The monthly panel claims with this message and the classic screen with kNewComerClaim. The two
// keep separate counters in the account, so a test of one also checks that the other's message
// stays unsent.
constexpr uint16_t kClaim = static_cast<uint16_t>(PlayerMessage::DailyLoginClaim);
constexpr uint16_t kNewComerClaim = static_cast<uint16_t>(PlayerMessage::NewComerLoginClaim);
constexpr uint16_t kNewComerUpdate = static_cast<uint16_t>(PlayerMessage::NewComerUpdate);
constexpr const char* kDailyLoginTexts =
    "daily_login_title=Daily Login\ndaily_login_desc=Claim each day\nday_enum=Day {0}\n"
    "realm_obtainable_common_title=Obtained\nreward_accept_complete=Claimed!\n"
    "event_reward_accept=Claim\nevent_reward_accepted=Claimed\n";

class DailyLoginTest : public WorldScreenTest {
 protected:
  // LocalPlayer keeps its account in static state, so it is emptied before the cache component is
  // created here and again in the destructor. Otherwise one test's claim counters would reach the
  // next.
  DailyLoginTest() : WorldScreenTest(kMarchNow) {
    RegisterEventsComponents();
    Localization::Load(kDailyLoginTexts);
    LocalPlayer::Clear();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayer::SetLoaded();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    // The service day is set before the frame runs, so whatever wakes in that frame or later
    // already finds day 3000.
    Calendar(kToday);
    Step();
  }
  ~DailyLoginTest() override { LocalPlayer::Clear(); }

  // Passes the body straight to the replication handler instead of the loopback server, so the day
  // is in force on return without a frame. Field order and widths must match what the handler
  // reads. For day 3000 the day ends 43200 seconds (12 hours) after kMarchNow, and the two values
  // after that are 3000 / 7 = 428 and 3000 / 30 = 100.
  static void Calendar(int32_t day) {
    WireBlob body;
    body.I32(day).I64(kMarchNow + 43200).I32(day / 7).I32(day / 30).I16(3).I16(9);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // The position packs the cycle and the days claimed in it as cycle * 100 + days: 305 is five
  // days of cycle 3, 228 is 28 days of cycle 2, and 0 is an account without claims. It writes the
  // account directly and tells no panel, so call it before HostPanel, whose panel draws from these
  // values at its first frame.
  static void MonthlyState(int32_t position, int32_t lastClaimDay) {
    LocalPlayerTestAccess::account().mCycleLoginClaimCount = position;
    LocalPlayerTestAccess::account().mCycleLoginLastClaimDay = lastClaimDay;
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // The hub's content area on the main canvas with the panel made in it; the panel wakes
  // and draws at its first frame.
  UIModuleEventsDailyLogin* HostPanel() {
    // The panel's parent is made just for it, so tests remove both by destroying the panel's
    // parent.
    GameObject* area = GameObject::Create("Content", canvas);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1300, 840});
    GameObject* panel = Instantiate(Resources::Load("Prefabs/Events/DailyLoginPanel"), area);
    // A null result means the prefab could not be made; callers assert on it before using the
    // panel.
    if (!panel) return nullptr;
    Step();
    return panel->GetComponent<UIModuleEventsDailyLogin>();
  }
  // One character a day of the panel's entries: 'x' claimed mask, '>' claimable marker
  // (with its bubble and the only interactive button), '.' neither, '?' anything else.
  static std::string Days(const UIModuleEventsDailyLogin& panel) {
    // Every entry adds exactly one character, so character j stands for day j + 1 and comparing
    // the whole string also checks the number of entries.
    std::string days;
    for (const UIModuleEventsDailyLogin::Entry& entry : panel.entries()) {
      const GameObject* root = entry.mRoot.Get();
      if (!root) {
        days += '?';
        continue;
      }
      // An object that is missing, or that sits under an inactive parent, counts as not shown.
      auto shown = [root](const char* path) {
        const GameObject* go = root->Find(path);
        return go && go->activeInHierarchy();
      };
      const Button* button = root->GetComponent<Button>();
      const bool pressable = button && button->interactable();
      const bool claimed = shown("Claimed"), claimable = shown("Claimable"), bubble = shown("BubbleRoot");
      // Each letter needs all four signs to agree. A mask together with a bubble, or a marker on a
      // button that cannot be pressed, gives '?' and fails the comparison instead of passing for a
      // nearby state.
      if (claimed && !claimable && !bubble && !pressable) days += 'x';
      else if (claimable && !claimed && bubble && pressable) days += '>';
      else if (!claimed && !claimable && !bubble && !pressable) days += '.';
      else days += '?';
    }
    return days;
  }
  static std::string TextOf(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    // The placeholder carries the path, so a failed comparison names the object that had no text.
    return text ? text->text() : "<no text at " + path + ">";
  }
};

// ---- Monthly panel -----------------------------------------------------------------------

TEST_F(DailyLoginTest, MonthlyPanelMarksTheDaysOfThisMonthsCycle) {
  struct Case {
    const char* what;
    int32_t position, lastClaimDay;
    std::string days;  // the 31 days of March's cycle
  };
  // Five claimed days, the sixth day's own character and these 25 dots make up March's 31 days.
  const std::string rest(25, '.');
  const Case cases[] = {
      {"five days of March claimed before today: day 6 waits", 305, kToday - 1, "xxxxx>" + rest},
      {"the recorded cycle is February's: nothing of March is claimed yet", 228, kToday - 1,
       ">" + std::string(30, '.')},
      {"claimed today: nothing is claimable", 305, kToday, "xxxxx." + rest},
      {"a new account", 0, 0, ">" + std::string(30, '.')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonthlyState(c.position, c.lastClaimDay);
    UIModuleEventsDailyLogin* panel = HostPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->curCycData(), nullptr);
    // The cycle follows the device's month and not the stored position: it is 3 even when the
    // account still holds 228 from February, which is why that case starts again at day 1.
    EXPECT_EQ(panel->curCycData()->mIndex, 3);
    EXPECT_EQ(Days(*panel), c.days);
    // Destroying the content area takes the panel with it, and a frame passes before the next case
    // builds its own, so no two cases share a panel.
    Object::Destroy(panel->gameObject().parent());
    Step();
  }
}

TEST_F(DailyLoginTest, MonthlyPanelDrawsEachDayFromItsTemplateWithTheCyclesHero) {
  std::vector<std::string> portraitsAsked;
  // The stub notes each asset name asked for and answers with placeholder rectangles, so the test
  // checks which portrait is requested without needing a real one.
  UIHelper::SetPortraitInfoLoader([&portraitsAsked](const std::string&, const std::string& asset) {
    portraitsAsked.push_back(asset);
    auto info = std::make_shared<UIPortraitInfo>();
    info->portraitRect.assign(6, glm::vec4{0, 0, 1, 1});
    return std::shared_ptr<const UIPortraitInfo>(info);
  });
  MonthlyState(0, 0);
  UIModuleEventsDailyLogin* panel = HostPanel();
  ASSERT_NE(panel, nullptr);
  // Expectations are read from the sample table instead of being written out, so the rewards may
  // change as long as March's cycle keeps at least two highlighted days.
  const auto cycle = DailyLoginRewardTable::Get(3);
  ASSERT_NE(cycle, nullptr);
  ASSERT_EQ(panel->entries().size(), cycle->mRewards.size());
  int highlighted = 0;
  for (size_t j = 0; j < cycle->mRewards.size(); ++j) {
    SCOPED_TRACE(j);
    const GameObject* root = panel->entries()[j].mRoot.Get();
    ASSERT_NE(root, nullptr);
    const bool special = cycle->mRewards[j]->mRewardType == DailyLoginRewardTable::RewardType::Special;
    highlighted += special;
    // Only the highlighted template has the glowing frame.
    EXPECT_EQ(root->Find("Effect") != nullptr, special);
    EXPECT_EQ(TextOf(root, "Day/Label"), std::to_string(j + 1));
    EXPECT_EQ(root->parent(), panel->gameObject().Find("Days/Layout"));
  }
  EXPECT_GE(highlighted, 2) << "the sample cycle highlights some days";
  // The templates stay hidden; the featured hero's portrait is bound.
  EXPECT_FALSE(panel->gameObject().Find("Days/Layout/Template_normal")->activeSelf());
  EXPECT_FALSE(panel->gameObject().Find("Days/Layout/Template_highlight")->activeSelf());
  const auto hero = PawnTable::Get(cycle->mCurPawn);
  ASSERT_NE(hero, nullptr);
  // Comparing the whole list also proves that the portrait was asked for exactly once.
  EXPECT_EQ(portraitsAsked, (std::vector<std::string>{hero->mIconBundleAssetName + "_Info"}));
  UIHelper::SetPortraitInfoLoader(nullptr);
}

TEST_F(DailyLoginTest, MonthlyClaimStoresTheReplyShowsTheDaysRewardAndRedraws) {
  // Five days claimed, the last of them yesterday, makes day 6 the only one that can be claimed;
  // Day_2 is already masked.
  MonthlyState(305, kToday - 1);
  UIModuleEventsDailyLogin* panel = HostPanel();
  ASSERT_NE(panel, nullptr);
  // A day that is not the claimable one sends nothing.
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Days/Layout/Day_2"));
  EXPECT_TRUE(SentFirstValues(kClaim).empty());
  ASSERT_TRUE(Tap(panel->gameObject().Path() + "/Days/Layout/Day_6"));
  EXPECT_EQ(SentFirstValues(kClaim).size(), 1u);

  // The reply holds the new position and the claim day. 306 is day 6 of cycle 3, the day whose
  // reward is shown, and since the claim day is now today, day 7 gets no marker.
  Push({TestFrame(kClaim).I32(306).I32(kToday)});
  Step(3);
  EXPECT_EQ(LocalPlayer::accountInfo()->mCycleLoginClaimCount, 306);
  EXPECT_EQ(LocalPlayer::accountInfo()->mCycleLoginLastClaimDay, kToday);
  EXPECT_EQ(Days(*panel), "xxxxxx" + std::string(25, '.'));
  UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(TextOf(&loot->gameObject(), "Window/Header/Title"), "Obtained");
  // The popup has to be gone before the next reply; otherwise the check that no popup appears
  // would find this one.
  loot->Close(0.0f);
  Step(3);

  // A position whose day lies beyond the cycle: no popup, the panel still redraws.
  Push({TestFrame(kClaim).I32(340).I32(kToday)});
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  // 340 means 40 days claimed in cycle 3. The cycle has 31, so there is no reward to show for day
  // 40, yet every day that exists is masked.
  EXPECT_EQ(Days(*panel), std::string(31, 'x'));
}

TEST_F(DailyLoginTest, MonthWithoutACycleDrawsNothingAndAReplyAfterThePanelIsGoneReachesNothing) {
  // This load replaces the sample cycles with cycle 5 alone, so the March clock finds no cycle.
  DailyLoginRewardTable().Load("5 105 2 0 1 0 5000 1 20 0 2\n", false);
  MonthlyState(0, 0);
  UIModuleEventsDailyLogin* panel = HostPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->curCycData(), nullptr);
  EXPECT_TRUE(panel->entries().empty());

  Object::Destroy(panel->gameObject().parent());
  Step();
  Push({TestFrame(kClaim).I32(501).I32(kToday)});
  Step(3);
  // The reply's 501 is not stored: the position is written by the panel's own handler, not by the
  // account cache, so with the panel destroyed the count stays 0.
  EXPECT_EQ(LocalPlayer::accountInfo()->mCycleLoginClaimCount, 0);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

TEST_F(DailyLoginTest, TheHubsDailyLoginTabShowsThePanelOverMarchsCycle) {
  auto& account = LocalPlayerTestAccess::account();
  account.mLevel = 30;
  account.mGuideStep = 4;
  account.mCreateTime = kMarchNow - 400 * 86400;
  // These two are the newcomer counters the classic screen reads. The panel goes by the pair that
  // MonthlyState sets, so the 7 here must not show up among its days.
  account.mDailyLoginClaimCount = 7;
  account.mDailyLoginLastClaimDay = kToday - 5;
  MonthlyState(305, kToday - 1);
  // The first argument is the first-level tag to open on; 3 is the daily login tab, as the tag
  // check below confirms.
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemNewEvents", "NewEvents", {3, 0, 0}));
  Step(10);
  UISystemNewEvents* hub = UISystem::Get<UISystemNewEvents>();
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(hub->curFirstLevelTag(), UISystemNewEvents::FirstLevelTag::UIDailyLogin);
  GameObject* root = hub->gameObject().Find("Window/Content/DailyLogin");
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->activeInHierarchy());
  const UIModuleEventsDailyLogin* panel = root->GetComponent<UIModuleEventsDailyLogin>();
  ASSERT_NE(panel, nullptr);
  // Same account state as the first monthly case, so the panel built by the hub must draw the same
  // days as the one HostPanel makes.
  EXPECT_EQ(Days(*panel), "xxxxx>" + std::string(25, '.'));
  EXPECT_EQ(TextOf(root, "Header/Title"), "Daily Login");
}

// ---- Classic screen ----------------------------------------------------------------------

class ClassicDailyLoginTest : public DailyLoginTest {
 protected:
  void SetUp() override {
    DailyLoginTest::SetUp();
    // Rows A, B and C: each with its own first reward (silver, a stack of 20, gold).
    DailyLoginRewardTable().Load(
        "1 101 2 0 1 0 5000 0 20 0 2\n"
        "2 102 1 0 21 0 5\n"
        "3 103 2 1 2 0 20 0 1 0 100\n",
        false);
  }
  // The object sits where the first entry does, and not where the second does.
  static bool OnFirstEntry(const UISystemDailyLogin& screen, const GameObject* object) {
    // The second entry is needed as a counter-check: if the layout had left all entries in one
    // spot, being near the first would prove nothing.
    if (screen.entries().size() < 2 || !object) return false;
    auto near = [object](const GameObject* entry) {
      const auto* a = entry ? entry->GetComponent<RectTransform>() : nullptr;
      const auto* b = object->GetComponent<RectTransform>();
      if (!a || !b) return false;
      // Centres are compared in canvas space, because the object and the entry may have different
      // parents and sizes; half a unit absorbs rounding.
      const glm::vec2 from = a->CanvasRect().center(), to = b->CanvasRect().center();
      return std::abs(from.x - to.x) < 0.5f && std::abs(from.y - to.y) < 0.5f;
    };
    return near(screen.entries()[0].Get()) && !near(screen.entries()[1].Get());
  }
};

TEST_F(ClassicDailyLoginTest, ListsOneEntryPerRowWithTheHighlightOnTheFirstClaimedOrNot) {
  // Two days are claimed and the last claim was yesterday, so the accept button is offered. The
  // highlight still belongs on the first entry: it does not move with the count.
  LocalPlayerTestAccess::account().mDailyLoginClaimCount = 2;
  LocalPlayerTestAccess::account().mDailyLoginLastClaimDay = kToday - 1;
  auto* screen = OpenScreen<UISystemDailyLogin>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->entries().size(), 3u);
  const char* firstAmounts[] = {"5,000", "5", "20"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const GameObject* entry = screen->entries()[i].Get();
    EXPECT_EQ(TextOf(entry, "Caption"), "Day " + std::to_string(i + 1));
    // The number only has to contain the amount, so other characters around it do not matter.
    EXPECT_NE(TextOf(entry, "Thumbnail/NumberBg/Number").find(firstAmounts[i]), std::string::npos)
        << TextOf(entry, "Thumbnail/NumberBg/Number");
  }
  EXPECT_TRUE(Shown(*screen, "Window/ButtonAccept"));
  EXPECT_FALSE(Shown(*screen, "Window/Accepted"));
  EXPECT_TRUE(screen->masks().empty());
  EXPECT_TRUE(Shown(*screen, "Window/Entries/Highlight"));
  EXPECT_TRUE(OnFirstEntry(*screen, screen->gameObject().Find("Window/Entries/Highlight")));

  // The accept button claims the newcomer reward; the server's newcomer update comes
  // before the reply, which redraws the screen as claimed today.
  ASSERT_TRUE(TapAt(*screen, "Window/ButtonAccept"));
  EXPECT_EQ(SentFirstValues(kNewComerClaim).size(), 1u);
  EXPECT_TRUE(SentFirstValues(kClaim).empty()) << "the monthly claim is not this screen's";
  // The reply has no body, so the redraw takes its state from the account. The update must arrive
  // first: with the order swapped, the redraw would still see yesterday's claim day and offer the
  // button again.
  Push({TestFrame(kNewComerUpdate).I32(3).I32(kToday), TestFrame(kNewComerClaim)});
  Step(3);
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextOf(&box->gameObject(), "Window/TextField"), "Claimed!");
  EXPECT_FALSE(Shown(*screen, "Window/ButtonAccept"));
  EXPECT_TRUE(Shown(*screen, "Window/Accepted"));
  // One mask appears, on the first entry, although the count is now 3: like the highlight, it does
  // not follow the count.
  ASSERT_EQ(screen->masks().size(), 1u);
  EXPECT_TRUE(OnFirstEntry(*screen, screen->masks().front().Get()));
  EXPECT_TRUE(Shown(*screen, "Window/Entries/Highlight"));
  EXPECT_TRUE(OnFirstEntry(*screen, screen->gameObject().Find("Window/Entries/Highlight")));
  // In front of the entries and the mask.
  const GameObject* entries = screen->gameObject().Find("Window/Entries");
  // Later siblings are drawn over earlier ones, so being the last child is what puts the highlight
  // on top.
  EXPECT_EQ(entries->GetChild(entries->childCount() - 1)->name(), "Highlight");
}

TEST_F(ClassicDailyLoginTest, WhileOpenTheScreenHearsTheNewcomerReplyThenGivesItBack) {
  int heardBehind = 0;
  // This handler is in place before the screen opens. The screen's own handler displaces it while
  // open, so the counter stays 0, and closing must put it back, so the second reply raises it to
  // 1.
  mWorld.Subscribe(PlayerMessage::NewComerLoginClaim, [&heardBehind](NetReader&) { ++heardBehind; });
  // Already claimed today, so the screen opens with its mask and without the accept button.
  LocalPlayerTestAccess::account().mDailyLoginLastClaimDay = kToday;
  auto* screen = OpenScreen<UISystemDailyLogin>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->masks().size(), 1u);
  EXPECT_FALSE(Shown(*screen, "Window/ButtonAccept"));
  Push({TestFrame(kNewComerClaim)});
  Step(3);
  EXPECT_EQ(heardBehind, 0);
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr);
  // Closed here so that the last check, that no popup exists, speaks only of the second reply.
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);

  ASSERT_TRUE(TapAt(*screen, "Window/ButtonClose"));
  // The screen does not vanish with the tap; the second reply is sent only once it is really gone.
  Seconds(3.0f);
  ASSERT_EQ(UISystem::Get<UISystemDailyLogin>(), nullptr);
  Push({TestFrame(kNewComerClaim)});
  Step(3);
  EXPECT_EQ(heardBehind, 1);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

}  // namespace events_daily_login_tests
