// The Legion shop built from its scene over the sample tables, with the merchant and
// Legion caches on a world connection to a loopback server: the server pushes the
// merchant record (134) and the coins (2240) and answers the shop's restocks (135) and
// trades (136); the clock is the test's, so server time moves only when the test says.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LegionScreenFixture.h"
#include "LoopbackWorld.h"
#include "model/ServerRequestProgress.h"
#include "modes/legion/LegionComponents.h"
#include "modes/legion/UISystemLegionShop.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalLegion.h"
#include "state/LocalMerchants.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/MerchantLegionTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace legion_shop_tests {

// Server time in seconds at the start of a test. The restock times pushed below are offsets from
// it, so kNow - 1 is just past and kNow + 3600 an hour ahead.
constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kMerchantUpdate = 134, kMerchantRefresh = 135, kMerchantTrade = 136, kCoinUpdate = 2240;
constexpr int16_t kLegion = 3;

using Kinds = std::array<int32_t, 9>;
using Bought = std::array<int16_t, 9>;

class LegionShopTest : public ScreenTest, protected LoopbackWorld {
 protected:
  LegionShopTest() : LoopbackWorld(kNow) {
    // These templates yield the texts the tests compare: legion_shop_limit={0}/{1} becomes "2/5"
    // for two bought of a limit of five. A changed string here changes the expected texts below.
    StartLegionScreens(mClock, kNow,
                       "server_disconnect=Lost\nmerchant_trade_confirm=Buy {0} for {1}?\nmerchant_outdated=Outdated\n"
                       "purchase_not_enough_money=Short of {0}\nlegion_coin=Legion Coin\nlegion_shop_limit={0}/{1}\n"
                       "legion_shop_refresh_time=Restock in {0}\nmoney_0=Silver\nexp_scroll_1=Scroll\n");
    // The caches must exist before SetUp connects and steps, because they subscribe to the
    // server's messages on that step, and the tests push frames right after it.
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalMerchants>();
    (void)caches->AddComponent<LocalLegion>();
    // A blocker that does nothing, so a request in flight does not depend on a real input-blocking
    // screen. It is static state, which the destructor takes back.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the caches wake and subscribe
  }
  // Much of what the fixture sets up is static and would outlive it, so the connection, caches,
  // subscriptions and clock are all put back for the next test.
  ~LegionShopTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    // Zero-length updates let the proxy work through the disconnect without time passing, before
    // the caches and subscriptions it feeds are cleared.
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalMerchants::Clear();
    LocalLegion::ClearAll();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // ---- The server ---------------------------------------------------------------------
  // Sends the frames and steps until the client has handled them all.
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // Builds a merchant record: type, next restock time, nine kinds, then nine bought counts, both
  // arrays indexed by slot. Kind 0 is an empty slot, and short initializer lists are filled with
  // zeros, so {1, 2, 3} means three goods in slots 0 to 2 and six empty slots.
  static TestFrame Merchant(int64_t next, const Kinds& kinds, const Bought& bought = {}) {
    TestFrame frame(kMerchantUpdate);
    frame.I16(kLegion).I64(next);
    for (int32_t kind : kinds) frame.I32(kind);
    for (int16_t count : bought) frame.I16(count);
    return frame;
  }
  static TestFrame Coins(int32_t coins) { return TestFrame(kCoinUpdate).I32(coins); }
  static TestFrame RefreshReply(int16_t type = kLegion) { return TestFrame(kMerchantRefresh).I16(type); }
  // In these tests result 0 stands for a completed trade and -1 for a refusal. The type says which
  // merchant is answering.
  static TestFrame TradeReply(int16_t type, int16_t result) { return TestFrame(kMerchantTrade).I16(type).I16(result); }

  // The frames the shop sent since the last look.
  std::vector<ReceivedFrame> Sent() { return test_support::SentSinceLastLook(mWorld, *mClient); }
  // Reads a body as consecutive 16-bit values, which suits the restock and trade requests. The
  // length check stops before an incomplete value, so a single trailing byte would be dropped.
  static std::vector<int16_t> I16s(const ReceivedFrame& frame) {
    NetReader reader(frame.body());
    std::vector<int16_t> values;
    while (reader.Remaining() >= 2) values.push_back(reader.ReadI16());
    return values;
  }
  // Sent() consumes everything sent so far, and frames with another id are discarded here. Two
  // calls in a row for different ids therefore do not look at the same traffic; use Sent() once to
  // check both.
  std::vector<std::vector<int16_t>> SentOf(uint16_t id) {
    std::vector<std::vector<int16_t>> found;
    for (const ReceivedFrame& frame : Sent())
      if (frame.id == id) found.push_back(I16s(frame));
    return found;
  }

