// The summon shop built from its scene over the sample tables (or a few rows of the
// test's own), with the merchant cache on a world connection to a loopback server: the
// server pushes the purchase counts (1211, 1212) and answers renewals (1213) and trades
// (137); essence, gold and the renewal time are set on the account. The clock is the
// test's: server time moves only when the test says.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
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
#include "shop/UISystemMerchantSimple.h"
#include "state/LocalMerchants.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "tables/MerchantSummonTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

namespace summon_shop_tests {

// Every time in the tests is an offset from this moment. kNow - 600 is a renewal already past,
// kNow + 3600 one still to come.
constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kTradeSimple = 137, kSimpleLoad = 1211, kSimpleUpdate = 1212, kSimpleRefresh = 1213;

using Shop = UISystemMerchantSimple;

// The constructor fills the global caches and the account, and SetUp links the client to the
// loopback server. After that a test speaks for the server with Push and reads the client's
// requests with Renewals or Sent. Both readers consume what they return, so an expectation covers
// only the requests since the previous look.
class SummonShopTest : public ScreenTest, protected LoopbackWorld {
 protected:
  SummonShopTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterShopComponents,
                     "server_disconnect=Lost\nmerchant_trade_confirm=Buy {0} for {1}?\n"
                     "purchase_not_enough_money=Short of {0}\nmoney_1=Gold\nsummon_byproduct=Essence\n"
                     "summon_byproduct_gotoaction=[{0}] Salvage?\nmarket_refresh_confirm=Restock for {0}?\n"
                     "merchantsimple_refresh_timer=New in \nmerchant_goods_free=Free\npurchase_succeeded=Bought\n"
                     "marketshop_item_limitpurchase={0}/{1}\nmarketshop_item_unlimitpurchase=No limit\n"
                     "market_msg_1=Limit reached\nmarket_msg_4=Renewing\nspan_hour=h\nspan_min=m\nspan_sec=s\n"
                     "span_day=d\n");
    // The cache component exists before the connection is made, so the first Step in SetUp can
    // wake it with the link already up.
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalMerchants>();
    LocalPlayer::Clear();
    // The row test's chapter ranges are chosen around this chapter.
    Account().mCurrentChapter = 1002;
    Account().mSummonByproduct = 1000;
    // An hour ahead, so opening the shop draws at once and asks for no renewal. Tests about
    // renewals put their own time here before Open.
    Account().mMerchantSimpleRefreshTimeStamp = kNow + 3600;
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    // The records are global. SoldAnimations counts from this point, so triggers of an earlier
    // test must not be left in them.
    Animator::ClearRecords();
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the cache wakes and subscribes
  }
  // Caches, tables, input blocker and clock are process-wide, so whatever a test leaves behind
  // would reach the next one. The link is dropped and the world updated before the caches are
  // cleared.
  ~SummonShopTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalMerchants::Clear();
    LocalPlayer::Clear();
    MerchantSummonTable::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }

  // ---- The server ---------------------------------------------------------------------
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // A successful renewal is result 0 followed by the next renewal time. A refusal carries its code
  // alone, with no time behind it.
  static TestFrame Renewed(int64_t next) { return TestFrame(kSimpleRefresh).I16(0).I64(next); }
  static TestFrame Refused(int16_t code) { return TestFrame(kSimpleRefresh).I16(code); }
  static TestFrame Traded(int16_t result) { return TestFrame(kTradeSimple).I16(result); }
  // The records of the kinds with their purchases, in place of the cache's.
  static TestFrame Bought(std::initializer_list<std::pair<int32_t, int16_t>> counts) {
    // The layout is a 16-bit record count, then 16 bytes for each record: 2 + 4 + 2 + 8. One pair
    // such as {2, 5} makes a body of 18 bytes.
    TestFrame frame(kSimpleLoad);
    frame.I16(static_cast<int16_t>(counts.size()));
    for (const auto& [kind, count] : counts) frame.I16(0).I32(kind).I16(count).I64(0);
    return frame;
  }
  // The same record layout as in Bought, but without the leading count, as this message carries
  // exactly one.
  static TestFrame BoughtOne(int32_t kind, int16_t count) {
    return TestFrame(kSimpleUpdate).I16(0).I32(kind).I16(count).I64(0);
  }
  // The renewals sent since the last look, as (type, manually).
  std::vector<std::pair<int16_t, int16_t>> Renewals() {
    std::vector<std::pair<int16_t, int16_t>> found;
    for (const ReceivedFrame& frame : Sent(kSimpleRefresh)) {
      NetReader reader(frame.body());
      // The type is read into a local first. Two reads inside one argument list have no fixed
      // order, so the pair could come out swapped.
      const int16_t type = reader.ReadI16();
      found.emplace_back(type, reader.ReadI16());
    }
    return found;
  }
  // Looking at the sent frames uses them up for both kinds, so each frame is sorted into its pool
  // first. Asking for trades therefore does not lose a renewal sent in the same span. Any id other
  // than the renewal's returns the trades, and frames of other ids are dropped.
  std::vector<ReceivedFrame> Sent(uint16_t id) {
    std::vector<ReceivedFrame> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id == kSimpleRefresh) mRenewals.push_back(frame);
      if (frame.id == kTradeSimple) mTrades.push_back(frame);
    }
    std::vector<ReceivedFrame>& pool = id == kSimpleRefresh ? mRenewals : mTrades;
    // The swap leaves the pool empty, so the next call returns only newer frames.
    found.swap(pool);
    return found;
  }

  // ---- The shop -----------------------------------------------------------------------
  Shop* Open() {
    Shop::Show(MerchantSimpleType::SummonShop);
    Step(3);
    return UISystem::Get<Shop>();
  }
  // Runs frames only; server time stays put until mClock is advanced. The half rounds to the
  // nearest frame, as plain truncation could run one too few.
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }
  // A missing node yields a text naming its path, so a failed comparison tells which one was not
  // found.
  static std::string TextAt(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const GameObject* root, const std::string& path) {
    const GameObject* object = root ? root->Find(path) : nullptr;
    return object && object->activeInHierarchy();
  }
  // The cell of a kind, by the name the shop gives it.
  static const GameObject* Cell(const Shop& shop, int row, int32_t kind) {
    return shop.gameObject().Find("Window/Rows/Row" + std::to_string(row) + "/Layout/Goods_" + std::to_string(kind));
  }
  // A failed ASSERT here leaves only this helper; the test body goes on after the call.
  void TapTrade(const Shop& shop, int32_t kind) {
    const Shop::ItemEntry* entry = shop.FindEntry(kind);
    ASSERT_NE(entry, nullptr) << "kind " << kind;
    ASSERT_TRUE(Tap(entry->root()->Path() + "/ButtonTrade"));
    Step(2);
  }
  // A box already closing is not counted, so a replaced box does not show up as a second one.
  static int OpenBoxes() {
    int count = 0;
    for (UISystem* screen : UISystem::OpenScreens())
      if (dynamic_cast<UISystemPopupBox*>(screen) && !screen->closing()) ++count;
    return count;
  }
  // Counts since the constructor cleared the records. The "Goods_" before the number keeps kind 5
  // from matching kind 15.
  static int SoldAnimations(int32_t kind) {
    int count = 0;
    for (const AnimatorRecord& record : Animator::Records())
      if (record.call == "SetTrigger" && record.detail == "Refresh" &&
          record.target.ends_with("Goods_" + std::to_string(kind) + "/SoldMask"))
        ++count;
    return count;
  }

  std::vector<ReceivedFrame> mRenewals;
  std::vector<ReceivedFrame> mTrades;
};

