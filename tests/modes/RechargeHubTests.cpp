// The recharge offers hub built from its scene over the sample offer rows (disparity 1 to
// 3; weekly periodical 3, 5 (free) and 21; monthly 4 and 22; material 1 and 2), with the account cache awake on a world
// connection to a loopback server: the recharge-record update (163) and the free claim's reply (3025) reach the cache's
// own handlers, which tell the open hub to redraw. The tab the hub opens on, the rows each family draws, their limits
// and sold-out state, the countdowns to the period resets, and the links emptied on closing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "OptionRowsSeen.h"
#include "ShopPaymentStandIns.h"
#include "model/SelectableProductData.h"
#include "model/ShopItemInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/NativePayment.h"
#include "platform/NativeStandIns.h"
#include "platform/Text.h"
#include "shop/LocalizeTexture2D.h"
#include "shop/ModuleEventsRechargeDisparityBundle.h"
#include "shop/ModuleEventsRechargeMaterialBundle.h"
#include "shop/ModuleEventsRechargePreferentialBundle.h"
#include "shop/ShopComponents.h"
#include "shop/ShopPayment.h"
#include "shop/UIModuleEventsRechargeGeneral.h"
#include "shop/UIModuleGrowthPlan.h"
#include "shop/UIModuleSelectableProducts.h"
#include "shop/UISystemNewEventsRecharge.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIStateBubble.h"

namespace recharge_hub_tests {

using option_rows_seen::PopupText;
using option_rows_seen::Shown;
using option_rows_seen::TextOf;

using Hub = UISystemNewEventsRecharge;
using Tag = Hub::FirstLevelTag;
using Second = UIModuleEventsRechargeGeneral::SecondLevelTag;

constexpr uint16_t kRecordUpdate = 163, kPurchaseBundle = 3025;
constexpr int64_t kHour = 3600, kDay = 86400;
// 2027-01-31 12:00 at UTC+8: the last day of a 31-day month.
constexpr int64_t kJan31 = 1'801'368'000;
constexpr int32_t kWeek = 30, kMonth = 7;

// What a player sees of one row.
struct RowSeen {
  std::string title, limit, discount, action;
  bool pressable = false, sold = false, dot = false;
  bool operator==(const RowSeen&) const = default;
};

void PrintTo(const RowSeen& row, std::ostream* out) {
  *out << "{\"" << row.title << "\" limit=\"" << row.limit << "\" discount=\"" << row.discount << "\" action=\""
       << row.action << "\" pressable=" << row.pressable << " sold=" << row.sold << " dot=" << row.dot << "}";
}

class RechargeHubTest : public ScreenTest, protected LoopbackWorld {
 protected:
  RechargeHubTest() : LoopbackWorld(kJan31) {
    StartModeScreens(
        mClock, kJan31, &RegisterShopComponents,
        "disparity_bundle=Value\npreferential_bundle=Offers\nmaterial_bundle_title=Materials\n"
        "periodbundle_weekly=Weekly\nperiodbundle_monthly=Monthly\nperiodbundle_refresh_tips=Resets in {0}\n"
        "periodbundle_free=Free\nvip_recharge_bonus=+{0} VIP\nvip_recharge_bonus_2=+{0} pts\n"
        "monthly_bundle_limit_reach=None left\nweekly_bundle_limit_reach=None left this week\n"
        "disparity_purchase_limit=Limit {0}\ndisparity_bonus_multiply={0}x\nrecharge_hub_buy=Buy\n"
        "periodical_name_3=Supply\nperiodical_name_5=Gift\nperiodical_name_21=Forge\n"
        "disparity_bundle_name_1=Value Pack\nmaterial_bundle_name_1=Material Pack\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\nrecharge_hub_sold_out=Sold out\n"
        "purchase_gold_price=CNY {0} / USD {1}\npurchase_payment_unavailable=No payment\n"
        "purchase_payment_failed=Payment failed\nmonth_card_days1=Runs {0} days\nmonth_card_days2={0} days left\n"
        "selectable_product_purchase_button=Choose items\nbundle_free=Free\nmerchant_sold_out=Sold out\n");
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mLevel = 30;
    LocalPlayerTestAccess::account().mCurrentChapter = 1002;
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<LocalShop>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the account cache wakes and subscribes
  }
  ~RechargeHubTest() override {
    NativeBridge::SetRuntime(nullptr);
    LocalShop::selectableProductsListener = nullptr;
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    OfferLinks::newEventsRecharge = {};
    LocalShop::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // The server's calendar: the service day ends `rest` seconds after the server time.
  static void Calendar(int64_t now, int64_t rest, int16_t weekDay, int16_t monthDay) {
    ServerReplication::RecordServerTime(now);
    TestFrame frame(0);
    frame.I32(400).I64(now + rest).I32(kWeek).I32(kMonth).I16(weekDay).I16(monthDay);
    const std::vector<uint8_t> bytes = frame.bytes();
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  static TestFrame Record(const std::string& product, int32_t repeat, int32_t period) {
    TestFrame frame(kRecordUpdate);
    std::vector<uint8_t> id(65, 0);
    for (std::size_t i = 0; i < product.size(); ++i) id[i] = static_cast<uint8_t>(product[i]);
    frame.Raw(id).I32(repeat).I32(period);
    return frame;
  }
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // The product ids of the free claims sent since the last look.
  std::vector<std::string> Claims() {
    std::vector<std::string> claims;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kPurchaseBundle) continue;
      const auto body = frame.body();
      std::string text;
      for (uint8_t byte : body)
        if (byte >= 0x20 && byte < 0x7F) text += static_cast<char>(byte);
      claims.push_back(text);
    }
    return claims;
  }

