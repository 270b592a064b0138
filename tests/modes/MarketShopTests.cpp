// The market shop built from its scene, with the market shop cache on a world connection
// to a loopback server, which answers loads (1121) and purchases (1122). The goods rows
// are the test's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "LoopbackWorld.h"
#include "MarketshopPurchases.h"
#include "ModeScreenStart.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemMarketshop.h"
#include "state/LocalMarketshop.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/TestServer.h"
#include "support/VipLevel.h"
#include "support/WorldLink.h"
#include "tables/MarketshopTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace market_shop_tests {

// Frame times and refresh deadlines are offsets from this fixed second, so the countdown texts
// come out the same whenever the tests run.
constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kLoad = 1121, kBuy = 1122;

// Four rows, so kinds 0 to 4 are walked and kind 5 never is. Materials: 1 (100 gold,
// two per refresh), 2 (VIP 3 and up), 5 (beyond the walk); items: 3 (free, unlimited).
constexpr const char* kRows =
    "1 0 1 100 2 20 0 5 0 0 1\n"
    "2 0 1 200 1 20 1 5 3 0 1\n"
    "3 0 2 0 0 10 0 1 0 0 1\n"
    "5 0 1 100 0 20 2 5 0 0 1\n";

using marketshop_test_support::Purchase;
using marketshop_test_support::SoldAnimations;

// Joins the screen harness to the loopback connection. A test fills the cache either with a pushed
// server frame or by setting its refresh time in Open, acts on the shop, then reads back what the
// client sent. Account, cache, table and tab are static state, so the constructor sets them up and
// the destructor clears what would leak into the next test.
class MarketShopTest : public ScreenTest, protected LoopbackWorld {
 protected:
  MarketShopTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterShopComponents,
                     "server_disconnect=Lost\nmerchant_trade_confirm=Buy {0} for {1}?\n"
                     "purchase_not_enough_money=Short of {0}\nmoney_1=Gold\nmerchant_goods_free=Free\n"
                     "marketshop_refresh_loading=Loading\nmarketshop_refresh_timer=Next in\n"
                     "marketshop_item_unlimitpurchase=No limit\nmarketshop_item_limitpurchase={0}/{1}\n"
                     "marketshop_msg_0=Bought\nmarketshop_msg_1=Limit reached\nspan_hour=h\nspan_min=m\n"
                     "span_sec=s\nspan_day=d\n");
    MarketshopTable().Load(kRows, false);
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalMarketshop>();
    LocalPlayer::Clear();
    LocalPlayerTestAccess::account().mLevel = 10;
    LocalMarketshop::Clear();
    // The tab is static and outlives the shop. Left over from an earlier test, it would change
    // which goods a tab opens with and how many builds the opening takes.
    UISystemMarketshop::mListType = UISystemMarketshop::ShopListType::Material;
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    // SoldAnimations is compared with an exact count, so records from earlier tests must go first.
    Animator::ClearRecords();
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    // Some tests push a load before any shop is open; without this step the cache would not yet be
    // listening for it.
    Step();  // the cache wakes and subscribes
  }
  ~MarketShopTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    // The connection ends before the caches are cleared, so no late frame can fill them again.
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalMarketshop::Clear();
    LocalPlayer::Clear();
    LocalVip::Clear();
    MarketshopTable::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // Writes the account directly, with no frame from the server, so a test that changes the gold
  // while the shop is open has to refresh it. Gold sits in money slot 1, the slot named by the
  // money_1 text and sprite.
  static void Gold(int64_t gold) { LocalPlayerTestAccess::account().mMoney = {0, gold}; }
  // A load's answer: the server's refresh time and (kind, count) records.
  static TestFrame Loaded(int64_t time, const std::vector<std::pair<int32_t, int32_t>>& records = {}) {
    TestFrame frame(kLoad);
    frame.I64(time).I16(static_cast<int16_t>(records.size()));
    // The count is what has been bought already, not what is left: with a limit of 2, a count of 1
    // shows as 1/2 and a count of 2 makes the goods unavailable.
    for (const auto& [kind, count] : records) frame.I16(0).I32(kind).I32(count).I64(kNow);
    return frame;
  }
  // The count is the new total, not the amount of this purchase: after a load with 1 bought,
  // buying one more is answered with 2.
  static TestFrame Bought(int32_t kind, int32_t count) {
    return TestFrame(kBuy).I16(0).I32(kind).I16(0).I32(kind).I32(count).I64(kNow);
  }
  // Looking uses the frames up: a second call counts only newer loads, and purchase frames passed
  // over here are gone for a later look.
  int Loads() {
    int count = 0;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) count += frame.id == kLoad;
    return count;
  }
  std::vector<Purchase> Purchases() { return marketshop_test_support::SentPurchases(mWorld, *mClient); }

  // Opens the shop on the tab with a loaded cache, its refresh a minute away.
  UISystemMarketshop* Open(int32_t tab, bool loaded = true) {
    // This replaces the refresh time of a load pushed earlier. Without it the cache counts as
    // never loaded and the shop sends a load of its own.
    if (loaded) LocalMarketshop::nextUpdateTime(kNow + 60);
    UISystemMarketshop::Show(tab);
    Step(10);
    return UISystem::Get<UISystemMarketshop>();
  }
  // Adding a half rounds to the nearest frame; plain truncation would turn a quotient of 17.99
  // into 17 steps. Only screen time moves here, while server time stays put until mClock is
  // advanced.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  static std::vector<int32_t> Kinds(const UISystemMarketshop& shop) {
    std::vector<int32_t> kinds;
    for (const auto& item : shop.items()) kinds.push_back(item->GetIndex());
    return kinds;
  }
  static std::string TextAt(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    // A missing root or text yields a string naming the path, so a failed comparison tells which
    // object was absent.
    return text ? text->text() : "<no text at " + path + ">";
  }
  static std::string Countdown(const UISystemMarketshop& shop) {
    return TextAt(&shop.gameObject(), "Window/Countdown/Label");
  }
  // Taps the buy button of the shown entry p and agrees.
  void Buy(const UISystemMarketshop& shop, std::size_t p) {
    // A failed ASSERT leaves only this helper, and the calling test runs on. The purchase itself
    // goes out after a short pause, so callers wait before reading Purchases.
    ASSERT_LT(p, shop.items().size());
    ASSERT_TRUE(Tap(shop.items()[p]->root()->Path() + "/ButtonTrade"));
    Step(2);
    TapPopup("ButtonOK");
  }
};

