// The star-stone and talent tables on small inline texts: quality rows by position,
// talent rows with their 16-bit level cap and count, the preset upgrade factors and
// the reset prices with their fallback to the highest count.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/TableFixture.h"
#include "tables/StarStoneReinforceTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"
#include "tables/TalentBookType.h"
#include "tables/TalentResetTable.h"
#include "tables/TalentTable.h"
#include "tables/TalentUpgradeTable.h"

namespace {

// Empties the static tables whose leftovers could reach another test. TalentUpgradeTable is not
// among them; the one test that reads its factors loads it first.
class StarStoneTalentTables : public TableFixture {
 protected:
  void ResetTables() override {
    StarStoneReinforceTable().Load("", false);
    TalentTable().Load("", false);
    // A load of empty text would not be enough here, because the row with the highest count
    // survives reloads. Reset drops that row too, which the test starting from "nothing ever
    // loaded" relies on.
    TalentResetTable::Reset();
  }
};

// The level cap, the eighth column, is passed as text so that a test can write values that do not
// fit or are not numbers.
std::string TalentLine(int32_t kind, const std::string& levelCap = "30") {
  return std::to_string(kind) + " 2 3 4 2 50 6 " + levelCap + " 9001 3 talent_name talent_desc\n";
}

TEST_F(StarStoneTalentTables, StarStoneRowsAreFoundByPositionWithinZeroToFifteen) {
  std::string text;
  // Row q holds level q, consuming count q + 1 and harmonic value q * 10, so row 15 gives 150. The
  // loop writes 17 rows, one more than Get can reach.
  for (int32_t q = 0; q < 17; ++q) {
    text += std::to_string(q) + " " + std::to_string(q + 1) + " " + std::to_string(q * 10) + "\n";
  }
  StarStoneReinforceTable().Load(text, false);
  ASSERT_NE(StarStoneReinforceTable::Get(15), nullptr);
  EXPECT_EQ(StarStoneReinforceTable::Get(15)->mHarmonicValue, 150);
  EXPECT_EQ(StarStoneReinforceTable::Get(0)->mConsumingCount, 1);
  EXPECT_EQ(StarStoneReinforceTable::Get(16), nullptr);  // a 17th row is never reached
  EXPECT_EQ(StarStoneReinforceTable::Get(-1), nullptr);
  // Fewer rows than qualities: the qualities past the rows give none.
  StarStoneReinforceTable().Load("7 2 5\n", false);
  EXPECT_EQ(StarStoneReinforceTable::Get(0)->mLevel, 7);  // position, not the written level
  EXPECT_EQ(StarStoneReinforceTable::Get(1), nullptr);
  // The third column is missing.
  EXPECT_THROW(StarStoneReinforceTable().Load("0 1\n", false), TableError);
}

TEST_F(StarStoneTalentTables, TalentRowsKeepTheirColumnsAndMaxKindCountsRows) {
  TalentTable().Load(TalentLine(3) + TalentLine(9, "-5") + TalentLine(12), false);
  // Three rows give 3 although the largest kind is 12, so this value is no upper bound for the
  // kinds in use.
  EXPECT_EQ(TalentTable::maxKind(), 3);
  const auto t = TalentTable::Get(3);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->mPrerequisite, 2);
  EXPECT_EQ(t->mPrerequisiteLevel, 3);
  EXPECT_EQ(t->mUnlockLevel, 4);
  EXPECT_EQ(t->mTalentBookType, TalentBookType::RogueTalentBook);
  EXPECT_EQ(t->mUnlockCost, 50);
  EXPECT_EQ(t->mGrowthGroupKind, 6);
  EXPECT_EQ(t->mLevelCap, 30);
  EXPECT_EQ(t->mGearKind, 9001);
  EXPECT_EQ(t->mClass, 3);
  EXPECT_EQ(t->mNameKey, "talent_name");
  EXPECT_EQ(t->mDescKey, "talent_desc");
  // The cap is signed and a negative one is stored as written, without clamping.
  EXPECT_EQ(TalentTable::Get(9)->mLevelCap, -5);
  EXPECT_EQ(TalentTable::Get(4), nullptr);
  EXPECT_EQ(TalentTable::GetAll().size(), 3u);
  // Comparing addresses shows that both calls return the same container, not equal copies.
  EXPECT_EQ(&TalentTable::DataList(), &TalentTable::GetAll());
  // A reload starts the count again.
  TalentTable().Load(TalentLine(1), false);
  // One row gives 1; a count carried over from the first load would give 4.
  EXPECT_EQ(TalentTable::maxKind(), 1);
}