  Hub* Open(Tag tag) {
    EXPECT_TRUE(
        RegisteredScreen::OpenScene("UISystemNewEventsRecharge", Hub::kSceneName, {static_cast<int32_t>(tag), 0, 0}));
    Step(10);
    Hub* hub = UISystem::Get<Hub>();
    if (hub) (void)Claims();
    return hub;
  }
  static UIModuleEventsRechargeGeneral& General(Hub& hub) { return *hub.uIModuleEventsRechargeGeneral(); }
  static std::vector<RowSeen> Rows(Hub& hub) {
    std::vector<RowSeen> rows;
    for (const auto& entry : General(hub).entries()) {
      const option_rows_seen::OptionRow seen = option_rows_seen::ReadRow(*entry);
      rows.push_back({seen.title, seen.limit, seen.discount, seen.action, seen.pressable, seen.sold, seen.dot});
    }
    return rows;
  }
  static void Tap(Hub& hub, std::size_t row) {
    ASSERT_LT(row, General(hub).entries().size());
    General(hub).entries()[row]->OnTapped();
  }
  static std::string RefreshTime(Hub& hub) { return TextOf(&General(hub).gameObject(), "RefreshTime"); }

  // A catalogue item of the product at the listed prices.
  static void ShopItem(const std::string& product, double yuan, double dollars) {
    shop_payment_stand_ins::AddCatalogueItem(product, yuan, dollars);
  }
  // A device that pays: the purchases it was asked for are its calls.
  std::shared_ptr<NativeStandIns> Payment() {
    auto standIns = shop_payment_stand_ins::InstallPayment();
    return standIns;
  }
  // The purchases asked for, as "product price listener".
  static std::vector<std::string> Purchases(const NativeStandIns& standIns) {
    std::vector<std::string> asked;
    for (const auto& call : standIns.calls())
      if (call.method == NativePayment::kPurchaseMethod && call.args.size() == 3)
        asked.push_back(call.args[0].AsText() + " " + ShopPayment::PriceNumber(call.args[1].AsFloat()) + " " +
                        call.args[2].AsText());
    return asked;
  }
  static bool Dot(const GameObject* anchor) {
    const UIStateBubble* bubble = anchor ? anchor->GetComponent<UIStateBubble>() : nullptr;
    return bubble && bubble->popOut();
  }
};

// ---- Opening

// Every opening stores its tag; a tag without a tab (Nothing, Count, the selectable
// products while that feature is locked) opens the first tab, the disparity bundles.
TEST_F(RechargeHubTest, OpensOnTheTagsTabAndOnTheDisparityTabWithoutOne) {
  UnlockableFeatureTable().Load("115 0 1 40\n", false);  // selectable products from level 40
  const struct {
    Tag asked, shown;
    bool general, monthCard, growthPlan;
  } cases[] = {
      {Tag::Nothing, Tag::UIDisparityBundle, true, false, false},
      {Tag::Count, Tag::UIDisparityBundle, true, false, false},
      {Tag::UISelectableBundle, Tag::UIDisparityBundle, true, false, false},
      {Tag::UIMaterialBundle, Tag::UIMaterialBundle, true, false, false},
      {Tag::UIMonthCardBundle, Tag::UIMonthCardBundle, false, true, false},
      {Tag::UIGrowthPlanBundle, Tag::UIGrowthPlanBundle, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int32_t>(c.asked));
    Hub* hub = Open(c.asked);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->bundleEntry().bundlesCount(), 5) << "no selectable products tab below level 40";
    EXPECT_EQ(Hub::curFirstLevelTag(), c.shown);
    EXPECT_EQ(Shown(&General(*hub).gameObject()), c.general);
    EXPECT_EQ(Shown(hub->monthCardPanel()), c.monthCard);
    EXPECT_EQ(Shown(hub->growthPlanPanel()), c.growthPlan);
    EXPECT_FALSE(Shown(hub->selectableProductsPanel()));
    hub->OnButtonClose();
    Step(40);
    ASSERT_EQ(UISystem::Get<Hub>(), nullptr);
  }
  // Reached: the sixth tab and its panel.
  LocalPlayerTestAccess::account().mLevel = 40;
  Hub* hub = Open(Tag::UISelectableBundle);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->bundleEntry().bundlesCount(), 6);
  EXPECT_EQ(Hub::curFirstLevelTag(), Tag::UISelectableBundle);
  EXPECT_TRUE(Shown(hub->selectableProductsPanel()));
  EXPECT_FALSE(Shown(&General(*hub).gameObject()));
}

