// The royal supply: the screen from its scene and the panel from its template in a host
// the test builds, on the main canvas with the sample tables (the summon pack of 10 at 300
// gold, the silver pack at 100 gold). The time-line and the takes are handed to the caches
// as their messages would be; the world connection goes to a loopback server, so the
// replies (149, 150) reach the views' handlers and what the views send is read off the
// server's end.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "ObjectReadouts.h"
#include "events/EventsComponents.h"
#include "events/UIModuleEventRoyalSupply.h"
#include "events/UISystemEventRoyalSupply.h"
#include "model/AccountInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "net/Timelines.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "state/LocalEvents.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/AccountLevelTable.h"
#include "tables/EventRoyalSupplyTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

namespace royal_supply_tests {

// The moment lies 1000 s into the window and 2400 s before its end, so a test that never calls
// ServerTime finds the supply open.
constexpr int64_t kNow = 1'767'000'000;
constexpr int64_t kStart = kNow - 1000, kEnd = kNow + 2400;
constexpr int32_t kPeriod = 3;
// Both ids serve in both directions: what the client sends under them carries a supply index,
// while the replies the tests push are an id with no fields.
constexpr uint16_t kAccept = 149, kPurchase = 150;
// The sample table's spans (12:00 to 14:00 and 18:00 to 20:00 on the server's clock) and
// figures.
constexpr const char* kSupplyTable = "12 0 14 0\n18 0 20 0\n0\n10 300 100\n";

// The screen and the panel read different keys for the same state (claim and quest_accepted
// against event_reward_accept and event_reward_accepted). The assertions compare with these values
// literally, so a changed text has to be changed there too.
constexpr const char* kTexts =
    "claim=Claim\nquest_accepted=Taken\nevent_reward_accept=Accept\nevent_reward_accepted=Accepted\n"
    "event_royal_supply_title=Royal Supply\nevent_royal_supply_desc_0={0} scrolls\n"
    "event_royal_supply_desc_1=silver {0}\nevent_royal_supply_desc=Daily at [{0}]\n"
    "event_royal_supply_remain_time=Closes in\nevent_royal_supply_next_time=Opens in\n"
    "event_royal_supply_purchase_confirm=Buy for {0}?\nevent_royal_supply_accepted=Received\n"
    "event_royal_supply_out_of_service=Closed\nevent_royal_supply_free=Free\nevent_royal_supply_extra=Again\n"
    "purchase_not_enough_money=Not enough {0}\nmoney_1=Gold\n";

// One supply's entries as two marks, free then bought: "O" a pressable claim, "x" a spent
// one, "-" no claim button (the bought entry hidden, or the window closed).
std::string EntryMark(const GameObject& card, const std::string& entry) {
  // Visibility is tested before the press state, so a hidden entry reads "-" whether or not it was
  // taken. A visible button object without a Button component reads "x", not a crash.
  if (!Shown(card, entry) || !Shown(card, entry + "/Button")) return "-";
  const Button* button = card.GetComponentAt<Button>(entry + "/Button");
  return button && button->interactable() ? "O" : "x";
}
// Joins the two marks of one card: after one take of this period the result is "xO". A card that
// cannot be found gives its own text, so the failed comparison names the cause.
std::string Entries(const GameObject& view, int supply) {
  const GameObject* card = view.Find("Supply" + std::to_string(supply));
  return card ? EntryMark(*card, "Free") + EntryMark(*card, "Bought") : "<no card>";
}

// The tests write into the caches through Window and Takes, move the clock with ServerTime, and
// then look at what the views drew or at what reached the server. Changing a cache does not by
// itself redraw a view; a tick, a reply or a fresh opening does.
class RoyalSupplyTest : public ScreenTest, protected LoopbackWorld {
 protected:
  // The order matters: the static state is emptied before the cache components are created, and
  // Window comes last because it goes through mTimelines. Each test therefore starts with an open
  // window, no recorded takes and gold enough for either pack.
  RoyalSupplyTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterEventsComponents, kTexts);
    LocalPlayer::Clear();
    LocalEvents::Clear();
    Timelines::Clear();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    // The two caches are kept by pointer because Window and Takes call their message handlers
    // directly.
    mEvents = caches->AddComponent<LocalEvents>();
    mTimelines = caches->AddComponent<Timelines>();
    LocalPlayer::SetLoaded();
    // The level picks the row that the description test looks up for the silver amount, so the two
    // 30s have to agree.
    LocalPlayerTestAccess::account().mLevel = 30;
    Gold(1000);
    // An empty blocker stands in for the time of the test; the destructor takes it out again.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    EventRoyalSupplyTable::Clear();
    // The rows are loaded through a temporary yet are found by the views later, so they live in
    // storage shared by the class. That is why a reload needs the static Clear first.
    EventRoyalSupplyTable().Load(kSupplyTable, false);
    Window(kStart, kEnd, kPeriod);
  }
  // GoogleTest calls this after the constructor, so the caches and the table are filled before the
  // link comes up.
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();
  }
  // This body runs before the base classes are destroyed, so the world link still exists for the
  // disconnect and the two updates after it. The caches, the replicated server state and the clock
  // are static and would otherwise carry over into the next test.
  ~RoyalSupplyTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    Timelines::Clear();
    LocalEvents::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // Replaces the whole money list. Gold is the entry at index 1, the same index that the price
  // tags are built with and that money_1 names.
  static void Gold(int64_t gold) { LocalPlayerTestAccess::account().mMoney = {5000, gold}; }
  // The royal supply's time-line as 165 brings it.
  void Window(int64_t start, int64_t end, int32_t period) {
    // The handler reads the fields by position, so their order and widths here have to match its
    // reads.
    WireBlob body;
    body.I16(1).I16(static_cast<int16_t>(TimelineType::EventRoyalSupply)).I64(start).I64(end).I32(period);
    NetReader reader(body.bytes());
    // The handler is called directly, so the cache is current as soon as Window returns, with no
    // frame stepped. An open view notices at its own next tick.
    mTimelines->HandleTimelineReplicate(reader);
  }
  // The takes as 148 brings them: counts of supplies 0 and 1, then their periods.
  void Takes(int16_t count0, int16_t count1, int32_t period0, int32_t period1) {
    WireBlob body;
    body.I16(count0).I16(count1).I32(period0).I32(period1);
    NetReader reader(body.bytes());
    // Only the cache changes here. To see new takes in a view that is already open, a test has to
    // follow this with PushReply.
    mEvents->HandleEventRoyalSupplyUpdate(reader);
  }
  // The time may also go backwards: the window test goes from the start to 90 s before it.
  static void ServerTime(int64_t t) { ServerReplication::RecordServerTime(t); }
  // The reply brings no figures, and the views redraw from the cache. A test therefore calls Takes
  // first and PushReply second, or the old state is drawn again.
  void PushReply(uint16_t id) {
    test_support::PushFrames(mWorld, *mClient, {TestFrame(id)}, [this] { Step(); });
    Step(3);
  }
  // What the client sent since the last look: each request's id and its supply index.
  std::vector<std::pair<uint16_t, int16_t>> Sent() {
    // Reading uses the frames up: a second call returns just what was sent in between. That lets a
    // test check one tap at a time and lets an empty result prove that a tap sent nothing.
    std::vector<std::pair<uint16_t, int16_t>> sent;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      // Other traffic on the link is dropped, so it cannot disturb the exact comparisons.
      if (frame.id != kAccept && frame.id != kPurchase) continue;
      NetReader reader(frame.body());
      sent.emplace_back(frame.id, reader.ReadI16());
    }
    return sent;
  }
  // Returns the screen's "Window" child, the root under which the cards are looked up, or null
  // when the screen did not come up. Callers check it before use.
  GameObject* Open() {
    UISystemEventRoyalSupply::Show();
    Step(3);
    UISystemEventRoyalSupply* screen = UISystem::Get<UISystemEventRoyalSupply>();
    return screen ? screen->gameObject().Find("Window") : nullptr;
  }
  void CloseScreen() {
    // Without an open screen this does nothing but step the frames.
    if (UISystemEventRoyalSupply* screen = UISystem::Get<UISystemEventRoyalSupply>()) screen->OnButtonClose();
    Step(30);  // past the close linger
  }
  // The panel from its template, in a content area of the size a host would give it,
  // and shown.
  GameObject* HostPanel() {
    // The panel is a child of this area, so a test removes both by destroying panel->parent().
    GameObject* area = GameObject::Create("Content", canvas);
    (void)area->AddComponent<RectTransform>()->SetSizeDelta({1300, 840});
    GameObject* panel = Instantiate(Resources::Load("Prefabs/Events/RoyalSupplyPanel"), area);
    // GoogleTest's ASSERT macros need a function returning void, so this one records the failure
    // and returns null by hand.
    EXPECT_NE(panel, nullptr);
    if (!panel) return nullptr;
    Step();
    EXPECT_FALSE(panel->activeSelf()) << "hidden until its host shows it";
    panel->GetComponent<UIModuleEventRoyalSupply>()->TransitionIn();
    Step();
    return panel;
  }
  // The screen's window and the shown panel; a view that cannot be made fails the test.
  void OpenBoth(GameObject*& window, GameObject*& panel) {
    // The views come back through reference parameters because ASSERT needs a void function. A
    // failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE or
    // test the pointers. The screen is opened first and the panel second, which makes the panel
    // the one that receives replies.
    window = Open();
    ASSERT_NE(window, nullptr);
    panel = HostPanel();
    ASSERT_NE(panel, nullptr);
  }
  // Opens the screen and the panel, runs the checks on each view's root (the screen's
  // window, the panel), then closes both.
  void InBothViews(const std::function<void(const GameObject& view)>& check) {
    // Both views are built anew on each call, so they draw the clock, tables and takes as set just
    // before. A test can thus loop over cases without pushing a reply.
    GameObject *window = nullptr, *panel = nullptr;
    OpenBoth(window, panel);
    if (!window || !panel) return;
    for (GameObject* view : {window, panel}) {
      SCOPED_TRACE(view->name());
      check(*view);
    }
    CloseScreen();
    // The host area goes together with its panel, and a frame is stepped before the next case
    // builds a new pair.
    Object::Destroy(panel->parent());
    Step();
  }
  // Boxes can be stacked, so it closes until none is found. The loop ends only because a close
  // with zero delay takes the box out of the lookup at once.
  static void ClosePopups() {
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
  }

  // Plain pointers to components of the "Caches" object, which the fixture does not delete itself.
  LocalEvents* mEvents = nullptr;
  Timelines* mTimelines = nullptr;
};

