// The guild store built from its scene over the sample tables, with the merchant cache on
// a world connection to a loopback server: the server pushes the guild merchant (134) and
// answers restocks (135) and trades (136); the guild points are set on the account.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "guild/GuildComponents.h"
#include "guild/UISystemGuildStore.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "state/LocalMerchants.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

namespace guild_store_tests {

// The fixture's clock starts here, and the time written into a merchant frame lies one hour after
// it.
constexpr int64_t kNow = 1'802'000'000;
constexpr uint16_t kMerchantUpdate = 134, kMerchantRefresh = 135, kMerchantTrade = 136;
constexpr int16_t kGuild = 2, kLegion = 3;

using Kinds = std::array<int32_t, 9>;
using Bought = std::array<int16_t, 9>;

// Sets up texts, cache and account in a fixed order over the world connection of the base. The
// merchant cache and the local player are static state, so they are cleared again at the end and
// no test inherits the points or stock of the one before.
class GuildStoreTest : public WorldScreenTest {
 protected:
  GuildStoreTest() : WorldScreenTest(kNow) {
    // Short texts let a test compare a whole popup. Two of them nest: guild_point fills
    // purchase_not_enough_money, and that fills guildstore_gotoaction, giving "[Short of Guild
    // Points] Go earn some".
    Localization::Load(
        "server_disconnect=Lost\nmerchant_trade_confirm=Buy {0} for {1}?\nmerchant_outdated=Outdated\n"
        "purchase_not_enough_money=Short of {0}\nguild_point=Guild Points\n"
        "guildstore_gotoaction=[{0}] Go earn some\nguild_store_refresh_confirm=Restock for {0}?\n"
        "money_0=Silver\n");
    // The cache is a component and needs an object to live on. It has to exist before the first
    // Push, or no one would keep the stock.
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalMerchants>();
    LocalPlayer::Clear();
  }
  ~GuildStoreTest() override {
    LocalMerchants::Clear();
    LocalPlayer::Clear();
  }

  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
  }
  // Body order is the type, a time, nine kinds, then nine bought counts. A shorter list is filled
  // up with zeros, and a slot of kind 0 gives no row, so {1, 2} makes a store of two entries.
  static TestFrame Merchant(const Kinds& kinds, const Bought& bought = {}, int16_t type = kGuild) {
    TestFrame frame(kMerchantUpdate);
    frame.I16(type).I64(kNow + 3600);
    for (int32_t kind : kinds) frame.I32(kind);
    for (int16_t count : bought) frame.I16(count);
    return frame;
  }
  // Writes the account directly, with no message, so an open store learns of the change only when
  // it next reads the account.
  static void Points(int64_t points) { LocalPlayerTestAccess::account().mGuildPoint = points; }
  // The i16 fields of every frame of this id the store sent since the last look.
  std::vector<std::vector<int16_t>> SentOf(uint16_t id) {
    std::vector<std::vector<int16_t>> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      // The look has already passed over the frames skipped here, so a later call for their id
      // will not find them.
      if (frame.id != id) continue;
      NetReader reader(frame.body());
      // Takes two bytes at a time; a single byte left at the end is ignored.
      std::vector<int16_t> values;
      while (reader.Remaining() >= 2) values.push_back(reader.ReadI16());
      found.push_back(values);
    }
    return found;
  }
  UISystemGuildStore* Open() {
    UISystemGuildStore::Show();
    Step(3);
    return UISystem::Get<UISystemGuildStore>();
  }
  // A missing object or text comes back as a message with its path, so a comparison fails readably
  // instead of following a null pointer.
  static std::string TextAt(const GameObject* root, const std::string& path) {
    const Text* text = root ? root->GetComponentAt<Text>(path) : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  // ASSERT_TRUE returns from this helper alone; after a failed tap the calling test still runs on.
  void TapRestock(UISystemGuildStore& store) {
    ASSERT_TRUE(Tap(store.gameObject().Path() + "/Window/buttonRefresh"));
    Step(2);
  }
};