// The current tab tapped again keeps its rows; another list tab rebuilds from scratch.
TEST_F(RechargeHubTest, SwitchingTabsRebuildsTheRowsAndTheCurrentTabIsLeftAlone) {
  Hub* hub = Open(Tag::UIDisparityBundle);
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(General(*hub).entries().size(), 3u);
  const Ref<GameObject> first(General(*hub).entries()[0]->root());
  hub->bundleEntry().mTabBar->SetTab(0);
  EXPECT_EQ(first.Get(), General(*hub).entries()[0]->root()) << "the current tab changes nothing";
  hub->bundleEntry().mTabBar->SetTab(4);  // material
  EXPECT_EQ(Hub::curFirstLevelTag(), Tag::UIMaterialBundle);
  EXPECT_EQ(first.Get(), nullptr) << "the old rows are destroyed";
  EXPECT_EQ(General(*hub).entries().size(), 2u);
  hub->bundleEntry().mTabBar->SetTab(2);  // month card: the module is hidden
  EXPECT_FALSE(Shown(&General(*hub).gameObject()));
  EXPECT_TRUE(Shown(hub->monthCardPanel()));
  hub->bundleEntry().mTabBar->SetTab(0);
  EXPECT_TRUE(Shown(&General(*hub).gameObject()));
  EXPECT_FALSE(Shown(hub->monthCardPanel()));
  EXPECT_EQ(General(*hub).entries().size(), 3u);
}

// ---- The disparity family

// One-time offers: limit 1 always, the bonus figure on the badge, the VIP points named
// also when there are none; a taken offer is sold out for good and its tap says so.
TEST_F(RechargeHubTest, DisparityRowsShowTheirBonusAndSellOutOnceTaken) {
  Calendar(kJan31, 12 * kHour, 0, 31);
  Push({Record("sample.disparity.2", 1, 1)});
  Hub* hub = Open(Tag::UIDisparityBundle);
  ASSERT_NE(hub, nullptr);
  const std::vector<RowSeen> rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (RowSeen{"Value Pack+10 VIP", "Limit 1", "3x", "Buy", true, false, false}));
  EXPECT_FALSE(rows[1].pressable);
  EXPECT_TRUE(rows[1].sold);
  EXPECT_EQ(rows[1].limit, "Limit 1");
  EXPECT_EQ(rows[2].discount, "<hidden>") << "a bonus of 0 leaves the badge hidden";
  EXPECT_EQ(RefreshTime(*hub), "<hidden>") << "no countdown";
  EXPECT_FALSE(Shown(General(*hub).gameObject().Find("Catagory")));
  Tap(*hub, 1);
  Step(3);
  EXPECT_EQ(PopupText(), "None left");
  EXPECT_TRUE(Claims().empty()) << "paid offers are bought through the store";
}

// ---- The preferential family

