// The periodical, monthly and disparity bundle lists built from their scenes over small
// tables of the test's own, with the account's purchase records and the server's calendar
// of service delivered as the server sends them. What an entry shows follows the record
// of its product in the current day, week or month of service; the limit message, the
// free request and the store's payment follow a tap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ShopPaymentStandIns.h"
#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "model/ShopItemInfo.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NativeBridge.h"
#include "platform/NativePayment.h"
#include "platform/NativeStandIns.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemPurchaseDisparityBundle.h"
#include "shop/UISystemPurchaseMonthlyBundle.h"
#include "shop/UISystemPurchasePeriodicalBundle.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "tables/DisparityBundleTable.h"
#include "tables/MonthlyBundleTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/UnlockableFeatureTable.h"
#include "ui/framework/BubbleCondition.h"
#include "ui/framework/BubbleManager.h"

namespace bundle_list_screens_tests {

constexpr int64_t kNow = 1'801'368'000;  // 2027-01-31 12:00 at UTC+8, the last day of a 31-day month
constexpr int64_t kHalfDay = 12 * 3600;
constexpr int32_t kToday = 20'850, kThisWeek = 2'978, kThisMonth = 685;
constexpr uint16_t kPurchaseBundle = 3025;

struct Record {
  std::string product;
  int32_t repeat, period;
};

class BundleListTest : public WorldScreenTest {
 protected:
  BundleListTest() : WorldScreenTest(kNow) {
    RegisterShopComponents();
    Localization::Load(
        "periodbundle_refresh_tips=Resets in {0}\nperiodbundle_free=Free\nperiodbundle_purchase=Buy\n"
        "periodbundle_left_num=Left {0}\nvip_recharge_bonus=+{0} VIP\nmonthly_bundle_limit_reach=No more\n"
        "disparity_bonus_multiply={0}x\ndisparity_purchase_limit=Limit {0}\npurchase_payment_unavailable=No payment\n"
        "purchase_payment_failed=Payment failed\nperiodbundle_claimed=Claimed\npurchase_gold_price=${1}\n"
        "span_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n");
    // Every daily, weekly and monthly case of the limit rules, by product.
    PeriodicalBundleTable::Clear();
    PeriodicalBundleTable().Load(
        "1 1 0 0 2 0.0 n_taken taken 0 1 1 0 100\n"
        "2 1 0 0 2 0.0 n_yesterday yesterday 0 0\n"
        "3 1 0 0 0 0.0 n_never never 0 0\n"
        "4 1 1 0 2 0.99 n_over over 0 0\n"
        "5 2 0 0 1 0.0 n_weekly weekly 0 0\n"
        "6 3 2 0 1 0.0 n_monthly monthly 0 0\n",
        false);
    ShopBundlesVipPointTable().Load("over 30 30\n", false);
    LocalPlayer::Clear();
    LocalShop::Clear();
    Calendar(kToday, kNow + kHalfDay, kThisWeek, kThisMonth, 3, 31);
  }
  ~BundleListTest() override {
    NativeBridge::SetRuntime(nullptr);
    LocalPlayer::Clear();
    LocalShop::Clear();
  }

