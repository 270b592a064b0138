// The gear tables on small inline texts: the gear definitions with their shifting
// class group, meta columns, skill and skin indexes and hot-fix rows; the suit,
// faction and random-ability companions; the reinforcement computations; the feed,
// refine and salvage grids with their bounds; and the merchandise triple.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/GearFactionMappingTable.h"
#include "tables/GearFeedTable.h"
#include "tables/GearRandomAbilityGroupTable.h"
#include "tables/GearRefineTable.h"
#include "tables/GearReinforceTable.h"
#include "tables/GearSalvageTable.h"
#include "tables/GearTable.h"
#include "tables/MerchInfo.h"
#include "tables/PawnTable.h"
#include "tables/SuitMapTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"
#include "tables/TableRegistry.h"

namespace {

class GearTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    PawnTable().Load("", false);
    GearTable::Clear();
    SuitMapTable::Clear();
    GearFactionMappingTable::Clear();
    GearRandomAbilityGroupTable::Clear();
    GearReinforceTable::Clear();
    GearFeedTable::Clear();
    GearRefineTable::Clear();
    GearSalvageTable::Clear();
  }

  // The message of the TableError that loading `text` into `table` throws.
};

// A "GearData" line: the four leading columns, the class group as written, then the
// thirty data columns (required weapon 7, ranges 1.5 4 2.5, magic, faction 3 boost 20,
// harmonic pairs 31/1 32/2 33/3, abilities 41 to 45, group 50, refine 2, weights
// 10 20 30 40, six texts) and whatever follows.
std::string GearLine(int kind, int rarity, int type, int subtype, std::string_view classes,
                     std::string_view texts = "n d ib ia mb ma", std::string_view tail = "") {
  std::string line = std::to_string(kind) + " " + std::to_string(rarity) + " " + std::to_string(type) + " " +
                     std::to_string(subtype) + " " + std::string(classes) +
                     " 7 1.5 4 2.5 1 3 20 31 1 32 2 33 3 41 42 43 44 45 50 2 10 20 30 40 " + std::string(texts);
  if (!tail.empty()) line += " " + std::string(tail);
  return line;
}

TEST_F(GearTablesTest, AFullRowReadsEveryColumnWithHarmonicPairsInterleaved) {
  GearTable().Load(GearLine(1001, 3, 1, 4, "2 1 3", "name desc null icon null model"), false);
  const auto row = GearTable::Get(1001);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mRarity, 3);
  EXPECT_EQ(row->mType, GearType::Weapon);
  EXPECT_EQ(row->mSubType, 4);
  EXPECT_EQ(row->mApplicableClass, (1 << 1) | (1 << 3));
  EXPECT_EQ(row->mRequiredWeapon, 7);
  EXPECT_FLOAT_EQ(row->mMinRange, 1.5f);
  EXPECT_FLOAT_EQ(row->mMaxRange, 4.0f);
  EXPECT_FLOAT_EQ(row->mPreferredRange, 2.5f);
  EXPECT_TRUE(row->mDealMagicDamage);
  EXPECT_EQ(row->mFaction, 3);
  EXPECT_EQ(row->mFactionBoost, 20);
  EXPECT_EQ(row->mHarmonicKind, (std::array<int32_t, 3>{31, 32, 33}));
  EXPECT_EQ(row->mHarmonicRequirement, (std::array<int32_t, 3>{1, 2, 3}));
  EXPECT_EQ(row->mAbilityKind, (std::array<int32_t, 5>{41, 42, 43, 44, 45}));
  EXPECT_EQ(row->mAbilityGroup, 50);
  EXPECT_EQ(row->mNumRolledAbilitiesForGearRefine, 2);
  EXPECT_EQ(row->mNumRolledAbilitiesForGearDropWeight, (std::array<int32_t, 4>{10, 20, 30, 40}));
  EXPECT_EQ(row->mNameID, "name");
  EXPECT_EQ(row->mDescID, "desc");
  EXPECT_EQ(row->mIconBundleName, "");
  EXPECT_EQ(row->mIconBundleAssetName, "icon");
  EXPECT_EQ(row->mModelBundleName, "");
  EXPECT_EQ(row->mModelBundleAssetName, "model");
}