// Before the claim the free weekly row shows limit 1, "Free" and a red dot, as does its
// tab. The server updates the record (163) before its reply (3025): the row redraws
// only on the reply, sold out with no dot, and a tap then says no take is left.
TEST_F(RechargeHubTest, AFreeWeeklyClaimSellsTheRowOutOnceTheReplyFollowsTheRecordUpdate) {
  Calendar(kJan31, 12 * kHour, 3, 31);
  Hub* hub = Open(Tag::UIPreferentialBundle);
  ASSERT_NE(hub, nullptr);
  auto& general = General(*hub);
  ASSERT_NE(general.preferential(), nullptr);
  EXPECT_EQ(general.preferential()->curSecondLevelTag(), Second::UIPeriodicalBundleWeekly);
  std::vector<RowSeen> rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 3u) << "weekly rows 3, 5 and 21 in table order";
  EXPECT_EQ(rows[0].title, "Supply+50 VIP");
  EXPECT_EQ(rows[0].limit, "Limit 2");
  EXPECT_EQ(rows[0].action, "Buy");
  EXPECT_EQ(rows[1], (RowSeen{"Gift", "Limit 1", "<hidden>", "Free", true, false, true}));
  const GameObject* weeklyTab = general.gameObject().Find("Catagory/TabBar/Tab_1");
  ASSERT_NE(weeklyTab, nullptr);
  const UIStateBubble* tabBubble = weeklyTab->GetComponentAt<UIStateBubble>("BubbleRoot");
  ASSERT_NE(tabBubble, nullptr);
  Step(5);
  EXPECT_TRUE(tabBubble->popOut());
  EXPECT_EQ(general.gameObject().GetComponentAt<Text>("Title")->text(), "Weekly");

  Tap(*hub, 1);
  EXPECT_EQ(Claims(), (std::vector<std::string>{"sample.periodical.5"}));
  Push({Record("sample.periodical.5", 1, kWeek)});
  EXPECT_EQ(Rows(*hub)[1].limit, "Limit 1") << "the record alone redraws nothing";
  Push({TestFrame(kPurchaseBundle).I32(0)});
  rows = Rows(*hub);
  EXPECT_EQ(rows[1], (RowSeen{"Gift", "Limit 0", "<hidden>", "Sold out", false, true, false}))
      << "a taken free offer no longer says free";
  Step(5);
  EXPECT_FALSE(tabBubble->popOut());
  Tap(*hub, 1);
  Step(3);
  EXPECT_EQ(PopupText(), "None left");
  EXPECT_TRUE(Claims().empty());
}

// Takes count only in the record's own period; a row allowing none, or a record counting
// more than allowed, is sold out (the limit may read below 0).
TEST_F(RechargeHubTest, PeriodicalLimitsCountTheCurrentWeekOrMonthOnly) {
  Calendar(kJan31, 12 * kHour, 3, 31);
  const struct {
    const char* product;
    int32_t repeat, period;
    Second tab;
    std::size_t row;
    std::string limit;
    bool sold;
  } cases[] = {
      {"sample.periodical.3", 1, kWeek, Second::UIPeriodicalBundleWeekly, 0, "Limit 1", false},
      {"sample.periodical.3", 2, kWeek - 1, Second::UIPeriodicalBundleWeekly, 0, "Limit 2", false},
      {"sample.periodical.3", 5, kWeek, Second::UIPeriodicalBundleWeekly, 0, "Limit -3", true},
      {"sample.periodical.4", 1, kMonth, Second::UIPeriodicalBundleMonthly, 0, "Limit 0", true},
      {"sample.periodical.4", 1, kMonth - 1, Second::UIPeriodicalBundleMonthly, 0, "Limit 1", false},
      {"sample.periodical.4", 1, kWeek, Second::UIPeriodicalBundleMonthly, 0, "Limit 1", false},
  };
  Hub* hub = Open(Tag::UIPreferentialBundle);
  ASSERT_NE(hub, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.repeat) + " in " + std::to_string(c.period));
    Push({Record(c.product, c.repeat, c.period)});
    General(*hub).preferential()->SetCurSecondLevelTag(c.tab);
    General(*hub).SwitchTag(Tag::UIPreferentialBundle, c.tab);
    const std::vector<RowSeen> rows = Rows(*hub);
    ASSERT_GT(rows.size(), c.row);
    EXPECT_EQ(rows[c.row].limit, c.limit);
    EXPECT_EQ(rows[c.row].sold, c.sold);
    EXPECT_EQ(rows[c.row].pressable, !c.sold);
  }
}

