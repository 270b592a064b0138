// The festival and login-reward tables on small inline texts: seasons, the season
// entries split by data type with their lookups, the login rewards, the festival
// bundles registering in the product index, the newcomer rewards and the online
// rewards with their derived waits.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/TableFixture.h"
#include "tables/FestivalDailyLoginTable.h"
#include "tables/FestivalEventBundleTable.h"
#include "tables/FestivalEventTable.h"
#include "tables/FestivalSeasonTable.h"
#include "tables/NewComerLoginRewardTable.h"
#include "tables/OnlineRewardTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"

namespace {

// Each test feeds a short inline text to a temporary table object, then reads the result through
// static lookups, so the rows live in class-wide storage and outlast the object that loaded them.
// ResetTables is the hook that empties this shared storage. Rejected rows are checked through
// LoadError, where any result other than "no error" means that the load failed. Most lookups here
// return a null pointer for a miss, while the per-season lists come back empty.
class FestivalTablesTest : public TableFixture {
 protected:
  // ShopBundlesTable is cleared too, although no test loads it directly: loading festival bundles
  // writes into it, and those entries would otherwise outlast the test. A table newly used by
  // these tests has to be added here.
  void ResetTables() override {
    ShopBundlesTable::Clear();
    FestivalSeasonTable::Clear();
    FestivalEventTable::Clear();
    FestivalDailyLoginTable::Clear();
    FestivalEventBundleTable::Clear();
    NewComerLoginRewardTable::Clear();
    OnlineRewardTable::Clear();
  }

