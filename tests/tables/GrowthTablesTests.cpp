// The hero growth tables on small inline texts: level costs, merge rows and their
// filter columns, limit-break and over-limit steps with their totals, the express
// prices, salvage yields and rank scores, and their registration.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/TableFixture.h"
#include "tables/ExpressAwakeningTable.h"
#include "tables/ExpressGearReinforceTable.h"
#include "tables/ExpressLimitBreakTable.h"
#include "tables/MerchInfo.h"
#include "tables/OverLimitTable.h"
#include "tables/PawnLimitBreakTable.h"
#include "tables/PawnMergeTable.h"
#include "tables/PawnRankScoreTable.h"
#include "tables/PawnSalvageTable.h"
#include "tables/PawnUpgradeTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

class GrowthTables : public TableFixture {
 protected:
  void ResetTables() override {
    PawnUpgradeTable().Load("", false);
    PawnMergeTable().Load("", false);
    OverLimitTable().Load("", false);
    ExpressAwakeningTable().Load("", false);
    ExpressLimitBreakTable().Load("", false);
    ExpressGearReinforceTable().Load("", false);
    PawnRankScoreTable().Load("", false);
    PawnLimitBreakTable::Clear();
    PawnSalvageTable::Clear();
  }
};

// ---- level costs ----

TEST_F(GrowthTables, UpgradeGettersGiveTheLevelsFieldsAndZeroForAMissingLevel) {
  PawnUpgradeTable().Load("1 10 100 1\n2 20 200 2\n7\n1 11 110 3\n", false);
  EXPECT_EQ(PawnUpgradeTable::GetAll().size(), 2u);  // "7" alone is skipped
  EXPECT_EQ(PawnUpgradeTable::GetExp(1), 11);        // the later line for level 1 replaces the first
  EXPECT_EQ(PawnUpgradeTable::GetSilver(1), 110);
  EXPECT_EQ(PawnUpgradeTable::GetBadge(2), 2);
  EXPECT_EQ(PawnUpgradeTable::GetExp(3), 0);
  EXPECT_EQ(PawnUpgradeTable::GetSilver(3), 0);
  EXPECT_EQ(PawnUpgradeTable::GetBadge(3), 0);
  EXPECT_THROW(PawnUpgradeTable().Load("1 10 100", false), TableError);
}

// ---- merge ----

TEST_F(GrowthTables, MergeReadsAtMostTwoFilterSlotsAndKeepsTheFodderCountAsWritten) {
  // Hero 5: rarities 3, 5, 4; the rarity-5 row has 3 fodders and two filter slots, the
  // column behind them is ignored; the rarity-4 row has none and 8 columns.
  PawnMergeTable().Load(
      "5 3 100 1 2 3 merge_a 1 5 3 0 1\n"
      "5 5 300 0 0 0 merge_b 3 5 4 0 1 6 4 2 0 999\n"
      "5 4 200 0 0 0 merge_c 0\n"
      "5 3 999 0 0 0 merge_dup 0\n",
      false);
  ASSERT_NE(PawnMergeTable::Get(5), nullptr);
  EXPECT_EQ(PawnMergeTable::Get(5)->size(), 4u);
  const auto r5 = PawnMergeTable::Get(5, 5);
  ASSERT_NE(r5, nullptr);
  EXPECT_EQ(r5->mFoddersNum, 3);
  EXPECT_EQ(r5->mDesc, "merge_b");
  EXPECT_EQ(PawnMergeTable::Get(5, 3)->mMoneyPrice, 100);  // the first rarity-3 row wins
  EXPECT_EQ(PawnMergeTable::Get(5, 3)->mBadgePrice[2], 3);
  // The two filter slots keep pawn, rarity, classes and faction; a row without fodder has none.
  ASSERT_TRUE(r5->mFoddersFilters[0] && r5->mFoddersFilters[1]);
  const PawnFilter& f0 = *r5->mFoddersFilters[0];
  const PawnFilter& f1 = *r5->mFoddersFilters[1];
  EXPECT_EQ(std::vector<int32_t>(
                {f0.mPawn, f0.mRarity, f0.mClasses, f0.mFaction, f1.mPawn, f1.mRarity, f1.mClasses, f1.mFaction}),
            std::vector<int32_t>({5, 4, 0, 1, 6, 4, 2, 0}));
  EXPECT_FALSE(PawnMergeTable::Get(5, 4)->mFoddersFilters[0]);
  ASSERT_TRUE(PawnMergeTable::Get(5, 3)->mFoddersFilters[0]);
  EXPECT_FALSE(PawnMergeTable::Get(5, 3)->mFoddersFilters[1]);
  EXPECT_EQ(PawnMergeTable::Get(5, 9), nullptr);
  EXPECT_EQ(PawnMergeTable::Get(6, 3), nullptr);
  EXPECT_EQ(PawnMergeTable::Get(6), nullptr);
  EXPECT_TRUE(PawnMergeTable::CanBeMerged(5));
  EXPECT_FALSE(PawnMergeTable::CanBeMerged(6));
  EXPECT_EQ(PawnMergeTable::GetMaxRarity(5), 5);
  EXPECT_EQ(PawnMergeTable::GetMaxRarity(6), 1);
}