// Rows are rebuilt on every tab change: an index from a longer list, or outside any,
// finds no row and does nothing.
TEST_F(RechargeHubTest, AnIndexOutsideTheRebuiltListDoesNothing) {
  Calendar(kJan31, 12 * kHour, 3, 31);
  Hub* hub = Open(Tag::UIPreferentialBundle);
  ASSERT_NE(hub, nullptr);
  auto& general = General(*hub);
  ASSERT_EQ(general.entries().size(), 3u);
  general.catagoryTabBar()->SetTab(1);  // monthly
  EXPECT_EQ(general.preferential()->curSecondLevelTag(), Second::UIPeriodicalBundleMonthly);
  EXPECT_EQ(general.gameObject().GetComponentAt<Text>("Title")->text(), "Monthly");
  const std::size_t monthly = general.entries().size();
  ASSERT_EQ(monthly, 2u) << "monthly rows 4 and 22";
  for (int32_t index : {-1, 2, 7}) {
    general.preferential()->OnButtonClick(index);
    OptionEntry stray(*general.entries()[0]->root(), index);
    general.preferential()->RefreshEntryAvailability(stray);
  }
  general.RefreshPreferentialBundle();
  Step(3);
  EXPECT_EQ(PopupText(), "<no popup>");
  EXPECT_TRUE(Claims().empty());
  EXPECT_EQ(Rows(*hub)[0].limit, "Limit 1");
}

// ---- Countdowns

// The label is "periodbundle_refresh_tips" with the time to the period's reset: the rest
// of the service day on weekday 0 (weekly) and on the month's last day (monthly), plus
// the days left otherwise; before the day sync the span is negative and shows "-".
TEST_F(RechargeHubTest, CountdownsShowTheTimeToThePeriodsReset) {
  const struct {
    int16_t weekDay, monthDay;
    int64_t now;
    Tag tab;
    Second second;
    std::string shown;
  } cases[] = {
      {0, 31, kJan31, Tag::UIPreferentialBundle, Second::UIPeriodicalBundleWeekly, "Resets in 12h"},
      {1, 31, kJan31, Tag::UIPreferentialBundle, Second::UIPeriodicalBundleWeekly, "Resets in 6d12h"},
      {1, 31, kJan31, Tag::UIPreferentialBundle, Second::UIPeriodicalBundleMonthly, "Resets in 12h"},
      {0, 30, kJan31 - kDay, Tag::UIPreferentialBundle, Second::UIPeriodicalBundleMonthly, "Resets in 1d12h"},
      {0, 31, kJan31, Tag::UIMaterialBundle, Second::Nothing, "Resets in 12h"},
      {1, 31, kJan31, Tag::UIMaterialBundle, Second::Nothing, "Resets in 6d12h"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.weekDay) + " " + std::to_string(c.monthDay) + " " +
                 std::to_string(static_cast<int>(c.tab)) + " " + std::to_string(static_cast<int>(c.second)));
    Calendar(c.now, 12 * kHour, c.weekDay, c.monthDay);
    Hub* hub = Open(c.tab);
    ASSERT_NE(hub, nullptr);
    if (c.second == Second::UIPeriodicalBundleMonthly) General(*hub).catagoryTabBar()->SetTab(1);
    EXPECT_EQ(RefreshTime(*hub), c.shown);
    hub->OnButtonClose();
    Step(40);
  }
}

TEST_F(RechargeHubTest, APageBuiltBeforeTheDaySyncShowsADashAndTheCountdownRepeats) {
  // No calendar yet: the service day "ended" at 0.
  Hub* hub = Open(Tag::UIMaterialBundle);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(RefreshTime(*hub), "Resets in -");
  EXPECT_EQ(Rows(*hub)[0].limit, "Limit 2");
  // The label follows the calendar on its next repeat, five seconds on.
  Calendar(kJan31, 12 * kHour, 0, 31);
  Step(10);
  EXPECT_EQ(RefreshTime(*hub), "Resets in -") << "not before its repeat";
  Step(45);
  EXPECT_EQ(RefreshTime(*hub), "Resets in 12h");
  // Switching to a family without a countdown stops it.
  hub->bundleEntry().mTabBar->SetTab(0);
  EXPECT_EQ(RefreshTime(*hub), "<hidden>");
  EXPECT_FALSE(General(*hub).refreshTimeRunning());
}

// ---- The material family