// ---- Opening and renewals -------------------------------------------------------------------

TEST_F(SummonShopTest, APastRenewalIsAskedForOnceBeforeTheFirstDrawAndItsTimeIsStored) {
  Account().mMerchantSimpleRefreshTimeStamp = kNow - 600;
  Shop* shop = Open();
  ASSERT_NE(shop, nullptr);
  // Type 0 and manually 0: the shop asked by itself. The paid restock sends {0, 1}.
  EXPECT_EQ(Renewals(), (std::vector<std::pair<int16_t, int16_t>>{{0, 0}}));
  EXPECT_TRUE(shop->items().empty()) << "nothing is drawn before the renewal comes";
  Seconds(3.0f);
  EXPECT_TRUE(Renewals().empty()) << "one request while it is pending";

  // The counts go ahead of the renewal reply, because that reply sets off the first draw, which
  // reads them from the cache.
  Push({Bought({{2, 5}}), Renewed(kNow + 7200)});
  Seconds(10.0f);
  EXPECT_TRUE(Renewals().empty()) << "exactly one renewal";
  EXPECT_EQ(Account().mMerchantSimpleRefreshTimeStamp, kNow + 7200);
  EXPECT_TRUE(shop->transitionInPlayed());
  // Drawn with the renewed counts: kind 2 bought up to its five.
  ASSERT_NE(shop->FindEntry(2), nullptr);
  EXPECT_FALSE(shop->FindEntry(2)->available());
  EXPECT_EQ(SoldAnimations(2), 0) << "sold before the stock was drawn";
  // The ten seconds of frames did not move the server clock, so the whole 7200 s remain, shown as
  // 2h.
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/Countdown/Value"), "New in2h");
}