TEST_F(GrowthTables, MergeFailsWhenAFilterSlotIsShortOrMalformed) {
  EXPECT_THROW(PawnMergeTable().Load("5 3 100 0 0 0 d 1 5 3 0\n", false), TableError);
  EXPECT_THROW(PawnMergeTable().Load("5 3 100 0 0 0 d 2 5 3 0 1 x 0 0 0\n", false), TableError);
  // A negative count reads no filter; a hero whose rows all name rarity 0 still reports 1.
  PawnMergeTable().Load("8 0 1 0 0 0 d -1\n", false);
  EXPECT_EQ(PawnMergeTable::GetMaxRarity(8), 1);
}

// ---- limit break ----

TEST_F(GrowthTables, LimitBreakTotalsSumTheStepsUpToTenAndSkipEmptySlots) {
  // Steps 1 to 10 except 4, points 1 to 10.
  PawnLimitBreakTable().Load(
      "1 1 10 0 0 0\n2 2 20 0 0 0\n3 3 30 0 0 0\n5 5 0 0 0 0\n6 6 0 0 0 0\n"
      "7 7 0 0 0 0\n8 8 0 0 0 0\n9 9 0 0 0 0\n10 10 0 1 2 3\n",
      false);
  struct Case {
    int32_t mLb;
    int16_t mTotal;
  };
  for (const Case c : {Case{15, 51}, Case{10, 51}, Case{4, 6}, Case{5, 11}, Case{1, 1}, Case{0, 0}, Case{-3, 0}}) {
    EXPECT_EQ(PawnLimitBreakTable::GetTotalPoints(c.mLb), c.mTotal) << c.mLb;
  }
  EXPECT_EQ(PawnLimitBreakTable::Get(4), nullptr);
  EXPECT_EQ(PawnLimitBreakTable::Get(0), nullptr);
  EXPECT_EQ(PawnLimitBreakTable::Get(11), nullptr);
  ASSERT_NE(PawnLimitBreakTable::Get(10), nullptr);
  EXPECT_EQ(PawnLimitBreakTable::Get(10)->mBadgePrice[1], 2);
  // A reload writes only the steps it names.
  PawnLimitBreakTable().Load("4 100 0 0 0 0\n", false);
  EXPECT_EQ(PawnLimitBreakTable::GetTotalPoints(4), 106);
}

TEST_F(GrowthTables, LimitBreakRejectsStepsOutsideItsSlotsAndSaturatesItsSixteenBitTotal) {
  for (const char* text : {"0 1 0 0 0 0", "11 1 0 0 0 0", "1 40000 0 0 0 0", "1 1 0 0 0"}) {
    EXPECT_THROW(PawnLimitBreakTable().Load(text, false), TableError) << text;
  }
  PawnLimitBreakTable().Load("1 30000 0 0 0 0\n2 30000 0 0 0 0\n3 -30000 0 0 0 0\n", false);
  EXPECT_EQ(PawnLimitBreakTable::GetTotalPoints(2), 32767);  // not wrapped to a negative total
  EXPECT_EQ(PawnLimitBreakTable::GetTotalPoints(3), 30000);
}

// ---- over limit ----