// Items from the first chapter tier above the account's chapter; a row past its last
// tier stays as the template made it and taps to nothing. The limit counts this week.
TEST_F(RechargeHubTest, MaterialRowsFollowTheChapterTierAndTheWeeklyLimit) {
  Calendar(kJan31, 12 * kHour, 3, 31);
  Push({Record("sample.material.1", 2, kWeek)});
  Hub* hub = Open(Tag::UIMaterialBundle);
  ASSERT_NE(hub, nullptr);
  // The amounts of a row's shown item cells, in order.
  const auto items = [&](std::size_t row) {
    const GameObject* layout = General(*hub).entries()[row]->root()->Find("Items/Viewport/Layout");
    std::string amounts;
    for (int i = 0; layout && i < layout->childCount(); ++i)
      if (const GameObject* cell = layout->GetChild(i); cell->activeSelf())
        amounts += (amounts.empty() ? "" : " ") + TextOf(cell, "NumberTag/Number");
    return amounts;
  };
  std::vector<RowSeen> rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].title, "Material Pack+20 pts");
  EXPECT_EQ(rows[0].limit, "Limit 0");
  EXPECT_TRUE(rows[0].sold);
  EXPECT_FALSE(rows[0].pressable);
  EXPECT_EQ(rows[0].discount, "3x");
  EXPECT_EQ(items(0), "10 20") << "the tier below chapter 1006";
  EXPECT_EQ(rows[1].limit, "Limit 1");

  // Past the last tier, with last week's takes counting as none.
  LocalPlayerTestAccess::account().mCurrentChapter = 999'999'999;
  Push({Record("sample.material.1", 2, kWeek - 1)});
  General(*hub).ShowMode(Tag::UIMaterialBundle);
  rows = Rows(*hub);
  EXPECT_EQ(rows[0].title, "") << "left as the template made it";
  EXPECT_EQ(rows[0].limit, "Limit 2") << "availability is still set";
  EXPECT_EQ(items(0), "");
  Tap(*hub, 0);
  Step(3);
  EXPECT_EQ(PopupText(), "<no popup>") << "no tap action";

  // Back within a tier with this week's takes used up: the tap says so.
  LocalPlayerTestAccess::account().mCurrentChapter = 1500;
  Push({Record("sample.material.1", 2, kWeek)});
  General(*hub).ShowMode(Tag::UIMaterialBundle);
  EXPECT_EQ(items(0), "20 40") << "the tier below chapter 2001";
  Tap(*hub, 0);
  Step(3);
  EXPECT_EQ(PopupText(), "None left this week");
  EXPECT_TRUE(Claims().empty());
}

// ---- Links

// While open the hub answers the cache's redraw call; once closed the slots are empty
// and a claim reply reaches no screen.
TEST_F(RechargeHubTest, ClosingEmptiesTheLinksAndAReplyAfterwardsReachesNoScreen) {
  Hub* hub = Open(Tag::UIDisparityBundle);
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(OfferLinks::newEventsRecharge.RefreshPreferentialBundle);
  EXPECT_TRUE(OfferLinks::newEventsRecharge.RefreshMonthCard);
  EXPECT_TRUE(OfferLinks::newEventsRecharge.RefreshSelectableProducts);
  // A claim reply while a list other than the preferential one shows leaves it alone.
  const Ref<GameObject> first(General(*hub).entries()[0]->root());
  Push({TestFrame(kPurchaseBundle).I32(0)});
  EXPECT_EQ(first.Get(), General(*hub).entries()[0]->root());
  hub->OnButtonClose();
  EXPECT_FALSE(OfferLinks::newEventsRecharge.RefreshPreferentialBundle);
  EXPECT_FALSE(OfferLinks::newEventsRecharge.RefreshMonthCard);
  EXPECT_FALSE(OfferLinks::newEventsRecharge.RefreshSelectableProducts);
  Step(40);
  ASSERT_EQ(UISystem::Get<Hub>(), nullptr);
  Push({TestFrame(kPurchaseBundle).I32(0)});
  EXPECT_FALSE(OfferLinks::newEventsRecharge.RefreshPreferentialBundle);
}

// ---- Paid offers

