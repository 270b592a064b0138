// The black market, the Arena merchant and the Xarena merchant built from their scenes
// over the sample tables, with the merchant cache on a world connection to a loopback
// server: the server pushes the merchant records (134) and answers restocks (135) and
// trades (136); gold, silver and medals are set on the account, honour through the
// Xarena record (81). The clock is the test's: server time moves only when the test says.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "core/Localization.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemMerchant.h"
#include "shop/UISystemMerchantXarena.h"
#include "state/LocalMerchants.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalXarena.h"
#include "support/TestServer.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "support/WorldLink.h"
#include "tables/MerchantBlackMarketTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

namespace currency_merchant_tests {

// Drives the merchant screens from wire to widget and back. A test sets money on the account,
// pushes a stock record so that the merchant cache holds it, opens a store, taps its buttons and
// then reads labels, boxes and the frames the client sent. The fixture owns the process-wide state
// all this touches: the caches, the account, the registered shows and the clock. The order
// matters, because a stock pushed before opening decides whether the store asks for one, and each
// look at the sent frames uses them up.
constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kMerchantUpdate = 134, kMerchantRefresh = 135, kMerchantTrade = 136;
// Merchant types as they travel: the first int16 of the stock record, of both replies and of both
// requests.
constexpr int16_t kBlackMarket = 0, kArena = 1, kXarena = 4;

using Kinds = std::array<int32_t, 9>;
using Bought = std::array<int16_t, 9>;
using Requests = std::vector<std::vector<int16_t>>;

// Slot n holds kind n + 1, so slot 4 sells goods 5. Requests name the slot, not the kind.
const Kinds kNine = {1, 2, 3, 4, 5, 6, 7, 8, 9};

// Fixture shared by the tests of all three merchants. Its constructor sets up global state, SetUp
// connects, and the destructor undoes both, so a new global set here needs its reset there.
class CurrencyMerchantTest : public ScreenTest, protected LoopbackWorld {
 protected:
  CurrencyMerchantTest() : LoopbackWorld(kNow) {
    // The texts are short so that expected strings can be worked out by hand: "Short of {0}" with
    // money_1 gives "Short of Gold".
    StartModeScreens(
        mClock, kNow, &RegisterShopComponents,
        "server_disconnect=Lost\nmerchant_trade_confirm=Buy {0} for {1}?\nmerchant_outdated=Outdated\n"
        "purchase_not_enough_money=Short of {0}\nmoney_0=Silver\nmoney_1=Gold\narena_medal=Medals\n"
        "blackmarket_gotoaction=[{0}] Buy gold?\naction_goto=Go\nmarket_refresh_confirm=Restock for {0}?\n"
        "merchant_black_market_timer=New in \nmerchant_refresh_timer=Restock in \nmerchant_goods_free=Free\n"
        "xarena_shop_refresh_time=Restock in {0}\nxarena_shop_limit_times={0}/{1}\n"
        "xarena_merchant_honor_not_enough=Not enough honor\nspan_hour=h\nspan_min=m\nspan_sec=s\n"
        "span_day=d\nprice_discount={0}% off\n");
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalMerchants>();
    (void)caches->AddComponent<LocalXarena>();
    LocalPlayer::Clear();
    // Replaces the input blocker with one that does nothing, so waiting for a reply does not
    // involve any blocking screen. The destructor takes it out again.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    mSavedShows = RegisteredScreen::SaveShows();
    // Counts the openings of the gold popup instead of building it; the tests only need to know
    // that it was asked for.
    RegisteredScreen::RegisterShow("UISystemPurchaseGoldPopup",
                                   [this](const RegisteredScreen::ShowArguments&) { ++mGoldPopups; });
    // SoldAnimations counts over all records, so each test has to start with none.
    Animator::ClearRecords();
  }
  void SetUp() override {
    // The connection is made before the first frame, so the caches wake with the world link
    // already in place.
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the caches wake and subscribe
  }
  // The world is updated twice after the disconnect and before the caches are emptied, so whatever
  // those updates still deliver is cleared too. The system clock goes back last, since the test's
  // clock does not outlive the fixture.
  ~CurrencyMerchantTest() override {
    RegisteredScreen::RestoreShows(mSavedShows);
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalMerchants::Clear();
    LocalXarena::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // ---- The server ---------------------------------------------------------------------
  void Push(std::initializer_list<TestFrame> frames) {
    // Steps frames as part of the push, so a test can read the cache, the screen and the sent
    // frames as soon as Push returns.
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // Body of a stock record: type, time of the next restock in server seconds, nine int32 kinds,
  // then nine int16 bought counts, 64 bytes in all. A shorter list leaves zeros behind it: {1, 2,
  // 3, 4} fills slots 0 to 3 and leaves five empty.
  static TestFrame Merchant(int16_t type, int64_t next, const Kinds& kinds, const Bought& bought = {}) {
    TestFrame frame(kMerchantUpdate);
    frame.I16(type).I64(next);
    for (int32_t kind : kinds) frame.I32(kind);
    for (int16_t count : bought) frame.I16(count);
    return frame;
  }
  static TestFrame RefreshReply(int16_t type) { return TestFrame(kMerchantRefresh).I16(type); }
  // The tests use result 0 for a trade that went through and -1 for one refused because the stock
  // is outdated.
  static TestFrame TradeReply(int16_t type, int16_t result) { return TestFrame(kMerchantTrade).I16(type).I16(result); }
  // A server message written as in a transcript.
  static TestFrame Message(const std::string& name, const std::string& fields) {
    const TranscriptMessage* message = FindServerMessage(name);
    const std::vector<uint8_t> frame = message->encode(ParseWireValue("{" + fields + "}"));
    // The encoded frame has a four-byte header with the id in bytes 2 and 3, low byte first: 81
    // arrives as 81, 0. Only the body after it is copied, since TestFrame is given the id itself.
    TestFrame out(static_cast<uint16_t>(frame[2] | frame[3] << 8));
    return out.Raw(std::span<const uint8_t>(frame).subspan(4));
  }
  // Returns the bodies of the sent frames with this id, each read as int16 values. A look takes
  // every frame sent since the last one, so frames with other ids are dropped here and cannot be
  // asked for afterwards. Calling it and ignoring the result empties the record before a new step.
  Requests SentOf(uint16_t id) {
    Requests found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != id) continue;
      NetReader reader(frame.body());
      std::vector<int16_t> values;
      while (reader.Remaining() >= 2) values.push_back(reader.ReadI16());
      found.push_back(values);
    }
    return found;
  }
  // Writes straight to the account, silver first, without a server message. A label already drawn
  // shows the new amount only after something redraws it, so tests set money before the push or
  // tap that reads it.
  static void Money(int64_t silver, int64_t gold) { LocalPlayerTestAccess::account().mMoney = {silver, gold}; }

