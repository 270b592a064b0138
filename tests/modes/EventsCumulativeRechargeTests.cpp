// The events hub's cumulative recharge tab built from the hub's scene over tiers of its
// own (daily 100, 300 and 600; weekly 100 and 600; limited 500), with the account cache
// awake on a world connection to a loopback server: the record reload (193) and the
// claim records (195) reach the cache's own handlers, which re-show the open tab; the
// claim reply (6013) reaches the module. The category strip, the freshness check before
// every listing and claim (one reload per selection with records of an ended period),
// the tiers' order, texts and claimed state by period, the taps and the claim reply.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "OptionRowsSeen.h"
#include "events/EventsComponents.h"
#include "events/ModuleEventsCumulativeRecharge.h"
#include "events/UIModuleEventsGeneral.h"
#include "events/UISystemNewEvents.h"
#include "model/PlayerCumulativeRecharge.h"
#include "net/CustomTimelines.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/OptionEntry.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/OfferLinks.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace events_cumulative_recharge_tests {

using Hub = UISystemNewEvents;
using Tag = Hub::FirstLevelTag;
using Second = UIModuleEventsGeneral::SecondLevelTag;

constexpr uint16_t kTimelines = 192, kRecords = 193, kClaimRecords = 195, kClaim = 6013;
constexpr int64_t kHour = 3600, kDay = 86400;
constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kToday = 20450, kThisWeek = 2922, kLimitPeriod = 7;
constexpr int32_t kDaily = 0, kWeekly = 1, kLimit = 2;

// What a player sees of one row.
struct RowSeen {
  std::string title, progress, action;
  bool pressable = false, sold = false;
  bool operator==(const RowSeen&) const = default;
};

void PrintTo(const RowSeen& row, std::ostream* out) {
  *out << "{\"" << row.title << "\" \"" << row.progress << "\" \"" << row.action << "\" pressable=" << row.pressable
       << " sold=" << row.sold << "}";
}

void RegisterShopAndEvents() {
  RegisterShopComponents();
  RegisterEventsComponents();
}