// ---- The window ----------------------------------------------------------------------------

TEST_F(RoyalSupplyTest, TheWindowOpensAfterItsStartAndStaysOpenAtItsEndInBothViews) {
  struct Case {
    const char* what;
    int64_t time;
    bool active;
    const char* title;
    int64_t countdown;
  };
  // The window is open when start < now <= end. It lasts 3400 s, so one second after the start the
  // countdown shows 3399. The title changes to "Closes in" past the start and keeps that after the
  // end, where the countdown stays at 0 and does not go negative.
  const Case cases[] = {
      {"at the start: not open yet, nothing left to wait", kStart, false, "Opens in", 0},
      {"before the start: the time to it", kStart - 90, false, "Opens in", 90},
      {"one second after the start: open", kStart + 1, true, "Closes in", kEnd - kStart - 1},
      {"at the end: still open", kEnd, true, "Closes in", 0},
      {"past the end: closed", kEnd + 1, false, "Closes in", 0},
  };
  // With no take in the current period an open window has to show "O-", so a "--" can only come
  // from the clock.
  Takes(0, 0, kPeriod, kPeriod);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerTime(c.time);
    InBothViews([&](const GameObject& view) {
      EXPECT_EQ(TextAt(view, "CountdownTitle"), c.title);
      EXPECT_EQ(TextAt(view, "Countdown"), StringHelper::TimeSpanString(c.countdown));
      for (int supply = 0; supply < 2; ++supply) {
        const std::string card = "Supply" + std::to_string(supply);
        EXPECT_EQ(Shown(view, card + "/OutOfService"), !c.active);
        EXPECT_EQ(Entries(view, supply), c.active ? "O-" : "--");
      }
    });
  }
}