TEST_F(GearTablesTest, TheClassGroupShiftsTheColumnsBehindIt) {
  struct Case {
    std::string_view classes;  // the class count and the columns it announces
    int32_t applicableClass;
  };
  // Behind each group the builder writes the required weapon 7 and the minimum range
  // 1.5: a filler read as data, or a filler skipped where there is none, shows there.
  const Case cases[] = {
      {"0 99", 0},                // count 0: one filler column
      {"1 2", 4},                 // one class id
      {"-1", 0},                  // negative: no filler
      {"1 33", 2},                // the id is taken modulo 32
      {"2 0 31", 1 | (1 << 31)},  // the top bit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.classes);
    GearTable().Load(GearLine(5, 1, 1, 0, c.classes), false);
    const auto row = GearTable::Get(5);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->mApplicableClass, c.applicableClass);
    EXPECT_EQ(row->mRequiredWeapon, 7);
    EXPECT_FLOAT_EQ(row->mMinRange, 1.5f);
    EXPECT_EQ(row->mModelBundleAssetName, "ma");
  }
}

TEST_F(GearTablesTest, MetaColumnsFollowACommentMarker) {
  GearTable().Load(GearLine(1, 1, 8, 0, "0 0") + "\n" +
                       GearLine(2, 1, 8, 0, "0 0", "n d ib ia mb ma", "# 12 obsolete") + "\n" +
                       GearLine(3, 1, 8, 0, "0 0", "n d ib ia mb ma", "# 4 obsolete note active") + "\n" +
                       GearLine(4, 1, 8, 0, "0 0", "n d ib ia mb ma", "#"),
                   false);
  EXPECT_EQ(GearTable::Get(1)->mMeta.mOrder, 1);
  EXPECT_FALSE(GearTable::Get(1)->mMeta.mObsolete);
  EXPECT_EQ(GearTable::Get(2)->mMeta.mOrder, 12);
  EXPECT_TRUE(GearTable::Get(2)->mMeta.mObsolete);
  EXPECT_EQ(GearTable::Get(3)->mMeta.mOrder, 4);
  EXPECT_FALSE(GearTable::Get(3)->mMeta.mObsolete);
  EXPECT_EQ(GearTable::Get(3)->mMeta.mComment, "note");
  EXPECT_EQ(GearTable::Get(4)->mMeta.mOrder, 4);  // a marker alone: the kind stands for the order

  // Not wanted: the columns behind the data are ignored, even a bad order number.
  GearTable().Load(GearLine(2, 1, 8, 0, "0 0", "n d ib ia mb ma", "# x obsolete"), true);
  EXPECT_EQ(GearTable::Get(2)->mMeta.mOrder, 2);
  EXPECT_FALSE(GearTable::Get(2)->mMeta.mObsolete);
}

