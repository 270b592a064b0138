// The loot, loot crate and market shop tables on small inline texts: idle loot with
// its timed entries and hot-fix rows, crate lines gathered into pools and the drop
// query, crate keys, and the market shop goods with their limits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/LootTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MarketshopTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"

namespace {

// Loads small texts into the loot, crate, crate key and market shop tables and checks the rows,
// the refused texts and how each table treats a repeated kind. Loot rows replace one another,
// crate lines add up, and keys and goods fail the load. Rows are held by the table classes, so the
// reset clears all four tables, and a local table object is needed only to call Load or Hotfix.
class LootTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    LootTable::Clear();
    LootcrateTable::Clear();
    LootcrateKeyTable::Clear();
    MarketshopTable::Clear();
  }
};

// After the base reward comes a count and then four fields per entry: row 7 announces 2, followed
// by 301 1.5 60 1 and 302 0.5 120 3.
TEST_F(LootTablesTest, LootRowsCarryTheirBaseRewardAndTimedEntries) {
  LootTable().Load("7 10 20 5000000000 2 301 1.5 60 1 302 0.5 120 3\n8 1 2 3 0\n9 1 2 3 -1", false);
  const auto row = LootTable::Get(7);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mBaseReward.mAccountExp, 10);
  EXPECT_EQ(row->mBaseReward.mMoney0, 20);
  // 5000000000 does not fit 32 bits, so the pawn experience must be read and kept as a wider
  // number.
  EXPECT_EQ(row->mBaseReward.mPawnExp, 5000000000);
  ASSERT_EQ(row->mLoots.size(), 2u);
  EXPECT_EQ(row->mLoots[0].mDropID, 301);
  EXPECT_FLOAT_EQ(row->mLoots[0].mTimeFactor, 1.5f);
  EXPECT_EQ(row->mLoots[0].mTimeInterval, 60);
  EXPECT_EQ(row->mLoots[0].mBonusType, LootBonusType::AccountExp);
  EXPECT_EQ(row->mLoots[1].mBonusType, LootBonusType::Silver);
  EXPECT_TRUE(LootTable::Get(8)->mLoots.empty());
  // A count of -1 loads like a count of 0, with no entries and no error.
  EXPECT_TRUE(LootTable::Get(9)->mLoots.empty());
  EXPECT_EQ(LootTable::Get(10), nullptr);

  EXPECT_NE(LoadError(LootTable(), "7 10 20 30 2 301 1.5 60 1 302 0.5 120"), "no error");  // short of the count
  EXPECT_NE(LoadError(LootTable(), "7 10 20 30"), "no error");
  EXPECT_NE(LoadError(LootTable(), "7 10 5000000000 30 0"), "no error");  // silver is 32-bit
}

// Covers a repeat inside one text as well as one that arrives by hot-fix; both replace the whole
// row and warn.
TEST_F(LootTablesTest, ARepeatedLootKindReplacesTheRowWithAWarning) {
  LootTable table;
  LogCapture log;
  table.Load("8 1 2 3 0\n7 1 1 1 0\n7 2 2 2 0", false);
  EXPECT_TRUE(log.Contains("Hot-fixing LootData, kind 7"));
  EXPECT_EQ(LootTable::Get(7)->mBaseReward.mAccountExp, 2);
  // Kind 8 was loaded first and stays first, so the rows keep text order and are not sorted by
  // kind.
  EXPECT_EQ(LootTable::GetAll().begin()->first, 8);

  log.Clear();
  table.Hotfix("8 9 9 9 1 400 1 30 0", false);
  EXPECT_TRUE(log.Contains("Hot-fixing LootData, kind 8"));
  EXPECT_EQ(LootTable::Get(8)->mBaseReward.mMoney0, 9);
  // The row had no entries before, so its timed entries are replaced along with the base reward.
  ASSERT_EQ(LootTable::Get(8)->mLoots.size(), 1u);
  EXPECT_EQ(LootTable::Get(7)->mBaseReward.mAccountExp, 2);  // the rest stays

  log.Clear();
  table.Hotfix("11 1 1 1 0", false);  // a new kind: added without a warning
  EXPECT_FALSE(log.Contains("Hot-fixing"));
  EXPECT_EQ(LootTable::GetAll().size(), 3u);
  table.Hotfix("11", false);  // one field: no row
  // One field is ignored, but two already count as a row, and the missing columns throw.
  EXPECT_THROW(table.Hotfix("11 1", false), TableError);
}

