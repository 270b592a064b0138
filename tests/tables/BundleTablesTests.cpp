// The bundle tables: promotion, gold, disparity and material bundles and the
// cumulative recharge tiers, with the product index each registers into and its
// precedence (gold and disparity replace, material keeps the first), also through a
// real LoadAll over a packed bundle "tables".

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ABM.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/PackedBundles.h"
#include "support/TableFixture.h"
#include "tables/BundleTable.h"
#include "tables/CumulativeRechargeBundleTable.h"
#include "tables/DisparityBundleTable.h"
#include "tables/GoldBundleTable.h"
#include "tables/GrowthPlanTypeTable.h"
#include "tables/MaterialBundleTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/Table.h"

namespace {

class BundleTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    ShopBundlesTable::Clear();
    BundleTable::Clear();
    GoldBundleTable::Clear();
    DisparityBundleTable::Clear();
    MaterialBundleTable::Clear();
    CumulativeRechargeBundleTable::Clear();
    PeriodicalBundleTable::Clear();
    GrowthPlanTypeTable::Clear();
  }

  // The shop type and kind the index holds for an identifier; (-1, -1) when none.
  static std::pair<int, int> Indexed(std::string_view productId) {
    const auto entry = ShopBundlesTable::GetByProductId(productId);
    if (!entry) return {-1, -1};
    return {static_cast<int>(entry->mShopType), entry->mKind};
  }
};

// A "MaterialBundleData" line: kind, name, product, price, discount 20, purchases 2,
// the tier's chapter and one item whose amount is the chapter.
std::string MaterialLine(int kind, std::string_view product, int chapter) {
  return std::to_string(kind) + " mat_" + std::to_string(kind) + " " + std::string(product) + " 4.99 20 2 " +
         std::to_string(chapter) + " 1 2 0 " + std::to_string(chapter);
}

// A "BundleData" line with five empty slots behind the given six columns.
constexpr std::string_view kEmptyContent = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

TEST_F(BundleTablesTest, APromotionBundleReadsAllFiveSlots) {
  BundleTable().Load("12 promo_12 1 300 1700000000 0 2 0 100 20 5001 1 0 0 0 0 0 0 200 7 3", false);
  const auto row = BundleTable::Get(12);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mNameKey, "promo_12");
  EXPECT_EQ(row->mMoneyType, 1);
  EXPECT_EQ(row->mPrice, 300);
  EXPECT_EQ(row->mStartTime, 1700000000);
  EXPECT_EQ(row->mEndTime, 0);
  EXPECT_EQ(row->mContent[0]->mData1, 100);
  EXPECT_EQ(row->mContent[1]->mData0, 5001);
  EXPECT_EQ(row->mContent[2]->mType, MerchType::Nothing);
  EXPECT_EQ(static_cast<int>(row->mContent[4]->mType), 200);
  EXPECT_EQ(row->mContent[4]->mData1, 3);

  BundleTable().Load("1 empty 0 10 0 0" + std::string(kEmptyContent), false);
  for (const auto& slot : BundleTable::Get(1)->mContent) EXPECT_EQ(slot->mType, MerchType::Nothing);
  EXPECT_EQ(ShopBundlesTable::GetAll().size(), 0u);  // promotion bundles are not indexed

  std::string twenty = "1 short 0 10 0 0" + std::string(kEmptyContent);
  twenty.resize(twenty.rfind(' '));
  EXPECT_NE(LoadError(BundleTable(), twenty), "no error");
  EXPECT_NE(LoadError(BundleTable(),
                      "1 a 0 10 0 0" + std::string(kEmptyContent) + "\n1 b 0 10 0 0" + std::string(kEmptyContent)),
            "no error");
  EXPECT_NE(LoadError(BundleTable(), "1 a 40000 10 0 0" + std::string(kEmptyContent)), "no error");  // i16 money
}

