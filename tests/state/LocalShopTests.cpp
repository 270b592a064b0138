// The shop cache: one item per product id with lookups by type, row and store id, the
// selectable products replaced by kind, the picks sent only when they change, the free
// offer bubbles, and the refresh request every 5 s of unscaled time.
#include "state/LocalShop.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Defines.h"
#include "core/Events.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "state/LocalNotice.h"
#include "state/OfferLinks.h"
#include "state/StateComponents.h"
#include "tables/SelectableProductsListTable.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

// The test sends these two messages to the cache; the ids of the messages the cache sends back
// appear only inside the expected hex strings.
constexpr uint16_t kShopItemLoad = 3021, kSelectableProductsLoad = 5020;

struct Item {
  int32_t kind;
  ShopType type;
  std::string productId;
  std::string androidBrasko;  // one of the build's store ids
};

// Each id is a fixed 65-byte field padded with zeros. The copy does not check the length, so an id
// must stay under 65 characters to keep a closing zero.
void PutAscii(TestFrame& frame, const std::string& text) {
  std::vector<uint8_t> bytes(65, 0);
  std::copy(text.begin(), text.end(), bytes.begin());
  frame.Raw(bytes);
}

// A 16-bit count comes first, then a 414-byte record per item: 8 bytes of kind, type and a zero,
// 16 bytes for two doubles, and six 65-byte ids.
TestFrame ShopItemLoad(const std::vector<Item>& items) {
  TestFrame frame(kShopItemLoad);
  frame.I16(static_cast<int16_t>(items.size()));
  for (const Item& item : items) {
    frame.I32(item.kind).I16(static_cast<int16_t>(item.type)).I16(0);
    // bit_cast carries the exact bits of the doubles; a plain conversion to an integer would cut
    // 0.99 to 0.
    frame.U64(std::bit_cast<uint64_t>(6.0)).U64(std::bit_cast<uint64_t>(0.99));
    // Three of the ids vary with the item, while "and", "ios" and "iosb" are shared by all, so a
    // lookup by a shared id shows which item is matched first.
    for (const std::string& id : {item.productId, std::string("cny_") + item.productId, std::string("and"),
                                  std::string("ios"), item.androidBrasko, std::string("iosb")})
      PutAscii(frame, id);
  }
  return frame;
}

struct Product {
  int16_t type;
  int32_t kind;
  int16_t consumed;
  std::array<int32_t, 5> items;
};

// A record takes 64 bytes. A Product whose items are written as {} sends five zeros.
TestFrame SelectableLoad(const std::vector<Product>& products) {
  TestFrame frame(kSelectableProductsLoad);
  frame.I16(static_cast<int16_t>(products.size()));
  for (const Product& p : products) {
    frame.I16(p.type).I32(p.kind).I16(p.consumed).I64(100).I64(200);
    for (int32_t item : p.items) frame.I32(item);
    for (int i = 0; i < 5; ++i) frame.I32(0);
  }
  return frame;
}

class LocalShopTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // Kinds 1 and 2 free with limits 1 and 2, kind 3 sold for money.
    SelectableProductsListTable().Load(
        "1 1 0 0 1 0 0 n d v s 0\n"
        "2 2 0 0 2 0 0 n d v s 0\n"
        "3 1 shop.sp.3 60 5 0 0 n d v s 0\n",
        false);
    // The catalogue is static, so it is emptied before the cache wakes and no test sees items of
    // an earlier one.
    LocalShop::Clear();
    mCache = Wake<LocalShop>();
  }
  void TearDown() override {
    LocalShop::Clear();
    // The listener captures a local variable of the test by reference, so it must not stay set
    // once the test body has returned.
    LocalShop::selectableProductsListener = nullptr;
    SelectableProductsListTable::Clear();
    UnlockableFeatureTable::Clear();
    // The time scale is global and the refresh test sets it to 0, which would otherwise carry over
    // to later tests.
    Time::SetTimeScale(1.0f);
    LocalPlayer::Clear();
    CacheFixture::TearDown();
  }
  LocalShop* mCache = nullptr;
};

