// The festival screen's point shop and bundle tabs over sample season 1 (shop rows 21-24
// selling goods 201-204, bundle rows 31 and 32 for bundles 1 (limit 1) and 2 (no limit)),
// the account cache and the market shop cache fed by a loopback world connection.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "MarketshopPurchases.h"
#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "events/EventsComponents.h"
#include "events/FestivalShopEntries.h"
#include "events/UISystemFestivalEvent.h"
#include "net/NetReader.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemMarketshop.h"
#include "state/LocalMarketshop.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/OfferLinks.h"
#include "tables/MarketshopTable.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIStateBubble.h"

namespace festival_shop_tests {

constexpr int64_t kNow = 1'799'000'000;  // inside season 1
constexpr int64_t kSeasonStart = 1'798'761'600, kSeasonEnd = 1'799'971'199;
constexpr uint16_t kLoad = 1151, kPoints = 1155, kBundleUpdate = 1157, kBundleReward = 1158, kBuy = 1122;

using Screen = UISystemFestivalEvent;
using Tab = UISystemFestivalEvent::Tab;
using marketshop_test_support::Purchase;
using marketshop_test_support::SoldAnimations;
using Claim = std::pair<int32_t, int32_t>;  // bundle kind, event index

constexpr const char* kShopTexts =
    "festival_ui_current_point=Current {0}\nfestival_ui_total_point=Total {0}/{1}\n"
    "early_stage_quest_countdown=Ends in {0}\nmilestone_accept_reward=Claim\nmerchant_buy=Buy\n"
    "merchant_trade_confirm=Buy {0} for {1}?\nmerchant_goods_free=Free\npurchase_not_enough_money=Short of {0}\n"
    "festival_total_point=total points\nfestival_current_point=current points\n"
    "festival_limit_bycurrentpoint=Needs {0} now\nmarketshop_item_unlimitpurchase=No limit\n"
    "marketshop_item_limitpurchase={0}/{1}\nmarketshop_msg_0=Bought\nfestival_bundle_buy_to_claim=Buy to claim\n"
    "festival_bundle_name_1=Gift\nfestival_bundle_name_2=Supplies\nfestivalevent_msg_1=No purchase\n"
    "festivalevent_msg_2=All claimed\nmoney_1=Gold\nspan_day=d\nspan_hour=h\nspan_min=m\nspan_sec=s\n";

// The season record with the two point counters, then the bundle records (kind, count,
// state).
TestFrame FestivalLoad(int32_t current, int32_t total, const std::vector<std::array<int32_t, 3>>& bundles = {}) {
  TestFrame f(kLoad);
  f.I32(1).I64(kSeasonStart).I64(kSeasonEnd).I32(0).I32(0).I32(current).I32(total).I64(0);
  f.I16(static_cast<int16_t>(bundles.size()));
  for (const auto& b : bundles) f.I32(b[0]).I32(b[1]).I32(b[2]);
  return f;
}

// A market shop load's answer with (kind, count) records.
TestFrame ShopLoaded(const std::vector<std::pair<int32_t, int32_t>>& records) {
  TestFrame frame(1121);
  frame.I64(kNow).I16(static_cast<int16_t>(records.size()));
  for (const auto& [kind, count] : records) frame.I16(1).I32(kind).I32(count).I64(kNow);
  return frame;
}

// What a player sees of one goods cell.
struct GoodsView {
  std::string price;
  std::string limit;
  bool soldMask = false;
  bool operator==(const GoodsView&) const = default;
};

void PrintTo(const GoodsView& view, std::ostream* out) {
  *out << "{'" << view.price << "' '" << view.limit << "' " << (view.soldMask ? "sold" : "-") << "}";
}

class FestivalShopTest : public WorldScreenTest {
 protected:
  FestivalShopTest() : WorldScreenTest(kNow) {
    RegisterEventsComponents();
    RegisterShopComponents();
    Localization::Load(kShopTexts);
    LocalPlayer::Clear();
    LocalMarketshop::Clear();
    LocalPlayerTestAccess::account().mLevel = 60;
    LocalPlayer::SetLoaded();
    Animator::ClearRecords();
  }
  void SetUp() override {
    WorldScreenTest::SetUp();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    (void)caches->AddComponent<LocalMarketshop>();
    Step();
  }
  ~FestivalShopTest() override {
    TimerEvents::Clear();
    LocalPlayer::Clear();
    LocalMarketshop::Clear();
    OfferLinks::festival = {};
    LocalMarketshop::festivalShopListener = nullptr;
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  Screen* OpenOn(Tab tab) {
    Screen* screen = OpenScreen<Screen>();
    if (!screen) return nullptr;
    EXPECT_TRUE(TapAt(*screen, "Window/Tabs/Tab_" + std::to_string(static_cast<int>(tab))));
    EXPECT_EQ(screen->tab(), tab);
    return screen;
  }
  static const ShopEntry& Goods(const Screen& screen, int32_t kind) {
    for (const auto& entry : screen.entries(Tab::Shop))
      if (const auto* shop = dynamic_cast<const ShopEntry*>(entry.get()); shop && shop->GetIndex() == kind)
        return *shop;
    ADD_FAILURE() << "no goods " << kind;
    return dynamic_cast<const ShopEntry&>(*screen.entries(Tab::Shop).front());
  }
  static GoodsView Seen(const ShopEntry& entry) {
    const GameObject* cell = entry.goods()->root();
    const auto text = [cell](const char* path) {
      const Text* t = cell->GetComponentAt<Text>(path);
      return t ? t->text() : std::string("<none>");
    };
    const GameObject* mask = cell->Find("SoldMask");
    return {text("Price/Value"), text("Limit/Value"), mask && mask->activeSelf()};
  }
  static std::vector<int32_t> Kinds(const Screen& screen) {
    std::vector<int32_t> kinds;
    for (const auto& entry : screen.entries(Tab::Shop)) kinds.push_back(entry->GetSubIndex());
    return kinds;
  }
  // Taps the goods' buy button and agrees.
  void Buy(const ShopEntry& entry) {
    ASSERT_TRUE(Tap(entry.goods()->root()->Path() + "/ButtonTrade"));
    Step(2);
    ASSERT_EQ(PopupText().rfind("Buy ", 0), 0u) << PopupText();
    TapPopup("ButtonOK");
  }
  std::vector<Purchase> Purchases() { return marketshop_test_support::SentPurchases(mWorld, *mClient); }

  std::vector<Claim> Claims() {
    std::vector<Claim> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kBundleReward) continue;
      NetReader reader(frame.body());
      const int32_t kind = reader.ReadI32();
      found.emplace_back(kind, reader.ReadI32());
    }
    return found;
  }
  static std::string BundleText(const Screen& screen, size_t index, const char* path) {
    const GameObject* root = screen.entries(Tab::Bundle)[index]->mRoot.Get();
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<none>";
  }
  static bool BundleShows(const Screen& screen, size_t index, const char* path) {
    const GameObject* root = screen.entries(Tab::Bundle)[index]->mRoot.Get();
    const GameObject* object = root ? root->Find(path) : nullptr;
    return object && object->activeSelf();
  }
  static bool BundleOperable(const Screen& screen, size_t index) {
    const auto* button = screen.entries(Tab::Bundle)[index]->mButtonOperate.Get();
    return button && button->interactable();
  }
};