  // ---- The screens ----------------------------------------------------------------------
  UISystemMerchant* Open(MerchantType type) {
    // Three frames let the scene load and draw. The result is null if the store did not open, so
    // callers assert on it first.
    UISystemMerchant::Show(type);
    Step(3);
    return UISystem::Get<UISystemMerchant>();
  }
  // Frames enough for the black market's 0.3 s tick to have run.
  void Tick() { Step(static_cast<int>(0.3f / kFrame) + 2); }
  static std::string TextAt(const GameObject* root, const std::string& path) {
    // A missing object or label gives a text naming the path, so a comparison fails with a
    // readable message instead of a null access.
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const GameObject* root, const std::string& path) {
    const GameObject* object = root ? root->Find(path) : nullptr;
    // Counts parents too: an active object under an inactive one is not shown. A missing object
    // also reads as not shown.
    return object && object->activeInHierarchy();
  }
  // Searches by slot number rather than list position. The entry still belongs to the store's
  // list, so look it up again after a push instead of keeping the pointer.
  static const MerchantStoreScreen::StoreEntry* EntryAt(const MerchantStoreScreen& store, int16_t slot) {
    for (const auto& entry : store.storeList())
      if (entry->mIndex == slot) return entry.get();
    return nullptr;
  }
  void TapTrade(const MerchantStoreScreen& store, int16_t slot) {
    const MerchantStoreScreen::StoreEntry* entry = EntryAt(store, slot);
    // A failed ASSERT leaves only this helper; the test itself runs on with the failure recorded.
    ASSERT_NE(entry, nullptr) << "slot " << slot;
    ASSERT_TRUE(Tap(entry->root()->Path() + "/ButtonTrade"));
    Step(2);
  }
  // Takes the base type because the Xarena screen has its restock button at the same path as the
  // other two.
  void TapRestock(const UISystem& store) {
    ASSERT_TRUE(Tap(store.gameObject().Path() + "/Window/buttonRefresh"));
    Step(2);
  }
  // Whether the box on top offers a way out beside OK (layouts 2 and 3).
  static bool PopupHasCancel() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    return box && Shown(&box->gameObject(), "Window/ButtonLayout/ButtonCancel");
  }
  // Counts the "Refresh" triggers sent to one slot's sold mask since the test began. The path is
  // matched by its end, so the caller needs only the slot's name, such as "Store_4".
  static int SoldAnimations(const std::string& slotPath) {
    int count = 0;
    for (const AnimatorRecord& record : Animator::Records())
      if (record.call == "SetTrigger" && record.detail == "Refresh" && record.target.ends_with(slotPath + "/SoldMask"))
        ++count;
    return count;
  }