TEST_F(RoyalSupplyTest, TheClockOpensAndClosesTheWindowOnTheScreenEveryTickAndOnThePanelEveryFrame) {
  Takes(0, 0, kPeriod, kPeriod);
  // The start itself still counts as closed, so both views begin closed and one more second opens
  // them.
  ServerTime(kStart);
  GameObject *window = nullptr, *panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenBoth(window, panel));

  // Game time stands still (a paused battle behind): the clocks run on unscaled time.
  Time::SetTimeScale(0.0f);
  ServerTime(kStart + 1);
  // One frame is shorter than the screen's tick, which is what tells the two views apart; the
  // three frames below carry the screen past it.
  Step();
  EXPECT_EQ(Entries(*panel, 0), "O-") << "the panel follows the clock at its next frame";
  EXPECT_EQ(TextAt(*panel, "CountdownTitle"), "Closes in");
  EXPECT_EQ(Entries(*window, 0), "--") << "the screen waits for its 0.3 s tick";
  Step(3);
  EXPECT_EQ(Entries(*window, 0), "O-");
  EXPECT_FALSE(Shown(*window, "Supply1/OutOfService"));
  EXPECT_EQ(TextAt(*window, "CountdownTitle"), "Closes in");

  // A new period while open: the window stays open and the entries keep what they drew.
  Window(kStart, kEnd, kPeriod + 1);
  Takes(1, 2, kPeriod, kPeriod);
  Step(4);
  EXPECT_EQ(Entries(*window, 0), "O-");
  EXPECT_EQ(Entries(*panel, 1), "O-");

  // One second past the end is the first closed moment. Four frames are enough for the panel and
  // for the screen's slower tick.
  ServerTime(kEnd + 1);
  Step(4);
  for (GameObject* view : {window, panel}) {
    EXPECT_EQ(Entries(*view, 0), "--") << view->name();
    EXPECT_TRUE(Shown(*view, "Supply0/OutOfService")) << view->name();
  }
}

