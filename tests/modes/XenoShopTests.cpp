// The Xeno event shop built from its scene, with the Xeno cache on a world connection to a
// loopback server: the server pushes the player's Xeno record (2010), money (2011) and
// purchase counts (2012) and answers purchases (2020). The event rows are the test's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "LoopbackWorld.h"
#include "ModeScreenStart.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemMerchantXeno.h"
#include "state/LocalXeno.h"
#include "support/TestServer.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "support/WorldLink.h"
#include "tables/XenoTable.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

namespace xeno_shop_tests {

constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kPurchase = 2020, kMerchCount = 2012;
constexpr int32_t kXeno = 7;

// Event 7 runs around kNow. Its goodies, in row order: 0 silver (display order 3),
// 1 an empty merchandise, 2 exp scrolls (display order 1).
constexpr const char* kRows =
    "7 1801000000 1803000000 xeno_name_7 xeno_money_name_7 xeno_money_desc_7 3 "
    "100 2 3 1 0 500 "
    "50 5 2 0 0 0 "
    "30 4 1 20 1 2 "
    "0 0\n"
    "8 1700000000 1700000100 xeno_name_8 xeno_money_name_8 xeno_money_desc_8 1 10 1 1 1 0 50 0 0\n";

class XenoShopTest : public ScreenTest, protected LoopbackWorld {
 protected:
  XenoShopTest() : LoopbackWorld(kNow) {
    StartModeScreens(mClock, kNow, &RegisterShopComponents,
                     "merchant_trade_confirm=Buy {0} for {1}?\npurchase_not_enough_money=Short of {0}\n"
                     "xeno_money_name_7=Shards\nxeno_money_default_name=Rift Coins\nxeno_out_of_date=Over\n"
                     "xeno_merch_out_of_stock=Sold out\nxeno_merch_stock={0}/{1}\nxeno_purchase_failed=Failed\n"
                     "purchase_succeeded=Bought\n");
    XenoTable().Load(kRows, false);
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalXeno>();
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();  // the cache wakes and subscribes
  }
  ~XenoShopTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    LocalXeno::Clear();
    XenoTable::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  static TestFrame Message(const std::string& name, const std::string& fields) {
    const TranscriptMessage* message = FindServerMessage(name);
    const std::vector<uint8_t> frame = message->encode(ParseWireValue("{" + fields + "}"));
    TestFrame out(static_cast<uint16_t>(frame[2] | frame[3] << 8));
    return out.Raw(std::span<const uint8_t>(frame).subspan(4));
  }
  static TestFrame Money(int32_t xeno, int64_t money) {
    return Message("XenoMoneyUpdate", "xeno=" + std::to_string(xeno) + " money=" + std::to_string(money) +
                                          " total=" + std::to_string(money));
  }
  static TestFrame Bought(int32_t index, int32_t count) {
    return TestFrame(kMerchCount).I32(kXeno).I32(index).I32(count);
  }
  static TestFrame Reply(int16_t flag) { return TestFrame(kPurchase).I32(0).I32(0).I16(flag); }
  // The (event, goody) pairs of the purchases sent since the last look.
  std::vector<std::pair<int32_t, int32_t>> Purchases() {
    std::vector<std::pair<int32_t, int32_t>> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != kPurchase) continue;
      NetReader reader(frame.body());
      const int32_t xeno = reader.ReadI32();
      found.emplace_back(xeno, reader.ReadI32());
    }
    return found;
  }
  UISystemMerchantXeno* Open(int32_t xeno) {
    UISystemMerchantXeno::Show(xeno);
    Step(3);
    return UISystem::Get<UISystemMerchantXeno>();
  }
  static std::string TextAt(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  // Taps the buy button of the shown entry p and agrees to the price.
  void Buy(const UISystemMerchantXeno& shop, std::size_t p) {
    ASSERT_LT(p, shop.items().size());
    ASSERT_TRUE(Tap(shop.items()[p]->root()->Path() + "/ButtonTrade"));
    Step(2);
    TapPopup("ButtonOK");
  }
};

TEST_F(XenoShopTest, GoodiesShowInDisplayOrderAndAreBoughtByTheirPlaceInTheRow) {
  Push({Money(kXeno, 1000), Bought(2, 3)});
  UISystemMerchantXeno* shop = Open(kXeno);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->items().size(), 2u) << "the empty merchandise is not shown";
  EXPECT_EQ(shop->items()[0]->mIndex, 2);
  EXPECT_EQ(shop->items()[1]->mIndex, 0);
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/MoneyRoot/Value"), "1,000");
  EXPECT_EQ(TextAt(shop->items()[0]->root(), "Stock/Value"), "1/4");
  EXPECT_EQ(TextAt(shop->items()[0]->root(), "Price/Value"), "30");
  EXPECT_EQ(TextAt(shop->items()[1]->root(), "Stock/Value"), "2/2");

  Buy(*shop, 0);
  Buy(*shop, 1);
  EXPECT_EQ((Purchases()), (std::vector<std::pair<int32_t, int32_t>>{{kXeno, 2}, {kXeno, 0}}));
}