class EventsCumulativeRechargeTest : public ScreenTest, protected LoopbackWorld {
 protected:
  EventsCumulativeRechargeTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterShopAndEvents,
                     "cumulative_recharge=Top-up\ncumulativerechargebundle_daily=Daily\n"
                     "cumulativerechargebundle_weekly=Weekly\ncumulativerechargebundle_limit=Limited\n"
                     "cumulative_recharge_title=Top up {0}\ncumulative_recharge_headtorecharge=Go\n"
                     "events_accive=Claim\nevent_reward_accepted=Claimed\nevents_progress={0}/{1}\n"
                     "periodbundle_refresh_tips=Resets in {0}\ncumulativerecharge_limit_spare_tips=Ends in {0}\n"
                     "limit_end_tips=Ended\ncumulativerecharge_end_tips=Period over\n"
                     "realm_obtainable_common_title=Obtained\nspan_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    CumulativeRechargeBundleTable::Clear();
    CumulativeRechargeBundleTable().Load(
        "101 0 100 1 2 0 10\n102 0 300 1 2 0 30\n103 0 600 2 2 0 60 20 0 5\n"
        "201 1 100 1 2 0 100\n202 1 600 1 2 0 600\n301 2 500 1 2 0 500\n",
        false);
    LocalPlayer::Clear();
    CustomTimelines::Clear();
    LocalPlayerTestAccess::account().mLevel = 30;
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    ServerRequest::SetInputBlocker([this](PlayerMessage until, bool, float) { mBlockedUntil.push_back(until); });
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes and subscribes
    Calendar(kNow, 12 * kHour, kToday, kThisWeek, 3);
  }
  ~EventsCumulativeRechargeTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    OfferLinks::newEvents = {};
    CustomTimelines::Clear();
    LocalPlayer::Clear();
    LocalPlayer::cumulativeRechargeNewest(false);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // The server's calendar: the service day ends `rest` seconds after the server time.
  static void Calendar(int64_t now, int64_t rest, int32_t day, int32_t week, int16_t weekDay) {
    ServerReplication::RecordServerTime(now);
    TestFrame frame(0);
    frame.I32(day).I64(now + rest).I32(week).I32(670).I16(weekDay).I16(15);
    const std::vector<uint8_t> bytes = frame.bytes();
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // The limited period's time-line, ending at `eventTime`.
  static void LimitTimeline(int32_t id, int64_t eventTime) {
    TestFrame frame(kTimelines);
    frame.I16(1).I32(id).I16(1).I64(kNow - kDay).I64(eventTime).I64(eventTime);
    const std::vector<uint8_t> bytes = frame.bytes();
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    CustomTimelines().HandleCustomTimelineReplicate(reader);
  }

  struct Total {
    int32_t kind;
    int64_t total;
    int32_t period;
  };
  static TestFrame Totals(std::initializer_list<Total> totals) {
    TestFrame frame(kRecords);
    frame.I32(static_cast<int32_t>(totals.size()));
    for (const Total& t : totals) frame.I32(t.kind).I64(t.total).I32(t.period);
    return frame;
  }
  struct Claimed {
    int32_t kind, period, rewardId, repeat;
  };
  static TestFrame& Put(TestFrame& frame, const Claimed& c) {
    return frame.I32(c.kind).I32(c.period).I32(c.rewardId).I32(c.repeat);
  }
  static TestFrame Claims(std::initializer_list<Claimed> claims) {
    TestFrame frame(kClaimRecords);
    frame.I32(static_cast<int32_t>(claims.size()));
    for (const Claimed& c : claims) Put(frame, c);
    return frame;
  }
  static TestFrame ClaimReply(int32_t rewardId, const Claimed& record) {
    TestFrame frame(kClaim);
    frame.I32(rewardId);
    Put(frame, record);
    return frame;
  }

  // The server's frames are handled between two frames of the client.
  void Deliver(std::initializer_list<TestFrame> frames) {
    test_support::PushFenced(mWorld, *mClient, frames, PlayerMessage::RealmMerchantUpdate, [] {});
  }
  // The ids of the frames the client sent since the last look.
  std::vector<uint16_t> Sent() {
    std::vector<uint16_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == kRecords || frame.id == kClaim) ids.push_back(frame.id);
    return ids;
  }
  // The reward ids of the claims sent since the last look.
  std::vector<int32_t> ClaimsSent() {
    std::vector<int32_t> ids;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kClaim) continue;
      const auto body = frame.body();
      NetReader reader(body);
      ids.push_back(reader.ReadI32());
    }
    return ids;
  }

  Hub* Open() {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemNewEvents", Hub::kSceneName,
                                            {static_cast<int32_t>(Tag::UICumulativeRechargeBundle), 0, 0}));
    Step(10);
    Hub* hub = UISystem::Get<Hub>();
    EXPECT_NE(hub, nullptr);
    if (hub) {
      EXPECT_EQ(hub->curFirstLevelTag(), Tag::UICumulativeRechargeBundle);
    }
    return hub;
  }
  static UIModuleEventsGeneral& General(Hub& hub) { return *hub.moduleGeneral(); }
  static ModuleEventsCumulativeRecharge& Strategy(Hub& hub) { return *General(hub).moduleCumulativeRecharge(); }
  static bool Shown(const GameObject* object) { return option_rows_seen::Shown(object); }
  static std::string TextOf(const GameObject* root, const std::string& path) {
    return option_rows_seen::TextOf(root, path);
  }
  static std::vector<RowSeen> Rows(Hub& hub) {
    std::vector<RowSeen> rows;
    for (const auto& entry : General(hub).entries()) {
      const option_rows_seen::OptionRow seen = option_rows_seen::ReadRow(*entry);
      rows.push_back({seen.title, seen.progress, seen.action, seen.pressable, seen.sold1});
    }
    return rows;
  }
  static std::vector<std::string> Titles(Hub& hub) {
    std::vector<std::string> titles;
    for (const RowSeen& row : Rows(hub)) titles.push_back(row.title);
    return titles;
  }
  static void Tap(Hub& hub, std::size_t row) {
    ASSERT_LT(row, General(hub).entries().size());
    General(hub).entries()[row]->OnTapped();
  }
  static std::vector<std::string> CategoryCaptions(Hub& hub) {
    std::vector<std::string> captions;
    UIModuleTabBar* bar = General(hub).catagoryTabBar();
    if (!bar || !Shown(&bar->gameObject())) return captions;
    for (int i = 0; i < bar->GetButtonsCount(); ++i) captions.push_back(bar->GetTabButton(i)->title());
    return captions;
  }
  static std::string Title(Hub& hub) { return TextOf(&General(hub).gameObject(), "Title"); }
  static std::string RefreshTime(Hub& hub) { return TextOf(&General(hub).gameObject(), "RefreshTime"); }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  // Shows another tab of the hub and this one again: the strip is rebuilt from the kind
  // last shown.
  static void ShowAgain(Hub& hub) {
    hub.SwitchViewer(Tag::UIDailyBundle);
    hub.SwitchViewer(Tag::UICumulativeRechargeBundle);
  }

  std::vector<PlayerMessage> mBlockedUntil;
};

