// The gold purchase popup built from its scene over small gold pack and VIP tables and a
// store setup of the server's configuration: the packs' amounts, first-time badges and
// extra labels, the VIP points of the gold shop's products, the VIP progress and its
// absence at the top level, and the VIP button.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "model/WireBlob.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/GameObject.h"
#include "platform/Slider.h"
#include "shop/ShopComponents.h"
#include "shop/UISystemPurchaseGoldPopup.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "support/ConfigurationBody.h"
#include "tables/GoldBundleTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/VipLevelTable.h"
#include "ui/framework/RegisteredScreen.h"

namespace gold_purchase_popup_tests {

constexpr int64_t kNow = 1'767'000'000;

class GoldPurchasePopupTest : public WorldScreenTest {
 protected:
  GoldPurchasePopupTest() : WorldScreenTest(kNow) {
    RegisterShopComponents();
    Localization::Load(
        "purchase_gold_title=Gold\npurchase_gold_caption=+{0} VIP\nextra_gold_tip_textmesh=Extra {0}\n"
        "purchase_gold_tip={0} to go\npurchase_gold_tip1=for VIP {0}\nvip_exp={0}/{1}\nplayer_vip_label=VIP\n");
    // Three packs, one more than the store setup below carries.
    GoldBundleTable().Load("1 g.1 60\n2 g.2 300\n3 g.3 980\n", false);
    ShopBundlesVipPointTable().Load("g.1 60 60\n", false);
    VipLevelTable().Load("0 0 0 62000 0 0 0\n1 100 0 62001 10 0 0\n2 200 0 62002 30 0 0\n", false);
    LocalPlayer::Clear();
    LocalVip::Clear();
    ConfigureStore({{"g.1", 66, 6}, {"g.2", 300, 0}});
  }
  ~GoldPurchasePopupTest() override {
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
    EXPECT_EQ(Shown(*popup, at + "Extra"), c.extraShown) << c.pack;
    if (c.extra) {
      EXPECT_EQ(TextAt(*popup, at + "Extra"), c.extra) << c.pack;
    }
  }
  EXPECT_EQ(UISystemPurchaseGoldPopup::BuildPacks()[2].productId, "");
  // No gold shop items: every caption stays the template's.
  EXPECT_EQ(TextAt(*popup, pack + "0/Caption"), "");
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

}  // namespace gold_purchase_popup_tests
