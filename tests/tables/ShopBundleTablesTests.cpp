// The shop bundle and offer tables on small inline texts: the product index and its
// precedence rules (also through a real LoadAll over a bundle "tables"), the VIP
// points, the periodical bundles with their period queries, the popup offers, the
// monthly bundles and the first-recharge day blocks.

#include <gtest/gtest.h>

#include <memory>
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
#include "tables/FestivalEventBundleTable.h"
#include "tables/FirstRechargeTable.h"
#include "tables/MonthFundTypeTable.h"
#include "tables/MonthlyBundleTable.h"
#include "tables/PeriodicalBundleTable.h"
#include "tables/PopupBundleTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"

namespace {

class ShopBundleTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    ShopBundlesTable::Clear();
    ShopBundlesVipPointTable::Clear();
    PeriodicalBundleTable::Clear();
    PopupBundleTable::Clear();
    MonthlyBundleTable::Clear();
    FirstRechargeTable::Clear();
    FestivalEventBundleTable::Clear();
    MonthFundTypeTable::Clear();
  }

  // The shop type and kind the index holds for an identifier; (-1, -1) when none.
  static std::pair<int, int> Indexed(std::string_view productId) {
    const auto entry = ShopBundlesTable::GetByProductId(productId);
    if (!entry) return {-1, -1};
    return {static_cast<int>(entry->mShopType), entry->mKind};
  }
};

// A "PeriodicalBundleData" line: id, period, money type, level 3, purchases, the
// unkept decimal, name, product, discount 15, then the item group as written.
std::string PeriodicalLine(int id, int type, int money, int purchases, std::string_view product,
                           std::string_view items = "0") {
  return std::to_string(id) + " " + std::to_string(type) + " " + std::to_string(money) + " 3 " +
         std::to_string(purchases) + " 1.5 name_" + std::to_string(id) + " " + std::string(product) + " 15 " +
         std::string(items);
}

TEST_F(ShopBundleTablesTest, TheProductIndexKeepsOneEntryPerIdentifier) {
  ShopBundlesTable::AddData(ShopType::GoldShop, 4, "p.gold");
  ShopBundlesTable::AddData(ShopType::PeriodicalBundle, 9, "p.gold");  // replaces
  EXPECT_EQ(Indexed("p.gold"), std::make_pair(3, 9));
  EXPECT_EQ(ShopBundlesTable::GetAll().size(), 1u);
  EXPECT_EQ(ShopBundlesTable::GetByProductId("p.missing"), nullptr);
  EXPECT_EQ(ShopBundlesTable::GetByProductId("P.GOLD"), nullptr);  // exact identifiers

  // The prepared form refuses an identifier already present and keeps the old entry.
  auto prepared = std::make_shared<ShopBundlesTable::Data>();
  prepared->mShopType = ShopType::Skinshop;
  prepared->mKind = 1;
  prepared->mProductId = "p.gold";
  EXPECT_THROW(ShopBundlesTable::AddData(prepared), TableError);
  EXPECT_EQ(Indexed("p.gold"), std::make_pair(3, 9));
  prepared->mProductId = "p.skin";
  ShopBundlesTable::AddData(prepared);
  EXPECT_EQ(Indexed("p.skin"), std::make_pair(5, 1));

  ShopBundlesTable::Clear();
  EXPECT_EQ(ShopBundlesTable::GetByProductId("p.skin"), nullptr);
}

TEST_F(ShopBundleTablesTest, VipPointsLetTheLastRowOfAnIdentifierWin) {
  LogCapture log;
  ShopBundlesVipPointTable().Load("p.a 10 100\np.b 20 200\np.a 30 300", false);
  EXPECT_EQ(ShopBundlesVipPointTable::GetPoint("p.a"), 30);
  EXPECT_EQ(ShopBundlesVipPointTable::GetPoint("p.b"), 20);
  EXPECT_EQ(ShopBundlesVipPointTable::GetPoint("p.none"), 0);
  EXPECT_EQ(ShopBundlesVipPointTable::GetAll().Get("p.a")->mCumulativePoint, 300);
  EXPECT_TRUE(log.Entries().empty());  // no warning for a repeated identifier
  EXPECT_NE(LoadError(ShopBundlesVipPointTable(), "p.a 10"), "no error");
}