// ---- The freshness check

// Records of today: nothing is asked of the server; the check ends a frame after the
// selection, and only then are the tiers listed.
TEST_F(EventsCumulativeRechargeTest, CurrentRecordsListTheTiersOnALaterFrameWithoutARequest) {
  Deliver({Totals({{kDaily, 450, kToday}, {kWeekly, 450, kThisWeek}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Strategy(*hub).curSecondLevelTag(), Second::UICumulativeRechargeBundleDaily);
  EXPECT_EQ(Titles(*hub), (std::vector<std::string>{"Top up 100", "Top up 300", "Top up 600"}));

  hub->SwitchViewer(Tag::UICumulativeRechargeBundle);
  EXPECT_TRUE(General(*hub).entries().empty()) << "the selection clears the rows and starts the check";
  EXPECT_TRUE(General(*hub).checkRunning());
  Step();
  EXPECT_EQ(General(*hub).entries().size(), 3u);
  EXPECT_FALSE(General(*hub).checkWrapperRunning());
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(mBlockedUntil.empty());
}

// The day rolled over: the daily selection asks for the records once, with input
// blocked until they come; the rows appear the frame after the reply, with today's
// totals.
TEST_F(EventsCumulativeRechargeTest, RecordsOfYesterdayAreReloadedOnceAndListedTheFrameAfterTheReply) {
  Deliver({Totals({{kDaily, 700, kToday - 1}, {kWeekly, 700, kThisWeek}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{kRecords}));
  EXPECT_EQ(mBlockedUntil, (std::vector<PlayerMessage>{PlayerMessage::CumulativeRechargeLoad}));
  EXPECT_TRUE(General(*hub).entries().empty());
  Step(20);
  EXPECT_TRUE(Sent().empty()) << "the check waits for the reply without asking again";
  EXPECT_TRUE(General(*hub).entries().empty());

  Deliver({Totals({{kDaily, 40, kToday}, {kWeekly, 700, kThisWeek}})});
  EXPECT_TRUE(General(*hub).entries().empty()) << "the reply re-shows the tab and starts a new check";
  Step();
  const std::vector<RowSeen> rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (RowSeen{"Top up 100", "40/100", "Go", true, false}));
  EXPECT_EQ(rows[2].progress, "40/600");
  EXPECT_TRUE(Sent().empty());
}

// A weekly kind left selected: the strip taps the daily tab first, then the weekly one,
// and each selection checks the records, so stale records are asked for twice. The
// header is the weekly tab's, counting down to the end of the week.
TEST_F(EventsCumulativeRechargeTest, TheWeeklyKindRunsBothSelectionsAndReloadsTwiceWithStaleRecords) {
  Deliver({Totals({{kDaily, 700, kToday}, {kWeekly, 700, kThisWeek}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  General(*hub).catagoryTabBar()->SetTab(1);
  Step();
  EXPECT_EQ(Titles(*hub), (std::vector<std::string>{"Top up 100", "Top up 600"}));
  EXPECT_TRUE(Sent().empty());

  Calendar(kNow + kDay, 12 * kHour, kToday + 1, kThisWeek + 1, 2);  // a new day and week
  ShowAgain(*hub);
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{kRecords, kRecords}));
  EXPECT_EQ(Strategy(*hub).curSecondLevelTag(), Second::UICumulativeRechargeBundleWeekly);
  EXPECT_EQ(Title(*hub), "Weekly");
  EXPECT_EQ(RefreshTime(*hub), "Resets in 5d12h") << "the day's rest and (7 - 2) days";
  EXPECT_EQ(General(*hub).catagoryTabBar()->currentIndex(), 1);

  Deliver({Totals({{kDaily, 0, kToday + 1}, {kWeekly, 100, kThisWeek + 1}})});
  Step();
  EXPECT_EQ(Rows(*hub)[0], (RowSeen{"Top up 100", "100/100", "Claim", true, false}));
  EXPECT_TRUE(Sent().empty());
}

// Hiding the tab stops the check and its wrapper: the reply of a reload then lists
// nothing, and the tiers wait for the next selection.
TEST_F(EventsCumulativeRechargeTest, HidingTheTabStopsTheCheck) {
  Deliver({Totals({{kDaily, 700, kToday - 1}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  ASSERT_TRUE(General(*hub).checkWrapperRunning());
  hub->SwitchViewer(Tag::UIDailyLogin);
  EXPECT_FALSE(General(*hub).checkRunning());
  EXPECT_FALSE(General(*hub).checkWrapperRunning());
  EXPECT_FALSE(General(*hub).refreshTimeRunning());
  Deliver({Totals({{kDaily, 700, kToday}})});
  Step(3);
  EXPECT_EQ(hub->curFirstLevelTag(), Tag::UIDailyLogin);
  EXPECT_TRUE(General(*hub).entries().empty());
}

// ---- The category strip

// The limited tab is there while its time-line runs. A limit kind left selected after
// the time-line ended finds no tab: the strip stays on the daily tab the first tap
// selected.
TEST_F(EventsCumulativeRechargeTest, TheLimitedTabFollowsItsTimelineAndAnEndedOneFallsBackToDaily) {
  Deliver({Totals({{kDaily, 0, kToday}, {kLimit, 600, kLimitPeriod}})});
  EXPECT_EQ(ModuleEventsCumulativeRecharge::GetNextRefreshTimeString(kLimit), "Ended") << "no time-line";
  LimitTimeline(kLimitPeriod, kNow + 2 * kHour);
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(CategoryCaptions(*hub), (std::vector<std::string>{"Daily", "Weekly", "Limited"}));
  EXPECT_EQ(RefreshTime(*hub), "Resets in 12h");
  General(*hub).catagoryTabBar()->SetTab(2);
  Step();
  EXPECT_EQ(Title(*hub), "Limited");
  EXPECT_EQ(RefreshTime(*hub), "Ends in 2h");
  EXPECT_EQ(Rows(*hub), (std::vector<RowSeen>{{"Top up 500", "500/500", "Claim", true, false}}));
  EXPECT_TRUE(Sent().empty()) << "the limit record counts for the running time-line";

  Calendar(kNow + 2 * kHour, 10 * kHour, kToday, kThisWeek, 3);
  Step(11);  // the countdown's second
  EXPECT_EQ(RefreshTime(*hub), "Ended") << "the countdown runs on";
  EXPECT_EQ(Strategy(*hub).cumulativeRechargeType(), CumulativeRechargeType::Limit);
  ShowAgain(*hub);
  EXPECT_EQ(CategoryCaptions(*hub), (std::vector<std::string>{"Daily", "Weekly"}));
  EXPECT_EQ(Strategy(*hub).cumulativeRechargeType(), CumulativeRechargeType::Daily);
  EXPECT_EQ(Strategy(*hub).curSecondLevelTag(), Second::UICumulativeRechargeBundleDaily);
  EXPECT_EQ(Title(*hub), "Daily");
  EXPECT_EQ(General(*hub).catagoryTabBar()->currentIndex(), 0);
}

// ---- The tiers

// Tiers with a claim record of their kind (any period) go last, each part in table
// order; a tier counts as claimed only with a record of the current period. The button
// says whether the total reaches the tier.
TEST_F(EventsCumulativeRechargeTest, ClaimedTiersGoLastAndCountAsClaimedOnlyInTheirPeriod) {
  const struct {
    const char* what;
    Second tab;
    int64_t total;
    std::vector<Claimed> claims;
    std::vector<RowSeen> rows;
  } cases[] = {
      {"the 300 tier claimed today",
       Second::UICumulativeRechargeBundleDaily,
       450,
       {{kDaily, kToday, 102, 1}},
       {{"Top up 100", "100/100", "Claim", true, false},
        {"Top up 600", "450/600", "Go", true, false},
        {"Top up 300", "300/300", "Claimed", false, true}}},
      {"700 reaches every tier",
       Second::UICumulativeRechargeBundleDaily,
       700,
       {},
       {{"Top up 100", "100/100", "Claim", true, false},
        {"Top up 300", "300/300", "Claim", true, false},
        {"Top up 600", "600/600", "Claim", true, false}}},
      {"yesterday's claim of the 300 tier, a claim counted 0 times",
       Second::UICumulativeRechargeBundleDaily,
       450,
       {{kDaily, kToday - 1, 102, 1}, {kDaily, kToday, 101, 0}},
       {{"Top up 600", "450/600", "Go", true, false},
        {"Top up 100", "100/100", "Claim", true, false},
        {"Top up 300", "300/300", "Claim", true, false}}},
      {"last week's claim of the 100 tier",
       Second::UICumulativeRechargeBundleWeekly,
       0,
       {{kWeekly, kThisWeek - 1, 201, 1}},
       {{"Top up 600", "0/600", "Go", true, false}, {"Top up 100", "0/100", "Go", true, false}}},
      {"a daily claim with a weekly tier's id",
       Second::UICumulativeRechargeBundleWeekly,
       0,
       {{kDaily, kThisWeek, 201, 1}},
       {{"Top up 100", "0/100", "Go", true, false}, {"Top up 600", "0/600", "Go", true, false}}},
  };
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestFrame claims(kClaimRecords);
    claims.I32(static_cast<int32_t>(c.claims.size()));
    for (const Claimed& claim : c.claims) Put(claims, claim);
    // The reload's reply shows the tab again on the kind last shown.
    Strategy(*hub).SetCumulativeRechargeType(c.tab == Second::UICumulativeRechargeBundleDaily
                                                 ? CumulativeRechargeType::Daily
                                                 : CumulativeRechargeType::Weekly);
    Deliver({claims, Totals({{kDaily, c.total, kToday}, {kWeekly, c.total, kThisWeek}})});
    Step();
    EXPECT_EQ(Strategy(*hub).curSecondLevelTag(), c.tab);
    EXPECT_EQ(Rows(*hub), c.rows);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(CumulativeRechargeBundleTable::Get(CumulativeRechargeType::Daily)->front()->mID, 101)
      << "the table keeps its order";
}

// ---- Taps and the claim

// A tier below the total opens the gold purchase popup; a reached one is claimed after a
// check, never within the tap. The reply shows the tier's rewards and moves it, claimed,
// to the end.
TEST_F(EventsCumulativeRechargeTest, ATapBelowTheTotalOffersGoldAndAReachedTierIsClaimed) {
  Deliver({Totals({{kDaily, 450, kToday}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  Tap(*hub, 2);  // 600
  Step(3);
  EXPECT_NE(UISystem::Get<UISystemPurchaseGoldPopup>(), nullptr);
  EXPECT_TRUE(ClaimsSent().empty());

  Tap(*hub, 1);  // 300
  EXPECT_TRUE(ClaimsSent().empty()) << "the claim waits for the check";
  Step();
  EXPECT_EQ(ClaimsSent(), (std::vector<int32_t>{102}));
  EXPECT_EQ(mBlockedUntil.back(), PlayerMessage::CumulativeRechargeReceive);

  Deliver({ClaimReply(102, {kDaily, kToday, 102, 1})});
  const UISystemExpeditionLootCollector* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->title(), "Obtained");
  ASSERT_EQ(loot->shown().size(), 1u);
  EXPECT_EQ(loot->shown()[0].mData1, 30);
  EXPECT_EQ(Rows(*hub), (std::vector<RowSeen>{{"Top up 100", "100/100", "Claim", true, false},
                                              {"Top up 600", "450/600", "Go", true, false},
                                              {"Top up 300", "300/300", "Claimed", false, true}}));
  ASSERT_EQ(LocalPlayer::playerCumulativeRecharge().size(), 1u);
  EXPECT_EQ(LocalPlayer::playerCumulativeRecharge()[0].mRepeat, 1);
}

// A reward id without a tier shows no rewards; its claim record is kept and the list
// rebuilt all the same. A cut reply is dropped.
TEST_F(EventsCumulativeRechargeTest, AClaimReplyForAnUnknownRewardShowsNothingButRebuildsTheList) {
  Deliver({Totals({{kDaily, 450, kToday}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  const Ref<GameObject> first(General(*hub).entries()[0]->root());
  Deliver({ClaimReply(999, {kDaily, kToday, 999, 1})});
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(LocalPlayer::playerCumulativeRecharge().size(), 1u);
  EXPECT_EQ(first.Get(), nullptr) << "the rows are new";
  EXPECT_EQ(General(*hub).entries().size(), 3u);

  Deliver({TestFrame(kClaim).I32(102).I32(kDaily)});
  EXPECT_EQ(LocalPlayer::playerCumulativeRecharge().size(), 1u);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
}

// Records of an ended period at a claim: the reload goes out instead of the claim. Its
// reply re-shows the tab, which drops the claim; a check that ends otherwise with stale
// records says the period is over, and OK shows the tab again.
TEST_F(EventsCumulativeRechargeTest, StaleRecordsAtAClaimSendTheReloadInsteadOfTheClaim) {
  Deliver({Totals({{kDaily, 700, kToday}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  Calendar(kNow + 12 * kHour, kDay, kToday + 1, kThisWeek, 4);
  Tap(*hub, 0);
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{kRecords}));
  Deliver({Totals({{kDaily, 0, kToday + 1}})});
  Step(3);
  EXPECT_TRUE(Sent().empty()) << "no claim once the tab is shown again";
  EXPECT_EQ(Rows(*hub)[0], (RowSeen{"Top up 100", "0/100", "Go", true, false}));

  Deliver({Totals({{kDaily, 100, kToday + 1}})});
  Step();
  Calendar(kNow + 36 * kHour, kDay, kToday + 2, kThisWeek, 5);
  Tap(*hub, 0);
  EXPECT_EQ(Sent(), (std::vector<uint16_t>{kRecords}));
  LocalPlayer::cumulativeRechargeNewest(true);  // marked current elsewhere: the hub is not re-shown
  Step(3);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(PopupText(), "Period over");
  UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
  ASSERT_NE(box, nullptr);
  box->OnOK.Invoke();
  EXPECT_TRUE(General(*hub).entries().empty());
  EXPECT_TRUE(General(*hub).checkWrapperRunning()) << "the tab is selected again";
}

// After the hub closes, a claim reply finds no screen.
TEST_F(EventsCumulativeRechargeTest, AClaimReplyAfterClosingReachesNoScreen) {
  Deliver({Totals({{kDaily, 450, kToday}})});
  Hub* hub = Open();
  ASSERT_NE(hub, nullptr);
  hub->OnButtonClose();
  Step(40);
  ASSERT_EQ(UISystem::Get<Hub>(), nullptr);
  Deliver({ClaimReply(102, {kDaily, kToday, 102, 1})});
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_TRUE(mWorld.connected());
}

}  // namespace events_cumulative_recharge_tests