TEST_F(BundleTablesTest, GoldAndDisparityRowsRegisterAndReplace) {
  DisparityBundleTable().Load("3 disp_3 p.shared 9.99 2 1 2 1 0 500 20 5001 1\n4 disp_4 p.disp 1.5 0 2 -1", false);
  const auto disparity = DisparityBundleTable::Get(3);
  ASSERT_TRUE(disparity);
  EXPECT_FLOAT_EQ(disparity->mPrice, 9.99f);
  EXPECT_EQ(disparity->mMultiply, 2);
  EXPECT_EQ(disparity->mStyle, 1);
  ASSERT_EQ(disparity->mItems.size(), 2u);
  EXPECT_EQ(disparity->mItems[1]->mData0, 5001);
  EXPECT_TRUE(DisparityBundleTable::Get(4)->mItems.empty());  // a negative count reads no items
  EXPECT_EQ(Indexed("p.shared"), std::make_pair(2, 3));

  GoldBundleTable().Load("1 p.gold 60\n2 p.shared 300", false);
  EXPECT_EQ(GoldBundleTable::Get(2)->mGold, 300);
  EXPECT_EQ(Indexed("p.gold"), std::make_pair(0, 1));
  EXPECT_EQ(Indexed("p.shared"), std::make_pair(0, 2));  // the gold pack takes the entry over
  EXPECT_EQ(Indexed("p.disp"), std::make_pair(2, 4));

  EXPECT_NE(LoadError(GoldBundleTable(), "1 p.a 60\n1 p.b 60"), "no error");
  EXPECT_NE(LoadError(GoldBundleTable(), "1 p.a"), "no error");
  EXPECT_NE(LoadError(DisparityBundleTable(), "3 d p 9.99 2 1 2 1 0 500"), "no error");  // fewer items than counted
  EXPECT_NE(LoadError(DisparityBundleTable(), "3 d p 9,99 2 1 0"), "no error");
}

TEST_F(BundleTablesTest, MaterialTiersAreChosenByChapterAndTheFirstRowOfAKindGivesItsData) {
  MaterialBundleTable().Load(MaterialLine(5, "p.mat5", 1010) + "\n" + MaterialLine(6, "p.mat6", 1010) + "\n" +
                                 "5 other_name p.other 1.0 0 9 2010 0\n" + MaterialLine(5, "p.mat5", 3010),
                             false);
  const auto data = MaterialBundleTable::Get(5);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->mNameKey, "mat_5");  // later rows of the kind leave it as it is
  EXPECT_FLOAT_EQ(data->mPrice, 4.99f);
  EXPECT_EQ(data->mDiscount, 20);
  EXPECT_EQ(data->mPurchaseTimes, 2);
  EXPECT_EQ(MaterialBundleTable::GetAll().size(), 2u);

  struct Case {
    int chapter;
    int threshold;  // -1: no tier
  };
  for (const Case c : {Case{1009, 1010}, Case{1010, 2010}, Case{2500, 3010}, Case{3010, -1}, Case{9999, -1}}) {
    SCOPED_TRACE(c.chapter);
    const auto tier = MaterialBundleTable::GetRewards(5, c.chapter);
    if (c.threshold < 0) {
      EXPECT_EQ(tier, nullptr);
    } else {
      ASSERT_TRUE(tier);
      EXPECT_EQ(tier->mKind, 5);
      EXPECT_EQ(tier->mChapter, c.threshold);
    }
  }
  EXPECT_TRUE(MaterialBundleTable::GetRewards(5, 1010)->mItems.empty());
  EXPECT_EQ(MaterialBundleTable::GetRewards(5, 2010)->mItems[0]->mData1, 3010);
  EXPECT_EQ(MaterialBundleTable::GetRewards(7, 0), nullptr);

  // Every row registers only an identifier not yet present.
  EXPECT_EQ(Indexed("p.mat5"), std::make_pair(10, 5));
  EXPECT_EQ(Indexed("p.other"), std::make_pair(10, 5));
  MaterialBundleTable().Load(MaterialLine(8, "p.same", 1) + "\n" + MaterialLine(9, "p.same", 1), false);
  EXPECT_EQ(Indexed("p.same"), std::make_pair(10, 8));
  EXPECT_EQ(MaterialBundleTable::Get(5), nullptr);
  EXPECT_EQ(MaterialBundleTable::GetRewards(5, 0), nullptr);  // the load emptied the tiers too

  EXPECT_NE(LoadError(MaterialBundleTable(), "5 n p 1.0 0 1 2010"), "no error");
  EXPECT_NE(LoadError(MaterialBundleTable(), "5 n p 1.0 0 1 2010 2 1 0 1"), "no error");
}