  static void Calendar(int32_t day, int64_t dayEnd, int32_t week, int32_t month, int16_t weekDay, int16_t monthDay) {
    WireBlob body;
    body.I32(day).I64(dayEnd).I32(week).I32(month).I16(weekDay).I16(monthDay);
    NetReader reader(body.bytes());
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  static void Records(const std::vector<Record>& records) {
    WireBlob body;
    body.I16(static_cast<int16_t>(records.size()));
    for (const Record& record : records) body.Ascii(65, record.product).I32(record.repeat).I32(record.period);
    NetReader reader(body.bytes());
    LocalPlayer().HandleRechargeRecordLoad(reader);
  }
  // A catalogue item of the product at the listed prices.
  static void Catalogue(const std::string& product, double yuan, double dollars) {
    shop_payment_stand_ins::AddCatalogueItem(product, yuan, dollars);
  }
  std::shared_ptr<NativeStandIns> Payment() {
    auto standIns = shop_payment_stand_ins::InstallPayment();
    return standIns;
  }
  // The prices the store's payments were started with.
  static std::vector<float> PurchasePrices(const NativeStandIns& standIns) {
    std::vector<float> prices;
    for (const auto& call : standIns.calls())
      if (call.method == NativePayment::kPurchaseMethod && call.args.size() > 1)
        prices.push_back(call.args[1].AsFloat());
    return prices;
  }
  static std::vector<std::string> Purchases(const NativeStandIns& standIns) {
    std::vector<std::string> products;
    for (const auto& call : standIns.calls())
      if (call.method == NativePayment::kPurchaseMethod && !call.args.empty())
        products.push_back(call.args[0].AsText());
    return products;
  }
  // The product ids of the free takes sent since the last look.
  std::vector<std::string> FreeTakes() {
    std::vector<std::string> products;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == kPurchaseBundle && frame.body().size() >= 2) {
        // The product id as a counted ASCII text.
        const std::size_t size = frame.body()[0] | frame.body()[1] << 8;
        const auto text = frame.body().subspan(2, std::min(size, frame.body().size() - 2));
        products.emplace_back(text.begin(), text.end());
      }
    return products;
  }
  void CloseScreen(UISystem& screen) {
    screen.Close(0.0f);
    Seconds(3.0f);
  }
};

// ---- The periodical bundles

struct EntryLook {
  std::string left;
  bool masked, pressable;
};

EntryLook LookOf(const UISystemPurchasePeriodicalBundle::OptionEntry& entry) {
  const GameObject* root = entry.root.Get();
  const Text* left = root ? root->GetComponentAt<Text>("Left") : nullptr;
  const Button* button = root ? root->GetComponentAt<Button>("ButtonPurchase") : nullptr;
  return {left ? left->text() : "<none>", entry.mask && entry.mask->activeSelf(), button && button->interactable()};
}

// Only a record of today's day of service counts: it can take a bundle to 0 or below,
// and the next day gives the full limit back. A limit of 0 is never available.
TEST_F(BundleListTest, DailyBundlesCountOnlyTodaysRecord) {
  Records({{"taken", 2, kToday}, {"yesterday", 2, kToday - 1}, {"over", 3, kToday}});
  auto* screen = OpenScreen<UISystemPurchasePeriodicalBundle>();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->tab(), 0);
  const struct {
    const char* product;
    EntryLook today, tomorrow;
  } cases[] = {
      {"taken", {"Left 0", true, false}, {"Left 2", false, true}},
      {"yesterday", {"Left 2", false, true}, {"Left 2", false, true}},
      {"never", {"Left 0", true, false}, {"Left 0", true, false}},
      {"over", {"Left -1", true, false}, {"Left 2", false, true}},
  };
  const auto check = [&](bool tomorrow) {
    const auto& entries = screen->entries();
    ASSERT_EQ(entries.size(), std::size(cases));
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(std::string(cases[i].product) + (tomorrow ? " tomorrow" : " today"));
      ASSERT_NE(entries[i].mData, nullptr);
      EXPECT_EQ(entries[i].mData->mProductId, cases[i].product);
      const EntryLook expected = tomorrow ? cases[i].tomorrow : cases[i].today;
      const EntryLook look = LookOf(entries[i]);
      EXPECT_EQ(look.left, expected.left);
      EXPECT_EQ(look.masked, expected.masked);
      EXPECT_EQ(look.pressable, expected.pressable);
    }
  };
  check(false);
  // A free row with a take left says so, a used-up one reads as claimed; a paid row
  // without a catalogue item says "Buy". The VIP block shows only with points.
  const GameObject* claimed = screen->entries()[0].root.Get();
  const GameObject* free = screen->entries()[1].root.Get();
  const GameObject* paid = screen->entries()[3].root.Get();
  ASSERT_TRUE(claimed && free && paid);
  EXPECT_EQ(claimed->GetComponentAt<Text>("ButtonPurchase/Label")->text(), "Claimed");
  EXPECT_EQ(free->GetComponentAt<Text>("ButtonPurchase/Label")->text(), "Free");
  EXPECT_EQ(paid->GetComponentAt<Text>("ButtonPurchase/Label")->text(), "Buy");
  EXPECT_FALSE(free->Find("Vip")->activeSelf());
  EXPECT_TRUE(paid->Find("Vip")->activeSelf());
  EXPECT_EQ(paid->GetComponentAt<Text>("Vip/Label")->text(), "+30 VIP");

  // The page keeps its labels until it is built again: the weekly tab and back.
  Calendar(kToday + 1, kNow + 2 * kHalfDay, kThisWeek, kThisMonth, 4, 1);
  check(false);
  ASSERT_TRUE(TapAt(*screen, "Window/TabBar/Tab1"));
  ASSERT_TRUE(TapAt(*screen, "Window/TabBar/Tab0"));
  check(true);
  EXPECT_EQ(TextAt(*screen, "Window/Pages/Page_0/Scroll/Viewport/Content/Bundle_1/ButtonPurchase/Label"), "Free")
      << "a new day's take";
  CloseScreen(*screen);
}