  // Reduces rows to their indexes in list order, so one comparison checks membership, order and
  // count together. Every row is dereferenced, so none may be null.
  static std::vector<int32_t> Indexes(const FestivalEventTable::Rows& rows) {
    std::vector<int32_t> out;
    for (const auto& row : rows) out.push_back(row->mIndex);
    return out;
  }
};

TEST_F(FestivalTablesTest, SeasonsAreAListWhoseGetFindsTheFirst) {
  // Both rows carry id 3 and both are kept; a repeated id is no load error here.
  FestivalSeasonTable().Load("3 31 1700000000 1800000000 festival/spring banner_\n3 32 0 0 other other", false);
  ASSERT_EQ(FestivalSeasonTable::GetFestivalEventList().size(), 2u);
  const auto row = FestivalSeasonTable::Get(3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mTitleName, 31);
  EXPECT_EQ(row->mStartTimeStamp, 1700000000);
  EXPECT_EQ(row->mEndedTimeStamp, 1800000000);
  EXPECT_EQ(row->mBackPathName, "festival/spring");
  EXPECT_EQ(row->mBackImgName, "banner_");
  EXPECT_EQ(FestivalSeasonTable::Get(4), nullptr);
  EXPECT_NE(LoadError(FestivalSeasonTable(), "3 31 0 0 path"), "no error");
  // Twenty digits exceed even an unsigned 64-bit integer, so the timestamp must be refused, not
  // wrapped.
  EXPECT_NE(LoadError(FestivalSeasonTable(), "3 31 99999999999999999999 0 a b"), "no error");
}

TEST_F(FestivalTablesTest, SeasonEntriesAreSplitByTypeAndLookedUpBySubKind) {
  // The columns are index, season, type, quest tab, kind and reward points.
  FestivalEventTable().Load(
      "1 3 1 0 101 5\n"    // login of season 3
      "2 3 2 1 7001 10\n"  // quest
      "3 3 3 0 40 0\n"     // shop goods
      "4 3 4 0 60 20\n"    // bundle
      "5 4 1 0 101 5\n"    // login of season 4
      "6 3 5 0 101 5\n"    // type 5: read, stored nowhere
      "7 3 2 2 7001 30\n"  // a second quest entry of the same kind
      "8 3 0 0 101 1",     // type 0: stored nowhere
      false);
  EXPECT_EQ(Indexes(FestivalEventTable::GetFestivalDailyList(3)), (std::vector<int32_t>{1}));
  EXPECT_EQ(Indexes(FestivalEventTable::GetFestivalQuestList(3)), (std::vector<int32_t>{2, 7}));
  EXPECT_EQ(Indexes(FestivalEventTable::GetFestivalShopList(3)), (std::vector<int32_t>{3}));
  EXPECT_EQ(Indexes(FestivalEventTable::GetFestivalBundleList(3)), (std::vector<int32_t>{4}));
  EXPECT_EQ(Indexes(FestivalEventTable::GetFestivalDailyList(4)), (std::vector<int32_t>{5}));
  EXPECT_TRUE(FestivalEventTable::GetFestivalBundleList(9).empty());

  // The arguments are type, season and kind. Rows 2 and 7 both match 2, 3, 7001.
  const auto quest = FestivalEventTable::Get(2, 3, 7001);
  ASSERT_TRUE(quest);
  EXPECT_EQ(quest->mIndex, 2);  // the first match
  EXPECT_EQ(quest->mQuestTab, 1);
  EXPECT_EQ(quest->mRewardPoint, 10);
  // Rows 1 and 5 differ only in index and season, so getting 5 shows that the season takes part in
  // the match.
  EXPECT_EQ(FestivalEventTable::Get(1, 4, 101)->mIndex, 5);
  EXPECT_EQ(FestivalEventTable::Get(4, 3, 60)->mIndex, 4);
  EXPECT_EQ(FestivalEventTable::Get(3, 3, 40), nullptr);  // shop entries are only listed
  EXPECT_EQ(FestivalEventTable::Get(5, 3, 101), nullptr);
  EXPECT_EQ(FestivalEventTable::Get(1, 3, 102), nullptr);
  EXPECT_EQ(FestivalEventTable::Get(4, 4, 60), nullptr);

  // 40000 would fit an unsigned 16-bit field but is above 32767, the signed limit.
  EXPECT_NE(LoadError(FestivalEventTable(), "1 3 40000 0 101 5"), "no error");  // a 16-bit type
  EXPECT_NE(LoadError(FestivalEventTable(), "1 3 1 0 101"), "no error");
}

TEST_F(FestivalTablesTest, LoginRewardsKeepFourSlots) {
  // Three leading columns are followed by four triples: 2 0 50, 0 0 0, 1001 4 2 and 0 0 0. Slots
  // are positional, so the empty second one must be written out and does not move the shard from
  // slot 2.
  FestivalDailyLoginTable().Load("101 3 2 2 0 50 0 0 0 1001 4 2 0 0 0", false);
  ASSERT_EQ(FestivalDailyLoginTable::GetFestivalDailyLoginList().size(), 1u);
  const auto row = FestivalDailyLoginTable::GetFestivalDailyLoginList()[0];
  EXPECT_EQ(row->mIndex, 101);
  EXPECT_EQ(row->mSeasonID, 3);
  EXPECT_EQ(row->mLoginOrder, 2);
  EXPECT_EQ(row->mRewards[0]->mData1, 50);
  EXPECT_EQ(row->mRewards[2]->mType, MerchType::PawnShard);
  EXPECT_EQ(row->mRewards[3]->mType, MerchType::Nothing);
  // Only the last number of an empty slot is absent, yet the row still fails.
  EXPECT_NE(LoadError(FestivalDailyLoginTable(), "101 3 2 2 0 50 0 0 0 1001 4 2 0 0"), "no error");
}

TEST_F(FestivalTablesTest, FestivalBundlesRegisterTheirProductsAsTheyLoad) {
  FestivalEventBundleTable().Load(
      "60 3 bundle_a p.fest60 0 2 2 0 100 1 0 500 0 0 0 0 0 0\n"
      "60 4 bundle_b p.fest60b 1 1 2 0 1 0 0 0 0 0 0 0 0 0",
      false);
  const auto row = FestivalEventBundleTable::Get(60);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mSeasonID, 3);  // the first of the kind
  EXPECT_EQ(row->mNameKey, "bundle_a");
  EXPECT_EQ(row->mLimitCount, 0);
  EXPECT_EQ(row->mItemCount, 2);
  EXPECT_EQ(row->mRewards[1]->mData1, 500);
  EXPECT_EQ(row->mRewards[3]->mType, MerchType::Nothing);
  EXPECT_EQ(FestivalEventBundleTable::GetFestivalBundleList().size(), 2u);
  EXPECT_EQ(FestivalEventBundleTable::Get(61), nullptr);
  // Get(60) stops at the first row of the kind, but the second bundle is still reachable by its
  // product id.
  const auto entry = ShopBundlesTable::GetByProductId("p.fest60b");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->mShopType, ShopType::FestivalEventBundle);
  EXPECT_EQ(entry->mKind, 60);

  // A short row fails the load; the bundle registered before it stays indexed.
  EXPECT_NE(LoadError(FestivalEventBundleTable(),
                      "70 3 c p.fest70 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                      "71 3 d p.fest71 0 0 0 0 0"),
            "no error");
  EXPECT_NE(ShopBundlesTable::GetByProductId("p.fest70"), nullptr);
  // The row breaks off inside its reward triples and leaves no entry, so a product is registered
  // only once its row has been read.
  EXPECT_EQ(ShopBundlesTable::GetByProductId("p.fest71"), nullptr);
  // The failed load had already dropped the two earlier bundles; only row 70 is left.
  EXPECT_EQ(FestivalEventBundleTable::GetFestivalBundleList().size(), 1u);
}