TEST_F(LocalShopTest, CatalogueHoldsOneItemPerProductIdAndFindsByTypeRowAndStoreId) {
  LogCapture log;
  Deliver(ShopItemLoad({{10, ShopType::MonthlyBundle, "month.1", "b.month.1"},
                        {11, ShopType::GoldShop, "gold.1", "b.gold.1"},
                        {12, ShopType::MonthlyBundle, "month.1", "b.copy"},  // the id again: dropped
                        {13, ShopType::MonthlyBundle, "month.2", "b.month.2"}}));
  // A load adds to the catalogue instead of replacing it, so kind 14 meets the gold.1 already held
  // and is dropped. Kinds 10, 11 and 13 remain.
  Deliver(ShopItemLoad({{14, ShopType::GoldShop, "gold.1", "b.later"}}));  // a later load repeats it too
  EXPECT_TRUE(log.Contains("duplicate shop item with product id month.1"));
  EXPECT_TRUE(log.Contains("duplicate shop item with product id gold.1"));

  // ShopType::Count works as "no filter" and returns items of every type.
  ASSERT_EQ(LocalShop::GetShopItems(ShopType::Count).size(), 3u);
  EXPECT_TRUE(LocalShop::GetShopItems(ShopType::DisparityBundle).empty());
  const auto monthly = LocalShop::GetShopItems(ShopType::MonthlyBundle);
  ASSERT_EQ(monthly.size(), 2u);
  EXPECT_EQ(monthly[0]->mItemKind, 10);
  EXPECT_EQ(monthly[1]->mItemKind, 13);

  ASSERT_NE(LocalShop::GetShopItem(ShopType::MonthlyBundle, 13), nullptr);
  // Type and row must both match: kind 13 is held, but as a MonthlyBundle.
  EXPECT_EQ(LocalShop::GetShopItem(ShopType::GoldShop, 13), nullptr);
  // The own id, else the yuan id or one of the two store ids of the build, first item first.
  const auto kindOf = [](const std::string& id) {
    const LocalShop::ItemPtr item = LocalShop::GetShopItem(id);
    return item ? item->mItemKind : -1;
  };
  // The build company is a global that decides which store ids match, so it is saved here and put
  // back after the lookups.
  const Company build = Defines::BuildForCompany;
  Defines::BuildForCompany = Company::Brasko;
  EXPECT_EQ(kindOf("month.1"), 10);
  EXPECT_EQ(kindOf("cny_gold.1"), 11);
  EXPECT_EQ(kindOf("b.month.2"), 13);
  EXPECT_EQ(kindOf("and"), -1) << "the other build's store id";
  Defines::BuildForCompany = Company::Tarnvel;
  // All three items carry "and", so the answer is the first one loaded, kind 10.
  EXPECT_EQ(kindOf("and"), 10);
  EXPECT_EQ(kindOf("b.month.2"), -1);
  Defines::BuildForCompany = build;
  EXPECT_EQ(LocalShop::GetShopItem("b.copy"), nullptr);

  // A count that overruns the body adds nothing.
  const size_t held = LocalShop::shopItems().size();
  EXPECT_TRUE(Rejects(*mCache, &LocalShop::HandleShopItemLoad, TestFrame(kShopItemLoad).I16(2).I32(30)));
  EXPECT_EQ(LocalShop::shopItems().size(), held);

  // Logout has to empty the list and the lookup by id together, or an id could still find an item
  // no longer listed.
  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalShop::shopItems().empty());
  EXPECT_EQ(LocalShop::GetShopItem("month.1"), nullptr);
}

// At start-up the catalogue answers the account cache's offer checks.
TEST_F(LocalShopTest, TheOfferChecksReadTheCatalogueOnceLinked) {
  Deliver(ShopItemLoad(
      {{10, ShopType::MonthlyBundle, "month.1", "b.month.1"}, {13, ShopType::MonthlyBundle, "month.2", "b.month.2"}}));
  LinkOfferCaches();
  ASSERT_TRUE(OfferLinks::shop.GetShopItem && OfferLinks::shop.GetShopItems);
  const DataStructure::ShopItemInfo* item = OfferLinks::shop.GetShopItem("month.2");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->mItemKind, 13);
  EXPECT_EQ(OfferLinks::shop.GetShopItem("none"), nullptr);
  EXPECT_EQ(OfferLinks::shop.GetShopItems(ShopType::MonthlyBundle).size(), 2u);
  // These links are static and TearDown does not touch them, so the test empties them itself.
  OfferLinks::shop = {};
  OfferLinks::eventState = {};
  LocalNotice::merchantSource = nullptr;
}