  // ---- The shop -------------------------------------------------------------------------
  UISystemLegionShop* Open() {
    // The screen gets three frames to open. The result is null if it did not, so callers assert on
    // it before use.
    UISystemLegionShop::Show();
    Step(3);
    return UISystem::Get<UISystemLegionShop>();
  }
  // Frames enough for n ticks of the shop (one a second and a frame), server time held.
  void Ticks(int n = 1) { Step(n * (static_cast<int>(1.0f / kFrame) + 2)); }
  // A missing object or text yields a message naming the path, so a failed comparison tells which
  // widget was absent instead of dereferencing null.
  static std::string TextAt(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  // Looks up by server slot rather than list position, since skipped slots make the two differ:
  // with goods in slots 1, 3 and 8, slot 8 is the third entry. The shop owns the entry, so look it
  // up again after a redraw.
  static const UISystemLegionShop::StoreEntry* EntryAt(const UISystemLegionShop& shop, int16_t slot) {
    for (const auto& entry : shop.storeList())
      if (entry->mIndex == slot) return entry.get();
    return nullptr;
  }
  // A failed ASSERT leaves this helper but not the calling test, which goes on to its next
  // statement.
  void TapTrade(const UISystemLegionShop& shop, int16_t slot) {
    const UISystemLegionShop::StoreEntry* entry = EntryAt(shop, slot);
    ASSERT_NE(entry, nullptr) << "slot " << slot;
    ASSERT_TRUE(Tap(entry->root()->Path() + "/ButtonTrade"));
    Step(2);
  }
};

// ---- Restocks ------------------------------------------------------------------------------

TEST_F(LegionShopTest, OpeningAsksForAStockOnlyWhenNoneIsCachedOrItsRestockTimeIsPast) {
  struct Case {
    const char* what;
    bool cached;
    int64_t next;
    bool asks;
  };
  // The boundary is strict: a restock time of kNow - 1 asks, while one equal to kNow does not.
  const Case cases[] = {
      {"none cached", false, 0, true},
      {"restock time past", true, kNow - 1, true},
      {"restock at this very second", true, kNow, false},
      {"restock to come", true, kNow + 3600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the stock left by the previous case has to go before this
    // one decides what is cached.
    LocalMerchants::Clear();
    if (c.cached) Push({Merchant(c.next, {1, 2, 3})});
    UISystemLegionShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    const auto asked = SentOf(kMerchantRefresh);
    if (!c.asks) {
      EXPECT_TRUE(asked.empty());
      EXPECT_EQ(shop->storeList().size(), 3u) << "the cached stock is drawn at once";
    } else {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], (std::vector<int16_t>{kLegion, 0}));
      EXPECT_TRUE(shop->waitingForRefresh());
      EXPECT_TRUE(shop->storeList().empty()) << "nothing is drawn before the stock comes";
      // The stock goes ahead of the reply, so it is already cached when the reply ends the wait
      // and the shop draws.
      Push({Merchant(kNow + 7200, {4, 5, 6}), RefreshReply()});
      EXPECT_FALSE(shop->waitingForRefresh());
      ASSERT_EQ(shop->storeList().size(), 3u);
      EXPECT_EQ(shop->storeList()[0]->mInfo.mKind, 4);
    }
    // The next case needs a newly opened shop, because the request on opening is what it examines.
    shop->Close(0.0f);
    Step(3);
  }
}

TEST_F(LegionShopTest, TheTickRestocksOnlyOnceTheTimeIsPastAndNeverTwiceForOneStock) {
  Push({Coins(500), Merchant(kNow + 2, {1, 2, 3})});
  UISystemLegionShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());
  // Server time is held while the frames run, so the countdown still shows the full two seconds
  // after a tick.
  Ticks();
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/RefreshTime/Value"), "Restock in 00:00:02");

  // Remaining 0: the ticks start checks, which ask nothing at the very second.
  mClock->Advance(2.0);
  Ticks();
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());
  // A second later the time is past: one request, and none more while it is out.
  mClock->Advance(1.0);
  Ticks();
  EXPECT_EQ(SentOf(kMerchantRefresh), (std::vector<std::vector<int16_t>>{{kLegion, 0}}));
  Ticks(3);
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());

  // A reply that leaves the same stale stock is not asked for again.
  Push({RefreshReply()});
  Ticks(3);
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());

  // A new stock restarts the clock and is drawn.
  Push({Merchant(kNow + 3 + 3 * 86400, {7, 8, 9, 10}), RefreshReply()});
  EXPECT_EQ(shop->storeList().size(), 4u);
  // The clock stands at kNow + 3 by now, so exactly 3 * 86400 seconds remain, shown as 72 hours.
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/RefreshTime/Value"), "Restock in 72:00:00");
}

