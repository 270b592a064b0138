// The gem and harmonic tables on small inline texts: gem upgrade costs and money
// totals, the reinforce and salvage arrays that a load overwrites only where it has
// lines, and the harmonic thresholds of heroes and gem elements; the rules every slot
// table shares (the hero limit-break and salvage tables too).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/TableFixture.h"
#include "tables/GearUpgradeTable.h"
#include "tables/GemHarmonicTable.h"
#include "tables/GemReinforceTable.h"
#include "tables/GemSalvageTable.h"
#include "tables/GemUpgradeTable.h"
#include "tables/HarmonicTable.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnSalvageTable.h"
#include "tables/TableError.h"

namespace {

class GemTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    GemUpgradeTable::Clear();
    GemReinforceTable::Clear();
    GemSalvageTable::Clear();
    HarmonicTable::Clear();
    GemHarmonicTable::Clear();
    PawnLimitBreakTable::Clear();
    PawnSalvageTable::Clear();
    GearUpgradeTable::Clear();
  }
};

// The gem and gear upgrade tables keep the same running totals of their step costs:
// they hold at the i32 bounds instead of wrapping, a reload starts them from 0, and a
// level given twice counts with its later cost only, so that every total is the sum of
// the step costs the table gives back.
TEST_F(GemTablesTest, UpgradeTotalsHoldAtTheI32BoundsRestartOnAReloadAndKeepALevelsLaterCost) {
  struct Case {
    Table* mTable;
    const char* mHuge;
    const char* mNegative;
    const char* mRepeated;  // level 1 given again after level 2, and level 3 twice
    int32_t (*mTotal)(int32_t level);
    int32_t (*mCost)(int32_t level);
  };
  GemUpgradeTable gem;
  GearUpgradeTable gear;
  const Case cases[] = {
      {&gem, "1 2000000000 0\n2 2000000000 0\n3 5 0\n", "1 -2000000000 0\n2 -2000000000 0\n",
       "1 2000000000 0\n2 100000000 0\n3 7 0\n1 40 0\n3 -9 0\n",
       [](int32_t level) { return GemUpgradeTable::GetAccumulation(level); },
       [](int32_t level) {
         int32_t money = 0;
         int32_t dust = 0;
         GemUpgradeTable::Get(level, money, dust);
         return money;
       }},
      {&gear, "1 2000000000\n2 2000000000\n3 5\n", "1 -2000000000\n2 -2000000000\n",
       "1 2000000000\n2 100000000\n3 7\n1 40\n3 -9\n",
       [](int32_t level) { return GearUpgradeTable::GetAccumulation(static_cast<int16_t>(level)); },
       [](int32_t level) { return GearUpgradeTable::Get(static_cast<int16_t>(level)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mTable->assetname());
    c.mTable->Load(c.mHuge, false);
    EXPECT_EQ(c.mTotal(2), 2000000000);
    EXPECT_EQ(c.mTotal(3), INT32_MAX);
    EXPECT_EQ(c.mTotal(4), INT32_MAX);  // held, not wrapped by the next step's cost
    c.mTable->Load(c.mNegative, false);
    EXPECT_EQ(c.mTotal(2), -2000000000);
    EXPECT_EQ(c.mTotal(3), INT32_MIN);
    EXPECT_EQ(c.mTotal(4), INT32_MIN);

    // The replaced 2000000000 no longer counts: the totals are not held at the bound.
    c.mTable->Load(c.mRepeated, false);
    EXPECT_EQ(c.mCost(1), 40);
    EXPECT_EQ(c.mCost(3), -9);
    EXPECT_EQ(c.mTotal(2), 40);
    EXPECT_EQ(c.mTotal(3), 100000040);
    EXPECT_EQ(c.mTotal(4), 100000031);
    int64_t sum = 0;
    for (int32_t level = 1; level <= 20; ++level) {
      SCOPED_TRACE(level);
      EXPECT_EQ(c.mTotal(level), sum);
      sum += c.mCost(level);
    }
  }
}

// A key given twice in one text is not an error: the later line's row takes the slot.
// A key outside the slots fails the load with an error that names the key column, the
// key and the slots.
TEST_F(GemTablesTest, SlotTablesKeepTheLaterLineOfASlotAndFailOnAKeyOutsideTheirSlots) {
  GemReinforceTable reinforce;
  GemSalvageTable salvage;
  PawnLimitBreakTable limitBreak;
  PawnSalvageTable pawnSalvage;
  struct Case {
    Table& mTable;
    const char* mRepeated;
    std::function<int32_t()> mLaterValue;
    const char* mOutside;
    const char* mError;
  };
  const std::vector<Case> cases = {
      {reinforce, "3 1 1 1\n3 7 1 1\n", [] { return GemReinforceTable::Get(3)->mMaterialCount; }, "26 1 1 1\n",
       "line 1, column 0: quality 26 is outside 1 to 25"},
      {salvage, "2 1 1\n2 7 1\n", [] { return GemSalvageTable::Get(2)->mMoneyGain; }, "0 1 1\n",
       "line 1, column 0: rarity 0 is outside 1 to 5"},
      {limitBreak, "4 1 0 0 0 0\n4 7 0 0 0 0\n", [] { return int32_t{PawnLimitBreakTable::Get(4)->mPoints}; },
       "1 1 0 0 0 0\n11 1 0 0 0 0\n", "line 2, column 0: step 11 is outside 1 to 10"},
      {pawnSalvage, "10 1 0 0 0 0\n10 7 0 0 0 0\n", [] { return PawnSalvageTable::Get(10)->mMoneyGain; },
       "-1 1 0 0 0 0\n", "line 1, column 0: rarity -1 is outside 1 to 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mTable.assetname());
    EXPECT_EQ(LoadError(c.mTable, c.mRepeated), "no error");
    EXPECT_EQ(c.mLaterValue(), 7);
    EXPECT_EQ(LoadError(c.mTable, c.mOutside), c.mError);
    EXPECT_EQ(c.mLaterValue(), 7);  // the failed load took nothing away
  }
}

TEST_F(GemTablesTest, UpgradeCostsAndMoneyTotals) {
  GemUpgradeTable().Load("1 500 10\n2 800 20\n", false);
  struct Case {
    int32_t level, money, dust;
  };
  for (const Case& c : {Case{1, 500, 10}, Case{2, 800, 20}, Case{3, 0, 0}, Case{19, 0, 0}, Case{20, 0, 0},
                        Case{0, 0, 0}, Case{-5, 0, 0}}) {
    SCOPED_TRACE(c.level);
    int32_t money = -1;
    int32_t dust = -1;
    GemUpgradeTable::Get(c.level, money, dust);
    EXPECT_EQ(money, c.money);
    EXPECT_EQ(dust, c.dust);
  }
  EXPECT_EQ(GemUpgradeTable::GetAccumulation(1), 0);
  EXPECT_EQ(GemUpgradeTable::GetAccumulation(2), 500);
  EXPECT_EQ(GemUpgradeTable::GetAccumulation(3), 1300);
  EXPECT_EQ(GemUpgradeTable::GetAccumulation(20), 1300);
  EXPECT_EQ(GemUpgradeTable::GetAccumulation(21), 0);
  EXPECT_EQ(GemUpgradeTable::GetAccumulation(0), 0);

  // A reload starts from nothing.
  GemUpgradeTable().Load("2 7 1\n", false);
  int32_t money = -1;
  int32_t dust = -1;
  GemUpgradeTable::Get(1, money, dust);
  EXPECT_EQ(money, 0);
  EXPECT_EQ(GemUpgradeTable::GetAccumulation(3), 7);

  for (const char* bad : {"21 1 1\n", "0 1 1\n", "1 1\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(GemUpgradeTable().Load(bad, false), TableError);
  }
}

TEST_F(GemTablesTest, ReinforceRowsByQualitySurviveALoadWithoutTheirLine) {
  GemReinforceTable().Load("1 2 300 10000\n25 9 900 1500\n", false);
  ASSERT_TRUE(GemReinforceTable::Get(1));
  EXPECT_EQ(GemReinforceTable::Get(1)->mMaterialCount, 2);
  EXPECT_EQ(GemReinforceTable::Get(1)->mSuccessRate, GemReinforceTable::baseRate);
  EXPECT_EQ(GemReinforceTable::Get(25)->mMoneyPrice, 900);
  EXPECT_FALSE(GemReinforceTable::Get(2));  // no line for it
  EXPECT_FALSE(GemReinforceTable::Get(26));
  EXPECT_FALSE(GemReinforceTable::Get(0));
  EXPECT_FALSE(GemReinforceTable::Get(-1));

  // The next load replaces quality 1 and leaves quality 25 as it was.
  GemReinforceTable().Load("1 4 600 5000\n", false);
  EXPECT_EQ(GemReinforceTable::Get(1)->mMaterialCount, 4);
  ASSERT_TRUE(GemReinforceTable::Get(25));
  EXPECT_EQ(GemReinforceTable::Get(25)->mMaterialCount, 9);
  // Even an empty text keeps them.
  GemReinforceTable().Load("", false);
  EXPECT_TRUE(GemReinforceTable::Get(1));

  // Qualities outside 1 to 25 and outside 16 bits fail.
  for (const char* bad : {"26 1 1 1\n", "0 1 1 1\n", "40000 1 1 1\n", "3 1 1\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(GemReinforceTable().Load(bad, false), TableError);
  }
}

TEST_F(GemTablesTest, SalvageRowsByRaritySurviveALoadWithoutTheirLine) {
  GemSalvageTable().Load("1 100 1\n5 900 9\n", false);
  EXPECT_EQ(GemSalvageTable::Get(5)->mDustGain, 9);
  EXPECT_FALSE(GemSalvageTable::Get(3));
  EXPECT_FALSE(GemSalvageTable::Get(0));
  EXPECT_FALSE(GemSalvageTable::Get(6));
  GemSalvageTable().Load("5 1000 10\n", false);
  EXPECT_EQ(GemSalvageTable::Get(5)->mMoneyGain, 1000);
  ASSERT_TRUE(GemSalvageTable::Get(1));
  EXPECT_EQ(GemSalvageTable::Get(1)->mMoneyGain, 100);
  EXPECT_THROW(GemSalvageTable().Load("6 1 1\n", false), TableError);
  EXPECT_THROW(GemSalvageTable().Load("0 1 1\n", false), TableError);
}

TEST_F(GemTablesTest, HeroHarmonicsFollowTheFactionValue) {
  HarmonicTable().Load("7 2 701 4 702 6 703\n8 1 801 1 802 1 803\n7 0 1 0 2 0 3\n", false);
  EXPECT_EQ(HarmonicTable::Get(7)->mHarmonicKinds[2], 703);  // the first row of the kind
  EXPECT_FALSE(HarmonicTable::Get(9));
  struct Case {
    int32_t kind, value;
    std::vector<int32_t> harmonics;
  };
  const Case cases[] = {
      {7, 4, {701, 702}}, {7, 1, {}}, {7, 6, {701, 702, 703}}, {7, 100, {701, 702, 703}}, {9, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.value);
    std::vector<int32_t> harmonics{42};  // appended to, never cleared
    HarmonicTable::AppendToList(c.kind, c.value, harmonics);
    std::vector<int32_t> expected{42};
    expected.insert(expected.end(), c.harmonics.begin(), c.harmonics.end());
    EXPECT_EQ(harmonics, expected);
  }
  EXPECT_THROW(HarmonicTable().Load("7 2 701 4 702 6\n", false), TableError);
}

TEST_F(GemTablesTest, GemElementHarmonicsByRowIndexAndValue) {
  GemHarmonicTable().Load("3 10 901\n4 5 951\n3 20 902\n", false);
  ASSERT_TRUE(GemHarmonicTable::Get(3, 1));
  EXPECT_EQ(GemHarmonicTable::Get(3, 1)->mHarmonicKind, 902);
  EXPECT_EQ(GemHarmonicTable::Get(3, 0)->mHarmonicKind, 901);
  EXPECT_EQ(GemHarmonicTable::Get(4, 0)->mHarmonicKind, 951);
  EXPECT_FALSE(GemHarmonicTable::Get(3, 2));
  EXPECT_FALSE(GemHarmonicTable::Get(3, -1));
  EXPECT_FALSE(GemHarmonicTable::Get(5, 0));

  std::vector<int32_t> harmonics;
  GemHarmonicTable::AppendToList(3, 15, harmonics);
  EXPECT_EQ(harmonics, (std::vector<int32_t>{901}));
  GemHarmonicTable::AppendToList(3, 20, harmonics);
  EXPECT_EQ(harmonics, (std::vector<int32_t>{901, 901, 902}));
  GemHarmonicTable::AppendToList(3, 9, harmonics);
  EXPECT_EQ(harmonics.size(), 3u);
  EXPECT_THROW(GemHarmonicTable().Load("3 10\n", false), TableError);
}

}  // namespace
