// The gold purchase popup built from its scene over small gold pack and VIP tables and a
// store setup of the server's configuration: the packs' amounts, first-time badges and
// extra labels, the VIP points of the gold shop's products, the prices, the VIP progress
// and its absence at the top level, the VIP button, and the purchases started through
// the payment stand-in of the native bridge.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/NativeBridge.h"
#include "platform/NativePayment.h"
#include "platform/NativeStandIns.h"
#include "platform/Slider.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "state/LocalVip.h"
#include "support/ConfigurationBody.h"
#include "tables/GoldBundleTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/VipLevelTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace gold_purchase_popup_tests {

constexpr int64_t kNow = 1'767'000'000;

class GoldPurchasePopupTest : public WorldScreenTest {
 protected:
  GoldPurchasePopupTest() : WorldScreenTest(kNow) {
    RegisterShopComponents();
    Localization::Load(
        "purchase_gold_title=Gold\npurchase_gold_caption=+{0} VIP\nextra_gold_tip_textmesh=Extra {0}\n"
        "purchase_gold_tip={0} to go\npurchase_gold_tip1=for VIP {0}\nvip_exp={0}/{1}\nplayer_vip_label=VIP\n"
        "purchase_gold_price={0} CNY or {1} USD\npurchase_gold_double=x2\n"
        "purchase_payment_unavailable=No payment\npurchase_payment_failed=Payment failed\n");
    // Three packs, one more than the store setup below carries.
    GoldBundleTable().Load("1 g.1 60\n2 g.2 300\n3 g.3 980\n", false);
    ShopBundlesVipPointTable().Load("g.1 60 60\n", false);
    VipLevelTable().Load("0 0 0 62000 0 0 0\n1 100 0 62001 10 0 0\n2 200 0 62002 30 0 0\n", false);
    LocalPlayer::Clear();
    LocalVip::Clear();
    ConfigureStore({{"g.1", 66, 6}, {"g.2", 300, 0}});
  }
  ~GoldPurchasePopupTest() override {
    NativeBridge::SetRuntime(nullptr);
    LocalShop::Clear();
    LocalPlayer::Clear();
    LocalVip::Clear();
    ConfigureStore({});
  }

  struct StorePack {
    std::string id;
    int32_t amount, bonus;
  };
  // A configuration record of zeros but for the store's gold packs (one store).
  static void ConfigureStore(const std::vector<StorePack>& packs) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    const std::size_t arena = test_support::ConfigurationOffset(
        body, [](const ServerConfiguration& c) { return c.mStoreModule.mMoneyTypeForArenaStaminaPurchase == 1; });
    ASSERT_LT(arena, body.size());
    WireBlob block;
    block.I32(packs.empty() ? 0 : 1);
    if (!packs.empty()) block.U16(5).Ascii(5, "store");
    block.I32(static_cast<int32_t>(packs.size()));
    for (const StorePack& pack : packs) {
      block.U16(static_cast<uint16_t>(pack.id.size())).Ascii(static_cast<int>(pack.id.size()), pack.id);
      block.I32(pack.amount).I32(pack.bonus);
    }
    // The empty record's block is its two zero counts, just before the arena fields.
    body.erase(body.begin() + static_cast<std::ptrdiff_t>(arena - 8),
               body.begin() + static_cast<std::ptrdiff_t>(arena));
    body.insert(body.begin() + static_cast<std::ptrdiff_t>(arena - 8), block.bytes().begin(), block.bytes().end());
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  static void SetVip(int32_t level, int32_t points) {
    WireBlob body;
    body.I32(level).I32(points);
    NetReader reader(body.bytes());
    LocalVip().HandleVipLevelUpdate(reader);
  }
  static void Bought(const std::string& product) {
    WireBlob body;
    body.I16(1);
    body.Ascii(65, product).I32(1).I32(0);
    NetReader reader(body.bytes());
    LocalPlayer().HandleRechargeRecordLoad(reader);
  }
  // A gold shop item of the product at the listed prices.
  static void ShopItem(int32_t kind, const std::string& product, double yuan, double dollars) {
    auto item = std::make_shared<DataStructure::ShopItemInfo>();
    item->mItemKind = kind;
    item->mShopNum = 0;  // the gold shop
    item->mProductId = product;
    item->mCNY = yuan;
    item->mUSD = dollars;
    LocalShop::AddShopItem(std::move(item));
  }
  static bool Shown(const UISystem& popup, const std::string& path) {
    const GameObject* object = popup.gameObject().Find(path);
    return object && object->activeSelf();
  }
};