TEST_F(GuildStoreTest, ShowsSixSlotsOfTheGuildMerchantEachSoldOnceBought) {
  // Sample goods: 1 (20 points), 2 (60), 3 (200). Slots past the sixth are not the store's.
  Points(60);
  // Slot 1 holds a kind the table lacks, slots 4 and 5 are empty, and slots 6 to 8 hold valid
  // goods that would appear as extra rows if the store read too far.
  Push({Merchant({1, 99, 2, 3, 0, 0, 1, 2, 3}, {0, 0, 1, 0, 0, 0, 0, 0, 0})});
  // Capturing starts before the store opens, because the unknown kind is logged while the rows are
  // built.
  LogCapture log;
  UISystemGuildStore* store = Open();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty()) << "a cached stock is shown without asking";
  std::vector<int16_t> slots;
  for (const auto& entry : store->storeList()) slots.push_back(entry->mIndex);
  // Entries keep their slot numbers, so the list has gaps: row 1 is slot 2.
  EXPECT_EQ(slots, (std::vector<int16_t>{0, 2, 3}));
  EXPECT_TRUE(log.Contains("can not find item in MerchantGuildTable, merch kind is 99"));
  const GameObject& root = store->gameObject();
  EXPECT_EQ(TextAt(&root, "Window/GuildPointRoot/GuildPoint"), "60");
  EXPECT_EQ(TextAt(&root, "Window/cost/RefreshCost"), "50");

  struct Expected {
    int16_t slot;
    const char* price;
    bool sold, affordable;
  };
  // With 60 points a price of 60 is still affordable and 200 is not. Sold and affordable are
  // judged apart, so slot 2 is both.
  const Expected expected[] = {
      {0, "<sprite name=\"guild_money\"> 20", false, true},
      {2, "<sprite name=\"guild_money\"> 60", true, true},  // bought once: sold
      {3, "<sprite name=\"guild_money\"> 200", false, false},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.slot);
    // The distance from the array's start is the row number; it works only while e is a reference
    // into expected.
    const UISystemGuildStore::StoreEntry* entry = store->storeList()[&e - expected].get();
    EXPECT_EQ(TextAt(entry->root(), "Price/Value"), e.price);
    EXPECT_EQ(entry->root()->Find("SoldMask")->activeSelf(), e.sold);
    EXPECT_EQ(entry->mAffordable, e.affordable);
  }

  // The points text follows the account every second; the rows wait for a refresh.
  Points(500);
  // One second's worth of frames and two spare, so that the update made once a second has surely
  // run.
  Step(static_cast<int>(1.0f / kFrame) + 2);
  EXPECT_EQ(TextAt(&root, "Window/GuildPointRoot/GuildPoint"), "500");
  EXPECT_FALSE(store->storeList()[2]->mAffordable);
}

TEST_F(GuildStoreTest, AnswersOnlyTheGuildMerchantsReplies) {
  Points(100);
  UISystemGuildStore* store = Open();
  ASSERT_NE(store, nullptr);
  // With no stock cached, opening asks for it with 0 as second value; a paid restock sends 1.
  EXPECT_EQ(SentOf(kMerchantRefresh), (std::vector<std::vector<int16_t>>{{kGuild, 0}}));
  // The Legion's stock and replies leave the store waiting.
  Push({Merchant({1, 2}, {}, kLegion), TestFrame(kMerchantRefresh).I16(kLegion)});
  EXPECT_TRUE(store->waitingForRefresh());
  Push({Merchant({1, 2}), TestFrame(kMerchantRefresh).I16(kGuild)});
  EXPECT_FALSE(store->waitingForRefresh());
  ASSERT_EQ(store->storeList().size(), 2u);

  ASSERT_TRUE(Tap(store->storeList()[0]->root()->Path() + "/ButtonTrade"));
  Step(2);
  TapPopup("ButtonOK");
  EXPECT_EQ(SentOf(kMerchantTrade), (std::vector<std::vector<int16_t>>{{kGuild, 0}}));
  Push({TestFrame(kMerchantTrade).I16(kLegion).I16(-1)});
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << "another merchant's refusal is not the store's";
  Push({TestFrame(kMerchantTrade).I16(kGuild).I16(-1)});
  Step(3);
  EXPECT_EQ(PopupText(), "Outdated");
}

TEST_F(GuildStoreTest, ARestockCostsFiftyPointsAfterAConfirmationAndAShortfallSendsNothing) {
  // Caching a stock first keeps the opening from asking, so any restock request seen later comes
  // from the button.
  Push({Merchant({1, 2, 3})});
  UISystemGuildStore* store = Open();
  ASSERT_NE(store, nullptr);

  // One point below the price of 50: the shortfall is told at once, in place of the confirmation.
  Points(49);
  TapRestock(*store);
  EXPECT_EQ(PopupText(), "[Short of Guild Points] Go earn some");
  TapPopup("ButtonOK");
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());

  Points(50);
  TapRestock(*store);
  EXPECT_EQ(PopupText(), "Restock for <sprite name=\"guild_money\"> 50?");
  TapPopup("ButtonCancel");
  EXPECT_TRUE(SentOf(kMerchantRefresh).empty());
  // A cancelled restock must leave the button usable for another try.
  TapRestock(*store);
  TapPopup("ButtonOK");
  EXPECT_EQ(SentOf(kMerchantRefresh), (std::vector<std::vector<int16_t>>{{kGuild, 1}}));

  // The new stock comes before the reply, which redraws it.
  Push({Merchant({3, 3, 3, 3, 3, 3}), TestFrame(kMerchantRefresh).I16(kGuild)});
  EXPECT_EQ(store->storeList().size(), 6u);
  EXPECT_FALSE(store->waitingForRefresh());
}

TEST_F(GuildStoreTest, AShortfallOnAPurchaseIsToldInTheGuildWordingWithoutSending) {
  // One point short of the 60 that good 2 costs. Unlike a restock, a purchase shows its shortfall
  // only after the first popup is accepted.
  Points(59);
  Push({Merchant({2})});
  UISystemGuildStore* store = Open();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(Tap(store->storeList()[0]->root()->Path() + "/ButtonTrade"));
  Step(2);
  TapPopup("ButtonOK");
  EXPECT_EQ(PopupText(), "[Short of Guild Points] Go earn some");
  EXPECT_TRUE(SentOf(kMerchantTrade).empty());
}

}  // namespace guild_store_tests