TEST_F(ShopBundleTablesTest, APeriodicalRowReadsItsColumnsAndRegistersItsProduct) {
  PeriodicalBundleTable().Load(PeriodicalLine(5, 2, 1, 4, "p.week", "2 2 0 100 1001 7 3"), false);
  const auto row = PeriodicalBundleTable::Get(5);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mType, PeriodicalBundleSubType::Weekly);
  EXPECT_EQ(row->mMoneyType, PeriodicalBundleMoneyType::Cash);
  EXPECT_EQ(row->mLevel, 3);
  EXPECT_EQ(row->mPurchaseTimes, 4);
  EXPECT_EQ(row->mNameKey, "name_5");
  EXPECT_EQ(row->mProductId, "p.week");
  EXPECT_EQ(row->mDiscount, 15);
  EXPECT_EQ(row->mItemCount, 2);
  ASSERT_EQ(row->mItems.size(), 2u);
  EXPECT_EQ(row->mItems[0]->mType, MerchType::Money1);
  EXPECT_EQ(row->mItems[0]->mData1, 100);
  EXPECT_EQ(row->mItems[1]->mType, MerchType::PawnShard);
  EXPECT_EQ(row->mItems[1]->mData0, 7);
  EXPECT_EQ(row->mItems[1]->mData1, 3);
  EXPECT_EQ(Indexed("p.week"), std::make_pair(3, 5));

  PeriodicalBundleTable().Load(PeriodicalLine(6, 1, 0, 1, "p.free", "0"), false);
  EXPECT_TRUE(PeriodicalBundleTable::Get(6)->mItems.empty());
  EXPECT_EQ(PeriodicalBundleTable::Get(5), nullptr);   // the load emptied the table
  EXPECT_EQ(Indexed("p.week"), std::make_pair(3, 5));  // but not the index
}

TEST_F(ShopBundleTablesTest, PeriodicalRowsThatFailTheLoad) {
  struct Case {
    std::string text;
  };
  const Case cases[] = {
      {PeriodicalLine(1, 1, 0, 1, "p.1", "-1")},          // a negative count
      {PeriodicalLine(1, 1, 0, 1, "p.1", "2 1 0 5")},     // fewer items than the count
      {PeriodicalLine(1, 1, 0, 1, "p.1", "")},            // no count column
      {"1 1 0 3 1 x name p.1 15 0"},                      // the unkept column is not a number
      {PeriodicalLine(1, 1, 0, 1, "p.1", "99999999999")}  // a count beyond 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_NE(LoadError(PeriodicalBundleTable(), c.text), "no error");
  }
}

TEST_F(ShopBundleTablesTest, ARepeatedPeriodicalIdStopsTheLoadWithTheFirstRowRegistered) {
  const std::string error = LoadError(
      PeriodicalBundleTable(), PeriodicalLine(5, 1, 0, 1, "p.first") + "\n" + PeriodicalLine(5, 1, 0, 1, "p.second"));
  EXPECT_NE(error, "no error");
  EXPECT_EQ(PeriodicalBundleTable::GetAll().size(), 1u);
  EXPECT_EQ(PeriodicalBundleTable::Get(5)->mProductId, "p.first");
  EXPECT_EQ(Indexed("p.first"), std::make_pair(3, 5));
  EXPECT_EQ(Indexed("p.second"), std::make_pair(-1, -1));
}

TEST_F(ShopBundleTablesTest, PeriodQueriesReturnNewListsInTextOrder) {
  PeriodicalBundleTable().Load(PeriodicalLine(30, 1, 0, 1, "p.30") + "\n" +      // daily, free
                                   PeriodicalLine(10, 1, 1, 1, "p.10") + "\n" +  // daily, cash
                                   PeriodicalLine(20, 2, 0, 1, "p.20") + "\n" +  // weekly, free
                                   PeriodicalLine(5, 1, 0, 0, "p.5"),            // daily, free
                               false);
  auto ids = [](const PeriodicalBundleTable::Rows& rows) {
    std::vector<int32_t> out;
    for (const auto& row : rows) out.push_back(row->mID);
    return out;
  };
  EXPECT_EQ(ids(PeriodicalBundleTable::GetByType(PeriodicalBundleSubType::Daily)), (std::vector<int32_t>{30, 10, 5}));
  auto free = PeriodicalBundleTable::GetFreeBundles(PeriodicalBundleSubType::Daily);
  EXPECT_EQ(ids(free), (std::vector<int32_t>{30, 5}));
  free.clear();  // the caller's own list
  EXPECT_EQ(ids(PeriodicalBundleTable::GetFreeBundles(PeriodicalBundleSubType::Daily)), (std::vector<int32_t>{30, 5}));
  EXPECT_TRUE(PeriodicalBundleTable::GetByType(PeriodicalBundleSubType::Monthly).empty());
  EXPECT_EQ(PeriodicalBundleTable::GetAll().begin()->first, 30);  // text order
}

