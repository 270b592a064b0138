// The skill and skin tables on small inline texts: the handbook's one-field lines and
// the hero that brings a skill, scroll salvage and upgrade costs by rarity and level,
// the four reinforcement steps of a skin with their completeness check, and the skin
// shop's bundles with their product index entries.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/PawnTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/SkillHandbookTable.h"
#include "tables/SkillScrollSalvageTable.h"
#include "tables/SkillUpgradeTable.h"
#include "tables/SkinReinforceTable.h"
#include "tables/SkinshopBundleTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

// The tables under test are reached through static calls and keep their rows between tests, so
// this fixture empties each one the tests fill. Without that, a hero or product left by one test
// could satisfy or break a lookup in the next.
class SkillSkinTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    // Loading an empty text leaves no heroes behind. GetSourcePawn searches this table, so
    // leftover heroes would change its answer.
    PawnTable().Load("", false);
    SkillHandbookTable::Clear();
    SkillScrollSalvageTable::Clear();
    SkillUpgradeTable::Clear();
    SkinReinforceTable::Clear();
    SkinshopBundleTable::Clear();
    // SkinshopBundleTable writes into this index while loading, yet the index is a table of its
    // own and needs its own Clear.
    ShopBundlesTable::Clear();
  }
};

// A "PawnData" line of a hero that drops the given skill.
std::string SkillSkinTablesPawnLine(int kind, int dropSkill) {
  // Just the first column and the third from the end vary; the rest are fixed filler. The closing
  // newline lets calls be joined into one text.
  return std::to_string(kind) +
         " 3 5 4 2 0 7 900 0 1 1.5 0.25 1.1 10 11 12 13 1 2 3 4 100 20 30 5 6 7 8 0.1 1.5 0.2 0.3 hero_name"
         " icons icon_a models model_a voice vo_a 50 30 20 2 4 401 402 9 6 2 1 8 " +
         std::to_string(dropSkill) + " 1234 5\n";
}

TEST_F(SkillSkinTablesTest, TheHandbookTakesOneFieldLinesAndFindsTheFirstHeroDroppingASkill) {
  // Of six lines three survive: zero, empty and negative lines are skipped, columns after the
  // first are ignored, surrounding spaces do no harm, and the repeated 1201 is kept twice.
  SkillHandbookTable().Load("1201\n0\n\n-4\n1305 extra columns\n  1201  ", false);
  EXPECT_EQ(SkillHandbookTable::GetSkillsDisplay(), (std::vector<int32_t>{1201, 1305, 1201}));
  EXPECT_THROW(SkillHandbookTable().Load("1201\nx", false), TableError);
  // The failed load had already dropped the earlier three entries and stored its own first line,
  // so one entry remains.
  EXPECT_EQ(SkillHandbookTable::GetSkillsDisplay(), (std::vector<int32_t>{1201}));

  PawnTable().Load(SkillSkinTablesPawnLine(5, 0) + SkillSkinTablesPawnLine(3, 1201) + SkillSkinTablesPawnLine(8, 1201),
                   false);
  EXPECT_EQ(SkillHandbookTable::GetSourcePawn(1201), 3);  // hero-table order, not the kind
  // No hero drops 1305, and 0 is the answer for "none".
  EXPECT_EQ(SkillHandbookTable::GetSourcePawn(1305), 0);
  EXPECT_EQ(SkillHandbookTable::GetSourcePawn(0), 0);  // not hero 5, who drops nothing
}