TEST_F(SummonShopTest, ARenewalTimeToComeIsNotAskedForUntilItPassesAndThenAtOnce) {
  Account().mMerchantSimpleRefreshTimeStamp = kNow + 5;
  Shop* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(Renewals().empty());
  EXPECT_EQ(shop->items().size(), 9u);
  Seconds(2.0f);
  EXPECT_TRUE(Renewals().empty());
  // This brings the clock to the renewal time itself, not beyond it: a renewal is due as soon as
  // its second is reached.
  mClock->Advance(5.0);
  Step(2);
  EXPECT_EQ(Renewals(), (std::vector<std::pair<int16_t, int16_t>>{{0, 0}}));
}

TEST_F(SummonShopTest, ARefusedOrStaleRenewalIsAskedAgainAfterABackOffThatDoublesToThirtySeconds) {
  Account().mMerchantSimpleRefreshTimeStamp = kNow - 1;
  Shop* shop = Open();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(Renewals().size(), 1u);
  struct Answer {
    TestFrame frame;
    float pause;
  };
  // Refusals, and a renewal to a time already gone, back off alike.
  const std::vector<Answer> answers = {
      {Refused(4), 5.0f}, {Refused(4), 10.0f}, {Renewed(kNow - 1), 20.0f}, {Refused(4), 30.0f}, {Refused(4), 30.0f}};
  // Each answer settles the request sent at the end of the round before, the first one the request
  // made on opening. The pause doubles from 5 to 10 to 20 s, and the next doubling, 40, is cut to
  // 30.
  for (const Answer& answer : answers) {
    SCOPED_TRACE(answer.pause);
    Push({answer.frame});
    // Half a second of margin on either side: silence until just before the pause ends, one
    // request by just after it.
    Seconds(answer.pause - 0.5f);
    EXPECT_TRUE(Renewals().empty()) << "asked again before the pause was over";
    Seconds(1.0f);
    EXPECT_EQ(Renewals().size(), 1u);
  }
  // Each refusal is told, in one box at a time.
  EXPECT_EQ(PopupText(), "Renewing");
  EXPECT_EQ(OpenBoxes(), 1);
  EXPECT_EQ(Account().mMerchantSimpleRefreshTimeStamp, kNow - 1) << "a refusal leaves the time";

  // A renewal to come ends the retries.
  Push({Renewed(kNow + 600)});
  // Twice the longest pause, so a retry still scheduled would show itself.
  Seconds(60.0f);
  EXPECT_TRUE(Renewals().empty());
  EXPECT_EQ(shop->retryIn(), 0.0f);
}