TEST_F(GearTablesTest, SkillAndSkinIndexesAndTheirQueries) {
  GearTable().Load(GearLine(10, 1, 0, 1, "0 0") + "\n" +       // passive skill
                       GearLine(11, 1, 0, 0, "0 0") + "\n" +   // active skill
                       GearLine(20, 3, 13, 7, "0 0") + "\n" +  // skin of hero 7
                       GearLine(21, 5, 13, 7, "0 0") + "\n" +  // incomplete skin
                       GearLine(30, 2, 1, 7, "0 0"),           // weapon
                   false);
  EXPECT_EQ(GearTable::GetAll().size(), 5u);
  EXPECT_EQ(GearTable::GetAllSkills().size(), 2u);
  ASSERT_EQ(GearTable::GetAllSkin().size(), 1u);
  EXPECT_EQ(GearTable::GetAllSkin().Get(20), GearTable::Get(20));  // the same shared row

  const auto passives = GearTable::GetPassiveSkills();
  ASSERT_EQ(passives.size(), 1u);
  EXPECT_EQ(passives[0]->mKind, 10);

  EXPECT_TRUE(GearTable::IsIncompleteSkin(*GearTable::Get(21)));
  EXPECT_FALSE(GearTable::IsIncompleteSkin(*GearTable::Get(20)));
  EXPECT_TRUE(GearTable::IsValidSkinKind(21));
  EXPECT_FALSE(GearTable::IsValidSkinKind(30));
  EXPECT_FALSE(GearTable::IsValidSkinKind(0));
  EXPECT_FALSE(GearTable::IsValidSkinKind(999));
  EXPECT_TRUE(GearTable::IsValidSkinKindForPawn(20, 7));
  EXPECT_FALSE(GearTable::IsValidSkinKindForPawn(20, 8));
  EXPECT_FALSE(GearTable::IsValidSkinKindForPawn(30, 7));
  EXPECT_FALSE(GearTable::IsValidSkinKindForPawn(0, 0));
  EXPECT_FALSE(GearTable::Get(999));
}

TEST_F(GearTablesTest, CompleteSkinsAreRegisteredWithTheirHero) {
  // Hero 7 of the hero table, then its skins: a complete one, an incomplete one, and
  // one for a hero without a row (indexed all the same).
  PawnTable().Load(
      "7 3 5 4 2 0 7 900 0 1 1.5 0.25 1.1 10 11 12 13 1 2 3 4 100 20 30 5 6 7 8 0.1 1.5 0.2 0.3 hero_name"
      " icons icon_a models model_a voice vo_a 50 30 20 3 4 401 402 9 6 2 1 8 0 1234 5",
      false);
  ASSERT_TRUE(PawnTable::Get(7));
  GearTable table;
  table.Load(
      GearLine(20, 3, 13, 7, "0 0") + "\n" + GearLine(21, 5, 13, 7, "0 0") + "\n" + GearLine(22, 3, 13, 99, "0 0"),
      false);
  EXPECT_EQ(PawnTable::Get(7)->mNumSkins, 1);
  EXPECT_EQ(PawnTable::SkinIndex(7, 20), 0);
  EXPECT_EQ(PawnTable::SkinIndex(7, 21), -1);
  EXPECT_TRUE(GearTable::GetAllSkin().Contains(22));

  table.Hotfix(GearLine(20, 4, 13, 7, "0 0"), false);  // registered again: still listed once
  EXPECT_EQ(PawnTable::Get(7)->mNumSkins, 1);
}

TEST_F(GearTablesTest, ARepeatedKindReplacesTheRowWithAWarningAndHotfixesKeepTheRest) {
  LogCapture log;
  GearTable().Load(
      GearLine(10, 1, 0, 0, "0 0") + "\n" + GearLine(20, 1, 8, 0, "0 0") + "\n" + GearLine(10, 2, 0, 0, "0 0"), false);
  EXPECT_EQ(GearTable::Get(10)->mRarity, 2);
  EXPECT_TRUE(log.Contains(
      "Hot-fixing GearData 10, if this is not intended, then there is probably an issue within the table. "));
  // Table order keeps the kind's first place.
  std::vector<int32_t> kinds;
  for (const auto& [kind, row] : GearTable::GetAll()) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{10, 20}));

  // Hot-fix rows go through the registry to the table by asset name.
  TableRegistry::Install({&TableRegistry::Make<GearTable>, &TableRegistry::Make<GearReinforceTable>});
  Table::AddAll();
  const auto table = Table::Find("GearData");
  ASSERT_TRUE(table);
  table->Hotfix(GearLine(10, 4, 8, 0, "0 0"), false);  // the skill becomes armour
  table->Hotfix(GearLine(40, 1, 13, 3, "0 0"), false);
  EXPECT_EQ(GearTable::GetAll().size(), 3u);
  EXPECT_EQ(GearTable::Get(10)->mType, GearType::Armor);
  EXPECT_EQ(GearTable::Get(20)->mRarity, 1);
  EXPECT_TRUE(GearTable::GetAllSkin().Contains(40));
  // The indexes are never pruned: the old skill row stays in the skill index.
  ASSERT_TRUE(GearTable::GetAllSkills().Get(10));
  EXPECT_EQ(GearTable::GetAllSkills().Get(10)->mType, GearType::Skill);
  EXPECT_TRUE(GearTable::GetPassiveSkills().empty());

  // A table without a hot-fix hook ignores the row.
  Table::Find("GearReinforceData")->Hotfix("1 1 1 1 1 1 1 1 1", false);
  EXPECT_TRUE(GearReinforceTable::GetAll().empty());
}