// Goods of shop type 0 belong to the market shop only, every other type to the festival
// shop only, which keeps the season's table order. Free goods are taken without points.
TEST_F(FestivalShopTest, ShopTypeZeroIsTheMarketShopsAndEveryOtherTypeTheFestivals) {
  // Kinds 1 and 2 keep the market shop's walk (0 to the row count) over 201-204.
  MarketshopTable().Load(
      "1 1 1 100 0 20 0 5 0 0 0\n"
      "2 0 1 100 0 20 0 5 0 0 0\n"
      "201 1 0 300 2 10 0 1 0 200 0\n"
      "202 0 1 50 0 1 0 20 0 0 0\n"
      "203 1 1 0 0 1 0 20 0 0 0\n"
      "204 2 1 500 1 20 0 5 0 0 0\n",
      false);
  Push({FestivalLoad(0, 0)});
  Screen* festival = OpenOn(Tab::Shop);
  ASSERT_NE(festival, nullptr);
  EXPECT_EQ(Kinds(*festival), (std::vector<int32_t>{201, 203, 204}));
  ASSERT_NE(festival->shopGrid().Get(), nullptr);
  EXPECT_EQ(festival->shopGrid().Get()->entryCount(), 3);
  const ShopEntry& free = Goods(*festival, 203);
  EXPECT_EQ(Seen(free), (GoodsView{"Free", "No limit", false}));
  (void)Purchases();
  Buy(free);
  Seconds(0.3f);
  EXPECT_EQ(Purchases(), (std::vector<Purchase>{{1, 203, 0}}));
  festival->Close(0.0f);
  Step(50);

  LocalMarketshop::nextUpdateTime(kNow + 60);
  UISystemMarketshop::Show(0);
  Step(10);
  const auto* market = UISystem::Get<UISystemMarketshop>();
  ASSERT_NE(market, nullptr);
  std::vector<int32_t> marketKinds;
  for (const auto& item : market->items()) marketKinds.push_back(item->GetIndex());
  EXPECT_EQ(marketKinds, std::vector<int32_t>{2});
}