// Each table row is a pack; the store setup's amount includes the bonus; the first time
// the extra is the base amount again, afterwards the bonus, hidden when there is none.
TEST_F(GoldPurchasePopupTest, PacksFollowTheTableAndTheStoreSetupAndTheirFirstPurchase) {
  Bought("g.2");
  auto* popup = OpenScreen<UISystemPurchaseGoldPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->packObjects().size(), 3u);
  const std::string pack = "Window/Packs/Pack_";
  EXPECT_NE(TextAt(*popup, pack + "0/Desc").find("x60"), std::string::npos) << TextAt(*popup, pack + "0/Desc");
  const struct {
    int pack;
    bool firstTime;
    bool extraShown;
    const char* extra;
  } cases[] = {
      {0, true, true, "Extra 60"},  // never bought: 66 - 6 again
      {1, false, false, nullptr},   // bought, no bonus
      {2, true, false, nullptr},    // past the store setup: no gold, no extra
  };
  for (const auto& c : cases) {
    const std::string at = pack + std::to_string(c.pack) + "/";
    EXPECT_EQ(Shown(*popup, at + "FirstTime"), c.firstTime) << c.pack;
    // The doubling badge goes with the first-time ribbon.
    EXPECT_EQ(Shown(*popup, at + "Bonus"), c.firstTime) << c.pack;
    EXPECT_EQ(Shown(*popup, at + "Extra"), c.extraShown) << c.pack;
    if (c.extra) {
      EXPECT_EQ(TextAt(*popup, at + "Extra"), c.extra) << c.pack;
    }
  }
  EXPECT_EQ(UISystemPurchaseGoldPopup::BuildPacks()[2].productId, "");
  // No gold shop items: every caption stays the template's and no pack has a price.
  EXPECT_EQ(TextAt(*popup, pack + "0/Caption"), "");
  EXPECT_FALSE(Shown(*popup, pack + "0/Price"));
}

// A pack's price is its product's shop item's; a pack whose product the catalogue does
// not list (or that has no product) shows none.
TEST_F(GoldPurchasePopupTest, PricesAreTheShopItemsOfThePacksProducts) {
  ShopItem(2, "g.2", 30, 4.99);
  ShopItem(1, "g.1", 6, 0.5);
  auto* popup = OpenScreen<UISystemPurchaseGoldPopup>();
  ASSERT_NE(popup, nullptr);
  const std::string pack = "Window/Packs/Pack_";
  EXPECT_EQ(TextAt(*popup, pack + "0/Price/Label"), "6 CNY or 0.5 USD");
  EXPECT_EQ(TextAt(*popup, pack + "1/Price/Label"), "30 CNY or 4.99 USD");
  EXPECT_FALSE(Shown(*popup, pack + "2/Price"));
  // Captions follow the items in shop order (kind 1 first), whatever their arrival.
  EXPECT_EQ(TextAt(*popup, pack + "0/Caption"), "+60 VIP");
  EXPECT_EQ(TextAt(*popup, pack + "1/Caption"), "+0 VIP");
}

