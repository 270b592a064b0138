// The merchants cache: slot merchants appended by load and updated by type, simple
// merchants replaced whole and updated by kind, bundle records, and logout emptying all.
#include "state/LocalMerchants.h"

#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "core/Events.h"

namespace {

// Hand-built message frames go through the fixture's Deliver into LocalMerchants, and the results
// are read back from its static lists and lookups. PutMerchant and PutSimple write one record
// without a count, so the same bytes serve a load, after its count, and an update, which carries a
// single record. Truncated frames go to a named handler through Rejects, which is what the cache
// pointer kept by the fixture is for. The lists outlive the component, so they are cleared on both
// sides of a test.
constexpr uint16_t kMerchantLoad = 133, kMerchantUpdate = 134, kBundleLoad = 159, kBundleAdd = 160;
constexpr uint16_t kSimpleLoad = 1211, kSimpleUpdate = 1212;

// All nine goods come before all nine statuses; the two are not interleaved. The values tell the
// slots apart: with firstGood 60, slot 8 holds 68, and the statuses alternate 0 and 1, so slot 1
// holds 1.
void PutMerchant(TestFrame& frame, MerchantType type, int64_t restock, int32_t firstGood) {
  frame.I16(static_cast<int16_t>(type)).I64(restock);
  for (int i = 0; i < 9; ++i) frame.I32(firstGood + i);
  for (int i = 0; i < 9; ++i) frame.I16(static_cast<int16_t>(i % 2));
}

TestFrame MerchantUpdate(MerchantType type, int64_t restock, int32_t firstGood) {
  TestFrame frame(kMerchantUpdate);
  PutMerchant(frame, type, restock, firstGood);
  return frame;
}

void PutSimple(TestFrame& frame, int16_t type, int32_t kind, int16_t buyCount) {
  frame.I16(type).I32(kind).I16(buyCount).I64(500);
}

class LocalMerchantsTest : public CacheFixture {
 protected:
  // The lists are static, so records left by an earlier test would change the sizes counted here.
  void SetUp() override {
    CacheFixture::SetUp();
    LocalMerchants::Clear();
    mCache = Wake<LocalMerchants>();
  }
  void TearDown() override {
    LocalMerchants::Clear();
    CacheFixture::TearDown();
  }
  LocalMerchants* mCache = nullptr;
};

TEST_F(LocalMerchantsTest, LoadsAppendAndUpdatesLandOnTheFirstMerchantOfTheType) {
  Deliver(MerchantUpdate(MerchantType::Guild, 900, 50));  // not loaded yet: appended
  Deliver(MerchantUpdate(MerchantType::Guild, 950, 60));  // then updated in place
  ASSERT_EQ(LocalMerchants::merchants().size(), 1u);
  EXPECT_EQ(LocalMerchants::GetMerchant(MerchantType::Guild)->mNextRefreshTime, 950);
  EXPECT_EQ(LocalMerchants::GetMerchant(MerchantType::Guild)->mMerchKind[8], 68);

  TestFrame load(kMerchantLoad);
  load.I16(2);
  PutMerchant(load, MerchantType::BlackMarket, 1000, 10);
  PutMerchant(load, MerchantType::Arena, 2000, 20);
  Deliver(load);
  Deliver(load);  // a second load between wakes appends copies
  // One guild merchant plus two from each load makes 1 + 2 + 2 = 5, in the order Guild,
  // BlackMarket, Arena, BlackMarket, Arena. The black market therefore sits at indexes 1 and 3.
  EXPECT_EQ(LocalMerchants::merchants().size(), 5u);
  Deliver(MerchantUpdate(MerchantType::BlackMarket, 3000, 30));
  // Comparing addresses shows that the lookup returns the first match inside the list itself, not
  // a copy of it.
  EXPECT_EQ(LocalMerchants::GetMerchant(MerchantType::BlackMarket), &LocalMerchants::merchants()[1]);
  EXPECT_EQ(LocalMerchants::merchants()[1].mNextRefreshTime, 3000);
  EXPECT_EQ(LocalMerchants::merchants()[1].mStatus[1], 1);
  EXPECT_EQ(LocalMerchants::merchants()[3].mNextRefreshTime, 1000) << "the copy stays as loaded";
  EXPECT_EQ(LocalMerchants::GetMerchant(MerchantType::Xarena), nullptr);

  // The frame promises one merchant but ends after its restock time, before the goods. Nothing of
  // that record may reach the list.
  EXPECT_TRUE(Rejects(*mCache, &LocalMerchants::HandleMerchantLoad, TestFrame(kMerchantLoad).I16(1).I16(4).I64(1)));
  EXPECT_TRUE(Rejects(*mCache, &LocalMerchants::HandleMerchantUpdate, TestFrame(kMerchantUpdate).I16(4).I64(1)));
  EXPECT_EQ(LocalMerchants::merchants().size(), 5u);
  EXPECT_EQ(LocalMerchants::GetMerchant(MerchantType::Xarena), nullptr);
}

TEST_F(LocalMerchantsTest, SimpleMerchantsAreReplacedWholeAndUpdatedByKind) {
  TestFrame load(kSimpleLoad);
  load.I16(2);
  // Both records have type 0, so only the kind can tell them apart when the update arrives.
  PutSimple(load, 0, 7, 1);
  PutSimple(load, 0, 8, 2);
  Deliver(load);
  TestFrame update(kSimpleUpdate);
  PutSimple(update, 0, 8, 5);
  Deliver(update);
  TestFrame added(kSimpleUpdate);
  PutSimple(added, 0, 9, 1);
  Deliver(added);
  ASSERT_EQ(LocalMerchants::merchantSimples().size(), 3u);
  EXPECT_EQ(LocalMerchants::GetMerchantSimple(8)->mBuyCount, 5);
  EXPECT_EQ(LocalMerchants::GetMerchantSimple(9)->mLastTimeStamp, 500);

  EXPECT_TRUE(Rejects(*mCache, &LocalMerchants::HandleMerchantSimpleLoad, TestFrame(kSimpleLoad).I16(3).I16(0)));
  EXPECT_EQ(LocalMerchants::merchantSimples().size(), 3u) << "a load cut short keeps the list";
  // A count of 0 is a complete load, unlike the cut one above, so it replaces the list with
  // nothing.
  Deliver(TestFrame(kSimpleLoad).I16(0));
  EXPECT_TRUE(LocalMerchants::merchantSimples().empty());
}

TEST_F(LocalMerchantsTest, BundleRecordsAccumulateAndLogoutEmptiesEverything) {
  EXPECT_FALSE(LocalMerchants::IsBundlePurchased(4));
  // Bundle 3 comes twice with different times and both records stay, which with the added bundle 4
  // gives the size of 3 below.
  Deliver(TestFrame(kBundleLoad).I16(2).I32(3).I64(10).I32(3).I64(20));
  Deliver(TestFrame(kBundleAdd).I32(4).I64(30));
  EXPECT_TRUE(LocalMerchants::IsBundlePurchased(3));
  EXPECT_TRUE(LocalMerchants::IsBundlePurchased(4));
  EXPECT_FALSE(LocalMerchants::IsBundlePurchased(5));
  EXPECT_EQ(LocalMerchants::purchasedBundles().size(), 3u);
  EXPECT_TRUE(Rejects(*mCache, &LocalMerchants::HandleBundleLoad, TestFrame(kBundleLoad).I16(1).I32(5)));
  EXPECT_FALSE(LocalMerchants::IsBundlePurchased(5));

  // The other two lists are filled again so that finding them empty after the logout means
  // something.
  TestFrame simple(kSimpleUpdate);
  PutSimple(simple, 0, 7, 1);
  Deliver(simple);
  Deliver(MerchantUpdate(MerchantType::Arena, 1, 1));
  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalMerchants::merchants().empty());
  EXPECT_TRUE(LocalMerchants::merchantSimples().empty()) << "the next account must not see the counts";
  EXPECT_TRUE(LocalMerchants::purchasedBundles().empty());
}

}  // namespace