// Goods 202 (group 0, 300 points, one per season) wait for 200 current points: below
// them they are labelled so and unaffordable, naming the current points, and show the
// sold mask only once bought. Enough current points but a total below the price names
// the total points; enough of both buys 0.2 s after OK.
TEST_F(FestivalShopTest, ThePointGateAndThePriceDecideTheLabelTheMaskAndTheShortfall) {
  struct Case {
    const char* what;
    int32_t current, total;
    std::vector<std::pair<int32_t, int32_t>> records;
    GoodsView seen;
    std::string shortfall;  // the popup after OK; empty: the purchase is sent
  };
  const std::string price = "<sprite name=\"festival_point\"> 300";
  const std::vector<Case> cases{
      {"gated, not bought", 100, 1000, {}, {price, "Needs 200 now", false}, "Short of current points"},
      {"gated, bought before", 100, 1000, {{202, 0}}, {price, "Needs 200 now", true}, "Short of current points"},
      {"open, total short", 250, 299, {}, {price, "1/1", false}, "Short of total points"},
      {"open and affordable", 250, 300, {}, {price, "1/1", false}, ""},
      {"bought out", 250, 300, {{202, 1}}, {price, "0/1", true}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalMarketshop::Clear();
    Push({FestivalLoad(c.current, c.total), ShopLoaded(c.records)});
    Screen* screen = OpenOn(Tab::Shop);
    ASSERT_NE(screen, nullptr);
    const ShopEntry& goods = Goods(*screen, 202);
    EXPECT_EQ(Seen(goods), c.seen);
    EXPECT_EQ(goods.IsAvaliable(LocalMarketshop::GetRecord(202)), !c.seen.soldMask);
    EXPECT_EQ(goods.Affordable(), c.shortfall.empty());
    (void)Purchases();
    if (c.seen.soldMask) {
      // The mask covers the buy button.
      ASSERT_TRUE(Tap(goods.goods()->root()->Path() + "/ButtonTrade"));
      EXPECT_EQ(PopupText(), "<no popup>");
    } else if (Buy(goods); c.shortfall.empty()) {
      Seconds(0.3f);
      EXPECT_EQ(Purchases(), (std::vector<Purchase>{{1, 202, 300}}));
    } else {
      EXPECT_EQ(PopupText(), c.shortfall);
      TapPopup("ButtonOK");
      Seconds(0.5f);
      EXPECT_TRUE(Purchases().empty());
    }
    screen->Close(0.0f);
    Step(50);
  }
}

// A purchase's reply redraws only the bought goods, 0.5 s later, with the sold animation;
// the other goods keep what they showed although the points have changed since.
TEST_F(FestivalShopTest, APurchaseRedrawsOnlyItsGoodsHalfASecondAfterTheReply) {
  Push({FestivalLoad(100, 1000)});
  Screen* screen = OpenOn(Tab::Shop);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Seen(Goods(*screen, 202)).limit, "Needs 200 now");
  EXPECT_EQ(Seen(Goods(*screen, 203)), (GoodsView{"<sprite name=\"festival_point\"> 50", "No limit", false}));
  Buy(Goods(*screen, 204));
  Seconds(0.3f);
  EXPECT_EQ(Purchases(), (std::vector<Purchase>{{1, 204, 500}}));

  Push({TestFrame(kPoints).I32(300).I32(500), TestFrame(kBuy).I16(0).I32(204).I16(1).I32(204).I32(1).I64(kNow)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_EQ(Seen(Goods(*screen, 204)).limit, "1/1") << "redrawn only 0.5 s after the reply";
  TapPopup("ButtonOK");
  Seconds(0.6f);
  EXPECT_EQ(Seen(Goods(*screen, 204)), (GoodsView{"<sprite name=\"festival_point\"> 500", "0/1", true}));
  EXPECT_EQ(SoldAnimations(), 1);
  EXPECT_EQ(Seen(Goods(*screen, 202)).limit, "Needs 200 now") << "other goods are not redrawn";
  // The tab shown again reads the points anew, without animations.
  ASSERT_TRUE(TapAt(*screen, "Window/Tabs/Tab_3"));
  ASSERT_TRUE(TapAt(*screen, "Window/Tabs/Tab_2"));
  EXPECT_EQ(Seen(Goods(*screen, 202)).limit, "1/1");
  EXPECT_EQ(SoldAnimations(), 1);
}

// Opening the bundle tab claims every bundle whose rewards wait; a 1157 redraws 0.5 s
// later, claiming again whatever still waits; a refused claim shows its result's text.
TEST_F(FestivalShopTest, WaitingBundlesAreClaimedFromTheirRefresh) {
  Push({FestivalLoad(0, 0, {{1, 1, 2}, {2, 3, 2}})});
  Screen* screen = OpenScreen<Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Screen::CanAcceptBundle());
  Step(5);
  const auto* bubble = screen->gameObject().GetComponentAt<UIStateBubble>("Window/Tabs/Tab_3/BubbleRoot");
  EXPECT_TRUE(bubble && bubble->popOut());
  (void)Claims();
  ASSERT_TRUE(TapAt(*screen, "Window/Tabs/Tab_3"));
  EXPECT_EQ(Claims(), (std::vector<Claim>{{1, 31}, {2, 32}}));
  EXPECT_EQ(BundleText(*screen, 0, "ButtonOperate/Label"), "Claim");
  EXPECT_TRUE(BundleOperable(*screen, 0));

  Push({TestFrame(kBundleUpdate).I32(1).I32(1).I32(0), TestFrame(kBundleReward).I16(1)});
  EXPECT_EQ(PopupText(), "No purchase");
  TapPopup("ButtonOK");
  Seconds(0.6f);
  EXPECT_EQ(Claims(), (std::vector<Claim>{{2, 32}})) << "bundle 1 no longer waits";
  EXPECT_TRUE(BundleShows(*screen, 0, "CompleteMask"));
  EXPECT_TRUE(Screen::CanAcceptBundle()) << "bundle 2 still waits";
}

// Bundle 1 (limit 1) taken once shows the completed mask over a disabled "Claim"; bundle
// 2 (no limit) is never at a limit, whatever its count. A tap on a bundle whose count
// reached its limit before the redraw says so.
TEST_F(FestivalShopTest, BundleLimitsAndTheLimitReachedTap) {
  Push({FestivalLoad(0, 0, {{1, 1, 0}, {2, 40, 0}})});
  Screen* screen = OpenOn(Tab::Bundle);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->entries(Tab::Bundle).size(), 2u);
  EXPECT_EQ(BundleText(*screen, 0, "Description"), "Gift");
  EXPECT_EQ(BundleText(*screen, 0, "Limit"), "0/1");
  EXPECT_TRUE(BundleShows(*screen, 0, "CompleteMask"));
  EXPECT_EQ(BundleText(*screen, 0, "ButtonOperate/Label"), "Claim");
  EXPECT_FALSE(BundleOperable(*screen, 0));
  EXPECT_EQ(BundleText(*screen, 1, "Limit"), "No limit");
  EXPECT_FALSE(BundleShows(*screen, 1, "CompleteMask"));
  EXPECT_TRUE(BundleOperable(*screen, 1));
  EXPECT_EQ(BundleText(*screen, 1, "ButtonOperate/Label"), "Buy to claim");
  EXPECT_EQ(screen->entries(Tab::Bundle)[1]->mRewardList.Get()->entryCount(), 2);
  EXPECT_TRUE(Claims().empty());
  EXPECT_FALSE(Screen::CanAcceptBundle());

  // A new season's load without records: bundle 1 can be bought again.
  Push({FestivalLoad(0, 0)});
  Seconds(0.6f);
  EXPECT_EQ(BundleText(*screen, 0, "Limit"), "1/1");
  EXPECT_TRUE(BundleOperable(*screen, 0));
  // Bought out while the redraw is still to come: the tap says so and claims nothing.
  Push({TestFrame(kBundleUpdate).I32(1).I32(1).I32(0)});
  ASSERT_TRUE(TapAt(*screen, "Window/BundleScroll/Viewport/Content/Entry_0/ButtonOperate"));
  Step(2);
  EXPECT_EQ(PopupText(), "All claimed");
  TapPopup("ButtonOK");
  EXPECT_TRUE(Claims().empty());
  EXPECT_FALSE(BundleOperable(*screen, 0));
}

// A purchase confirmed after the screen has closed is not sent, and a later reply reaches
// no shop tab.
TEST_F(FestivalShopTest, NothingOfTheShopOutlivesTheScreen) {
  Push({FestivalLoad(250, 1000)});
  Screen* screen = OpenOn(Tab::Shop);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Tap(Goods(*screen, 204).goods()->root()->Path() + "/ButtonTrade"));
  Step(2);
  screen->Close(0.0f);
  Step(50);
  ASSERT_EQ(UISystem::Get<Screen>(), nullptr);
  EXPECT_FALSE(LocalMarketshop::festivalShopListener);
  ASSERT_NE(UISystem::Get<UISystemPopupBox>(), nullptr) << "the question stays up";
  TapPopup("ButtonOK");
  Seconds(0.5f);
  EXPECT_TRUE(Purchases().empty());
  Push({TestFrame(kBuy).I16(0).I32(204).I16(1).I32(204).I32(1).I64(kNow)});
  Seconds(0.6f);
  EXPECT_EQ(SoldAnimations(), 0);
}

}  // namespace festival_shop_tests