TEST_F(FestivalTablesTest, NewcomerRewardsAreOnePerDayInTextOrder) {
  // Index 2 occurs twice and both rows stay, so the list goes by position and not by key.
  NewComerLoginRewardTable().Load("1 2 0 100\n2 1001 3 1\n2 9 9 9", false);
  const auto& days = NewComerLoginRewardTable::GetNewComerRewardList();
  ASSERT_EQ(days.size(), 3u);
  EXPECT_EQ(days[1]->mIndex, 2);
  EXPECT_EQ(days[1]->mReward->mData0, 3);
  EXPECT_NE(LoadError(NewComerLoginRewardTable(), "1 2 0"), "no error");
}

// A wait is the row's time minus the time of the stored row whose id is one lower, or minus 0 if
// there is none, times 60. With times 5, 15 and 30 this gives 300, 600 and 900.
TEST_F(FestivalTablesTest, OnlineRewardWaitsFollowTheRowsStoredBefore) {
  struct Case {
    std::string text;
    std::vector<int32_t> waits;  // in text order
  };
  // In the third case row 2 counts from time 5, not 8: (20 - 5) x 60 = 900. The extreme times need
  // arithmetic wider than 32 bits before the result is clamped, and the lowest possible id has no
  // predecessor, so its wait is 7 x 60 = 420.
  const Case cases[] = {
      {"1 5 2 0 10 0\n2 15 2 0 10 0\n3 30 2 0 10 1", {300, 600, 900}},
      {"2 15 2 0 10 0\n1 5 2 0 10 0\n3 30 2 0 10 0", {900, 300, 900}},          // no row 1 yet for row 2
      {"1 5 2 0 10 0\n1 8 2 0 10 0\n2 20 2 0 10 0", {300, 480, 900}},           // the first row of id 1
      {"1 10 2 0 10 0\n2 4 2 0 10 0", {600, -360}},                             // times falling: a negative wait
      {"1 -2147483648 2 0 1 0\n2 2147483647 2 0 1 0", {INT32_MIN, INT32_MAX}},  // stops at the i32 edges
      {"-2147483648 7 2 0 1 0", {420}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each load must start from empty rows: a row 1 left from the case before would give the
    // second case's leading row 2 a predecessor.
    OnlineRewardTable().Load(c.text, false);
    std::vector<int32_t> waits;
    for (const auto& row : OnlineRewardTable::AllData()) waits.push_back(row->mTimeNeed);
    EXPECT_EQ(waits, c.waits);
  }
}

TEST_F(FestivalTablesTest, OnlineRewardLookupsHandOutNewMerchandise) {
  // The columns are id, time, the merchandise triple and the special flag. Id 1 is repeated, and
  // both lookups use its first row.
  OnlineRewardTable().Load("1 5 2 0 50 1\n1 9 1 0 70 0", false);
  const auto row = OnlineRewardTable::Get(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mTime, 5);
  EXPECT_EQ(row->mSpecial, 1);
  const auto merch = OnlineRewardTable::GetMerch(1);
  ASSERT_TRUE(merch);
  EXPECT_EQ(merch->mType, MerchType::Money1);
  EXPECT_EQ(merch->mData0, 0);
  EXPECT_EQ(merch->mData1, 50);
  // This compares addresses, not contents; merch is still held, so the second object cannot reuse
  // its address.
  EXPECT_NE(OnlineRewardTable::GetMerch(1), merch);  // a new one each call
  EXPECT_EQ(OnlineRewardTable::GetMerch(2), nullptr);
  EXPECT_EQ(OnlineRewardTable::Get(2), nullptr);
  EXPECT_NE(LoadError(OnlineRewardTable(), "1 5 2 0 50"), "no error");
}

}  // namespace