  RegisteredScreen::SavedShows mSavedShows;
  int mGoldPopups = 0;
};

// ---- Opening -------------------------------------------------------------------------------

TEST_F(CurrencyMerchantTest, OpeningAsksForAStockWhenNoneIsCachedAndForTheArenaAlsoWhenItsTimeIsPast) {
  struct Case {
    const char* what;
    MerchantType type;
    bool cached;
    int64_t next;
    bool asks;
  };
  // Each merchant is tried with no stock, a stock ten minutes past its time and one ten minutes
  // ahead. Only the expired row differs between the two: the arena renews it, the black market
  // shows it as it is.
  const Case cases[] = {
      {"black market, none cached", MerchantType::BlackMarket, false, 0, true},
      {"black market, expired", MerchantType::BlackMarket, true, kNow - 600, false},
      {"black market, to come", MerchantType::BlackMarket, true, kNow + 600, false},
      {"arena, none cached", MerchantType::Arena, false, 0, true},
      {"arena, expired", MerchantType::Arena, true, kNow - 600, true},
      {"arena, to come", MerchantType::Arena, true, kNow + 600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the stock and the requests of the previous case are removed
    // first.
    LocalMerchants::Clear();
    (void)SentOf(kMerchantRefresh);
    const auto type = static_cast<int16_t>(c.type);
    if (c.cached) Push({Merchant(type, c.next, kNine)});
    UISystemMerchant* store = Open(c.type);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->gameObject().name(), UISystemMerchant::SceneName(c.type));
    if (!c.asks) {
      EXPECT_TRUE(SentOf(kMerchantRefresh).empty());
      EXPECT_EQ(store->storeList().size(), 9u);
    } else {
      // The second value is 0 when the screen asks for the current stock and 1 when the player
      // taps restock.
      EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{type, 0}}));
      EXPECT_TRUE(store->storeList().empty()) << "nothing is drawn before the stock comes";
      // The stock record goes ahead of the reply, so the cache already holds the goods when the
      // request ends.
      Push({Merchant(type, kNow + 7200, kNine), RefreshReply(type)});
      EXPECT_EQ(store->storeList().size(), 9u);
      EXPECT_TRUE(SentOf(kMerchantRefresh).empty()) << "one request";
    }
    store->Close(0.0f);
    Step(3);
  }
}