TEST_F(LegionShopTest, AServerThatNeverSendsTheStockClosesTheShopInsteadOfHoldingThePlayer) {
  // On opening, with no stock cached; and while open, once the clock has run out.
  for (const bool whileOpen : {false, true}) {
    SCOPED_TRACE(whileOpen ? "while open" : "on opening");
    (void)Sent();
    // Without cached stock the first pass asks on opening. It never advances the clock, so in the
    // second pass kNow + 1 is still ahead when the shop opens.
    LocalMerchants::Clear();
    if (whileOpen) Push({Merchant(kNow + 1, {1, 2})});
    UISystemLegionShop* shop = Open();
    ASSERT_NE(shop, nullptr);
    if (whileOpen) {
      // Two seconds take the time one second past the restock at kNow + 1, enough for the strict
      // comparison to ask.
      mClock->Advance(2.0);
      Ticks();
      ASSERT_EQ(SentOf(kMerchantRefresh).size(), 1u);
    }
    // Sixteen seconds of frames without a reply must outlast the shop's wait for the request.
    Step(static_cast<int>(16.0f / kFrame));
    EXPECT_EQ(UISystem::Get<UISystemLegionShop>(), nullptr);
    EXPECT_EQ(PopupText(), "Lost");
    // The box is closed so that the next pass reads its own popup and not this one's.
    if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step(30);
  }
}

TEST_F(LegionShopTest, TheRestockClockCountsWholeDaysInItsHours) {
  Localization::Load("legion_shop_refresh_time=Restock in {0}\n");
  // 86399 is 23 * 3600 + 59 * 60 + 59. One second more carries into the hours as 24 instead of
  // wrapping to 00, and a negative remainder shows a dash.
  EXPECT_EQ(UISystemLegionShop::RefreshTimeText(86399), "Restock in 23:59:59");
  EXPECT_EQ(UISystemLegionShop::RefreshTimeText(86400), "Restock in 24:00:00");
  EXPECT_EQ(UISystemLegionShop::RefreshTimeText(0), "Restock in 00:00:00");
  EXPECT_EQ(UISystemLegionShop::RefreshTimeText(-1), "Restock in -");
}

// ---- Goods ---------------------------------------------------------------------------------

TEST_F(LegionShopTest, EverySlotIsExaminedEmptyAndUnknownKindsSkippedSoldOutMasked) {
  // Sample goods: 1 (40 coins, limit 5), 2 (120, limit 3), 3 (300, limit 1).
  Push({Coins(120), Merchant(kNow + 600, {0, 1, 99, 2, 0, 0, 0, 0, 3}, {0, 2, 0, 3, 0, 0, 0, 0, 0})});
  // The capture has to start before the shop opens, because the unknown kind is logged while the
  // list is built.
  LogCapture log;
  UISystemLegionShop* shop = Open();
  ASSERT_NE(shop, nullptr);
  std::vector<int16_t> slots;
  for (const auto& entry : shop->storeList()) slots.push_back(entry->mIndex);
  // Slots 0 and 4 to 7 hold kind 0 and slot 2 the unknown kind 99. Skipping them does not end the
  // scan or renumber the rest, so slot 8 is still reached.
  EXPECT_EQ(slots, (std::vector<int16_t>{1, 3, 8}));
  EXPECT_TRUE(log.Contains("can not find item in MerchantLegionTable, merch kind is 99"));
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/LegionCoinRoot/LegionCoin"), "120");

  struct Expected {
    int16_t slot;
    const char* limit;
    const char* price;
    bool sold, affordable;
  };
  // Sold out and affordable are independent: slot 3 has used its limit of 3, yet 120 coins still
  // cover its price.
  const Expected expected[] = {
      {1, "2/5", "<sprite name=\"legion_coin\"> 40", false, true},
      {3, "3/3", "<sprite name=\"legion_coin\"> 120", true, true},  // coins equal to the price
      {8, "0/1", "<sprite name=\"legion_coin\"> 300", false, false},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.slot);
    const UISystemLegionShop::StoreEntry* entry = EntryAt(*shop, e.slot);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(TextAt(entry->root(), "LimitCount/Value"), e.limit);
    EXPECT_EQ(TextAt(entry->root(), "Price/Value"), e.price);
    const GameObject* mask = entry->root()->Find("SoldMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->activeSelf(), e.sold);
    // The button follows the sold state alone. Slot 8 costs 300 against 120 coins and can still be
    // tapped; a shortfall is refused after the question.
    EXPECT_EQ(entry->root()->GetComponentAt<Button>("ButtonTrade")->interactable(), !e.sold);
    EXPECT_EQ(entry->mAffordable, e.affordable);
  }
}