// Every paid row of the three families names its catalogue price on its button, a row
// whose product the catalogue lacks keeps "Buy", a sold-out row says so; a tap on an
// available paid row starts that product's payment at the catalogue price, its result
// sent to the hub; a free row claims and pays nothing.
TEST_F(RechargeHubTest, PaidRowsShowTheirPriceAndATapStartsThePaymentToTheHub) {
  Calendar(kJan31, 12 * kHour, 3, 31);
  ShopItem("sample.disparity.1", 6, 0.99);
  ShopItem("sample.disparity.2", 30, 4.99);
  ShopItem("sample.periodical.3", 30, 4.99);
  ShopItem("sample.material.2", 12, 1.99);
  Push({Record("sample.disparity.2", 1, 1)});
  const auto standIns = Payment();
  Hub* hub = Open(Tag::UIDisparityBundle);
  ASSERT_NE(hub, nullptr);
  const std::string listener = hub->gameObject().name();
  std::vector<RowSeen> rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].action, "CNY 6 / USD 0.99");
  EXPECT_EQ(rows[1].action, "Sold out") << "a taken offer with a price";
  EXPECT_EQ(rows[2].action, "Buy") << "no catalogue item";
  Tap(*hub, 0);
  Tap(*hub, 1);
  EXPECT_EQ(Purchases(*standIns), (std::vector<std::string>{"sample.disparity.1 6 " + listener}))
      << "the sold-out row starts nothing";
  Step(3);
  ASSERT_EQ(PopupText(), "None left");
  UISystem::Get<UISystemPopupBox>()->Close(0.0f);
  Step(10);

  hub->bundleEntry().mTabBar->SetTab(1);  // weekly: 3 paid, 5 free, 21 paid without an item
  rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].action, "CNY 30 / USD 4.99");
  EXPECT_EQ(rows[1].action, "Free");
  EXPECT_EQ(rows[2].action, "Buy");
  Tap(*hub, 0);
  Tap(*hub, 1);
  EXPECT_EQ(Claims(), (std::vector<std::string>{"sample.periodical.5"}));

  hub->bundleEntry().mTabBar->SetTab(4);  // material
  rows = Rows(*hub);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].action, "Buy");
  EXPECT_EQ(rows[1].action, "CNY 12 / USD 1.99");
  Tap(*hub, 1);
  EXPECT_EQ(Purchases(*standIns),
            (std::vector<std::string>{"sample.disparity.1 6 " + listener, "sample.periodical.3 30 " + listener,
                                      "sample.material.2 12 " + listener}));
  Step(3);
  EXPECT_EQ(PopupText(), "<no popup>");

  // The hub reads the platform's result: a failed payment is told.
  (void)NativeBridge::Deliver(listener, NativePayment::kResultMessage, "failed sample.material.2");
  Step(3);
  EXPECT_EQ(PopupText(), "Payment failed");
}

TEST_F(RechargeHubTest, APaidTapOnADeviceWithoutPaymentSaysSo) {
  ShopItem("sample.disparity.1", 6, 0.99);
  Hub* hub = Open(Tag::UIDisparityBundle);
  ASSERT_NE(hub, nullptr);
  Tap(*hub, 0);
  Step(3);
  EXPECT_EQ(PopupText(), "No payment");
  EXPECT_TRUE(Claims().empty());
}

// ---- The panels inside the hub

// A month card update (6021) is read by the account cache, which tells the open hub: a
// shown month card panel redraws; one never shown takes the update without harm and
// draws it when its tab is tapped.
TEST_F(RechargeHubTest, AMonthCardUpdateRedrawsTheHubsMonthCardPanel) {
  Calendar(kJan31, 12 * kHour, 3, 31);
  const int32_t today = ServerReplication::dayOfService();
  const auto cards = [&](bool active) {
    TestFrame frame(6021);
    frame.I32(1).I32(7).I32(1).I32(active ? 1 : 0).I32(today).I32(300).I32(today);
    return frame;
  };
  const auto days = [](Hub& hub) { return TextOf(hub.monthCardPanel(), "Cards/Normal/Days"); };

  Hub* hub = Open(Tag::UIDisparityBundle);
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->monthCardPanel(), nullptr);
  Push({cards(true)});  // the panel was never shown
  EXPECT_FALSE(Shown(hub->monthCardPanel()));
  hub->bundleEntry().mTabBar->SetTab(2);
  Step(2);
  EXPECT_EQ(days(*hub), "30 days left");

  Push({cards(false)});
  EXPECT_EQ(days(*hub), "Runs 30 days") << "redrawn while shown";
  hub->OnButtonClose();
  Step(40);
  ASSERT_EQ(UISystem::Get<Hub>(), nullptr);
  Push({cards(true)});
  EXPECT_FALSE(OfferLinks::newEventsRecharge.RefreshMonthCard);
}