TEST_F(CurrencyMerchantTest, AnExpiredBlackMarketRestocksFreeAtOnceAndAFreshOneAsksForGold) {
  Money(0, 60);
  Push({Merchant(kBlackMarket, kNow - 600, kNine)});
  UISystemMerchant* store = Open(MerchantType::BlackMarket);
  ASSERT_NE(store, nullptr);
  // The restock button and the countdown are brought up to date by the store's 0.3 s tick, not by
  // opening alone.
  Tick();
  const GameObject* root = &store->gameObject();
  EXPECT_TRUE(store->canRestockFreely());
  EXPECT_TRUE(Shown(root, "Window/buttonRefresh/Free"));
  EXPECT_FALSE(Shown(root, "Window/buttonRefresh/Price"));
  EXPECT_FALSE(Shown(root, "Window/Countdown"));
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty()) << "an expired stock is shown, not renewed";

  TapRestock(*store);
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "a free restock asks nothing";
  // A free restock sends the same flag 1 as a paid one; the request carries no price.
  EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kBlackMarket, 1}}));
  // The kinds come in reverse, so slot 0 changing from 1 to 9 proves the goods were redrawn. The
  // time is 3 * 3600 + 60 s ahead, which the countdown shows as 3h01m.
  Push({Merchant(kBlackMarket, kNow + 3 * 3600 + 60, {9, 8, 7, 6, 5, 4, 3, 2, 1}), RefreshReply(kBlackMarket)});
  Tick();
  EXPECT_EQ(store->storeList()[0]->mInfo.mKind, 9);
  EXPECT_FALSE(store->canRestockFreely());
  EXPECT_EQ(TextAt(root, "Window/Countdown/Value"), "New in3h01m");
  EXPECT_EQ(TextAt(root, "Window/buttonRefresh/Price"), "<sprite name=\"money_1\"> 50");

  // 60 gold covers the 50: the player confirms the price first.
  TapRestock(*store);
  EXPECT_EQ(PopupText(), "Restock for <sprite name=\"money_1\"> 50?");
  TapPopup("ButtonOK");
  EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kBlackMarket, 1}}));
  Push({RefreshReply(kBlackMarket)});

  // Ten short: refused, nothing sent.
  Money(0, 40);
  TapRestock(*store);
  // For a restock the gold is checked before the price is confirmed, so the shortfall is the first
  // box. A trade does it the other way round: confirmation first, then the shortfall.
  EXPECT_EQ(PopupText(), "Short of Gold");
  TapPopup("ButtonOK");
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());
}

TEST_F(CurrencyMerchantTest, TheArenaMerchantsPaidRestockCostsTwoThousandGold) {
  // One gold short of the price; exactly 2000 further down is enough, which pins the limit from
  // both sides.
  Money(0, 1999);
  LocalPlayerTestAccess::account().mArenaMedal = 340;
  Push({Merchant(kArena, kNow + 600, kNine)});
  UISystemMerchant* store = Open(MerchantType::Arena);
  ASSERT_NE(store, nullptr);
  Tick();
  EXPECT_EQ(TextAt(&store->gameObject(), "Window/Currency0/Value"), "340");
  EXPECT_EQ(TextAt(&store->gameObject(), "Window/Countdown/Value"), "Restock in10m00s");
  TapRestock(*store);
  EXPECT_EQ(PopupText(), "Short of Gold");
  TapPopup("ButtonOK");
  Money(0, 2000);
  TapRestock(*store);
  TapPopup("ButtonOK");
  EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kArena, 1}}));
}

// ---- Goods and trades ----------------------------------------------------------------------

TEST_F(CurrencyMerchantTest, BuyingSlotFourSendsItAndPlaysTheSoldAnimationOnceOnTheServersRecord) {
  Money(0, 900);
  // The fifth array marks slot 2 as bought before the store opens, so its mask must show without
  // an animation.
  Push({Merchant(kBlackMarket, kNow + 600, kNine, {0, 0, 1, 0, 0, 0, 0, 0, 0})});
  UISystemMerchant* store = Open(MerchantType::BlackMarket);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(EntryAt(*store, 2)->root()->Find("SoldMask")->activeSelf());

  // Sample goods 5: ten shards for 200 gold, at half price.
  TapTrade(*store, 4);
  // Only the end is compared, because the goods' name fills the first part of the text.
  EXPECT_TRUE(PopupText().ends_with(" for <sprite name=\"money_1\"> 200?")) << PopupText();
  TapPopup("ButtonOK");
  EXPECT_EQ(SentOf(kMerchantTrade), (Requests{{kBlackMarket, 4}}));

  // Another merchant's reply changes nothing.
  Push({TradeReply(kArena, 0)});
  EXPECT_FALSE(EntryAt(*store, 4)->root()->Find("SoldMask")->activeSelf());

  // 900 less the price of 200. It is set before the push, so the redraw caused by the record reads
  // the new amount.
  Money(0, 700);
  // The record marks slot 4 as bought and the reply follows it, so the animation has a change from
  // 0 to 1 to act on.
  Push({Merchant(kBlackMarket, kNow + 600, kNine, {0, 0, 1, 0, 1, 0, 0, 0, 0}), TradeReply(kBlackMarket, 0)});
  const GameObject* slot4 = EntryAt(*store, 4)->root();
  EXPECT_TRUE(slot4->Find("SoldMask")->activeSelf());
  EXPECT_EQ(TextAt(&store->gameObject(), "Window/Currency1/Value"), "700");
  EXPECT_EQ(SoldAnimations("Store_4"), 1);
  EXPECT_EQ(SoldAnimations("Store_2"), 0) << "sold before the store opened: no animation";

  // A later redraw of the same stock plays nothing more.
  Push({TradeReply(kBlackMarket, 0)});
  EXPECT_EQ(SoldAnimations("Store_4"), 1);
}