// A missing time-line counts as a closed window.
TEST_F(RoyalSupplyTest, WithoutTheTimelineBothViewsDrawTheClosedStateAndTheClockChangesNothing) {
  // Removes the time-line that the constructor put in.
  Timelines::Clear();
  Takes(0, 0, kPeriod, kPeriod);
  GameObject *window = nullptr, *panel = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenBoth(window, panel));
  for (GameObject* view : {window, panel}) {
    SCOPED_TRACE(view->name());
    EXPECT_TRUE(Shown(*view, "Supply0/OutOfService"));
    EXPECT_TRUE(Shown(*view, "Supply1/OutOfService"));
    EXPECT_EQ(Entries(*view, 0) + Entries(*view, 1), "----");
    // With no time-line the views take the title of a window yet to open, with nothing left to
    // count down.
    EXPECT_EQ(TextAt(*view, "CountdownTitle"), "Opens in");
    EXPECT_EQ(TextAt(*view, "Countdown"), StringHelper::TimeSpanString(0));
  }
  // The ticks skip their work; once the time-line comes, they follow it.
  ServerTime(kNow + 5);
  Step(4);
  EXPECT_EQ(Entries(*window, 0), "--");
  Window(kStart, kEnd, kPeriod);
  // No reply is pushed: the change from closed to open is enough for a tick to draw the entries.
  Step(4);
  EXPECT_EQ(Entries(*window, 0), "O-");
  EXPECT_EQ(Entries(*panel, 1), "O-");
}

// ---- The takes -----------------------------------------------------------------------------