TEST_F(GrowthTables, OverLimitReadsFilterAndCostGroupsWithoutFillers) {
  OverLimitTable().Load(
      "7 1 5 0 2 1 0 100 21 2 3\n"   // no filter: column 4 holds the cost count
      "7 2 6 1 7 10 3 1 2001 4 1\n"  // one filter of three columns, one cost
      "7 3 7 -1 0\n",                // negative counts read nothing
      false);
  const auto s1 = OverLimitTable::Get(7, 1);
  ASSERT_NE(s1, nullptr);
  EXPECT_EQ(s1->mFodderNumber, 0);
  EXPECT_EQ(s1->mMerchNumber, 2);
  ASSERT_EQ(s1->mMerches.size(), 2u);
  EXPECT_EQ(s1->mMerches[0]->mType, MerchType::Money0);
  EXPECT_EQ(s1->mMerches[0]->mData1, 100);
  EXPECT_EQ(s1->mMerches[1]->mType, MerchType::Badge);
  EXPECT_EQ(s1->mMerches[1]->mData0, 2);
  EXPECT_EQ(s1->mMerches[1]->mData1, 3);
  const auto s2 = OverLimitTable::Get(7, 2);
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(s2->mFodderNumber, 1);
  ASSERT_EQ(s2->mFilters.size(), 1u);  // pawn, rarity, faction; no class column
  EXPECT_EQ(s2->mFilters[0]->mPawn, 7);
  EXPECT_EQ(s2->mFilters[0]->mRarity, 10);
  EXPECT_EQ(s2->mFilters[0]->mFaction, 3);
  EXPECT_EQ(s2->mFilters[0]->mClasses, 0);
  EXPECT_TRUE(s1->mFilters.empty());
  ASSERT_EQ(s2->mMerches.size(), 1u);
  EXPECT_EQ(static_cast<int32_t>(s2->mMerches[0]->mType), 2001);
  EXPECT_TRUE(OverLimitTable::Get(7, 3)->mMerches.empty());
  EXPECT_EQ(OverLimitTable::Get(7, 4), nullptr);
  EXPECT_EQ(OverLimitTable::Get(7, 0), nullptr);
  EXPECT_EQ(OverLimitTable::Get(8, 1), nullptr);
}

TEST_F(GrowthTables, OverLimitTotalsAddTheFirstStepsAndLaterLinesReplace) {
  OverLimitTable().Load("3 1 1 0 0\n3 2 2 0 0\n3 3 4 0 0\n3 4 8 0 0\n3 5 16 0 0\n3 2 32 0 0\n", false);
  struct Case {
    int32_t mOverLimit;
    int32_t mTotal;
  };
  for (const Case c : {Case{3, 37}, Case{9, 61}, Case{5, 61}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
    EXPECT_EQ(OverLimitTable::GetTotalLevelCap(3, c.mOverLimit), c.mTotal) << c.mOverLimit;
  }
  EXPECT_EQ(OverLimitTable::GetTotalLevelCap(4, 5), 0);
  // Steps 1 and 3 only: the empty slot 2 counts 0.
  OverLimitTable().Load("3 1 1 0 0\n3 3 4 0 0\n", false);
  EXPECT_EQ(OverLimitTable::GetTotalLevelCap(3, 5), 5);
  // Level-cap gains near the i32 maximum saturate.
  OverLimitTable().Load("3 1 2000000000 0 0\n3 2 2000000000 0 0\n", false);
  EXPECT_EQ(OverLimitTable::GetTotalLevelCap(3, 2), 2147483647);
}

TEST_F(GrowthTables, OverLimitFailsOnBadStepsKindsAndCounts) {
  for (const char* text : {
           "3 0 1 0 0",           // step below 1
           "3 6 1 0 0",           // step above 5
           "40000 1 1 0 0",       // the kind is written as i16
           "3 1 1 1 5 0",         // a filter needs three columns
           "3 1 1 2000000000 0",  // a huge filter count fails before reading
           "3 1 1 0 1 1 0",       // a cost needs three columns
           "3 1 1 0 2000000000",  // a huge cost count fails before reading
           "3 1 1 0",             // the cost count is missing
       }) {
    EXPECT_THROW(OverLimitTable().Load(text, false), TableError) << text;
  }
}

// ---- express prices ----

TEST_F(GrowthTables, ExpressPricesTakeTheFirstMatchAndZeroOnAMiss) {
  struct Family {
    Table* mTable;
    std::function<int32_t(int32_t, int32_t)> mPrice;
  };
  ExpressAwakeningTable awakening;
  ExpressLimitBreakTable limitBreak;
  ExpressGearReinforceTable gear;
  const std::vector<Family> families = {
      {&awakening, &ExpressAwakeningTable::GetPrice},
      {&limitBreak, &ExpressLimitBreakTable::GetPrice},
      {&gear, &ExpressGearReinforceTable::GetPrice},
  };
  for (const Family& f : families) {
    f.mTable->Load("1 2 100\n1 2 200\n3 -1 50\n", false);
    EXPECT_EQ(f.mPrice(1, 2), 100) << f.mTable->assetname();
    EXPECT_EQ(f.mPrice(3, -1), 50);
    EXPECT_EQ(f.mPrice(2, 1), 0);
    EXPECT_EQ(f.mPrice(1, 3), 0);
    EXPECT_EQ(f.mPrice(1 + 65536, 2), 100);  // keys compare as 16-bit values
    EXPECT_THROW(f.mTable->Load("40000 1 5\n", false), TableError);
    EXPECT_THROW(f.mTable->Load("1 1\n", false), TableError);
  }
}

// ---- salvage ----

TEST_F(GrowthTables, SalvageSumsPerKindInTheirOrderAndLeavesOutEmptySums) {
  PawnSalvageTable().Load("1 100 0 0 0 0\n2 50 0 0 0 0\n3 10 2 0 4 5\n", false);
  EXPECT_TRUE(PawnSalvageTable::GetSalvagePawnRewardData({}).empty());

  const std::vector<int32_t> moneyOnly = {1, 2, 7};  // rarity 7 has no row and adds nothing
  const auto money = PawnSalvageTable::GetSalvagePawnRewardData(moneyOnly);
  ASSERT_EQ(money.size(), 1u);
  EXPECT_EQ(money[0]->mType, MerchType::Money0);
  EXPECT_EQ(money[0]->mData0, 0);
  EXPECT_EQ(money[0]->mData1, 150);

  const std::vector<int32_t> mixed = {3, 3, 1, 0, 11};
  const auto all = PawnSalvageTable::GetSalvagePawnRewardData(mixed);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->mType, MerchType::Money0);
  EXPECT_EQ(all[0]->mData1, 120);
  EXPECT_EQ(all[1]->mType, MerchType::SummonByproduct);
  EXPECT_EQ(all[1]->mData1, 4);
  EXPECT_EQ(all[2]->mType, MerchType::Badge);
  EXPECT_EQ(all[2]->mData0, 1);
  EXPECT_EQ(all[2]->mData1, 8);
  EXPECT_EQ(all[3]->mData0, 2);
  EXPECT_EQ(all[3]->mData1, 10);
}