TEST_F(GearTablesTest, AShortOrBadGearRowFailsTheTableKeepingEarlierRows) {
  std::string shortLine = GearLine(2, 1, 1, 0, "1 3");
  shortLine.erase(shortLine.rfind(' '));  // without the model asset
  EXPECT_EQ(LoadError(GearTable(), GearLine(1, 1, 1, 0, "0 0") + "\n" + shortLine),
            "line 2, column 35: missing (the line has 35 fields)");
  EXPECT_TRUE(GearTable::Get(1));
  EXPECT_FALSE(GearTable::Get(2));

  // A class count beyond the line fails at the count.
  EXPECT_EQ(LoadError(GearTable(), "1 1 1 0 500 1 2"), "line 1, column 4: count 500 exceeds the 2 fields after it");
  EXPECT_NE(LoadError(GearTable(), GearLine(1, 1, 1, 0, "0 0", "n d ib ia mb ma").replace(0, 1, "x")), "no error");
}

TEST_F(GearTablesTest, SuitMapAndFactionMapping) {
  SuitMapTable().Load("100 5\n101 0\n 7\n102 6", false);
  EXPECT_TRUE(SuitMapTable::IsSuit(100));
  EXPECT_FALSE(SuitMapTable::IsSuit(101));
  EXPECT_FALSE(SuitMapTable::IsSuit(999));
  EXPECT_FALSE(SuitMapTable::Get(999));
  ASSERT_EQ(SuitMapTable::GetAll().size(), 3u);
  EXPECT_EQ(SuitMapTable::GetAll()[2]->mGearKind, 102);
  EXPECT_EQ(LoadError(SuitMapTable(), "100 5\n100 6"), "line 2, column 0: duplicate key 100");

  GearFactionMappingTable().Load("1 100 2\n2 101 5", false);
  EXPECT_EQ(GearFactionMappingTable::getGearFaction(101), 5);
  EXPECT_EQ(GearFactionMappingTable::getGearFaction(999), 0);
  EXPECT_EQ(LoadError(GearFactionMappingTable(), "1 100 2\n2 100 3"), "line 2, column 1: duplicate key 100");
  EXPECT_EQ(LoadError(GearFactionMappingTable(), "1 100"), "line 1, column 2: missing (the line has 2 fields)");
  EXPECT_NE(LoadError(GearFactionMappingTable(), "x 100 2"), "no error");
}