TEST_F(RoyalSupplyTest, TheTakesOfThisPeriodDecideTheFreeAndTheBoughtEntries) {
  struct Case {
    const char* what;
    int16_t count0, count1;
    int32_t period0, period1;
    const char* supply0;
    const char* supply1;
  };
  // A count holds only if its period equals the time-line's, otherwise it is taken as 0. In the
  // last case supply 0 has one take in period 3, giving "xO", while the two takes of supply 1
  // belong to period 2 and give "O-".
  const Case cases[] = {
      {"nothing taken this period: the free takes open, nothing to buy", 0, 0, kPeriod, kPeriod, "O-", "O-"},
      {"one take: the free one spent, the second to buy", 1, 1, kPeriod, kPeriod, "xO", "xO"},
      {"two takes: both spent", 2, 2, kPeriod, kPeriod, "xx", "xx"},
      {"two takes in an older period: free again", 2, 2, kPeriod - 1, kPeriod - 1, "O-", "O-"},
      {"each supply on its own", 1, 2, kPeriod, kPeriod - 1, "xO", "O-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before the views are opened, since they read the takes as they are set up.
    Takes(c.count0, c.count1, c.period0, c.period1);
    InBothViews([&](const GameObject& view) {
      EXPECT_EQ(Entries(view, 0), c.supply0);
      EXPECT_EQ(Entries(view, 1), c.supply1);
    });
  }
}

TEST_F(RoyalSupplyTest, TheScreenLabelsItsClaimsAndShowsTheSummonIconThePanelKeepsItsOwnArt) {
  // Supply 0 has its free take spent and its purchase open, and supply 1 has both spent, so one
  // setup shows either state of a claim.
  Takes(1, 2, kPeriod, kPeriod);
  GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(TextAt(*window, "Supply0/Free/Claimed"), "Taken");
  EXPECT_TRUE(window->GetComponentAt<Text>("Supply0/Free/Claimed")->enabled());
  // On the screen a spent claim swaps two texts: "Claimed" is switched on and the button's label
  // off. The bought entry, still open, shows the reverse.
  EXPECT_FALSE(window->GetComponentAt<Text>("Supply0/Free/Button/Label")->enabled());
  EXPECT_EQ(TextAt(*window, "Supply0/Bought/Button/Label"), "Claim");
  EXPECT_TRUE(window->GetComponentAt<Text>("Supply0/Bought/Button/Price")->enabled());
  EXPECT_FALSE(window->GetComponentAt<Text>("Supply0/Bought/Claimed")->enabled());
  EXPECT_EQ(TextAt(*window, "Supply0/Bought/Button/Price"), UIHelper::MoneyTagString(1, 300, true, false));
  // The bought entry of supply 1 is already spent, yet its price text is still filled in.
  EXPECT_EQ(TextAt(*window, "Supply1/Bought/Button/Price"), UIHelper::MoneyTagString(1, 100, true, false));
  for (const char* entry : {"Supply0/Free/Icon", "Supply0/Bought/Icon"}) {
    const RawImage* icon = window->GetComponentAt<RawImage>(entry);
    ASSERT_NE(icon, nullptr) << entry;
    EXPECT_EQ(icon->texture(), "icon/res/Summon_0") << entry;
  }

  GameObject* panel = HostPanel();
  ASSERT_NE(panel, nullptr);
  // The panel has no second text to swap in: the same button label changes between "Accept" and
  // "Accepted".
  EXPECT_EQ(TextAt(*panel, "Supply0/Free/Button/Label"), "Accepted");
  EXPECT_EQ(TextAt(*panel, "Supply0/Bought/Button/Label"), "Accept");
  EXPECT_EQ(TextAt(*panel, "Supply1/Bought/Button/Label"), "Accepted");
  EXPECT_EQ(panel->Find("Supply0/Free/Icon"), nullptr);
}

// ---- The texts -----------------------------------------------------------------------------

TEST_F(RoyalSupplyTest, TheDescriptionsShowThePackSizesAndTheGuideTheSpansInDeviceTime) {
  // The silver amount belongs to the player's level, so the expected text is built from the row of
  // the level set in the constructor.
  const auto level = AccountLevelTable::Get(30);
  ASSERT_NE(level, nullptr);
  struct Case {
    const char* what;
    int zoneMinutes;
    const char* table;
    const char* guide;
  };
  // The server's clock is at UTC+8, which is 480 minutes. At UTC-5 a device is 13 hours behind:
  // 12:00 to 14:00 becomes 23:00 to 01:00 and 18:00 to 20:00 becomes 05:00 to 07:00. Sorting by
  // local begin then puts the second span first.
  const Case cases[] = {
      {"a device on the server's zone", 480, kSupplyTable, "Daily at [12:00 - 14:00, 18:00 - 20:00]"},
      {"a device at UTC+5:30", 330, kSupplyTable, "Daily at [09:30 - 11:30, 15:30 - 17:30]"},
      {"a device at UTC-5: the first span runs past midnight, the list by local begin", -300, kSupplyTable,
       "Daily at [05:00 - 07:00, 23:00 - 01:00]"},
      {"no spans", 480, "", "Daily at []"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The offset and the table are set before the views are built, because the guide is checked as
    // they first draw it.
    mClock->SetFixedOffset(c.zoneMinutes);
    EventRoyalSupplyTable::Clear();
    EventRoyalSupplyTable().Load(c.table, false);
    InBothViews([&](const GameObject& view) {
      EXPECT_EQ(TextAt(view, "Guide"), c.guide);
      EXPECT_EQ(TextAt(view, "Supply0/Desc"), *c.table ? "10 scrolls" : "0 scrolls");
      // This figure comes from the level's row and not from the supply table, so it is the same in
      // every case.
      EXPECT_EQ(TextAt(view, "Supply1/Desc"),
                "silver " + UIHelper::MoneyTagString(0, level->mRoyalSupplyMoneyPack, true, false));
    });
  }
}

// ---- Taking and buying ---------------------------------------------------------------------

TEST_F(RoyalSupplyTest, TheScreenTakesAtOnceAndBuysOnlyOnAYesLeavingTheGoldToTheServer) {
  // One setup offers both actions: supply 0 has its purchase open and supply 1 its free take. With
  // no gold at all, a check made by the screen itself would show up.
  Takes(1, 0, kPeriod, kPeriod);
  Gold(0);
  GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Tap(window->Path() + "/Supply1/Free/Button"));
  EXPECT_EQ(Sent(), (std::vector<std::pair<uint16_t, int16_t>>{{kAccept, 1}}));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "a free take asks nothing";

  ASSERT_TRUE(Tap(window->Path() + "/Supply0/Bought/Button"));
  EXPECT_EQ(PopupText(), "Buy for " + UIHelper::MoneyTagString(1, 300, true, false) + "?")
      << "short of gold, the screen still asks: the server decides";
  TapPopup("ButtonCancel");
  // The free take was already read off above, so an empty list here means that cancelling sent
  // nothing.
  EXPECT_TRUE(Sent().empty());
  // After a cancel the button can still be pressed, and the same question comes up again.
  ASSERT_TRUE(Tap(window->Path() + "/Supply0/Bought/Button"));
  TapPopup("ButtonOK");
  EXPECT_EQ(Sent(), (std::vector<std::pair<uint16_t, int16_t>>{{kPurchase, 0}}));
}

TEST_F(RoyalSupplyTest, ThePanelRefusesAShortGoldBuyItselfAndAsksOnlyWhenTheGoldSuffices) {
  Takes(1, 1, kPeriod, kPeriod);
  // One gold short of the silver pack's 100; the second half uses exactly 100 to show that an
  // equal amount is enough.
  Gold(99);
  GameObject* panel = HostPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Tap(panel->Path() + "/Supply1/Bought/Button"));
  EXPECT_EQ(PopupText(), "Not enough Gold");
  TapPopup("ButtonOK");
  // The refusal ends the purchase: its OK button leads neither to the question nor to a request.
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "no confirmation follows";
  EXPECT_TRUE(Sent().empty());

  Gold(100);
  ASSERT_TRUE(Tap(panel->Path() + "/Supply1/Bought/Button"));
  EXPECT_EQ(PopupText(), "Buy for " + UIHelper::MoneyTagString(1, 100, true, false) + "?");
  TapPopup("ButtonOK");
  EXPECT_EQ(Sent(), (std::vector<std::pair<uint16_t, int16_t>>{{kPurchase, 1}}));
  // The gold was never raised above 100, so the 300 pack is refused while the 100 pack was
  // offered.
  ASSERT_TRUE(Tap(panel->Path() + "/Supply0/Bought/Button"));
  EXPECT_EQ(PopupText(), "Not enough Gold") << "the summon pack costs 300";
}