TEST_F(SkillSkinTablesTest, ScrollSalvageAndUpgradeCostsByRarityAndLevel) {
  // Rarity 2 appears twice. Both rows are stored, hence the size of 3, but Get stops at the first
  // and gives 250, not 999.
  SkillScrollSalvageTable().Load("1 100\n2 250\n2 999", false);
  ASSERT_TRUE(SkillScrollSalvageTable::Get(2));
  EXPECT_EQ(SkillScrollSalvageTable::Get(2)->mMoneyGain, 250);
  EXPECT_FALSE(SkillScrollSalvageTable::Get(3));
  EXPECT_EQ(SkillScrollSalvageTable::GetAll().size(), 3u);
  EXPECT_THROW(SkillScrollSalvageTable().Load("1 x", false), TableError);

  // The text columns are level, rarity, cost, while Get takes rarity first and then level: Get(3,
  // 2) matches the line "2 3 20".
  SkillUpgradeTable().Load("1 3 10\n2 3 20\n1 4 15\n2 3 99", false);
  ASSERT_TRUE(SkillUpgradeTable::Get(3, 2));
  EXPECT_EQ(SkillUpgradeTable::Get(3, 2)->mCost, 20);  // the first of two rows
  EXPECT_EQ(SkillUpgradeTable::Get(4, 1)->mCost, 15);
  EXPECT_FALSE(SkillUpgradeTable::Get(4, 2));  // rarity present, level absent
  EXPECT_FALSE(SkillUpgradeTable::Get(5, 1));  // rarity absent
  // Rows are grouped by rarity, and the group of rarity 3 keeps its repeated level: costs 10, 20
  // and 99.
  EXPECT_EQ(SkillUpgradeTable::GetAll().at(3).size(), 3u);
  EXPECT_THROW(SkillUpgradeTable().Load("1 3", false), TableError);
  // The line without a cost is not stored, and the row "1 3 10" of the earlier load is gone too.
  EXPECT_FALSE(SkillUpgradeTable::Get(3, 1));
}

TEST_F(SkillSkinTablesTest, SkinStepsByQualityWithTheirBounds) {
  // Columns are skin kind, quality, material count, money price, success rate and scale. The fifth
  // line repeats quality 2.
  SkinReinforceTable().Load(
      "700 1 1 100 10000 1.1\n700 2 2 200 8000 1.2\n700 3 3 300 6000 1.3\n700 4 4 400 4000 1.5\n"
      "700 2 9 900 5000 1.25",  // replaces step 2
      false);
  const auto step = SkinReinforceTable::Get(700, 4);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->mMaterialCount, 4);
  EXPECT_EQ(step->mMoneyPrice, 400);
  EXPECT_EQ(step->mSuccessRate, 4000);
  EXPECT_FLOAT_EQ(step->mScale, 1.5f);
  // Here the later row wins, unlike the upgrade costs above, where the first does: the count is 9,
  // not 2.
  EXPECT_EQ(SkinReinforceTable::Get(700, 2)->mMaterialCount, 9);
  EXPECT_EQ(SkinReinforceTable::baseRate, 10000);
  // Qualities run from 1 to 4; values just outside and a negative one must give no row.
  for (const int16_t quality : {0, 5, -1}) EXPECT_FALSE(SkinReinforceTable::Get(700, quality));
  EXPECT_FALSE(SkinReinforceTable::Get(701, 1));

  // A quality outside 1 to 4 or beyond 16 bits fails the table; earlier rows stay.
  EXPECT_THROW(SkinReinforceTable().Load("700 1 1 1 1 1\n700 5 1 1 1 1", false), TableError);
  // The load stops at the bad second line without undoing the first.
  EXPECT_TRUE(SkinReinforceTable::Get(700, 1));
  // 40000 is above 32767, the largest signed 16-bit value. The next text fails for another reason:
  // its line lacks the scale.
  EXPECT_THROW(SkinReinforceTable().Load("700 40000 1 1 1 1", false), TableError);
  EXPECT_THROW(SkinReinforceTable().Load("700 1 1 1 1", false), TableError);
}

TEST_F(SkillSkinTablesTest, ASkinMissingStepsLoadsWithOneError) {
  LogCapture log;
  // Two skins are incomplete: 700 lacks step 4, and 701 has nothing but step 4. The error is still
  // logged once for the load, not once per skin, and the load does not throw.
  SkinReinforceTable().Load("700 1 1 1 1 1\n700 2 1 1 1 1\n700 3 1 1 1 1\n701 4 1 1 1 1", false);
  int errors = 0;
  for (const auto& entry : log.Entries()) {
    // Matches are counted over the full message, because a plain Contains could not tell one error
    // from two.
    if (entry.message == "Error found in SkinReinforceData, Please Check it.") ++errors;
  }
  EXPECT_EQ(errors, 1);
  for (const int16_t quality : {1, 2, 3}) EXPECT_TRUE(SkinReinforceTable::Get(700, quality));
  EXPECT_FALSE(SkinReinforceTable::Get(700, 4));
  EXPECT_TRUE(SkinReinforceTable::Get(701, 4));

  // The capture still holds the error of the first load, which would make the check below fail.
  log.Clear();
  SkinReinforceTable().Load("700 1 1 1 1 1\n700 2 1 1 1 1\n700 3 1 1 1 1\n700 4 1 1 1 1", false);
  EXPECT_FALSE(log.Contains("Error found in SkinReinforceData"));
}

