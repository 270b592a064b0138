// The hero progression tables on small inline texts: classes, awakening tiers and
// level caps, the common talent cost curve walked in level order, constellation
// layouts with their count-prefixed groups, crystal slot and level costs, and the
// unlockable voice files by voice type.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/TableFixture.h"
#include "tables/AwakeningTable.h"
#include "tables/ClassTable.h"
#include "tables/CommonTalentCostTable.h"
#include "tables/ConstellationTable.h"
#include "tables/ResonatingCrystalUnlockTable.h"
#include "tables/ResonatingCrystalUpgradeTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"
#include "tables/UnlockablePawnVoiceTable.h"

namespace {

class HeroProgressionTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    ClassTable::Clear();
    AwakeningTable::Clear();
    CommonTalentCostTable::Clear();
    ConstellationTable::Clear();
    ResonatingCrystalUnlockTable::Clear();
    ResonatingCrystalUpgradeTable::Clear();
    UnlockablePawnVoiceTable::Clear();
  }
};

TEST_F(HeroProgressionTablesTest, ClassRowsAreUniqueByKind) {
  ClassTable().Load("1 class_warrior 1.5 3\n2 null 0.5 36\n", false);
  ASSERT_TRUE(ClassTable::Get(1));
  EXPECT_EQ(ClassTable::Get(1)->mNameID, "class_warrior");
  EXPECT_FLOAT_EQ(ClassTable::Get(1)->mAggroRate, 1.5f);
  EXPECT_EQ(ClassTable::Get(2)->mNameID, "null");  // taken as written
  EXPECT_EQ(ClassTable::Get(2)->mApplicableWeaponType, 36);
  EXPECT_EQ(ClassTable::GetClassCount(), 2);
  EXPECT_FALSE(ClassTable::Get(3));

  EXPECT_THROW(ClassTable().Load("1 a 1 1\n1 b 1 1\n", false), TableError);
  EXPECT_EQ(ClassTable::GetClassCount(), 1);
  EXPECT_THROW(ClassTable().Load("1 a 1\n", false), TableError);
}

// An awakening line: tier, rarity, min and max level, two cost triples, hero
// requirement, limit-break level.
std::string AwakeningLine(int tier, int rarity, int maxLevel) {
  return std::to_string(tier) + " " + std::to_string(rarity) + " 10 " + std::to_string(maxLevel) +
         " 3002 0 5 1 0 1000 2 4\n";
}