TEST_F(GearTablesTest, RandomAbilityGroupsFilterByQualityAndAppendHotfixRows) {
  GearRandomAbilityGroupTable table;
  table.Load("1 11 100 0 2 5\n1 12 100 0 0 1\n2 21 50 0 0 25\n1 13 100 0 6 9", false);
  EXPECT_EQ(GearRandomAbilityGroupTable::GetPossibleAbilities(1, 2), (std::vector<int32_t>{11}));
  EXPECT_EQ(GearRandomAbilityGroupTable::GetPossibleAbilities(1, 5), (std::vector<int32_t>{11}));
  EXPECT_EQ(GearRandomAbilityGroupTable::GetPossibleAbilities(1, 1), (std::vector<int32_t>{12}));
  EXPECT_TRUE(GearRandomAbilityGroupTable::GetPossibleAbilities(1, 10).empty());
  EXPECT_TRUE(GearRandomAbilityGroupTable::GetPossibleAbilities(9, 1).empty());
  EXPECT_FALSE(GearRandomAbilityGroupTable::GetGroup(9));

  table.Hotfix("1 11 100 0 2 5", false);  // appended, never replacing
  const auto group = GearRandomAbilityGroupTable::GetGroup(1);
  ASSERT_TRUE(group);
  ASSERT_EQ(group->size(), 4u);
  EXPECT_EQ((*group)[0], (*group)[3]);
  EXPECT_EQ(GearRandomAbilityGroupTable::GetPossibleAbilities(1, 3), (std::vector<int32_t>{11, 11}));

  EXPECT_EQ(LoadError(GearRandomAbilityGroupTable(), "1 11 100 0 2"),
            "line 1, column 5: missing (the line has 5 fields)");
  EXPECT_NE(LoadError(GearRandomAbilityGroupTable(), "1 11 100 0 2 40000"), "no error");  // quality is i16
}

// Rarity 3 steps needing 100, 200 and 300 experience for qualities 1 to 3 at 2, 3 and
// 4 silver per point, with 1, 2 and 3 materials; a rarity 1 row with a missing step 2.
constexpr std::string_view kReinforce =
    "1 1 1 2 10000 1.1 0 3 100\n"
    "2 1 2 3 9000 1.2 0 3 200\n"
    "3 1 3 4 8000 1.3 1 3 300\n"
    "1 1 5 10 10000 1.0 0 1 10\n"
    "3 1 7 10 10000 1.0 0 1 30\n"
    "3 1 9 99 10000 1.0 0 3 999\n";  // a second (3, 3) row: lookups take the first

TEST_F(GearTablesTest, ReinforcementReachesQualitiesAndKeepsTheRest) {
  GearReinforceTable().Load(kReinforce, false);
  EXPECT_EQ(GearReinforceTable::MaxQualityAtRarity(3), 3);
  EXPECT_EQ(GearReinforceTable::Get(3, 3)->mRequireExp, 300);
  EXPECT_FLOAT_EQ(GearReinforceTable::Get(3, 3)->mScale, 1.3f);
  EXPECT_EQ(GearReinforceTable::Get(3, 3)->mRequiresMatchingSubtype, 1);
  EXPECT_FALSE(GearReinforceTable::Get(4, 3));

  struct Case {
    int32_t rarity;
    int16_t quality;
    int32_t experience;
    int32_t added;
    int32_t reached;
    int32_t spare;
    int32_t material;
    int32_t silver;
  };
  const Case cases[] = {
      {3, 0, 0, 250, 1, 150, 1, 200 + 150 * 3},
      {3, 0, 0, 600, 3, 0, 6, 200 + 600 + 1200},
      {3, 0, 0, 700, 3, 100, 6, 200 + 600 + 1200},  // nothing is charged past the top
      {3, 0, 50, 400, 2, 150, 3, 1400},             // the charge of the first step ignores what the piece holds
      {3, 1, 50, 100, 1, 150, 0, 300},
      {3, 3, 0, 500, 3, 500, 0, 0},  // already at the top
      {3, 0, 0, 0, 0, 0, 0, 0},
      {1, 0, 0, 40, 3, 0, 12, 400},  // the missing step 2 is passed over
      {2, 0, 0, 500, 0, 500, 0, 0},  // a rarity without rows
      {0, 0, 0, 500, 0, 500, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rarity " << c.rarity << " quality " << c.quality << " exp " << c.experience
                                    << " added " << c.added);
    EXPECT_EQ(GearReinforceTable::GetReachedQuality(c.rarity, c.quality, c.experience, c.added), c.reached);
    EXPECT_EQ(GearReinforceTable::GetExpToSpare(c.rarity, c.quality, c.experience, c.added), c.spare);
    EXPECT_EQ(GearReinforceTable::GetMaterialCost(c.rarity, c.quality, c.experience, c.added), c.material);
    EXPECT_EQ(GearReinforceTable::GetSilverCost(c.rarity, c.quality, c.experience, c.added), c.silver);
  }

  EXPECT_EQ(GearReinforceTable::GetExpRequired(3, 0, 50, 2), 250);
  EXPECT_EQ(GearReinforceTable::GetExpRequired(3, 0, 0, 5), 600);  // no cap, missing steps need nothing
  EXPECT_EQ(GearReinforceTable::GetExpRequired(3, 2, 0, 1), 0);
}