TEST_F(BundleTablesTest, CumulativeRechargeTiersPerPeriod) {
  const std::string text =
      "11 1 600 1 2 0 100\n"         // weekly
      "1 0 60 2 2 0 10 20 5001 1\n"  // daily
      "12 1 1200 0\n"
      "1 1 9999 0";  // a repeated id is kept
  CumulativeRechargeBundleTable table;
  table.Load(text, false);
  const auto& all = CumulativeRechargeBundleTable::GetAll();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all.begin()->first, CumulativeRechargeType::Weekly);  // the period of the first line first
  const auto* weekly = CumulativeRechargeBundleTable::Get(CumulativeRechargeType::Weekly);
  ASSERT_TRUE(weekly);
  ASSERT_EQ(weekly->size(), 3u);
  EXPECT_EQ((*weekly)[1]->mAmount, 1200);
  EXPECT_EQ(CumulativeRechargeBundleTable::Get(CumulativeRechargeType::Limit), nullptr);

  // By id: the periods in order, so the weekly id 1 comes behind the daily one.
  const auto one = CumulativeRechargeBundleTable::Get(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->mAmount, 9999);
  EXPECT_EQ(CumulativeRechargeBundleTable::Get(11)->mRewardInfos[0]->mData1, 100);
  EXPECT_EQ(CumulativeRechargeBundleTable::Get(99), nullptr);

  // A second load gives each tier once, and empties the rewards of the rows it drops.
  const auto old = CumulativeRechargeBundleTable::Get(11);
  table.Load(text, false);
  EXPECT_EQ(CumulativeRechargeBundleTable::Get(CumulativeRechargeType::Weekly)->size(), 3u);
  EXPECT_EQ(CumulativeRechargeBundleTable::Get(CumulativeRechargeType::Daily)->size(), 1u);
  EXPECT_TRUE(old->mRewardInfos.empty());
  EXPECT_NE(CumulativeRechargeBundleTable::Get(11), old);

  EXPECT_NE(LoadError(table, "1 0 60 2 2 0 10"), "no error");
  EXPECT_NE(LoadError(table, "1 0 60"), "no error");
}

// ---- The product index over a real LoadAll ------------------------------------------

class BundleIndexLoadTest : public BundleTablesTest {
 protected:
  void StartBundle(const PackedBundles::Texts& texts) { ASSERT_TRUE(mBundles.Start({{"tables", texts}})); }

  Engine mEngine;
  PackedBundles mBundles{"bundle-index"};
};

TEST_F(BundleIndexLoadTest, TheRegistryOrderDecidesWhichBundleOwnsAnIdentifier) {
  StartBundle({
      {"DisparityBundleData",  // 72, before the material bundles (73)
       "3 d p.disp_mat 1.0 0 0 0\n4 d p.disp_gold 1.0 0 0 0"},
      {"MaterialBundleData", MaterialLine(5, "p.disp_mat", 1010) + "\n" + MaterialLine(6, "p.mat_period", 1010) + "\n" +
                                 MaterialLine(7, "p.mat_period", 2010)},
      {"PeriodicalBundleData", "9 1 1 3 1 1.5 name p.mat_period 15 0"},                       // 75: replaces
      {"GrowthPlanTypeData", "1 2 980 0 p.plan 98 plan_1\n2 2 980 0 p.plan_gold 98 plan_2"},  // 134
      {"GoldBundleData", "1 p.disp_gold 60\n2 p.plan_gold 300"},                              // 140: replaces
  });
  LogCapture log;
  Table::LoadAll();
  EXPECT_FALSE(log.Contains("load table error"));
  EXPECT_EQ(Indexed("p.disp_mat"), std::make_pair(2, 3));    // disparity before material
  EXPECT_EQ(Indexed("p.mat_period"), std::make_pair(3, 9));  // periodical after material
  EXPECT_EQ(Indexed("p.disp_gold"), std::make_pair(0, 1));   // gold after disparity
  EXPECT_EQ(Indexed("p.plan"), std::make_pair(8, 1));
  EXPECT_EQ(Indexed("p.plan_gold"), std::make_pair(0, 2));
  EXPECT_EQ(MaterialBundleTable::GetRewards(6, 1009)->mChapter, 1010);
}

TEST_F(BundleIndexLoadTest, AFailingBundleTableCostsTheIndexOnlyItsOwnRows) {
  StartBundle({
      {"DisparityBundleData", "3 d p.disp 1.0 0 0 0"},
      {"MaterialBundleData", MaterialLine(5, "p.mat", 1010) + "\n5 broken p.broken x 0 0 0 0"},
      {"GoldBundleData", "1 p.gold 60"},
  });
  LogCapture log;
  Table::LoadAll();
  EXPECT_TRUE(log.Contains("load table error, "));
  EXPECT_TRUE(log.Contains(", MaterialBundleData"));
  EXPECT_EQ(Indexed("p.disp"), std::make_pair(2, 3));
  EXPECT_EQ(Indexed("p.mat"), std::make_pair(10, 5));  // stored before the error
  EXPECT_EQ(Indexed("p.broken"), std::make_pair(-1, -1));
  EXPECT_EQ(Indexed("p.gold"), std::make_pair(0, 1));  // behind the failing table: loaded
}

}  // namespace
