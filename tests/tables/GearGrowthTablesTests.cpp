// The gear variant, upgrade-cost and growth-curve tables on small inline texts: variant
// pools with their root lookups, upgrade costs and totals with the money-bound level
// walk, and growth curves with their trailing comments and hot-fix rows.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/GearUpgradeTable.h"
#include "tables/GearVariantTable.h"
#include "tables/GrowthGroupTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

class GearGrowthTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    GearVariantTable::Clear();
    GearUpgradeTable::Clear();
    GrowthGroupTable::Clear();
  }
};

TEST_F(GearGrowthTablesTest, VariantPoolsMapEachGearKindToItsRootAndVariant) {
  GearVariantTable().Load("501 500 10 0\n502 500 5 2\n601 600 1 1\n503 500 7 3\n", false);
  int32_t variant = -1;
  EXPECT_EQ(GearVariantTable::GetRootKindWithVariant(502, variant), 500);
  EXPECT_EQ(variant, 2);
  EXPECT_EQ(GearVariantTable::GetRootKindWithVariant(501, variant), 500);
  EXPECT_EQ(variant, 0);
  EXPECT_EQ(GearVariantTable::GetRootKindWithVariant(777, variant), 0);
  EXPECT_EQ(variant, 0);
  EXPECT_EQ(GearVariantTable::GetRootGearKind(601), 600);
  EXPECT_EQ(GearVariantTable::GetRootGearKind(777), 0);
  EXPECT_EQ(GearVariantTable::GetRootGearKind(500), 0);  // a root is not in its own pool

  const auto pool = GearVariantTable::Get(500);
  ASSERT_TRUE(pool);
  EXPECT_EQ(pool->mPool, (std::vector<int32_t>{501, 502, 503}));
  EXPECT_EQ(pool->mWeights, (std::vector<int32_t>{10, 5, 7}));
  EXPECT_EQ(pool->mVariantKind, (std::vector<int32_t>{0, 2, 3}));
}

TEST_F(GearGrowthTablesTest, AGearKindInTwoPoolsOrAShortLineFailsTheLoad) {
  EXPECT_THROW(GearVariantTable().Load("501 500 10 0\n501 600 5 2\n", false), TableError);
  EXPECT_EQ(GearVariantTable::GetRootGearKind(501), 500);  // the rows before the error stay
  EXPECT_FALSE(GearVariantTable::Get(600));
  EXPECT_THROW(GearVariantTable().Load("501 500 10\n", false), TableError);
  // Hot-fix rows are dropped.
  GearVariantTable().Load("501 500 10 0\n", false);
  GearVariantTable().Hotfix("502 500 1 1", false);
  EXPECT_EQ(GearVariantTable::GetRootGearKind(502), 0);
}

TEST_F(GearGrowthTablesTest, UpgradeCostsAndTheirTotals) {
  GearUpgradeTable().Load("1 100\n2 150\n3 200\n", false);
  EXPECT_EQ(GearUpgradeTable::Get(1), 100);
  EXPECT_EQ(GearUpgradeTable::Get(2), 150);
  EXPECT_EQ(GearUpgradeTable::Get(4), 0);
  EXPECT_EQ(GearUpgradeTable::Get(0), 0);
  EXPECT_EQ(GearUpgradeTable::Get(50), 0);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(1), 0);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(3), 250);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(4), 450);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(50), 450);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(51), 0);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(0), 0);

  // A level given twice keeps the later cost, in its row and in the totals; level 50's
  // cost is stored yet never asked for.
  GearUpgradeTable().Load("2 10\n2 30\n50 999\n", false);
  EXPECT_EQ(GearUpgradeTable::Get(2), 30);
  EXPECT_EQ(GearUpgradeTable::Get(1), 0);  // the reload emptied the earlier rows
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(3), 30);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(50), 30);

  // Absurd costs saturate the totals instead of wrapping.
  GearUpgradeTable().Load("1 2147483647\n2 2147483647\n", false);
  EXPECT_EQ(GearUpgradeTable::GetAccumulation(3), 2147483647);
}

