// The month card and fund tables on small inline texts: cards and tasks with their
// fresh merchandise, the funds registering in the product index, and the fund
// rewards grouped by fund.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/TableFixture.h"
#include "tables/MonthCardTable.h"
#include "tables/MonthCardTaskTable.h"
#include "tables/MonthFundRewardTable.h"
#include "tables/MonthFundTypeTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"

namespace {

// Cards, tasks, funds and fund rewards are loaded from short texts and read back through static
// lookups. ShopBundlesTable is never loaded directly, but loading funds writes products into it,
// so ResetTables clears it along with the others.
class MonthCardTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    ShopBundlesTable::Clear();
    MonthCardTable::Clear();
    MonthCardTaskTable::Clear();
    MonthFundTypeTable::Clear();
    MonthFundRewardTable::Clear();
  }
};

TEST_F(MonthCardTablesTest, CardsAndTasksFindTheFirstRowAndHandOutNewMerchandise) {
  MonthCardTable().Load("1 30 300 2 0 100\n1 7 70 1 0 5\n2 90 900 1001 4 1", false);
  const auto card = MonthCardTable::Get(1);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->mDays, 30);
  EXPECT_EQ(card->mPoints, 300);
  // mCount holds the same number as the merchandise amount, the last column: 30 days times 100
  // gives 3000. The 300 in the third column is mPoints and plays no part here.
  EXPECT_EQ(card->mDays * card->mCount, 3000);  // the card's total reward
  const auto merch = MonthCardTable::GetMerch(1);
  ASSERT_TRUE(merch);
  EXPECT_EQ(merch->mType, MerchType::Money1);
  EXPECT_EQ(merch->mData0, 0);
  EXPECT_EQ(merch->mData1, 100);
  merch->mData1 = 1;  // the caller's own copy
  EXPECT_EQ(MonthCardTable::GetMerch(1)->mData1, 100);
  EXPECT_EQ(MonthCardTable::AllData().size(), 3u);
  EXPECT_EQ(MonthCardTable::GetMerch(3), nullptr);
  EXPECT_NE(LoadError(MonthCardTable(), "1 30 300 2 0"), "no error");

  MonthCardTaskTable().Load("1 7 2 0 50\n2 1005 1001 3 1\n2 2000 0 0 0", false);
  // MonthTaskMode values serve as task ids: Chapter is 2, the id of two rows here, and the first
  // one, with condition 1005, is returned.
  EXPECT_EQ(MonthCardTaskTable::Get(static_cast<int32_t>(MonthTaskMode::Chapter))->mCondition, 1005);
  const auto reward = MonthCardTaskTable::GetMerch(2);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->mType, MerchType::PawnShard);
  EXPECT_EQ(reward->mData0, 3);
  EXPECT_EQ(MonthCardTaskTable::GetMerch(4), nullptr);
  EXPECT_EQ(MonthCardTaskTable::Get(4), nullptr);
  EXPECT_NE(LoadError(MonthCardTaskTable(), "1 7 2 0"), "no error");
}

TEST_F(MonthCardTablesTest, FundsRegisterTheirProductsUnderTheirFundType) {
  MonthFundTypeTable().Load(
      "11 1 0 fund_a 980 1700000000 1700600000 1701200000 p.fund.a\n"
      "12 2 5 fund_b 1980 0 0 0 p.fund.b",
      false);
  const auto fund = MonthFundTypeTable::Get(11);
  ASSERT_TRUE(fund);
  EXPECT_EQ(fund->mTypeId, MonthFundTypeTable::Type::Fund1);
  EXPECT_EQ(fund->mNameKey, "fund_a");
  EXPECT_EQ(fund->mReward, 980);
  EXPECT_EQ(fund->mStartTime, 1700000000);
  EXPECT_EQ(fund->mEndTime, 1700600000);
  EXPECT_EQ(fund->mFinalTime, 1701200000);
  EXPECT_EQ(fund->mProductId, "p.fund.a");
  // Loading the funds was enough to fill the product index; no separate registration call is
  // needed before this lookup.
  const auto entry = ShopBundlesTable::GetByProductId("p.fund.b");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->mShopType, ShopType::MonthFundBundle);
  EXPECT_EQ(entry->mKind, 2);  // the fund type, not the fund id
  EXPECT_EQ(MonthFundTypeTable::Get(13), nullptr);

  // The unkept column must still be an integer; the fund before the bad row stays
  // registered.
  EXPECT_NE(LoadError(MonthFundTypeTable(), "13 1 0 fund_c 1 0 0 0 p.fund.c\n14 1 x fund_d 1 0 0 0 p.fund.d"),
            "no error");
  // Fund 13 was read before the x in fund 14 stopped the load, so it stays in both the index and
  // the table, while p.fund.d never gets an entry. The size of 1 below also shows that the failed
  // load had already dropped funds 11 and 12.
  EXPECT_NE(ShopBundlesTable::GetByProductId("p.fund.c"), nullptr);
  EXPECT_EQ(ShopBundlesTable::GetByProductId("p.fund.d"), nullptr);
  EXPECT_EQ(MonthFundTypeTable::AllData().size(), 1u);
  EXPECT_NE(LoadError(MonthFundTypeTable(), "13 1 0 fund_c 1 0 0 0"), "no error");
}

TEST_F(MonthCardTablesTest, FundRewardsAreGroupedByFundInTextOrder) {
  // Columns are id, fund, day, the merchandise triple and the mark. Id 3 appears twice within fund
  // 11, for days 2 and 3: GetRewards returns both rows, Get(3) only the earlier one.
  MonthFundRewardTable().Load("1 11 1 2 0 100 0\n2 12 1 2 0 200 1\n3 11 2 1001 4 1 1\n3 11 3 2 0 9 0", false);
  const auto rewards = MonthFundRewardTable::GetRewards(11);
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_EQ(rewards[0]->mKeyId, 1);
  EXPECT_EQ(rewards[1]->mDayId, 2);
  EXPECT_EQ(rewards[1]->mRewards[0]->mType, MerchType::PawnShard);
  EXPECT_EQ(rewards[1]->mMark, 1);
  EXPECT_EQ(rewards[2]->mDayId, 3);
  EXPECT_TRUE(MonthFundRewardTable::GetRewards(13).empty());
  EXPECT_EQ(MonthFundRewardTable::Get(3)->mDayId, 2);  // the first of the id
  EXPECT_EQ(MonthFundRewardTable::Get(4), nullptr);
  // Six of the seven columns: the mark is required even where it would be 0.
  EXPECT_NE(LoadError(MonthFundRewardTable(), "1 11 1 2 0 100"), "no error");
}

}  // namespace