TEST_F(CurrencyMerchantTest, BlackMarketPricesNeedEveryChargedCurrencyAndAShortfallOfGoldOffersTheGoldPopup) {
  // kind, group, weight, silver, gold, merchandise, discount, levels.
  MerchantBlackMarketTable::Clear();
  // Replaces the sample goods, which use the same kinds, and must be loaded before a stock naming
  // them is pushed. The price columns already include the discount: goods 2 at 50 percent still
  // cost the full 100 gold written here.
  MerchantBlackMarketTable().Load(
      "1 1 1 1000 0   1 0 500 100 1 60\n"   // silver only
      "2 1 1 0    100 1 0 500 50  1 60\n"   // gold only, half price
      "3 1 1 1000 100 1 0 500 9   1 60\n"   // both
      "4 1 1 0    0   1 0 500 100 1 60\n",  // neither: free
      false);
  struct Case {
    const char* what;
    int16_t slot;
    int64_t silver, gold;
    const char* price;
    bool affordable;
    const char* shortfall;  // null: the trade is sent
    bool offersGoto;
  };
  // Goods priced in both currencies show only the gold on their label, yet the silver is checked
  // as well. The way out follows the gold price, not the missing currency: with 999 silver and 500
  // gold, goods 3 report silver short but still lead to the gold popup.
  const Case cases[] = {
      {"silver, enough", 0, 1000, 0, "<sprite name=\"money_0\"> 1,000", true, nullptr, false},
      {"silver, short", 0, 999, 500, "<sprite name=\"money_0\"> 1,000", false, "Short of Silver", false},
      {"gold, short", 1, 5000, 99, "<sprite name=\"money_1\"> 100", false, "[Short of Gold] Buy gold?", true},
      {"both, gold short", 2, 5000, 99, "<sprite name=\"money_1\"> 100", false, "[Short of Gold] Buy gold?", true},
      {"both, silver short", 2, 999, 500, "<sprite name=\"money_1\"> 100", false, "Short of Silver", true},
      {"both, enough", 2, 1000, 100, "<sprite name=\"money_1\"> 100", true, nullptr, false},
      {"free", 3, 0, 0, "Free", true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Money(c.silver, c.gold);
    LocalMerchants::Clear();
    // The four kinds take slots 0 to 3 in table order, so a case's slot is its goods' kind less
    // one.
    Push({Merchant(kBlackMarket, kNow + 600, {1, 2, 3, 4})});
    UISystemMerchant* store = Open(MerchantType::BlackMarket);
    ASSERT_NE(store, nullptr);
    const MerchantStoreScreen::StoreEntry* entry = EntryAt(*store, c.slot);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(TextAt(entry->root(), "Price/Value"), c.price);
    EXPECT_EQ(entry->mAffordable, c.affordable);
    TapTrade(*store, c.slot);
    // Answers the purchase question, which comes up even for goods the player cannot afford and
    // for free ones.
    TapPopup("ButtonOK");
    if (!c.shortfall) {
      EXPECT_EQ(SentOf(kMerchantTrade), (Requests{{kBlackMarket, c.slot}}));
    } else {
      EXPECT_TRUE(SentOf(kMerchantTrade).empty());
      EXPECT_EQ(PopupText(), c.shortfall);
      EXPECT_EQ(PopupHasCancel(), c.offersGoto);
      TapPopup("ButtonOK");
      EXPECT_EQ(mGoldPopups, c.offersGoto ? 1 : 0);
      // Gives the closing store 2.5 s of frames to go away before the next line looks for it.
      Step(static_cast<int>(2.5f / kFrame));
      EXPECT_EQ(UISystem::Get<UISystemMerchant>() == nullptr, c.offersGoto) << "the go-to closes the store";
      // The counter lives as long as the fixture, so it is reset for the next case.
      mGoldPopups = 0;
    }
    // After a go-to the store is already gone; in the other cases it is closed here so that the
    // next one opens its own.
    if (UISystemMerchant* open = UISystem::Get<UISystemMerchant>()) open->Close(0.0f);
    Step(3);
  }
}

TEST_F(CurrencyMerchantTest, ADiscountTagShowsOnlyForTenToNinetyNinePercent) {
  MerchantBlackMarketTable::Clear();
  // The four rows differ only in the discount, the ninth column: 9 and 100 lie just outside the
  // range that gets a tag, 10 and 99 are its ends.
  MerchantBlackMarketTable().Load(
      "1 1 1 10 0 1 0 5 9 1 60\n"
      "2 1 1 10 0 1 0 5 10 1 60\n"
      "3 1 1 10 0 1 0 5 99 1 60\n"
      "4 1 1 10 0 1 0 5 100 1 60\n",
      false);
  Push({Merchant(kBlackMarket, kNow + 600, {1, 2, 3, 4})});
  UISystemMerchant* store = Open(MerchantType::BlackMarket);
  ASSERT_NE(store, nullptr);
  const bool shown[] = {false, true, true, false};
  for (int16_t slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(EntryAt(*store, slot)->root()->Find("Discount")->activeSelf(), shown[slot]);
  }
}

TEST_F(CurrencyMerchantTest, AnOutdatedTradeAsksForAFreshStockOnceThePlayerHasReadIt) {
  // Enough of both currencies that the trade is sent and the refusal comes from the server.
  Money(10000, 900);
  Push({Merchant(kBlackMarket, kNow + 600, kNine)});
  UISystemMerchant* store = Open(MerchantType::BlackMarket);
  ASSERT_NE(store, nullptr);
  TapTrade(*store, 0);
  TapPopup("ButtonOK");
  ASSERT_EQ(SentOf(kMerchantTrade).size(), 1u);
  Push({TradeReply(kBlackMarket, -1)});
  EXPECT_EQ(PopupText(), "Outdated");
  // No new stock is requested while the box is still open; the request goes out with its OK.
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());
  TapPopup("ButtonOK");
  // Flag 0: the current stock is fetched again, and no restock is charged for.
  EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kBlackMarket, 0}}));
}