// A "PopupBundleData" line: kind, type 2, value, sub id, time limit, pop limit, the
// unkept decimal, item kind, product, name, description, discount, background, then
// the reward group as written.
std::string PopupLine(int kind, int itemKind, std::string_view rewards) {
  return std::to_string(kind) + " 2 1005 0 3600 2 0.5 " + std::to_string(itemKind) + " p.pop" + std::to_string(kind) +
         " pop_name pop_desc 30 2 " + std::string(rewards);
}

TEST_F(ShopBundleTablesTest, PopupOffersAreAListWhoseSearchesFindTheFirst) {
  PopupBundleTable().Load(PopupLine(7, 70, "1 1 0 500") + "\n" + PopupLine(7, 71, "0") + "\n" + PopupLine(8, 70, "-2"),
                          false);
  ASSERT_EQ(PopupBundleTable::GetAll().size(), 3u);
  const auto first = PopupBundleTable::GetAll()[0];
  EXPECT_EQ(first->mType, PopupBundleType::ChapterProgression);
  EXPECT_EQ(first->mValue, 1005);
  EXPECT_EQ(first->mTimeLimit, 3600);
  EXPECT_EQ(first->mPopLmit, 2);
  EXPECT_EQ(first->mProductId, "p.pop7");
  EXPECT_EQ(first->mDescKey, "pop_desc");
  EXPECT_EQ(first->mDiscount, 30);
  EXPECT_EQ(first->mBackground, 2);
  ASSERT_EQ(first->mRewardInfos.size(), 1u);
  EXPECT_EQ(first->mRewardInfos[0]->mData1, 500);
  EXPECT_TRUE(PopupBundleTable::GetAll()[1]->mRewardInfos.empty());
  EXPECT_TRUE(PopupBundleTable::GetAll()[2]->mRewardInfos.empty());

  EXPECT_EQ(PopupBundleTable::GetKind(7), first);
  EXPECT_EQ(PopupBundleTable::Get(70), first);
  EXPECT_EQ(PopupBundleTable::Get(71), PopupBundleTable::GetAll()[1]);
  EXPECT_EQ(PopupBundleTable::GetKind(9), nullptr);
  EXPECT_EQ(PopupBundleTable::Get(7), nullptr);      // Get searches item kinds
  EXPECT_EQ(ShopBundlesTable::GetAll().size(), 0u);  // popup offers are not indexed

  // Reloading drops the rewards of the old rows, also for a holder of one.
  PopupBundleTable().Load(PopupLine(9, 90, "0"), false);
  EXPECT_TRUE(first->mRewardInfos.empty());
  EXPECT_EQ(PopupBundleTable::GetAll().size(), 1u);
}

TEST_F(ShopBundleTablesTest, MonthlyBundlesAreUniqueAndRegisterTheirProducts) {
  MonthlyBundleTable().Load("3 month_name 2 0 300 1001 4 10 p.month3", false);
  const auto row = MonthlyBundleTable::Get(3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mNameKey, "month_name");
  EXPECT_EQ(row->mMainContent->mData1, 300);
  EXPECT_EQ(row->mSubContent->mType, MerchType::PawnShard);
  EXPECT_EQ(row->mSubContent->mData0, 4);
  EXPECT_EQ(Indexed("p.month3"), std::make_pair(1, 3));
  EXPECT_NE(LoadError(MonthlyBundleTable(), "3 a 0 0 0 0 0 0 p.a\n3 b 0 0 0 0 0 0 p.b"), "no error");
  EXPECT_NE(LoadError(MonthlyBundleTable(), "4 a 0 0 0 0 0 0"), "no error");
}

// A "FirstRechargeData" line: the kind, then three day blocks, block b holding day
// `firstDay + b` and rewards whose amounts are kind*100 + day*10 + slot.
std::string RechargeLine(int kind, int firstDay) {
  std::string line = std::to_string(kind);
  for (int b = 0; b < 3; ++b) {
    const int day = firstDay + b;
    line += " " + std::to_string(day);
    for (int slot = 0; slot < 3; ++slot) line += " 2 0 " + std::to_string(kind * 100 + day * 10 + slot);
  }
  return line;
}