TEST_F(StarStoneTalentTables, TalentLoadFailsOnDuplicatesWideLevelCapsAndShortLines) {
  // The four texts are a repeated kind, a cap above the 16-bit maximum of 32767, a cap that is no
  // number, and a line of eleven columns without the description key.
  for (const std::string& text : {TalentLine(3) + TalentLine(3), TalentLine(3, "40000"), TalentLine(3, "x"),
                                  std::string("3 2 3 4 2 50 6 30 9001 3 name\n")}) {
    EXPECT_THROW(TalentTable().Load(text, false), TableError) << text;
  }
}

TEST_F(StarStoneTalentTables, UpgradeFactorsPresetTheFirstFiftyLevels) {
  TalentUpgradeTable().Load("1 0.5\n2 1.25\n1 0.75\n55 3\n", false);
  EXPECT_FLOAT_EQ(TalentUpgradeTable::Get(1), 0.75f);  // the later line wins
  EXPECT_FLOAT_EQ(TalentUpgradeTable::Get(2), 1.25f);
  EXPECT_FLOAT_EQ(TalentUpgradeTable::Get(55), 3.0f);
  // Level 30 is preset to 0 and level 60 has no entry, yet Get answers 0 for both. Telling them
  // apart takes GetAll().contains.
  EXPECT_EQ(TalentUpgradeTable::Get(30), 0.0f);
  EXPECT_EQ(TalentUpgradeTable::Get(60), 0.0f);
  EXPECT_TRUE(TalentUpgradeTable::GetAll().contains(49));
  // The line for level 55 adds just that level; it does not fill the gap from 50 to 54.
  EXPECT_FALSE(TalentUpgradeTable::GetAll().contains(50));
  // A reload presets levels 0 to 49 again.
  TalentUpgradeTable().Load("", false);
  // The preset overwrites the 0.75 of the first load, so no factor of levels 0 to 49 outlives a
  // reload.
  EXPECT_EQ(TalentUpgradeTable::Get(1), 0.0f);
  EXPECT_THROW(TalentUpgradeTable().Load("1 x\n", false), TableError);
}

TEST_F(StarStoneTalentTables, ResetPriceFallsBackToTheHighestCountSeen) {
  TalentResetTable().Load("0 10\n1 20\n2 40\n", false);
  EXPECT_EQ(TalentResetTable::Get(1)->mPrice, 20);
  // Counts without a row, whether past the end or negative, get the row of the highest count, here
  // count 2 with price 40.
  EXPECT_EQ(TalentResetTable::Get(7)->mPrice, 40);
  EXPECT_EQ(TalentResetTable::Get(-1)->mPrice, 40);
  EXPECT_EQ(TalentResetTable::maxResetCount(), 2);
  // The highest row outlives a reload that no longer holds it.
  TalentResetTable().Load("0 5\n", false);
  EXPECT_EQ(TalentResetTable::Get(0)->mPrice, 5);
  // Count 1 is no longer in the table, so the fallback answers. That is still the old row of count
  // 2, since the new count 0 is not higher.
  EXPECT_EQ(TalentResetTable::Get(1)->mPrice, 40);
  EXPECT_THROW(TalentResetTable().Load("0 5\n0 6\n", false), TableError);
}

TEST_F(StarStoneTalentTables, ResetTableOfOnlyCountZeroStillAnswersLaterCounts) {
  EXPECT_EQ(TalentResetTable::Get(0), nullptr);  // nothing ever loaded
  // Count 0 must itself become the fallback row. If just counts above 0 qualified, the lookup of 3
  // would find nothing instead of the price 15.
  TalentResetTable().Load("0 15\n", false);
  ASSERT_NE(TalentResetTable::Get(3), nullptr);
  EXPECT_EQ(TalentResetTable::Get(3)->mPrice, 15);
}

TEST_F(StarStoneTalentTables, TablesRegisterUnderTheirAssetNamesAndIgnoreHotfixRows) {
  Table::AddAll();
  for (const char* name : {"StarStoneReinforceData", "TalentData", "TalentUpgradeData", "TalentResetData"}) {
    EXPECT_NE(Table::Find(name), nullptr) << name;
  }
  // The same line loads normally through Load, so the missing row shows that Hotfix skipped it.
  Table::Find("TalentData")->Hotfix(TalentLine(5), false);
  EXPECT_EQ(TalentTable::Get(5), nullptr);
  Table::Find("TalentResetData")->Hotfix("0 1", false);
  // Because Get falls back to the highest row, null here means that neither the table nor the
  // fallback took the row.
  EXPECT_EQ(TalentResetTable::Get(0), nullptr);
}

}  // namespace