TEST_F(CurrencyMerchantTest, AnArenaMedalShortfallOffersAGotoThatOnlyClosesTheBox) {
  LocalPlayerTestAccess::account().mArenaMedal = 10;
  Push({Merchant(kArena, kNow + 600, kNine)});
  UISystemMerchant* store = Open(MerchantType::Arena);
  ASSERT_NE(store, nullptr);
  TapTrade(*store, 0);  // sample goods 1: 50 medals
  TapPopup("ButtonOK");
  EXPECT_EQ(PopupText(), "Short of Medals");
  EXPECT_TRUE(PopupHasCancel());
  TapPopup("ButtonOK");
  // As long as the gold go-to needed to close its store, so a delayed closing would show up here
  // too.
  Step(static_cast<int>(2.5f / kFrame));
  EXPECT_NE(UISystem::Get<UISystemMerchant>(), nullptr);
  EXPECT_EQ(mGoldPopups, 0);
  EXPECT_TRUE(SentOf(kMerchantTrade).empty());
}

// ---- The Xarena merchant -------------------------------------------------------------------

class XarenaMerchantTest : public CurrencyMerchantTest {
 protected:
  UISystemMerchantXarena* OpenXarena() {
    UISystemMerchantXarena::Show();
    Step(3);
    return UISystem::Get<UISystemMerchantXarena>();
  }
  // Runs frames only. Server time stands still meanwhile, so back-offs measured in frames elapse
  // while countdowns do not move.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame)); }
};