TEST_F(ShopBundleTablesTest, AFirstRechargeLineYieldsThreeDayRows) {
  FirstRechargeTable().Load(RechargeLine(2, 1) + "\n" + RechargeLine(1, 1) + "\n" + RechargeLine(1, 1), false);
  ASSERT_EQ(FirstRechargeTable::GetAll().size(), 9u);
  const auto row = FirstRechargeTable::Get(1, 2);
  ASSERT_TRUE(row);
  EXPECT_EQ(row, FirstRechargeTable::GetAll()[4]);  // the second block of the first line of kind 1
  EXPECT_EQ(row->mKind, 1);
  EXPECT_EQ(row->mContent[0]->mData1, 120);
  EXPECT_EQ(row->mContent[2]->mData1, 122);
  EXPECT_EQ(FirstRechargeTable::Get(2, 3)->mContent[1]->mData1, 231);
  EXPECT_EQ(FirstRechargeTable::Get(1, 4), nullptr);
  EXPECT_EQ(FirstRechargeTable::Get(3, 1), nullptr);

  // A short line fails the load and leaves none of its days behind.
  std::string shortLine = RechargeLine(3, 1);
  shortLine.resize(shortLine.rfind(' '));
  EXPECT_NE(LoadError(FirstRechargeTable(), RechargeLine(1, 1) + "\n" + shortLine), "no error");
  EXPECT_EQ(FirstRechargeTable::GetAll().size(), 3u);
}

// ---- The product index over a real LoadAll ------------------------------------------

class ShopBundleLoadTest : public ShopBundleTablesTest {
 protected:
  void StartBundle(const PackedBundles::Texts& texts) { ASSERT_TRUE(mBundles.Start({{"tables", texts}})); }

  Engine mEngine;
  PackedBundles mBundles{"shop-bundle-index"};
};

TEST_F(ShopBundleLoadTest, TheTableRegisteredLaterWinsAndAddAllStartsAfresh) {
  StartBundle({
      {"MonthlyBundleData", "1 m 0 0 0 0 0 0 p.shared\n2 m 0 0 0 0 0 0 p.monthly"},
      {"PeriodicalBundleData", PeriodicalLine(7, 1, 1, 1, "p.shared")},
      {"FestivalEventBundleData",
       "4 1 f p.fest 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
       "5 1 f p.late 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
      {"MonthFundTypeData", "1 2 0 fund 980 0 0 0 p.late"},
  });
  ShopBundlesTable::AddData(ShopType::GoldShop, 1, "p.stale");
  LogCapture log;
  Table::LoadAll();
  EXPECT_FALSE(log.Contains("load table error"));
  EXPECT_EQ(Indexed("p.stale"), std::make_pair(-1, -1));  // emptied before the tables loaded
  EXPECT_EQ(Indexed("p.shared"), std::make_pair(3, 7));   // periodical (75) after monthly (55)
  EXPECT_EQ(Indexed("p.monthly"), std::make_pair(1, 2));
  EXPECT_EQ(Indexed("p.fest"), std::make_pair(6, 4));
  EXPECT_EQ(Indexed("p.late"), std::make_pair(9, 2));  // month fund (136) after festival (101), by fund type
}

TEST_F(ShopBundleLoadTest, ALoadErrorCostsTheIndexOnlyTheRowsOfItsTable) {
  StartBundle({
      {"MonthlyBundleData", "1 m 0 0 0 0 0 0 p.monthly"},
      {"PeriodicalBundleData", PeriodicalLine(5, 1, 0, 1, "p.first") + "\n" + PeriodicalLine(5, 1, 0, 1, "p.second")},
      {"FestivalEventBundleData", "4 1 f p.fest 0 0 0 0 0 0 0 0 0 0 0 0 0 0"},
  });
  LogCapture log;
  Table::LoadAll();
  EXPECT_TRUE(log.Contains("load table error, "));
  EXPECT_TRUE(log.Contains(", PeriodicalBundleData"));
  EXPECT_EQ(Indexed("p.monthly"), std::make_pair(1, 1));
  EXPECT_EQ(Indexed("p.first"), std::make_pair(3, 5));
  EXPECT_EQ(Indexed("p.second"), std::make_pair(-1, -1));
  EXPECT_EQ(Indexed("p.fest"), std::make_pair(6, 4));  // behind the failing table: loaded
}

TEST_F(ShopBundleLoadTest, TheTablesTakeTheirRegistryPositions) {
  Table::AddAll();
  auto position = [](std::string_view asset) {
    for (size_t i = 0; i < Table::all().size(); ++i) {
      if (Table::all()[i]->assetname() == asset) return static_cast<int>(i);
    }
    return -1;
  };
  const std::vector<std::string_view> inOrder = {"PopupBundleData", "MonthlyBundleData", "PeriodicalBundleData",
                                                 "ShopBundlesVipPointData", "FirstRechargeData"};
  for (size_t i = 1; i < inOrder.size(); ++i) {
    SCOPED_TRACE(inOrder[i]);
    EXPECT_GE(position(inOrder[i - 1]), 0);
    EXPECT_LT(position(inOrder[i - 1]), position(inOrder[i]));
  }
  EXPECT_NE(dynamic_cast<PeriodicalBundleTable*>(Table::Find("PeriodicalBundleData").get()), nullptr);
}

}  // namespace