TEST_F(MarketShopTest, ATabListsTheWalkedGoodsOfItsClassThatTheAccountMaySee) {
  struct Case {
    const char* what;
    int32_t tab;
    int32_t vip;
    std::vector<int32_t> kinds;
  };
  const Case cases[] = {
      {"materials at VIP 0: kind 2 hidden, kind 5 past the walk", 0, 0, {1}},
      {"materials at VIP 3", 0, 3, {1, 2}},
      {"items", 1, 0, {3}},
      {"other: nothing on sale", 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::SetVipLevel(c.vip);
    UISystemMarketshop* shop = Open(c.tab);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(Kinds(*shop), c.kinds);
    // The shop is closed and given time to go, so that each case opens a new one instead of
    // reusing the last list.
    shop->Close(0.0f);
    Step(50);
  }
}

TEST_F(MarketShopTest, OpeningOnAnotherTabThanTheBarsBuildsTwiceAndTheTabIsKept) {
  UISystemMarketshop* shop = Open(2);
  ASSERT_NE(shop, nullptr);
  // Once from the preparation, once from the tab bar's change.
  EXPECT_EQ(shop->buildCount(), 2);
  shop->OnClassFilter(1);
  EXPECT_EQ(Kinds(*shop), (std::vector<int32_t>{3}));
  shop->Close(0.0f);
  Step(50);
  // The tab stays for the next opening through the bar.
  EXPECT_EQ(UISystemMarketshop::mListType, UISystemMarketshop::ShopListType::Item);
  // The kept tab is Item at this point, so getting kind 1 shows that an invalid tab falls back to
  // Material and not to the last one used.
  shop = Open(-7);  // no such tab: Material
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Kinds(*shop), (std::vector<int32_t>{1}));
}

TEST_F(MarketShopTest, LimitsPricesAndAFreeGoodsEntry) {
  Gold(150);
  Push({Loaded(kNow, {{1, 1}})});
  UISystemMarketshop* shop = Open(0);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->items().size(), 1u);
  const GameObject* cell = shop->items()[0]->root();
  EXPECT_EQ(TextAt(cell, "Limit/Value"), "1/2");
  EXPECT_EQ(TextAt(cell, "Price/Value"), "<sprite name=\"money_1\"> 100");
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/GoldRoot/Value"), "150");
  EXPECT_TRUE(shop->items()[0]->Affordable());

  shop->OnClassFilter(1);
  ASSERT_EQ(shop->items().size(), 1u);
  cell = shop->items()[0]->root();
  EXPECT_EQ(TextAt(cell, "Limit/Value"), "No limit");
  EXPECT_EQ(TextAt(cell, "Price/Value"), "Free");
  Gold(0);
  shop->Refresh(false, 0);
  Step();
  EXPECT_TRUE(shop->items()[0]->Affordable()) << "free goods need no gold";
  Buy(*shop, 0);
  Seconds(0.3f);
  // The last field follows the price: 0 for these free goods, 100 for kind 1 in the next test.
  EXPECT_EQ(Purchases(), (std::vector<Purchase>{{0, 3, 0}}));
}