TEST_F(GoldPurchasePopupTest, VipProgressNamesTheNextLevelAndHidesAtTheTop) {
  const struct {
    int32_t level, points;
    bool shown;
    const char* tip;
    const char* progress;
  } cases[] = {
      {0, 4, true, "6 to go", "4/10"},
      {1, 12, true, "18 to go", "12/30"},
      {2, 40, false, nullptr, nullptr},  // no row for level 3
  };
  for (const auto& c : cases) {
    SetVip(c.level, c.points);
    auto* popup = OpenScreen<UISystemPurchaseGoldPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(*popup, "Window/Vip/ButtonVip/Level"), std::to_string(c.level));
    EXPECT_EQ(Shown(*popup, "Window/Vip/Progress"), c.shown) << c.level;
    EXPECT_EQ(Shown(*popup, "Window/Vip/Tip"), c.shown) << c.level;
    if (c.shown) {
      EXPECT_EQ(TextAt(*popup, "Window/Vip/Tip"), c.tip);
      EXPECT_EQ(TextAt(*popup, "Window/Vip/Tip1"), "for VIP " + std::to_string(c.level + 1));
      EXPECT_EQ(TextAt(*popup, "Window/Vip/Progress/Text"), c.progress);
      const auto* bar = popup->gameObject().GetComponentAt<Slider>("Window/Vip/Progress");
      ASSERT_NE(bar, nullptr);
      EXPECT_FLOAT_EQ(bar->value(), static_cast<float>(c.points));
    }
    popup->OnButtonClose();
    Seconds(3.0f);
  }
}

TEST_F(GoldPurchasePopupTest, TheVipButtonOpensTheVipScreenAndCloses) {
  std::vector<std::string> opened;
  RegisteredScreen::RegisterShow(
      "UISystemVIP", [&opened](const RegisteredScreen::ShowArguments&) { opened.push_back("UISystemVIP"); });
  auto* popup = OpenScreen<UISystemPurchaseGoldPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(TapAt(*popup, "Window/Vip/ButtonVip"));
  Step(2);
  EXPECT_TRUE(popup->closing());
  RegisteredScreen::RegisterShow("UISystemVIP", nullptr);
  EXPECT_EQ(opened.size(), 1u);
}

// Purchases go to the payment class through the native bridge; its answer comes back as
// a message to the popup's object.
class GoldPaymentTest : public GoldPurchasePopupTest {
 protected:
  std::shared_ptr<NativeStandIns> Payment(const std::string& rules) {
    auto standIns = std::make_shared<NativeStandIns>();
    EXPECT_EQ(standIns->Load(rules), 0);
    NativeBridge::SetRuntime(standIns);
    return standIns;
  }
  static int Purchases(const NativeStandIns& standIns) {
    int count = 0;
    for (const auto& call : standIns.calls()) count += call.method == NativePayment::kPurchaseMethod;
    return count;
  }
  bool Tappable(const UISystem& popup, int pack) {
    const Button* button = popup.gameObject().GetComponentAt<Button>("Window/Packs/Pack_" + std::to_string(pack));
    return button && button->interactable();
  }
  static void Answer(const std::string& text) {
    (void)NativeBridge::Deliver("PurchaseGoldPopup", NativePayment::kResultMessage, text);
  }
};

TEST_F(GoldPaymentTest, WithoutAPaymentClassATapEndsAtOnceAsUnavailable) {
  for (const char* rules : {"", "answer org.squadclient.sdk.Payment.purchase bool false\n"}) {
    SCOPED_TRACE(rules);
    Payment(rules);
    auto* popup = OpenScreen<UISystemPurchaseGoldPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(TapAt(*popup, "Window/Packs/Pack_0"));
    Step(2);
    EXPECT_EQ(PopupText(), "No payment");
    EXPECT_FALSE(popup->pending("g.1"));
    EXPECT_TRUE(Tappable(*popup, 0));
    TapPopup("ButtonOK");
    popup->OnButtonClose();
    Seconds(3.0f);
  }
}