TEST_F(GearGrowthTablesTest, AnUpgradeLevelOutsideOneToFiftyFailsTheLoad) {
  for (const char* text : {"0 10\n", "51 10\n", "-1 10\n", "1\t\n2 x\n"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(GearUpgradeTable().Load(text, false), TableError);
  }
}

TEST_F(GearGrowthTablesTest, TheReachableLevelIsBoundByMoneyAndTheCap) {
  GearUpgradeTable().Load("1 100\n2 150\n3 200\n", false);
  struct Case {
    int16_t cur, max;
    int64_t money;
    int16_t level;
    int64_t total;
  };
  const Case cases[] = {
      {1, 10, 250, 3, 250},  // the last cost equal to the money left is paid
      {1, 10, 249, 2, 100},     {1, 10, 0, 1, 0},     {1, 10, 100000, 10, 450},  // levels 4 to 9 cost nothing
      {1, 80, 100000, 50, 450},                                                  // the cap is 50 at most
      {1, 2, 100000, 2, 100},   {5, 5, 100000, 5, 0},                            // already at the cap
      {60, 80, 100000, 60, 0},  {2, 10, -1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cur << " " << c.max << " " << c.money);
    int64_t total = -1;
    EXPECT_EQ(GearUpgradeTable::LimitReachableLevelWithGivenMoney(c.cur, c.max, c.money, total), c.level);
    EXPECT_EQ(total, c.total);
  }
}

TEST_F(GearGrowthTablesTest, GrowthCurvesWithTrailingComments) {
  GrowthGroupTable().Load("12 1.0 1.5 2.0 // word\r\n13 0.5\\comment\n14 3 /\n15 1 2\n 16\n", false);
  const auto twelve = GrowthGroupTable::Get(12);
  ASSERT_TRUE(twelve);
  EXPECT_EQ(twelve->mScales, (std::vector<float>{1.0f, 1.5f, 2.0f}));
  EXPECT_EQ(twelve->mComment, " word");
  EXPECT_EQ(GrowthGroupTable::Get(13)->mComment, "omment");  // two characters after the mark
  EXPECT_EQ(GrowthGroupTable::Get(14)->mComment, "");        // nothing after it
  EXPECT_EQ(GrowthGroupTable::Get(14)->mScales, (std::vector<float>{3.0f}));
  EXPECT_EQ(GrowthGroupTable::Get(15)->mComment, "");
  EXPECT_FALSE(GrowthGroupTable::Get(16));  // one field: skipped

  EXPECT_FLOAT_EQ(GrowthGroupTable::GetScale(12, 0), 0.0f);
  EXPECT_FLOAT_EQ(GrowthGroupTable::GetScale(12, 1), 1.0f);
  EXPECT_FLOAT_EQ(GrowthGroupTable::GetScale(12, 3), 2.0f);
  EXPECT_FLOAT_EQ(GrowthGroupTable::GetScale(12, 7), 2.0f);
  EXPECT_FLOAT_EQ(GrowthGroupTable::GetScale(99, 1), 0.0f);

  // A mark that leaves a single field behind gives no row; one at the very start cuts
  // nothing, so the line fails on its first field.
  GrowthGroupTable().Load("17 // 1 2 3\n", false);
  EXPECT_FALSE(GrowthGroupTable::Get(17));
  try {
    GrowthGroupTable().Load("12 1\n// 1 2\n", false);
    FAIL() << "no error";
  } catch (const TableError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("line 2, column 0:", 0), 0u) << e.what();
  }
  EXPECT_TRUE(GrowthGroupTable::Get(12));
  EXPECT_THROW(GrowthGroupTable().Load("12 1 x\n", false), TableError);
}

TEST_F(GearGrowthTablesTest, GrowthRowsReplaceTheirKindWithAWarningAlsoFromAHotfix) {
  LogCapture log;
  GrowthGroupTable().Load("12 1 2\n13 5\n12 3 4\n", false);
  EXPECT_TRUE(log.Contains("Hot-fixing data 12 for GrowthGroupData. "));
  EXPECT_EQ(GrowthGroupTable::Get(12)->mScales, (std::vector<float>{3.0f, 4.0f}));
  log.Clear();

  TableRegistry::Install({&TableRegistry::Make<GrowthGroupTable>});
  Table::AddAll();
  const auto table = Table::Find("GrowthGroupData");
  ASSERT_TRUE(table);
  table->Hotfix("13 7 8 9 / new curve", false);
  table->Hotfix("14 1", false);
  EXPECT_TRUE(log.Contains("Hot-fixing data 13 for GrowthGroupData. "));
  EXPECT_FALSE(log.Contains("Hot-fixing data 14"));
  EXPECT_FLOAT_EQ(GrowthGroupTable::GetScale(13, 3), 9.0f);
  EXPECT_EQ(GrowthGroupTable::Get(13)->mComment, "new curve");
  EXPECT_TRUE(GrowthGroupTable::Get(12));
  std::vector<int32_t> kinds;
  for (const auto& [kind, row] : GrowthGroupTable::GetAll()) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{12, 13, 14}));
  EXPECT_THROW(table->Hotfix("15 1.5.5", false), TableError);
}

}  // namespace