TEST_F(GearTablesTest, ReinforcementBoundsAndFailures) {
  GearReinforceTable().Load(kReinforce, false);
  EXPECT_EQ(GearReinforceTable::MaxQualityAtRarity(0), 0);
  EXPECT_EQ(GearReinforceTable::MaxQualityAtRarity(6), 0);
  EXPECT_EQ(GearReinforceTable::MaxQualityAtRarity(2), 0);

  // Huge values neither wrap nor overflow.
  GearReinforceTable().Load(
      "1 1 2000000000 2000000000 1 1 0 5 2000000000\n2 1 2000000000 2000000000 1 1 0 5 2000000000", false);
  EXPECT_EQ(GearReinforceTable::GetExpToSpare(5, 0, 2000000000, 2000000000), 0);
  EXPECT_EQ(GearReinforceTable::GetReachedQuality(5, 0, 2000000000, 2000000000), 2);
  EXPECT_EQ(GearReinforceTable::GetMaterialCost(5, 0, 2000000000, 2000000000), 2147483647);
  EXPECT_EQ(GearReinforceTable::GetSilverCost(5, 0, 0, 2000000000), 2147483647);

  // A rarity outside 1 to 5 would address no maximum: it fails the table.
  EXPECT_EQ(LoadError(GearReinforceTable(), "1 1 1 2 10000 1.1 0 3 100\n1 1 1 2 10000 1.1 0 6 100"),
            "line 2, column 7: rarity 6 is outside 1 to 5");
  EXPECT_EQ(GearReinforceTable::GetAll().size(), 1u);
  EXPECT_NE(LoadError(GearReinforceTable(), "1 1 1 2 10000 1.1 0 0 100"), "no error");
  EXPECT_EQ(LoadError(GearReinforceTable(), "1 1 1 2 10000 1.1 0 3"),
            "line 1, column 8: missing (the line has 8 fields)");
  EXPECT_NE(LoadError(GearReinforceTable(), "40000 1 1 2 10000 1.1 0 3 100"), "no error");  // quality is i16
}