// ---- Replies -------------------------------------------------------------------------------

TEST_F(RoyalSupplyTest, AReplyRedrawsFromTheCacheAndReachesTheViewSetUpLastAndNothingOnceClosed) {
  // The test keeps the cache ahead of what is drawn. Each reply then shows, by which view changes,
  // who received it.
  Takes(0, 0, kPeriod, kPeriod);
  GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  // The takes change without a reply: nothing is redrawn.
  Takes(1, 0, kPeriod, kPeriod);
  Step(4);
  EXPECT_EQ(Entries(*window, 0), "O-");
  PushReply(kAccept);
  EXPECT_EQ(PopupText(), "Received");
  EXPECT_EQ(Entries(*window, 0), "xO");
  ClosePopups();
  Takes(2, 0, kPeriod, kPeriod);
  // The purchase reply has the same effect as the accept reply: the "Received" box and a redraw,
  // here to two takes.
  PushReply(kPurchase);
  EXPECT_EQ(PopupText(), "Received");
  EXPECT_EQ(Entries(*window, 0), "xx");
  ClosePopups();
  Step(30);

  // The panel set up later takes the replies; the screen is not redrawn.
  GameObject* panel = HostPanel();
  ASSERT_NE(panel, nullptr);
  // Only supply 1 differs from what both views show, going from no take to one. The panel's "xO"
  // beside the screen's old "O-" tells which of them got the reply.
  Takes(2, 1, kPeriod, kPeriod);
  PushReply(kAccept);
  EXPECT_EQ(Entries(*panel, 1), "xO");
  EXPECT_EQ(Entries(*window, 1), "O-");
  ClosePopups();
  Step(30);
  // The panel has to go before the screen is opened again, so that the screen is the view set up
  // last and the only one left.
  Object::Destroy(panel->parent());
  CloseScreen();

  // Opened again, the screen takes them back; once it is closed a reply reaches nothing.
  window = Open();
  ASSERT_NE(window, nullptr);
  // The screen opened on one take of supply 1, so the "xx" below can only come from the reply.
  Takes(2, 2, kPeriod, kPeriod);
  PushReply(kPurchase);
  EXPECT_EQ(PopupText(), "Received");
  EXPECT_EQ(Entries(*window, 1), "xx");
  ClosePopups();
  CloseScreen();
  // The replies below prove something only if the screen is really gone, so this is a precondition
  // and stops the test.
  ASSERT_EQ(UISystem::Get<UISystemEventRoyalSupply>(), nullptr);
  PushReply(kAccept);
  PushReply(kPurchase);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

TEST_F(RoyalSupplyTest, AReplyWhileTheScreenClosesShowsNothing) {
  GameObject* window = Open();
  ASSERT_NE(window, nullptr);
  // Called directly and not through CloseScreen, which would wait out the linger. The reply has to
  // arrive while the screen is still on its way out.
  UISystem::Get<UISystemEventRoyalSupply>()->OnButtonClose();
  PushReply(kAccept);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
}

TEST_F(RoyalSupplyTest, TheScreenEntersAndLeavesThroughItsAnimator) {
  // Collects all triggers of the screen since the records were cleared, each followed by a space.
  // The text grows, so the second check expects the entering trigger as well as the leaving one.
  const auto triggers = [] {
    std::string seen;
    for (const AnimatorRecord& record : Animator::Records())
      if (record.call == "SetTrigger" && record.target.ends_with("EventRoyalSupply")) seen += record.detail + " ";
    return seen;
  };
  // Recording has to be on before the screen opens, since the entering trigger is set during Open.
  Animator::SetRecording(true);
  Animator::ClearRecords();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(triggers(), "TransitionIn ");
  CloseScreen();
  EXPECT_EQ(triggers(), "TransitionIn TransitionOut ");
}

}  // namespace royal_supply_tests