TEST_F(HeroProgressionTablesTest, AwakeningTiersAndLevelCaps) {
  AwakeningTable().Load(AwakeningLine(1, 3, 60) + AwakeningLine(2, 5, 80), false);
  EXPECT_EQ(AwakeningTable::PawnLevelCapNoAwakening(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(AwakeningTable::GetHardLevelCap(4), 60);
  EXPECT_EQ(AwakeningTable::GetHardLevelCap(5), 80);
  EXPECT_EQ(AwakeningTable::GetHardLevelCap(2), 0);
  const auto tier = AwakeningTable::Get(2);
  ASSERT_TRUE(tier);
  EXPECT_EQ(static_cast<int32_t>(tier->mRequireMerch[0]->mType), 3002);
  EXPECT_EQ(tier->mRequireMerch[0]->mData1, 5);
  EXPECT_EQ(tier->mRequireMerch[1]->mData1, 1000);
  EXPECT_EQ(tier->mRequirePawn, 2);
  EXPECT_EQ(tier->mBreakLimit, 4);
  EXPECT_FALSE(AwakeningTable::Get(3));

  // The last tier-0 row sets the cap; a reload without one restores the largest int.
  AwakeningTable().Load(AwakeningLine(0, 1, 40) + AwakeningLine(1, 3, 60) + AwakeningLine(0, 1, 50), false);
  EXPECT_EQ(AwakeningTable::PawnLevelCapNoAwakening(), 50);
  EXPECT_EQ(AwakeningTable::Get(0)->mMaxLevel, 40);  // lookups take the first
  AwakeningTable().Load(AwakeningLine(1, 3, 60), false);
  EXPECT_EQ(AwakeningTable::PawnLevelCapNoAwakening(), std::numeric_limits<int32_t>::max());
  EXPECT_THROW(AwakeningTable().Load("0 1 10 40 3002 0 5 1 0 1000 2\n", false), TableError);
}

TEST_F(HeroProgressionTablesTest, CommonTalentLevelsAreWalkedInAscendingOrder) {
  CommonTalentCostTable().Load("5 50 25\n0 0 5\n2 20 15\n1 10 10\n", false);
  EXPECT_EQ(CommonTalentCostTable::MaxKey(), 5);
  std::vector<int32_t> levels;
  for (const auto& [level, row] : CommonTalentCostTable::GetAll()) levels.push_back(level);
  EXPECT_EQ(levels, (std::vector<int32_t>{0, 1, 2, 5}));

  EXPECT_EQ(CommonTalentCostTable::GetByIndex(3)->mLevel, 5);
  EXPECT_EQ(CommonTalentCostTable::GetByIndex(0)->mCost, 0);
  EXPECT_FALSE(CommonTalentCostTable::GetByIndex(4));
  EXPECT_FALSE(CommonTalentCostTable::GetByIndex(-1));
  EXPECT_EQ(CommonTalentCostTable::Get(4)->mLevel, 2);
  EXPECT_EQ(CommonTalentCostTable::Get(9)->mLevel, 5);
  EXPECT_EQ(CommonTalentCostTable::Get(2)->mLevel, 2);
  EXPECT_FALSE(CommonTalentCostTable::Get(-1));

  // The levels above the given one, below the row count (4), whose cap exceeds the
  // limit; level 3 has no row and is passed over.
  EXPECT_EQ(CommonTalentCostTable::GetNextLevel(5, 0), 1);
  EXPECT_EQ(CommonTalentCostTable::GetNextLevel(10, 0), 2);
  EXPECT_EQ(CommonTalentCostTable::GetNextLevel(15, 0), 0);  // level 5 lies past the count
  EXPECT_EQ(CommonTalentCostTable::GetNextLevel(0, 2), 0);
  EXPECT_EQ(CommonTalentCostTable::GetNextLevel(0, std::numeric_limits<int32_t>::max()), 0);
  EXPECT_EQ(CommonTalentCostTable::GetNextLevel(0, std::numeric_limits<int32_t>::min()), 0);

  // Only levels above the lowest: nothing that low.
  CommonTalentCostTable().Load("3 1 1\n", false);
  EXPECT_FALSE(CommonTalentCostTable::Get(2));
  EXPECT_EQ(CommonTalentCostTable::Get(100)->mLevel, 3);
  CommonTalentCostTable().Load("", false);
  EXPECT_EQ(CommonTalentCostTable::MaxKey(), -1);
  EXPECT_FALSE(CommonTalentCostTable::Get(0));

  // A repeated level fails; the rows before it stay, in level order.
  EXPECT_THROW(CommonTalentCostTable().Load("4 1 1\n2 1 1\n4 2 2\n", false), TableError);
  EXPECT_EQ(CommonTalentCostTable::GetByIndex(0)->mLevel, 2);
  EXPECT_EQ(CommonTalentCostTable::Get(3)->mLevel, 2);
}

TEST_F(HeroProgressionTablesTest, ConstellationGroupsAndTheWholeComment) {
  ConstellationTable().Load(
      "10 2 1 3 0.5 1 -2 0 4 1 2 3 1 0 1 # star_map extra\n"
      "11 0 1 0 0 #\n"
      "12 -1 0\n",
      false);
  const auto ten = ConstellationTable::Get(10);
  ASSERT_TRUE(ten);
  ASSERT_EQ(ten->mSockets.size(), 2u);
  EXPECT_TRUE(ten->mSockets[0].mIsCoreSocket);
  EXPECT_EQ(ten->mSockets[0].mApplicableElement, 3);
  EXPECT_FLOAT_EQ(ten->mSockets[0].mPosition[0], 0.5f);
  EXPECT_FLOAT_EQ(ten->mSockets[0].mPosition[2], -2.0f);
  EXPECT_FALSE(ten->mSockets[1].mIsCoreSocket);
  EXPECT_FLOAT_EQ(ten->mSockets[1].mPosition[2], 3.0f);
  ASSERT_EQ(ten->mLinks.size(), 1u);
  EXPECT_EQ(ten->mLinks[0].mIndexHead, 0);
  EXPECT_EQ(ten->mLinks[0].mIndexTail, 1);
  ASSERT_TRUE(ten->mMeta);
  EXPECT_EQ(ten->mMeta->mComment, "star_map extra");

  // Socket count 0 reads the link count from column 2.
  const auto eleven = ConstellationTable::Get(11);
  EXPECT_TRUE(eleven->mSockets.empty());
  ASSERT_EQ(eleven->mLinks.size(), 1u);
  EXPECT_EQ(eleven->mLinks[0].mIndexTail, 0);
  ASSERT_TRUE(eleven->mMeta);
  EXPECT_EQ(eleven->mMeta->mComment, "");  // a separator alone: no comment
  EXPECT_TRUE(ConstellationTable::Get(12)->mSockets.empty());

  // Meta not wanted: no meta record at all.
  ConstellationTable().Load("10 0 0 # note\n", true);
  EXPECT_FALSE(ConstellationTable::Get(10)->mMeta);

  for (const char* bad : {"10 1 1 3 0.5 1\n", "10 0 2 0 1\n", "10 99999999 0\n", "10 0 0\n10 0 0\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ConstellationTable().Load(bad, false), TableError);
  }
}

TEST_F(HeroProgressionTablesTest, CrystalCostsAndTheUpgradeTableStaysUnregistered) {
  ResonatingCrystalUnlockTable().Load("1 10 100\n2 20 200\n1 99 99\n", false);
  EXPECT_EQ(ResonatingCrystalUnlockTable::Get(1)->mCostCrystal, 10);  // the first row of the slot
  EXPECT_EQ(ResonatingCrystalUnlockTable::Get(2)->mCostGold, 200);
  EXPECT_FALSE(ResonatingCrystalUnlockTable::Get(3));
  ResonatingCrystalUpgradeTable().Load("1 500 50\n", false);
  EXPECT_EQ(ResonatingCrystalUpgradeTable::Get(1)->mCostExp, 50);
  EXPECT_FALSE(ResonatingCrystalUpgradeTable::Get(2));

  Table::AddAll();
  EXPECT_TRUE(Table::Find("ResonatingCrystalUnlockData"));
  EXPECT_FALSE(Table::Find("ResonatingCrystalUpgradeData"));
  EXPECT_EQ(TableRegistry::FactoryOf("ResonatingCrystalUpgradeTable"), nullptr);
}

TEST_F(HeroProgressionTablesTest, VoiceFilesAreListedPerVoiceType) {
  UnlockablePawnVoiceTable().Load("vo_a_1 2 1 101\nvo_b_1 7 1 102\nvo_a_2 2 0 0\n", false);
  const auto attack = UnlockablePawnVoiceTable::Get(2);
  ASSERT_TRUE(attack);
  ASSERT_EQ(attack->size(), 2u);
  EXPECT_EQ((*attack)[0]->PawnVoiceFileName, "vo_a_1");
  EXPECT_EQ((*attack)[0]->mFeature, UnlockablePawnVoice::Pawn);
  EXPECT_EQ((*attack)[0]->mRequirement, 101);
  EXPECT_EQ((*attack)[1]->mFeature, UnlockablePawnVoice::Nothing);
  EXPECT_EQ(UnlockablePawnVoiceTable::Get(7)->size(), 1u);
  EXPECT_EQ(UnlockablePawnVoiceTable::Get(5), nullptr);  // none, not an empty list

  // A reload empties the lists it handed out.
  UnlockablePawnVoiceTable().Load("vo_c 5 1 103\n", false);
  EXPECT_TRUE(attack->empty());
  EXPECT_EQ(UnlockablePawnVoiceTable::Get(2), nullptr);
  EXPECT_EQ(UnlockablePawnVoiceTable::Get(5)->size(), 1u);

  for (const char* bad : {"vo 40000 1 1\n", "vo 2 1\n", "vo x 1 1\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(UnlockablePawnVoiceTable().Load(bad, false), TableError);
  }
}

}  // namespace