TEST_F(GrowthTables, SalvageRejectsRaritiesOutsideItsSlotsAndSaturatesLargeSums) {
  for (const char* text : {"0 1 0 0 0 0", "11 1 0 0 0 0", "1 1 0 0 0"}) {
    EXPECT_THROW(PawnSalvageTable().Load(text, false), TableError) << text;
  }
  PawnSalvageTable().Load("10 2000000000 0 0 0 0\n", false);
  EXPECT_EQ(PawnSalvageTable::Get(11), nullptr);
  EXPECT_EQ(PawnSalvageTable::Get(9), nullptr);
  const std::vector<int32_t> two = {10, 10};
  const auto result = PawnSalvageTable::GetSalvagePawnRewardData(two);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0]->mData1, 2147483647);  // not wrapped to a negative amount
}

// ---- rank score ----

TEST_F(GrowthTables, RankScoreAddsTheLimitBreakRowWhenItExists) {
  PawnRankScoreTable().Load("4 100\n12 30\n4 999\n5 200\n", false);
  struct Case {
    int32_t mRarity;
    int32_t mLimitBreak;
    int32_t mScore;
  };
  for (const Case c : {Case{4, 2, 130}, Case{4, 0, 100}, Case{4, 3, 100}, Case{5, 2, 230}, Case{6, 2, 0},
                       Case{4, 2147483647, 100}, Case{4, -8, 100}}) {
    EXPECT_EQ(PawnRankScoreTable::GetPawnScore(c.mRarity, c.mLimitBreak), c.mScore)
        << c.mRarity << " " << c.mLimitBreak;
  }
  EXPECT_EQ(PawnRankScoreTable::Get(4)->mScore, 100);  // the first row of a level wins
  EXPECT_EQ(PawnRankScoreTable::Get(3), nullptr);
  EXPECT_EQ(PawnRankScoreTable::AllData().size(), 4u);
  PawnRankScoreTable().Load("1 2000000000\n11 2000000000\n", false);
  EXPECT_EQ(PawnRankScoreTable::GetPawnScore(1, 1), 2147483647);
}

// ---- registration ----

TEST_F(GrowthTables, TablesRegisterUnderTheirAssetNamesAndIgnoreHotfixRows) {
  Table::AddAll();
  for (const char* name :
       {"PawnUpgradeData", "PawnMergeData", "PawnLimitBreakData", "PawnSalvageData", "ExpressLimitBreakData",
        "ExpressAwakeningData", "ExpressGearReinforceData", "PawnRankScoreData", "OverLimitData"}) {
    EXPECT_NE(Table::Find(name), nullptr) << name;
  }
  Table::Find("PawnUpgradeData")->Hotfix("1 10 100 1", false);
  EXPECT_EQ(PawnUpgradeTable::GetExp(1), 0);
  Table::Find("PawnLimitBreakData")->Hotfix("1 5 0 0 0 0", false);
  EXPECT_EQ(PawnLimitBreakTable::Get(1), nullptr);
}

}  // namespace