TEST_F(LocalShopTest, SelectableProductsAreReplacedByKindAndPicksGoOutOnlyWhenChanged) {
  int told = 0;
  LocalShop::selectableProductsListener = [&told] { ++told; };
  Deliver(SelectableLoad({{1, 1, 0, {1, 2, 3, 4, 5}}, {2, 2, 0, {}}}));
  // This load names only kind 1. Its entry is replaced whole, with one use and item 6 in front,
  // while kind 2 stays. The listener runs once per load, which makes told 2.
  Deliver(SelectableLoad({{1, 1, 1, {6, 2, 3, 4, 5}}}));
  EXPECT_EQ(told, 2);
  ASSERT_EQ(LocalShop::GetSelectableProducts().size(), 2u);
  EXPECT_EQ(LocalShop::GetSelectableProducts().at(1).mConsumedTimes, 1);
  EXPECT_EQ(LocalShop::GetSelectableProducts().at(1).mItems[0], 6);

  // A copy, so editing it leaves the cache alone and SetSelectableProduct has the held picks to
  // compare with.
  DataStructure::SelectableProductData picks = LocalShop::GetSelectableProducts().at(1);
  LocalShop::SetSelectableProduct(picks);  // the same five: nothing sent
  picks.mKind = 9;
  LocalShop::SetSelectableProduct(picks);  // a kind not held: nothing sent
  EXPECT_TRUE(NothingSent());
  picks.mKind = 1;
  picks.mItems[4] = 7;
  LocalShop::SetSelectableProduct(picks);
  // Little-endian: 0x0020 is 32 bytes including the 4-byte header, 0x139d is message 5021, then
  // kind 1, a count of 5 and the items 6, 2, 3, 4, 7. All five go out although only the last was
  // edited in the copy.
  EXPECT_EQ(NextFrameHex(), "20009d1301000000050000000600000002000000030000000400000007000000");
  EXPECT_TRUE(BlockedUntil().empty());
  // The cache takes the new picks on sending; no reply has been delivered at this point.
  EXPECT_EQ(LocalShop::GetSelectableProducts().at(1).mItems[4], 7);

  EXPECT_TRUE(Rejects(*mCache, &LocalShop::HandleSelectableProductsLoad,
                      TestFrame(kSelectableProductsLoad).I16(3).I16(1).I32(2)));
  EXPECT_EQ(LocalShop::GetSelectableProducts().at(1).mConsumedTimes, 1);
  // A rejected load does not reach the listener either.
  EXPECT_EQ(told, 2);
}

TEST_F(LocalShopTest, BubblesLightForFreeOffersWithTimesLeft) {
  // Kind 1: free, limit 1, taken once; kind 2: free, limit 2, taken once; kind 3 paid.
  Deliver(SelectableLoad({{1, 1, 1, {}}, {2, 2, 1, {}}, {1, 3, 0, {}}, {1, 4, 0, {}}}));
  const auto& products = LocalShop::GetSelectableProducts();
  EXPECT_FALSE(LocalShop::SelectableProductBuble(&products.at(1)));
  EXPECT_TRUE(LocalShop::SelectableProductBuble(&products.at(2)));
  EXPECT_FALSE(LocalShop::SelectableProductBuble(&products.at(3)));
  EXPECT_FALSE(LocalShop::SelectableProductBuble(&products.at(4))) << "no row";
  EXPECT_FALSE(LocalShop::SelectableProductBuble(nullptr));

  // A 0 for type or kind means "any". Type 2 lights through kind 2; type 1 stays dark because kind
  // 1 is used up, kind 3 is paid and kind 4 has no table row; type 3 has no products.
  struct Case {
    int32_t type, kind;
    bool lit;
  } cases[] = {{0, 2, true}, {0, 1, false}, {0, 99, false}, {2, 0, true}, {1, 0, false}, {0, 0, true}, {3, 0, false}};
  for (const Case& c : cases)
    EXPECT_EQ(LocalShop::SelectableProductsBubble(c.type, c.kind), c.lit) << c.type << "/" << c.kind;

  // With no feature row loaded kind 2 was lit above. Now level 19 is below the opening level 20,
  // so the same call stays dark.
  UnlockableFeatureTable().Load("115 0 1 20\n", false);  // opens at level 20
  LocalPlayerTestAccess::account().mLevel = 19;
  EXPECT_FALSE(LocalShop::SelectableProductsBubble(0, 2));
}

TEST_F(LocalShopTest, RefreshGoesOutEveryFiveUnscaledSecondsWhileLoaded) {
  // 8 bytes in all, message 5022 (0x139e), followed by a 32-bit zero.
  const std::string refresh = "08009e1300000000";
  for (int i = 0; i < 12; ++i) mEngine.Step(0.5f);
  EXPECT_TRUE(NothingSent()) << "no account: no refresh";

  LocalPlayer::SetLoaded();
  Time::SetTimeScale(0.0f);  // a paused game still refreshes
  // Ten steps of 0.5 add up to exactly 5.0, as 0.5 has no rounding error. The 6 s stepped before
  // the account was loaded do not count, or the first step here would already send.
  for (int i = 0; i < 10; ++i) mEngine.Step(0.5f);
  EXPECT_TRUE(NothingSent()) << "5 s exactly does not exceed the interval";
  mEngine.Step(0.5f);
  EXPECT_EQ(SentUntilQuiet(), std::vector<std::string>{refresh});
  // If the 0.5 s beyond the interval were carried over, the tenth step would reach 5.5 and send
  // one step early.
  for (int i = 0; i < 10; ++i) mEngine.Step(0.5f);
  EXPECT_TRUE(NothingSent()) << "the timer starts again from 0";
  mEngine.Step(0.5f);
  EXPECT_EQ(SentUntilQuiet(), std::vector<std::string>{refresh});
  EXPECT_TRUE(BlockedUntil().empty());
}

}  // namespace