// A selectable products load (5020) redraws the open hub's panel; after the hub has
// closed a load reaches no dead panel.
TEST_F(RechargeHubTest, ASelectableProductsLoadRedrawsTheHubsPanelUntilTheHubCloses) {
  InstallShopHooks();
  UnlockableFeatureTable().Load("115 0 1 40\n", false);
  LocalPlayerTestAccess::account().mLevel = 40;
  const auto load = [](int16_t consumed) {
    TestFrame frame(5020);
    frame.I16(1).I16(1).I32(3).I16(consumed).I64(kJan31 - kHour).I64(kJan31 + kHour);
    for (int32_t item : {201, 101, 301, 0, 0, 0, 0, 0, 0, 0}) frame.I32(item);
    return frame;
  };
  Hub* hub = Open(Tag::UISelectableBundle);
  ASSERT_NE(hub, nullptr);
  const auto* panel = hub->selectableProductsPanel()->GetComponent<UIModuleSelectableProducts>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->entries().empty());
  Push({load(0)});
  ASSERT_EQ(panel->entries().size(), 1u);
  const GameObject* row = panel->entries()[0]->root();
  EXPECT_EQ(TextOf(row, "ButtonAction/Label"), "Free");
  Push({load(1)});
  ASSERT_EQ(panel->entries().size(), 1u);
  EXPECT_EQ(TextOf(panel->entries()[0]->root(), "ButtonAction/Label"), "<hidden>") << "sold out: its button goes";

  hub->OnButtonClose();
  Step(40);
  ASSERT_EQ(UISystem::Get<Hub>(), nullptr);
  Push({load(0)});
  EXPECT_EQ(LocalShop::GetSelectableProducts().at(3).mConsumedTimes, 0) << "the cache still takes the load";
}

// The growth plan tab's dot follows GrowthPlanFinished through the plan's updates while
// the hub is open: up while a bought plan has a reached, unclaimed row (the sample level
// plan's rows 101 to 106 at levels 10 to 60) or an unbought one has reached rows.
TEST_F(RechargeHubTest, TheGrowthPlanTabsDotFollowsTheClaimableRows) {
  LocalPlayerTestAccess::account().mLevel = 30;
  // The login's load (6034) first, then the plan's updates (6031).
  bool loaded = false;
  const auto plans = [&loaded](bool active, const std::string& states) {
    TestFrame frame(loaded ? 6031 : 6034);
    if (!loaded) frame.I16(1);
    loaded = true;
    frame.I32(7).I32(1).I32(active ? 1 : 0).I32(0);
    for (std::size_t slot = 0; slot < 50; ++slot)
      frame.U8(static_cast<uint8_t>(slot < states.size() ? states[slot] : '0'));
    return frame;
  };
  Hub* hub = Open(Tag::UIDisparityBundle);
  ASSERT_NE(hub, nullptr);
  GameObject* bar = &hub->bundleEntry().mTabBar->gameObject();
  const auto find = [](auto& self, GameObject* at, const std::string& name) -> GameObject* {
    if (!at || at->name() == name) return at;
    for (int i = 0; i < at->childCount(); ++i)
      if (GameObject* found = self(self, at->GetChild(i), name)) return found;
    return nullptr;
  };
  GameObject* tab = find(find, bar, "Tab_4");
  ASSERT_NE(tab, nullptr);
  const auto dot = [&] { return Dot(tab->Find("BubbleRoot")); };
  const struct {
    bool active;
    const char* states;
    bool dot;
  } cases[] = {
      {false, "", true},     // not bought: reached rows the account was not reminded of
      {true, "", true},      // bought at level 30: rows 101 to 103 reached and waiting
      {true, "22", true},    // two claimed, 103 waiting
      {true, "222", false},  // every reached row claimed
      {true, "22", true},    // and back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.states) + (c.active ? " bought" : ""));
    Push({plans(c.active, c.states)});
    Step(5);
    EXPECT_EQ(UIModuleGrowthPlan::GrowthPlanFinished(1), c.dot);
    EXPECT_EQ(dot(), c.dot);
  }
}

// ---- Art by language

// The hub's descriptions and the growth plan's header pick their picture by one rule: the
// first of the language, else the last default-flagged one, else none.
TEST(RechargeArtTest, APictureIsPickedByLanguageThenTheLastDefault) {
  using Lang = SystemLanguage;
  const std::vector<LocalizeTexture2D> art = {
      {Lang::Unknown, "default-a", true},
      {Lang::English, "english", false},
      {Lang::ChineseSimplified, "simplified-1", false},
      {Lang::ChineseSimplified, "simplified-2", false},
      {Lang::Unknown, "default-b", true},
  };
  const struct {
    std::vector<LocalizeTexture2D> textures;
    Lang language;
    std::string picked;
  } cases[] = {
      {art, Lang::English, "english"},
      {art, Lang::ChineseSimplified, "simplified-1"},
      {art, Lang::ChineseTraditional, "default-b"},
      {{{Lang::English, "english", false}}, Lang::ChineseTraditional, ""},
      {{}, Lang::English, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    EXPECT_EQ(LocalizeTexture2D::Pick(c.textures, c.language), c.picked);
  }
}

}  // namespace recharge_hub_tests