TEST_F(GoldPaymentTest, APendingPackCannotBeBoughtAgainUntilItsResult) {
  ShopItem(1, "g.1", 6, 0.99);
  const auto standIns = Payment("class org.squadclient.sdk.Payment\n");
  auto* popup = OpenScreen<UISystemPurchaseGoldPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(TapAt(*popup, "Window/Packs/Pack_0"));
  Step(2);
  ASSERT_EQ(Purchases(*standIns), 1);
  const auto& call = standIns->calls().back();
  ASSERT_EQ(call.args.size(), 3u);
  EXPECT_EQ(call.args[0].AsText(), "g.1");
  EXPECT_FLOAT_EQ(call.args[1].AsFloat(), 6.0f);
  EXPECT_EQ(call.args[2].AsText(), "PurchaseGoldPopup");
  EXPECT_TRUE(popup->pending("g.1"));
  EXPECT_FALSE(Tappable(*popup, 0));
  EXPECT_TRUE(Shown(*popup, "Window/Packs/Pack_0/Mask")) << "a pending pack looks disabled";
  popup->OnPackTapped(0);  // past the button, as a second tap that slipped through
  EXPECT_EQ(Purchases(*standIns), 1) << "no double purchase";
  EXPECT_TRUE(Tappable(*popup, 1)) << "the other packs stay tappable";

  // Results that do not name a pending purchase change nothing.
  for (const char* text : {"succeeded g.2", "succeeded", "paid g.1", ""}) Answer(text);
  Step(2);
  EXPECT_TRUE(popup->pending("g.1"));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr);

  Answer("failed g.1 the-sdk-s-own-detail");
  Step(2);
  EXPECT_EQ(PopupText(), "Payment failed");
  EXPECT_FALSE(popup->pending("g.1"));
  EXPECT_TRUE(Tappable(*popup, 0));
  EXPECT_FALSE(Shown(*popup, "Window/Packs/Pack_0/Mask"));
  TapPopup("ButtonOK");

  ASSERT_TRUE(TapAt(*popup, "Window/Packs/Pack_0"));
  Step(2);
  EXPECT_EQ(Purchases(*standIns), 2);
  Answer("succeeded g.1");
  Step(2);
  EXPECT_FALSE(popup->pending("g.1"));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "a success is drawn by the server's updates";
  EXPECT_FALSE(popup->closing());
}

// The stand-in raising the SDK's callback reaches the popup by its object's name.
TEST_F(GoldPaymentTest, TheSdksCallbackReachesThePopup) {
  Payment(
      "class org.squadclient.sdk.Payment\n"
      "raise org.squadclient.sdk.Payment.purchase 2 PurchaseGoldPopup onPurchaseResult cancelled g.2\n");
  auto* popup = OpenScreen<UISystemPurchaseGoldPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(TapAt(*popup, "Window/Packs/Pack_1"));
  EXPECT_TRUE(popup->pending("g.2"));
  Step(4);
  EXPECT_FALSE(popup->pending("g.2"));
  EXPECT_TRUE(Tappable(*popup, 1));
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "a cancel needs no notice";
}

TEST(NativePaymentTest, ResultsReadTheStatusAndTheProduct) {
  const struct {
    const char* text;
    bool reads;
    NativePayment::Status status;
    const char* product;
  } cases[] = {
      {"succeeded p.1", true, NativePayment::Status::Succeeded, "p.1"},
      {"failed p.2 receipt-or-reason", true, NativePayment::Status::Failed, "p.2"},
      {"cancelled p.3", true, NativePayment::Status::Cancelled, "p.3"},
      {"refunded p.1", false, {}, ""},
      {"succeeded", false, {}, ""},
      {"succeeded ", false, {}, ""},
      {"", false, {}, ""},
  };
  for (const auto& c : cases) {
    const auto result = NativePayment::ReadResult(c.text);
    ASSERT_EQ(result.has_value(), c.reads) << c.text;
    if (!result) continue;
    EXPECT_EQ(result->status, c.status) << c.text;
    EXPECT_EQ(result->productId, c.product) << c.text;
  }
}

}  // namespace gold_purchase_popup_tests