TEST_F(SkillSkinTablesTest, SkinShopBundlesAreKeyedUniquelyAndJoinTheProductIndex) {
  // The last three columns form the item, so 1003 701 20 becomes a SkinShard item with mData1 20.
  SkinshopBundleTable().Load("1 700 7 com.game.skin1 3 0 200 700 1\n2 701 8 com.game.skin2 4 5 1003 701 20", false);
  const auto row = SkinshopBundleTable::Get(2);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mSkinKind, 701);
  EXPECT_EQ(row->mPawnKind, 8);
  EXPECT_EQ(row->mProductId, "com.game.skin2");
  EXPECT_EQ(row->mGrade, 4);
  EXPECT_EQ(row->mNeedKind, 5);
  EXPECT_EQ(row->mItem->mType, MerchType::SkinShard);
  EXPECT_EQ(row->mItem->mData1, 20);
  EXPECT_FALSE(SkinshopBundleTable::Get(3));
  EXPECT_EQ(SkinshopBundleTable::GetAll().size(), 2u);

  const auto product = ShopBundlesTable::GetByProductId("com.game.skin1");
  ASSERT_TRUE(product);
  EXPECT_EQ(product->mShopType, ShopType::Skinshop);
  // The index stores the bundle's own id, 1, rather than its skin kind 700 or hero kind 7.
  EXPECT_EQ(product->mKind, 1);

  EXPECT_THROW(SkinshopBundleTable().Load("1 700 7 a 3 0 200 700 1\n1 701 8 b 4 5 200 701 1", false), TableError);
  EXPECT_TRUE(SkinshopBundleTable::Get(1));  // the first row stays
  // The item group is one column short.
  EXPECT_THROW(SkinshopBundleTable().Load("1 700 7 a 3 0 200 700", false), TableError);
}

TEST_F(SkillSkinTablesTest, NoneOfTheFiveTakesHotfixRows) {
  // Install limits the registry to these five tables. AddAll then creates them, and must run
  // before Find can return any of them by asset name.
  TableRegistry::Install({&TableRegistry::Make<SkillHandbookTable>, &TableRegistry::Make<SkillScrollSalvageTable>,
                          &TableRegistry::Make<SkillUpgradeTable>, &TableRegistry::Make<SkinReinforceTable>,
                          &TableRegistry::Make<SkinshopBundleTable>});
  Table::AddAll();
  // Each row here has the columns that a normal Load accepts, so the empty tables below show that
  // Hotfix ignored the rows, not that parsing failed.
  Table::Find("SkillHandbookData")->Hotfix("1201 1", false);
  Table::Find("SkillScrollSalvageData")->Hotfix("1 100", false);
  Table::Find("SkillUpgradeData")->Hotfix("1 3 10", false);
  Table::Find("SkinReinforceData")->Hotfix("700 1 1 1 1 1", false);
  Table::Find("SkinshopBundleData")->Hotfix("1 700 7 a 3 0 200 700 1", false);
  EXPECT_TRUE(SkillHandbookTable::GetSkillsDisplay().empty());
  EXPECT_TRUE(SkillScrollSalvageTable::GetAll().empty());
  EXPECT_TRUE(SkillUpgradeTable::GetAll().empty());
  EXPECT_TRUE(SkinReinforceTable::GetAll().empty());
  EXPECT_TRUE(SkinshopBundleTable::GetAll().empty());
  // A bundle row that had been taken in would also have registered its product, so the index is
  // checked as well.
  EXPECT_FALSE(ShopBundlesTable::GetByProductId("a"));
}

}  // namespace