TEST_F(XenoShopTest, OnOkTheClientRefusesAnEndedEventThenAShortfallThenAnEmptyStock) {
  struct Case {
    const char* what;
    int64_t now;
    int64_t money;
    int32_t bought;       // when the price is asked
    const char* refusal;  // null: sent
  };
  // A sold-out goody's button is shut, so each case asks with one left; the server may
  // count the last one (from another device) before the player says OK.
  const Case cases[] = {
      {"ended, short and sold out", 1803000001, 10, 4, "Over"},
      {"short and sold out", kNow, 29, 4, "Short of Shards"},
      {"sold out", kNow, 30, 4, "Sold out"},
      {"bought up to one short of the stock", kNow, 30, 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Push({Money(kXeno, c.money), Bought(2, 3)});
    ServerReplication::RecordServerTime(c.now);
    UISystemMerchantXeno* shop = Open(kXeno);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(Tap(shop->items()[0]->root()->Path() + "/ButtonTrade"));
    Step(2);
    Push({Bought(2, c.bought)});
    TapPopup("ButtonOK");
    if (c.refusal) {
      EXPECT_EQ(PopupText(), c.refusal);
      TapPopup("ButtonOK");
      EXPECT_TRUE(Purchases().empty());
    } else {
      EXPECT_EQ((Purchases()), (std::vector<std::pair<int32_t, int32_t>>{{kXeno, 2}}));
    }
    ServerReplication::RecordServerTime(kNow);
    shop->Close(0.0f);
    Step(50);
  }
}

TEST_F(XenoShopTest, ASoldOutGoodyShowsTheStampInPlaceOfItsPriceAndAPriceOverTheMoneyIsRed) {
  // 40 shards: the exp scrolls (30) are affordable, the silver (100) is not.
  Push({Money(kXeno, 40), Bought(2, 4)});
  UISystemMerchantXeno* shop = Open(kXeno);
  ASSERT_NE(shop, nullptr);
  const GameObject* sold = shop->items()[0]->root();
  const GameObject* dear = shop->items()[1]->root();
  EXPECT_TRUE(sold->Find("SoldMask")->activeSelf());
  EXPECT_FALSE(sold->Find("Price")->activeSelf());
  EXPECT_FALSE(sold->GetComponentAt<Button>("ButtonTrade")->interactable());
  EXPECT_FALSE(dear->Find("SoldMask")->activeSelf());
  EXPECT_TRUE(dear->GetComponentAt<Button>("ButtonTrade")->interactable());
  const glm::vec4 template_ =
      shop->gameObject().GetComponentAt<Text>("Window/ScrollView/viewport/Content/Template_goods/Price/Value")->color();
  const glm::vec4 dearColor = dear->GetComponentAt<Text>("Price/Value")->color();
  EXPECT_NE(dearColor, template_);
  EXPECT_GT(dearColor.x, dearColor.y) << "red";

  // Enough shards for the silver: its price takes the template's colour again.
  Push({Money(kXeno, 100), Reply(1)});
  EXPECT_EQ(dear->GetComponentAt<Text>("Price/Value")->color(), template_);
}

TEST_F(XenoShopTest, TheReplyRedrawsFromTheCacheOrSaysTheServerRefused) {
  Push({Money(kXeno, 100)});
  UISystemMerchantXeno* shop = Open(kXeno);
  ASSERT_NE(shop, nullptr);
  Buy(*shop, 1);
  ASSERT_EQ(Purchases().size(), 1u);
  Push({Reply(0)});
  EXPECT_EQ(PopupText(), "Failed");
  TapPopup("ButtonOK");
  EXPECT_EQ(TextAt(shop->items()[1]->root(), "Stock/Value"), "2/2");

  // The server counts the purchase and the money before it answers.
  Push({Money(kXeno, 0), Bought(0, 1), Reply(1)});
  EXPECT_EQ(PopupText(), "Bought");
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/MoneyRoot/Value"), "0");
  EXPECT_EQ(TextAt(shop->items()[1]->root(), "Stock/Value"), "1/2");
}

TEST_F(XenoShopTest, AnEventWithoutARowShowsAnEmptyShopAndAnotherEventsRecordReadsAsNone) {
  Push({Money(kXeno, 1000), Bought(2, 1)});
  UISystemMerchantXeno* shop = Open(99);
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->items().empty());
  EXPECT_EQ(UISystemMerchantXeno::mNotEnoughMoney, "Short of Rift Coins");
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/MoneyRoot/Value"), "0");
  shop->Close(0.0f);
  Step(50);

  // Event 8's shop over event 7's record: no money, nothing bought.
  shop = Open(8);
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->items().size(), 1u);
  EXPECT_EQ(TextAt(&shop->gameObject(), "Window/MoneyRoot/Value"), "0");
  EXPECT_EQ(TextAt(shop->items()[0]->root(), "Stock/Value"), "1/1");
}

}  // namespace xeno_shop_tests