TEST_F(MarketShopTest, ABuyIsSentAfterAPauseAndTheLimitReachedShowsTheSoldMaskOnceHalfASecondAfterTheReply) {
  Gold(1000);
  Push({Loaded(kNow, {{1, 1}})});
  UISystemMarketshop* shop = Open(0);
  ASSERT_NE(shop, nullptr);
  Buy(*shop, 0);
  Seconds(0.3f);
  EXPECT_EQ(Purchases(), (std::vector<Purchase>{{0, 1, 100}}));

  Push({Bought(1, 2)});
  EXPECT_TRUE(shop->items()[0]->Available()) << "redrawn only 0.5 s after the reply";
  EXPECT_EQ(PopupText(), "Bought");
  TapPopup("ButtonOK");
  // The row is fetched before the redraw and read after it, so the test relies on the row object
  // living through the reply's redraw. After the Refresh below it is looked up anew.
  const GameObject* cell = shop->items()[0]->root();
  Seconds(0.6f);
  EXPECT_EQ(TextAt(cell, "Limit/Value"), "0/2");
  EXPECT_FALSE(shop->items()[0]->Available());
  EXPECT_TRUE(cell->Find("SoldMask")->activeSelf());
  EXPECT_EQ(SoldAnimations(), 1);
  // A rebuild shows the mask without the animation.
  shop->Refresh(false, 0);
  EXPECT_EQ(SoldAnimations(), 1);
  EXPECT_TRUE(shop->items()[0]->root()->Find("SoldMask")->activeSelf());
}

TEST_F(MarketShopTest, GoldShortOfThePriceIsRefusedWithoutARequest) {
  // One short of the price of 100. The refusal appears only after the player has agreed to the
  // purchase.
  Gold(99);
  UISystemMarketshop* shop = Open(0);
  ASSERT_NE(shop, nullptr);
  Buy(*shop, 0);
  EXPECT_EQ(PopupText(), "Short of Gold");
  TapPopup("ButtonOK");
  // Longer than the 0.3 s in which the other tests see a purchase arrive, so an empty result means
  // none was sent.
  Seconds(0.5f);
  EXPECT_TRUE(Purchases().empty());
  EXPECT_EQ(UISystemMarketshop::UnaffordableString(99), "");
}

TEST_F(MarketShopTest, TheCountdownsEndSendsOneLoadAndTheReplyRedrawsHalfASecondLater) {
  UISystemMarketshop* shop = Open(0);
  ASSERT_NE(shop, nullptr);
  Seconds(1.0f);
  // A second of screen time has passed, yet the full 60 s remain because server time has not
  // moved.
  EXPECT_EQ(Countdown(*shop), "Next in 1m00s");
  EXPECT_EQ(Loads(), 0);
  // One second past the deadline of kNow + 60 set by Open.
  mClock->Advance(61.0);
  Seconds(3.0f);
  EXPECT_EQ(Loads(), 1) << "one load while it is in flight";
  EXPECT_TRUE(LocalMarketshop::loading());
  EXPECT_EQ(Countdown(*shop), "Loading");

  const int built = shop->buildCount();
  Push({Loaded(kNow + 61, {{1, 2}})});
  EXPECT_FALSE(LocalMarketshop::loading());
  EXPECT_EQ(shop->buildCount(), built) << "the redraw waits 0.5 s";
  Seconds(0.6f);
  EXPECT_EQ(shop->buildCount(), built + 1);
  EXPECT_FALSE(shop->items()[0]->Available());
  Seconds(1.0f);
  EXPECT_EQ(Loads(), 0);
  EXPECT_NE(Countdown(*shop), "Loading");
}

TEST_F(MarketShopTest, ACacheNeverLoadedAsksAtOnceAndAReplyLeftPassedBacksOffToThirtySeconds) {
  UISystemMarketshop* shop = Open(0, false);
  ASSERT_NE(shop, nullptr);
  Seconds(1.0f);
  EXPECT_EQ(Loads(), 1);
  // The server keeps answering with a time already passed.
  for (float pause : {5.0f, 10.0f, 20.0f, 30.0f, 30.0f}) {
    SCOPED_TRACE(pause);
    Push({Loaded(kNow - 100)});
    Seconds(pause - 1.5f);
    EXPECT_EQ(Loads(), 0) << "asked again before the pause was over";
    Seconds(2.5f);
    EXPECT_EQ(Loads(), 1);
  }
  // A time ahead ends the back-off: the next passed time is asked for at once.
  Push({Loaded(kNow)});
  Seconds(1.0f);
  EXPECT_EQ(shop->retryIn(), 0.0f);
  mClock->Advance(61.0);
  Seconds(1.5f);
  EXPECT_EQ(Loads(), 1);
}

TEST_F(MarketShopTest, ALoadLeftUnansweredFor15SecondsClosesTheShop) {
  UISystemMarketshop* shop = Open(0, false);
  ASSERT_NE(shop, nullptr);
  Seconds(1.0f);
  EXPECT_EQ(Loads(), 1);
  // About 14 s after opening, just inside the limit; the next wait brings it to about 16.5 s, past
  // the 15.
  Seconds(13.0f);
  EXPECT_NE(UISystem::Get<UISystemMarketshop>(), nullptr);
  Seconds(2.5f);
  EXPECT_EQ(PopupText(), "Lost");
  EXPECT_FALSE(LocalMarketshop::loading()) << "a later opening asks again";
  TapPopup("ButtonOK");
  Seconds(3.0f);
  EXPECT_EQ(UISystem::Get<UISystemMarketshop>(), nullptr);
  // The closed shop must have taken itself off the cache, or a later reply would call into a
  // screen that is gone.
  EXPECT_EQ(LocalMarketshop::screenListener, nullptr);
}

}  // namespace market_shop_tests