TEST(LegionShopGoodsTest, MoreOfTheSameSampleGoodsNeverCostsFewerCoins) {
  // A shop that sells 6,000 silver for 40 coins and 1,500 for 80 reads as a mistake.
  LoadSampleTables();
  const auto& all = MerchantLegionTable::GetAll();
  ASSERT_FALSE(all.empty());
  for (const auto& [kind, goods] : all)
    for (const auto& [otherKind, other] : all) {
      const MerchInfo& a = *goods->mMerchandise;
      const MerchInfo& b = *other->mMerchandise;
      // Compares goods of equal type and first data value where a gives strictly more than b. This
      // skips a good against itself and equal amounts, and takes each remaining pair in one
      // direction. Equal prices pass; 6,000 for 40 against 1,500 for 80 would fail.
      if (a.mType != b.mType || a.mData0 != b.mData0 || a.mData1 <= b.mData1) continue;
      EXPECT_GE(goods->mPrice, other->mPrice)
          << "goods " << kind << " (" << a.mData1 << " for " << goods->mPrice << ") against goods " << otherKind << " ("
          << b.mData1 << " for " << other->mPrice << ")";
    }
}

// ---- Trades --------------------------------------------------------------------------------

TEST_F(LegionShopTest, ATradeAsksFirstSendsTheSlotAndRedrawsCoinsAndStockOnTheReply) {
  Push({Coins(40), Merchant(kNow + 600, {0, 1, 2})});
  UISystemLegionShop* shop = Open();
  ASSERT_NE(shop, nullptr);

  TapTrade(*shop, 1);
  // The question names the price in the shop's currency, not only the goods.
  EXPECT_EQ(PopupText(), "Buy Silver x 6,000 for <sprite name=\"legion_coin\"> 40?");
  TapPopup("ButtonCancel");
  // Cancelling must leave nothing sent, which also makes the single request expected below the
  // work of the second tap.
  EXPECT_TRUE(SentOf(kMerchantTrade).empty());

  TapTrade(*shop, 1);  // 40 coins for 40: affordable
  TapPopup("ButtonOK");
  // The request carries the merchant type, then the slot.
  EXPECT_EQ(SentOf(kMerchantTrade), (std::vector<std::vector<int16_t>>{{kLegion, 1}}));

  // The caches are updated before the reply, which redraws from them.
  Push({Coins(0), Merchant(kNow + 600, {0, 1, 2}, {0, 1, 0}), TradeReply(kLegion, 0)});
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/LegionCoinRoot/LegionCoin"), "0");
  // The entry is looked up afresh because the reply redraws the list. One bought of a limit of
  // five gives "1/5".
  EXPECT_EQ(TextAt(EntryAt(*shop, 1)->root(), "LimitCount/Value"), "1/5");
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "a successful trade shows no box";
}

TEST_F(LegionShopTest, AShortfallIsRefusedWithoutSendingAndTheServersRefusalSaysOutdated) {
  // Slot 0 holds kind 1 at 40 coins and slot 1 kind 2 at 120, so 119 coins cover the first and
  // miss the second by one.
  Push({Coins(119), Merchant(kNow + 600, {1, 2})});
  UISystemLegionShop* shop = Open();
  ASSERT_NE(shop, nullptr);

  TapTrade(*shop, 1);  // 120 coins, one short
  TapPopup("ButtonOK");
  EXPECT_EQ(PopupText(), "Short of Legion Coin");
  TapPopup("ButtonOK");

  EXPECT_TRUE(SentOf(kMerchantTrade).empty());

  // Another merchant's reply is not the shop's.
  Push({TradeReply(2, -1)});
  // The reply has type 2, not kLegion, so even its failure result must not raise a box here.
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);
  // Slot 0 is affordable, so this request does go out and the refusal can come from the server.
  TapTrade(*shop, 0);
  TapPopup("ButtonOK");
  EXPECT_EQ(SentOf(kMerchantTrade).size(), 1u);
  Push({TradeReply(kLegion, -1)});
  Step(3);
  EXPECT_EQ(PopupText(), "Outdated");
}

}  // namespace legion_shop_tests