// The free daily bundle check: a take left in today's period, never while the feature
// is locked; the bubble manager's condition is the same check.
TEST_F(BundleListTest, AFreeDailyBundleIsOpenOnlyWithATakeLeftAndTheFeatureUnlocked) {
  const auto both = [] {
    const bool screen = UISystemPurchasePeriodicalBundle::CanBuyAnyFreeBundle();
    EXPECT_EQ(BubbleManager::CheckCondition(BubbleCondition::FreePeriodicalBundle, 0, 0, 0), screen);
    return screen;
  };
  Records({{"taken", 2, kToday}, {"yesterday", 2, kToday}});
  EXPECT_FALSE(both()) << "both free daily bundles used up; a limit of 0 never counts";
  LocalPlayer::Clear();
  Records({{"taken", 2, kToday}, {"yesterday", 2, kToday - 1}});
  EXPECT_TRUE(both());
  // The periodical bundles open at account level 20; the test account has none.
  UnlockableFeatureTable().Load("15 0 1 20\n", false);
  EXPECT_FALSE(both());
}

// The page's reset label: the rest of the service day, plus the days left in the week
// (weekday 0 is its last day) or in the month; written "-" when the day has ended before
// the server's calendar moved on.
TEST_F(BundleListTest, EachPageTellsTheTimeToItsPeriodsReset) {
  const struct {
    const char* what;
    int16_t weekDay;
    int64_t dayEnd;
    int tab;
    const char* label;
  } cases[] = {
      {"daily", 3, kNow + kHalfDay, 0, "Resets in 12h"},
      {"weekly on weekday 0", 0, kNow + kHalfDay, 1, "Resets in 12h"},
      {"weekly on weekday 1", 1, kNow + kHalfDay, 1, "Resets in 6d12h"},
      {"monthly on the 31st of 31 days", 3, kNow + kHalfDay, 2, "Resets in 12h"},
      {"daily, the day over before the sync", 3, kNow - 5, 0, "Resets in -"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Calendar(kToday, c.dayEnd, kThisWeek, kThisMonth, c.weekDay, 31);
    auto* screen = OpenScreen<UISystemPurchasePeriodicalBundle>();
    ASSERT_NE(screen, nullptr);
    if (c.tab != 0) {
      ASSERT_TRUE(TapAt(*screen, "Window/TabBar/Tab" + std::to_string(c.tab)));
    }
    EXPECT_EQ(screen->tab(), c.tab);
    EXPECT_EQ(TextAt(*screen, "Window/Pages/Page_" + std::to_string(c.tab) + "/NextReset"), c.label);
    for (int page = 0; page < 3; ++page)
      EXPECT_EQ(Shown(*screen, "Window/Pages/Page_" + std::to_string(page)), page == c.tab) << page;
    CloseScreen(*screen);
  }
}

// A tap with no take left says the limit and sends nothing; a free bundle with takes is
// asked of the server; a paid one goes to the store's payment with its product.
TEST_F(BundleListTest, APeriodicalTapSaysTheLimitOrTakesTheFreeBundleOrPays) {
  const auto payment = Payment();
  Records({{"taken", 2, kToday}});
  auto* screen = OpenScreen<UISystemPurchasePeriodicalBundle>();
  ASSERT_NE(screen, nullptr);
  (void)FreeTakes();
  screen->OnButtonPurchase(0);  // the masked button does not take taps: the handler as such
  Step(2);
  EXPECT_EQ(PopupText(), "No more");
  TapPopup("ButtonOK");
  ASSERT_TRUE(TapAt(*screen, "Window/Pages/Page_0/Scroll/Viewport/Content/Bundle_2/ButtonPurchase"));
  EXPECT_EQ(FreeTakes(), std::vector<std::string>{"yesterday"});
  EXPECT_TRUE(Purchases(*payment).empty());
  screen->OnButtonPurchase(3);  // the fourth entry is below the list's fold
  EXPECT_EQ(Purchases(*payment), std::vector<std::string>{"over"});
  EXPECT_TRUE(FreeTakes().empty());
  // The store's answer comes to the screen's object; only a failure is said.
  (void)NativeBridge::Deliver("PurchasePeriodicalBundle", NativePayment::kResultMessage, "cancelled over");
  Step(2);
  EXPECT_EQ(PopupText(), "<no popup>");
  (void)NativeBridge::Deliver("PurchasePeriodicalBundle", NativePayment::kResultMessage, "failed over");
  Step(2);
  EXPECT_EQ(PopupText(), "Payment failed");
  TapPopup("ButtonOK");
  CloseScreen(*screen);
}

// ---- The monthly and disparity bundles

class FixedBundleListTest : public BundleListTest {
 protected:
  FixedBundleListTest() {
    MonthlyBundleTable().Load("1 n_last 2 0 300 10 0 3 last\n2 n_this 2 0 300 10 0 3 this\n", false);
    // Styles 3 and 7: the second has no template of its own.
    DisparityBundleTable().Load(
        "1 n_unused unused 0.99 3 3 1 1 0 100\n2 n_sold sold 4.99 5 7 1 1 0 100\n3 n_new new 9.99 0 1 0\n", false);
    ShopBundlesVipPointTable().Load("new 50 50\n", false);
  }
  static bool MaskShown(const BundleOfferList::OptionEntry& entry) { return entry.mask && entry.mask->activeSelf(); }
  static bool Pressable(const BundleOfferList::OptionEntry& entry) {
    const Button* button = entry.button ? entry.button->GetComponent<Button>() : nullptr;
    return button && button->interactable();
  }
};

// A record of last month's month of service counts as none; one of this month masks the
// entry, whose button still answers with the limit message.
TEST_F(FixedBundleListTest, AMonthlyBundleBoughtThisMonthIsMaskedAndLastMonthsIsOnSale) {
  const auto payment = Payment();
  Records({{"last", 1, kThisMonth - 1}, {"this", 1, kThisMonth}});
  auto* screen = OpenScreen<UISystemPurchaseMonthlyBundle>();
  ASSERT_NE(screen, nullptr);
  const auto& entries = screen->entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_FALSE(MaskShown(entries[0]));
  EXPECT_TRUE(MaskShown(entries[1]));
  EXPECT_TRUE(Pressable(entries[0]));
  EXPECT_TRUE(Pressable(entries[1]));
  const auto label = [](const BundleOfferList::OptionEntry& entry) {
    return entry.root->GetComponentAt<Text>("ButtonPurchase/Label")->text();
  };
  EXPECT_EQ(label(entries[0]), Localization::Get("periodbundle_purchase"));
  EXPECT_EQ(label(entries[1]), Localization::Get("monthly_bundle_bought")) << "bought: no price offered again";
  screen->OnButtonPurchase(1);  // the second entry is below the list's fold; its button is pressable
  Step(2);
  EXPECT_EQ(PopupText(), "No more");
  TapPopup("ButtonOK");
  EXPECT_TRUE(Purchases(*payment).empty());
  ASSERT_TRUE(TapAt(*screen, "Window/Scroll/Viewport/Content/Entry_0/ButtonPurchase"));
  EXPECT_EQ(Purchases(*payment), std::vector<std::string>{"last"});
  // The next month of service opens the masked one again for a tap.
  Calendar(kToday + 1, kNow + 2 * kHalfDay, kThisWeek, kThisMonth + 1, 4, 1);
  EXPECT_TRUE(screen->CanPurchase(1));
  CloseScreen(*screen);
}

// A disparity bundle is sold for good once its record counts a purchase; its entry's
// look is the template of its style, the first one for a style out of range; the VIP
// block shows only with points and the limit is always 1.
TEST_F(FixedBundleListTest, ADisparityBundleIsSoldOnceAndDrawnInItsStylesTemplate) {
  Records({{"unused", 0, 0}, {"sold", 1, 0}});
  auto* screen = OpenScreen<UISystemPurchaseDisparityBundle>();
  ASSERT_NE(screen, nullptr);
  const auto& entries = screen->entries();
  ASSERT_EQ(entries.size(), 3u);
  const struct {
    bool sold;
    const char* style;
    bool vip, multiply;
  } cases[] = {
      {false, "Template_3", false, true}, {true, "Template_0", false, true}, {false, "Template_1", true, false}};
  const GameObject* content = screen->gameObject().Find(BundleOfferList::kContentPath);
  ASSERT_NE(content, nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    const GameObject* root = entries[i].root.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(MaskShown(entries[i]), cases[i].sold);
    EXPECT_EQ(Pressable(entries[i]), !cases[i].sold);
    // A sold entry says it with its mask alone and greys its ribbon with the rest.
    EXPECT_EQ(entries[i].button->activeSelf(), !cases[i].sold);
    const Image* ribbon = root->GetComponentAt<Image>("Multiply");
    const Image* templateRibbon = content->GetComponentAt<Image>(std::string(cases[i].style) + "/Multiply");
    ASSERT_TRUE(ribbon && templateRibbon);
    EXPECT_EQ(ribbon->color() == templateRibbon->color(), !cases[i].sold);
    const Image* back = root->GetComponent<Image>();
    const Image* style = content->GetComponentAt<Image>(cases[i].style);
    ASSERT_TRUE(back && style);
    EXPECT_EQ(back->color(), style->color()) << cases[i].style;
    EXPECT_EQ(root->Find("Vip")->activeSelf(), cases[i].vip);
    EXPECT_EQ(root->Find("Multiply")->activeSelf(), cases[i].multiply);
    EXPECT_EQ(root->GetComponentAt<Text>("Limit")->text(), "Limit 1");
  }
  EXPECT_EQ(entries[2].root->GetComponentAt<Text>("Vip/Label")->text(), "+50 VIP");
  screen->OnButtonPurchase(1);
  Step(2);
  EXPECT_EQ(PopupText(), "No more");
  TapPopup("ButtonOK");
  CloseScreen(*screen);
}

// Each list's paid buttons show the catalogue's price of their product ("purchase_gold_price")
// and fall back to "Buy" without a catalogue item; a payment without a price in the table
// is started at the catalogue's yuan price.
TEST_F(FixedBundleListTest, PaidButtonsShowTheCataloguePrice) {
  const auto payment = Payment();
  Catalogue("over", 6, 0.99);
  Catalogue("last", 30, 4.99);
  Catalogue("unused", 6, 0.99);
  Catalogue("new", 68, 9.99);
  const std::string buy = "/ButtonPurchase/Label";
  {
    auto* screen = OpenScreen<UISystemPurchasePeriodicalBundle>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt(*screen, "Window/Pages/Page_0/Scroll/Viewport/Content/Bundle_4" + buy), "$0.99");
    EXPECT_EQ(TextAt(*screen, "Window/Pages/Page_0/Scroll/Viewport/Content/Bundle_4/Price"), "");
    screen->OnButtonPurchase(3);
    CloseScreen(*screen);
  }
  {
    auto* screen = OpenScreen<UISystemPurchaseMonthlyBundle>();
    ASSERT_NE(screen, nullptr);
    const std::string content = std::string(BundleOfferList::kContentPath) + "/Entry_";
    EXPECT_EQ(TextAt(*screen, content + "0" + buy), "$4.99");
    EXPECT_EQ(TextAt(*screen, content + "1" + buy), "Buy");
    screen->OnButtonPurchase(0);
    CloseScreen(*screen);
  }
  {
    auto* screen = OpenScreen<UISystemPurchaseDisparityBundle>();
    ASSERT_NE(screen, nullptr);
    const std::string content = std::string(BundleOfferList::kContentPath) + "/Entry_";
    EXPECT_EQ(TextAt(*screen, content + "0" + buy), "$0.99");
    EXPECT_EQ(TextAt(*screen, content + "1" + buy), "Buy");
    EXPECT_EQ(TextAt(*screen, content + "2" + buy), "$9.99");
    screen->OnButtonPurchase(2);
    CloseScreen(*screen);
  }
  EXPECT_EQ(Purchases(*payment), (std::vector<std::string>{"over", "last", "new"}));
  // The periodical and monthly tables list no price; the disparity table's is used.
  EXPECT_EQ(PurchasePrices(*payment), (std::vector<float>{6.0f, 30.0f, 9.99f}));
}

}  // namespace bundle_list_screens_tests