// A line is the crate, the pool, three fields for the drop and its weight. The last line returns
// to crate 7 and pool 1 after other lines, so lines that belong together need not be neighbours.
TEST_F(LootTablesTest, CrateLinesAreGatheredIntoPools) {
  LootcrateTable().Load("7 1 200 5 1 60\n7 2 1 0 500 100\n9 1 2 0 10 1\n7 1 1001 3 2 40", false);
  const auto crate = LootcrateTable::Get(7);
  ASSERT_TRUE(crate);
  ASSERT_EQ(crate->mPools.size(), 2u);
  EXPECT_EQ(crate->mPools[0].mIndex, 1);
  ASSERT_EQ(crate->mPools[0].mDrops.size(), 2u);
  // Weights run parallel to the drops: 60 belongs to the first drop and 40 to the second, and the
  // two lists must stay the same length.
  EXPECT_EQ(crate->mPools[0].mWeights, (std::vector<int32_t>{60, 40}));
  EXPECT_EQ(crate->mPools[0].mDrops[1]->mType, MerchType::PawnShard);
  EXPECT_EQ(crate->mPools[1].mIndex, 2);
  EXPECT_EQ(crate->mPools[1].mDrops.size(), 1u);
  EXPECT_EQ(LootcrateTable::GetAll().size(), 2u);
  EXPECT_EQ(LootcrateTable::GetAll().begin()->first, 7);

  // Gear matches on type and first value, so 5 is found and 6 is not.
  EXPECT_TRUE(LootcrateTable::IsDropOf(MerchType::Gear, 5, crate.get()));
  EXPECT_FALSE(LootcrateTable::IsDropOf(MerchType::Gear, 6, crate.get()));
  EXPECT_TRUE(LootcrateTable::IsDropOf(MerchType::Money0, 0, crate.get()));  // the amount is not compared
  EXPECT_FALSE(LootcrateTable::IsDropOf(MerchType::Gear, 5, LootcrateTable::Get(9).get()));
  // A null crate holds no drops, so the query answers false.
  EXPECT_FALSE(LootcrateTable::IsDropOf(MerchType::Gear, 5, nullptr));

  EXPECT_NE(LoadError(LootcrateTable(), "7 1 200 5 1"), "no error");
}

TEST_F(LootTablesTest, CrateKeysAreUnique) {
  LootcrateKeyTable().Load("7 3 2\n9 4 1", false);
  EXPECT_EQ(LootcrateKeyTable::Get(7)->mLootKeyKind, 3);
  EXPECT_EQ(LootcrateKeyTable::Get(7)->mLootKeyCount, 2);
  EXPECT_EQ(LootcrateKeyTable::Get(8), nullptr);
  EXPECT_EQ(LootcrateKeyTable::GetAll().size(), 2u);
  // A second row for key 7 fails the load, where the loot table would replace the row and warn.
  EXPECT_NE(LoadError(LootcrateKeyTable(), "7 3 2\n7 4 1"), "no error");
  EXPECT_NE(LoadError(LootcrateKeyTable(), "7 3"), "no error");
}

// The fifth column is the purchase limit: 0 in the first row means no limit, so even 1000
// purchases do not sell it out. The second row has 2, so it is available after one purchase and
// sold out after two.
TEST_F(LootTablesTest, MarketGoodsWithTheirLimits) {
  MarketshopTable().Load("1 0 2 300 0 200 5 1 3 0 10\n2 1 0 50 2 2 0 100 0 500 0", false);
  const auto goods = MarketshopTable::Get(1);
  ASSERT_TRUE(goods);
  EXPECT_EQ(goods->mType, MarketshopTable::DataType::MarketShop);
  EXPECT_EQ(goods->mGroup, 2);
  EXPECT_EQ(goods->mPrice, 300);
  EXPECT_EQ(goods->mMerchandise->mType, MerchType::Gear);
  EXPECT_EQ(goods->mMerchandise->mData0, 5);
  EXPECT_EQ(goods->mLimitVIP, 3);
  EXPECT_EQ(goods->mLimitPlayerLv, 10);
  EXPECT_TRUE(goods->unlimited());
  EXPECT_FALSE(goods->soldOut(1000));
  const auto festival = MarketshopTable::Get(2);
  EXPECT_EQ(festival->mType, MarketshopTable::DataType::FestivalShop);
  EXPECT_EQ(festival->mLimitPoint, 500);
  EXPECT_FALSE(festival->soldOut(1));
  EXPECT_TRUE(festival->soldOut(2));

  // Both rows are complete and identical, so it is the repeated kind that fails the load.
  EXPECT_NE(LoadError(MarketshopTable(), "3 0 1 1 1 1 1 1 0 0 0\n3 0 1 1 1 1 1 1 0 0 0"), "no error");
  EXPECT_NE(LoadError(MarketshopTable(), "3 0 1 1 1 1 1 1 0 0"), "no error");
  EXPECT_NE(LoadError(MarketshopTable(), "3 0 40000 1 1 1 1 1 0 0 0"), "no error");  // a 16-bit group
}

}  // namespace