TEST_F(XarenaMerchantTest, AStockLeftStaleIsAskedForAgainOnlyAfterABackOffThatDoublesToThirtySeconds) {
  UISystemMerchantXarena* store = OpenXarena();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kXarena, 0}}));
  // The server answers with a stock that is already out of date, again and again.
  const std::vector<float> pauses = {5.0f, 10.0f, 20.0f, 30.0f, 30.0f};
  // Every stale answer starts the next pause: 5, 10 and 20 s, then 30 instead of 40, and 30 again.
  for (float pause : pauses) {
    SCOPED_TRACE(pause);
    Push({Merchant(kXarena, kNow - 10, kNine), RefreshReply(kXarena)});
    // Brackets the request within half a second of the pause: for 5 s, nothing may be sent by 4.5
    // s and exactly one request must be out by 5.5 s.
    Seconds(pause - 0.5f);
    EXPECT_TRUE(SentOf(kMerchantRefresh).empty()) << "asked again before the pause was over";
    Seconds(1.0f);
    EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kXarena, 0}}));
  }
  // A fresh stock: no more requests until it runs out, and then at once.
  Push({Merchant(kXarena, kNow + 5, kNine), RefreshReply(kXarena)});
  // Longer than the longest pause, so a retry left over from the stale answers would be caught.
  Seconds(40.0f);
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());
  EXPECT_EQ(TextAt(&store->gameObject(), "Window/RefreshTime/Value"), "Restock in 00:00:05");
  // Six seconds take the server time one second past the restock time. The fresh stock has ended
  // the back-off, so a tenth of a second of frames is enough for the request.
  mClock->Advance(6.0);
  Seconds(0.1f);
  EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kXarena, 0}}));
}

TEST_F(XarenaMerchantTest, GoodsSellOnceForHonourAndTheRestockAlwaysCostsTwentyGold) {
  Money(0, 20);
  // Goods 1 are unsold and goods 2 already bought once; the remaining seven slots are empty. The
  // stock is one second out of date when the store opens.
  Push({Message("XarenaLoad", "mHonor=20"), Merchant(kXarena, kNow - 1, {1, 2, 0, 0, 0, 0, 0, 0, 0}, {0, 1})});
  UISystemMerchantXarena* store = OpenXarena();
  ASSERT_NE(store, nullptr);
  // The same goods with a time ahead, so no renewal of a stale stock adds to the single restock
  // request expected at the end.
  Push({Merchant(kXarena, kNow + 600, {1, 2, 0, 0, 0, 0, 0, 0, 0}, {0, 1}), RefreshReply(kXarena)});
  const GameObject* root = &store->gameObject();
  EXPECT_EQ(TextAt(root, "Window/HonorRoot/Honor"), "20");
  // Slots of kind 0 get no entry, so nine slots give two.
  ASSERT_EQ(store->storeList().size(), 2u);
  // The label reads what is left over the limit: none bought leaves 1/1, one bought leaves 0/1.
  EXPECT_EQ(TextAt(EntryAt(*store, 0)->root(), "LimitCount/Value"), "1/1");
  EXPECT_EQ(TextAt(EntryAt(*store, 1)->root(), "LimitCount/Value"), "0/1");
  EXPECT_TRUE(EntryAt(*store, 1)->root()->Find("SoldMask")->activeSelf());

  // Sample goods 1 cost 30 honour: refused with the honour text, nothing sent.
  TapTrade(*store, 0);
  TapPopup("ButtonOK");
  EXPECT_EQ(PopupText(), "Not enough honor");
  // Unlike gold or medals, missing honour offers no go-to, so OK is the only button.
  EXPECT_FALSE(PopupHasCancel());
  TapPopup("ButtonOK");
  EXPECT_TRUE(SentOf(kMerchantTrade).empty());

  // The price stands although the stock is fresh and was just renewed; the account holds exactly
  // the 20 gold it needs.
  EXPECT_EQ(TextAt(root, "Window/buttonRefresh/Price"), "<sprite name=\"money_1\"> 20");
  TapRestock(*store);
  EXPECT_EQ(PopupText(), "Restock for <sprite name=\"money_1\"> 20?");
  TapPopup("ButtonOK");
  EXPECT_EQ(SentOf(kMerchantRefresh), (Requests{{kXarena, 1}}));
}

}  // namespace currency_merchant_tests