TEST_F(GearTablesTest, FeedRefineAndSalvageGridsAndTheirBounds) {
  GearFeedTable().Load("5 25 900\n1 0 10\n1 0 11\n3 4 7 extra", false);
  ASSERT_TRUE(GearFeedTable::Get(5, 25));
  EXPECT_EQ(GearFeedTable::Get(5, 25)->mExperience, 900);
  EXPECT_EQ(GearFeedTable::Get(5, 25)->mRarity, 5);
  EXPECT_EQ(GearFeedTable::Get(5, 25)->mQuality, 25);
  EXPECT_EQ(GearFeedTable::Get(1, 0)->mExperience, 11);  // the later line wins
  EXPECT_EQ(GearFeedTable::Get(3, 4)->mExperience, 7);
  EXPECT_FALSE(GearFeedTable::Get(5, 26));
  EXPECT_FALSE(GearFeedTable::Get(0, 0));
  EXPECT_FALSE(GearFeedTable::Get(6, 0));
  EXPECT_FALSE(GearFeedTable::Get(1, -1));
  EXPECT_FALSE(GearFeedTable::Get(2, 2));  // never filled

  GearRefineTable().Load("1 10 1 100 20 2 200 30 3 300\n4 1 2 3 4 5 6 7 8 9", false);
  const auto keepTwo = GearRefineTable::Get(1, 2);
  ASSERT_TRUE(keepTwo);
  EXPECT_EQ(keepTwo->mMoneyPrice, (std::array<int32_t, 2>{30, 3}));
  EXPECT_EQ(keepTwo->mOrePrice, (std::array<int32_t, 1>{300}));
  EXPECT_EQ(GearRefineTable::Get(4, 1)->mMoneyPrice, (std::array<int32_t, 2>{4, 5}));
  EXPECT_FALSE(GearRefineTable::Get(1, 3));
  EXPECT_FALSE(GearRefineTable::Get(1, -1));
  EXPECT_FALSE(GearRefineTable::Get(0, 0));
  EXPECT_FALSE(GearRefineTable::Get(6, 0));
  EXPECT_FALSE(GearRefineTable::Get(2, 0));

  GearSalvageTable().Load("2 500 3\n5 900 8", false);
  EXPECT_EQ(GearSalvageTable::Get(2)->mMoneyGain, 500);
  EXPECT_EQ(GearSalvageTable::Get(5)->mOreGain, (std::array<int32_t, 1>{8}));
  EXPECT_FALSE(GearSalvageTable::Get(1));
  EXPECT_FALSE(GearSalvageTable::Get(0));
  EXPECT_FALSE(GearSalvageTable::Get(6));

  // A line addressing a cell outside its grid, or too short, fails its table.
  EXPECT_EQ(LoadError(GearFeedTable(), "6 0 10"), "line 1, column 0: rarity 6 is outside 1 to 5");
  EXPECT_EQ(LoadError(GearFeedTable(), "1 0 10\n1 26 10"), "line 2, column 1: quality 26 is outside 0 to 25");
  EXPECT_TRUE(GearFeedTable::Get(1, 0));
  EXPECT_EQ(LoadError(GearFeedTable(), "0 0 10"), "line 1, column 0: rarity 0 is outside 1 to 5");
  EXPECT_EQ(LoadError(GearFeedTable(), "1 -1 10"), "line 1, column 1: quality -1 is outside 0 to 25");
  EXPECT_EQ(LoadError(GearRefineTable(), "0 1 2 3 4 5 6 7 8 9"), "line 1, column 0: rarity 0 is outside 1 to 5");
  EXPECT_EQ(LoadError(GearRefineTable(), "1 1 2 3 4 5 6 7 8"), "line 1, column 9: missing (the line has 9 fields)");
  EXPECT_EQ(LoadError(GearSalvageTable(), "6 500 3"), "line 1, column 0: rarity 6 is outside 1 to 5");
  EXPECT_EQ(LoadError(GearSalvageTable(), "1 500"), "line 1, column 2: missing (the line has 2 fields)");
}

TEST_F(GearTablesTest, MerchInfoStoresAnyTypeAsRead) {
  const MerchInfo fresh;
  EXPECT_EQ(fresh.mType, MerchType::Nothing);
  EXPECT_EQ(fresh.mData0, 0);
  EXPECT_EQ(fresh.mData1, 0);

  TableReader reader("2001 17 3 7777 1 2", false);
  ASSERT_TRUE(reader.NextLine());
  const auto crate = MerchInfo::Read(reader);
  const auto unnamed = MerchInfo::Read(reader);
  EXPECT_EQ(crate->mType, MerchType::Lootcrate);
  EXPECT_EQ(crate->mData0, 17);
  EXPECT_EQ(crate->mData1, 3);
  EXPECT_EQ(static_cast<int32_t>(unnamed->mType), 7777);
  EXPECT_THROW(MerchInfo::Read(reader), TableError);
}

}  // namespace