TEST_F(SummonShopTest, AWaitForARenewalEndsAfterFifteenSecondsAndTheShopCloses) {
  struct Case {
    const char* what;
    int64_t renewal;
    int64_t advance;  // seconds the clock moves once the shop is open
  };
  // The case that advances the clock stands last. The clock is not set back between cases, so one
  // placed after it would open 20 s late.
  const Case cases[] = {
      {"on opening", kNow - 60, 0},
      {"while open", kNow + 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Account().mMerchantSimpleRefreshTimeStamp = c.renewal;
    ASSERT_NE(Open(), nullptr);
    if (c.advance) {
      Step(3);
      mClock->Advance(static_cast<double>(c.advance));
    }
    Step(2);
    ASSERT_EQ(Renewals().size(), 1u);
    // With the two seconds below, this brackets the limit of 15 s: still open at about 14, given
    // up by about 16.
    Seconds(14.0f);
    EXPECT_NE(UISystem::Get<Shop>(), nullptr) << "still waiting";
    EXPECT_EQ(OpenBoxes(), 0);
    Seconds(2.0f);
    EXPECT_EQ(PopupText(), "Lost");
    Seconds(1.0f);
    EXPECT_EQ(UISystem::Get<Shop>(), nullptr);
    // The message outlives the shop. It is dismissed here so that the next case starts with no box
    // open.
    TapPopup("ButtonOK");
  }
}

// ---- Goods ------------------------------------------------------------------------------------

TEST_F(SummonShopTest, RowsShowTheirGoodsOfTheChapterFromTheFirstCellWithTheirLimitsAndFreeGoodsAreLogged) {
  // kind, price, limit, merchandise, chapters.
  MerchantSummonTable::Clear();
  // Both ends of a chapter range count. In chapter 1002, kind 3 (to 1002) and kind 6 (from 1002)
  // are offered, while kind 1 (from 1003) and kind 5 (to 1001) are not.
  MerchantSummonTable().Load(
      "1 10 5 1 0 100 1003 999999999\n"   // not yet: the row starts at kind 2
      "2 20 5 1 0 200 1001 999999999\n"   // bought twice
      "3 30 0 1 0 300 1001 1002\n"        // unlimited, last chapter
      "4 0  1 1 0 400 1001 999999999\n"   // free, bought up
      "5 50 2 1 0 500 1001 1001\n"        // over
      "6 60 2 1 0 600 1002 999999998\n",  // no record
      false);
  Push({Bought({{2, 2}, {4, 1}})});
  // Capturing starts before Open, since the line about free goods is logged while the shop draws.
  const LogCapture log;
  Shop* shop = Open();
  ASSERT_NE(shop, nullptr);
  // There is a slot for each kind from 1 to 9, kind k at index k - 1, whatever the table holds. A
  // kind not on offer leaves a null there.
  ASSERT_EQ(shop->items().size(), 9u);
  EXPECT_EQ(shop->items()[0], nullptr);
  EXPECT_EQ(shop->items()[4], nullptr);
  EXPECT_EQ(shop->items()[6], nullptr) << "no row for kind 7";

  struct Case {
    int row;
    int32_t kind;
    const char* price;
    const char* limit;
    bool sold;
  };
  // The limit reads as what is left over the total: kind 2 with two of five bought shows 3/5, kind
  // 4 with its one bought shows 0/1 and is masked as sold. A limit of 0 means none, and a kind
  // without a record counts as not bought. Three kinds share a row, so 4 and 6 fall into row 1.
  const Case cases[] = {
      {0, 2, "20", "3/5", false},
      {0, 3, "30", "No limit", false},
      {1, 4, "Free", "0/1", true},
      {1, 6, "60", "2/2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const GameObject* cell = Cell(*shop, c.row, c.kind);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, shop->FindEntry(c.kind)->root());
    // Only the end is compared, as other text may stand before the amount.
    EXPECT_TRUE(TextAt(cell, "Price/Value").ends_with(c.price)) << TextAt(cell, "Price/Value");
    EXPECT_EQ(TextAt(cell, "LimitCount/Value"), c.limit);
    EXPECT_EQ(Shown(cell, "SoldMask"), c.sold);
  }
  // A row's first present good takes its first cell.
  const GameObject* layout = shop->gameObject().Find("Window/Rows/Row0/Layout");
  ASSERT_NE(layout, nullptr);
  std::vector<std::string> shown;
  for (int i = 0; i < layout->childCount(); ++i)
    if (const GameObject* child = layout->GetChild(i); child->activeSelf()) shown.push_back(child->name());
  EXPECT_EQ(shown, (std::vector<std::string>{"Goods_2", "Goods_3"}));
  int freeLines = 0;
  for (const LogCapture::Entry& entry : log.Entries())
    if (entry.message.find("goods 4 have no price") != std::string::npos) ++freeLines;
  EXPECT_EQ(freeLines, 1);
}

// ---- Trades and the paid restock ---------------------------------------------------------------

TEST_F(SummonShopTest, ATradeSendsTheKindAndTheReplyRedrawsFromTheCacheWithTheSoldAnimationOnce) {
  Push({Bought({{5, 0}})});
  Shop* shop = Open();
  ASSERT_NE(shop, nullptr);
  // Sample goods 5: one summon resource for 100 essence, one a player.
  TapTrade(*shop, 5);
  EXPECT_TRUE(PopupText().ends_with(" 100?")) << PopupText();
  TapPopup("ButtonOK");
  const std::vector<ReceivedFrame> trades = Sent(kTradeSimple);
  ASSERT_EQ(trades.size(), 1u);
  // Two bytes and four bytes, the two values read below: the request carries no price or count.
  EXPECT_EQ(trades[0].body().size(), 6u);
  NetReader reader(trades[0].body());
  EXPECT_EQ(reader.ReadI16(), 0);
  EXPECT_EQ(reader.ReadI32(), 5);

  // The trade reply holds only a result, so the test lowers the essence itself, before the push
  // whose redraw shows it.
  Account().mSummonByproduct = 900;
  // The count comes before the reply: the redraw on the reply reads the cache, and the other way
  // round kind 5 would still look available.
  Push({BoughtOne(5, 1), Traded(0)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_FALSE(shop->FindEntry(5)->available());
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/Currency0/Value"), "900");
  // The animation belongs to the change from available to sold while the shop is open. Goods
  // already sold at the first draw play none.
  EXPECT_EQ(SoldAnimations(5), 1);
  TapPopup("ButtonOK");

  // A refusal says the server's code and changes nothing.
  TapTrade(*shop, 2);
  TapPopup("ButtonOK");
  // The result picks the text: 1 shows market_msg_1, just as a renewal refused with 4 shows
  // market_msg_4.
  Push({Traded(1)});
  EXPECT_EQ(PopupText(), "Limit reached");
  TapPopup("ButtonOK");
  Push({Traded(0)});
  EXPECT_EQ(SoldAnimations(5), 1) << "a later redraw plays nothing more";
}

TEST_F(SummonShopTest, AnEssenceShortfallSendsNothingAndOffersTheWorkshop) {
  // One short of the price of goods 5.
  Account().mSummonByproduct = 99;
  Shop* shop = Open();
  ASSERT_NE(shop, nullptr);
  TapTrade(*shop, 5);  // 100 essence
  // The confirmation comes first even when the essence is short; the shortfall is found only after
  // this OK.
  TapPopup("ButtonOK");
  EXPECT_TRUE(Sent(kTradeSimple).empty());
  // Two texts nested: "Short of {0}" is filled with the currency's name, and the result goes into
  // the brackets of the workshop offer.
  EXPECT_EQ(PopupText(), "[Short of Essence] Salvage?");
  EXPECT_TRUE(Shown(&UISystem::Get<UISystemPopupBox>()->gameObject(), "Window/ButtonLayout/ButtonCancel"));
  TapPopup("ButtonOK");
  Seconds(1.0f);
  EXPECT_EQ(UISystem::Get<Shop>(), nullptr) << "the way to the workshop closes the shop";
}

TEST_F(SummonShopTest, ThePaidRestockCostsFiveHundredGoldAfterAConfirmation) {
  Shop* shop = Open();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/buttonRefresh/Price"), "<sprite name=\"money_1\"> 500");
  // The second number is the gold, one below the price. Unlike a trade, the restock reports the
  // shortfall at once, without asking for confirmation first.
  Account().mMoney = {0, 499};
  ASSERT_TRUE(Tap(shop->gameObject().Path() + "/Window/buttonRefresh"));
  Step(2);
  EXPECT_EQ(PopupText(), "Short of Gold");
  TapPopup("ButtonOK");
  EXPECT_TRUE(Renewals().empty());

  // Exactly the price is enough.
  Account().mMoney = {0, 500};
  ASSERT_TRUE(Tap(shop->gameObject().Path() + "/Window/buttonRefresh"));
  Step(2);
  EXPECT_EQ(PopupText(), "Restock for <sprite name=\"money_1\"> 500?");
  TapPopup("ButtonOK");
  // The timed renewal is still an hour away, so the only request is the paid one, marked as manual
  // by its second value.
  EXPECT_EQ(Renewals(), (std::vector<std::pair<int16_t, int16_t>>{{0, 1}}));
  Push({Renewed(kNow + 86400)});
  EXPECT_EQ(Account().mMerchantSimpleRefreshTimeStamp, kNow + 86400);
  EXPECT_TRUE(shop->refreshFinished());
}

}  // namespace summon_shop_tests
