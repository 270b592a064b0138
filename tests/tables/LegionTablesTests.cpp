// The Legion tables on small inline texts: catalog rows with their three class groups,
// the scaled attribute map and the buff and debuff lines built from it, chapters by
// catalog with the dropped duplicate, and the enemy multipliers with their hot-fix
// rows; and where the three sit in the registry.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/Localization.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/TableFixture.h"
#include "tables/LegionCatalogTable.h"
#include "tables/LegionChapterTable.h"
#include "tables/LegionEnemyBuffTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

using DataStructure::BattleAttributeGroup;

// Loads short texts into the three legion tables and reads the rows back, mostly through static
// getters. The rows belong to the table classes, not to the table objects, so a temporary such as
// LegionCatalogTable() can load a text and vanish while its rows stay. That shared state is why
// the reset below matters. The registry is used in two tests only, and there Table::AddAll must
// run before Table::Find can return a table. The free functions build whole rows, so that each
// test spells out just the columns it is about.
class LegionTablesTest : public TableFixture {
 protected:
  // Rows and localisation keys outlive the object that loaded them, so without this reset one
  // test's rows would show up in the sizes, orders and failed lookups that another test checks. A
  // new table used in this file has to be cleared here too.
  void ResetTables() override {
    LegionCatalogTable::Clear();
    LegionChapterTable::Clear();
    LegionEnemyBuffTable::Clear();
    Localization::Reset();
    Preferences::OpenInMemory();
  }
};

// Twelve values of one class group after its class column: the eleven multipliers
// and the heal-receive reduction.
std::string Group(int baseClass, const std::string& values) { return std::to_string(baseClass) + " " + values; }
// A multiplier of 1 and a reduction of 0 change nothing, so a group with these values stands for a
// class the row leaves alone.
const std::string kNeutral = "1 1 1 1 1 1 1 1 1 1 1 0";

// Yields 41 fields when each group is complete: the kind, the name key and three times thirteen.
// The name key is built from the kind, so kind 9 gets legion_catalog_9.
std::string CatalogLine(int kind, const std::string& g0, const std::string& g1, const std::string& g2) {
  return std::to_string(kind) + " legion_catalog_" + std::to_string(kind) + " " + g0 + " " + g1 + " " + g2;
}

// Compares whole messages and counts them, so a test can tell a warning given once from one given
// twice.
size_t LegionTablesCountMessages(const LogCapture& log, const std::string& message) {
  size_t n = 0;
  for (const auto& entry : log.Entries()) n += entry.message == message ? 1 : 0;
  return n;
}

// The text holds kinds 4, 9 and 4 again. The second row for 4 differs from the first only in the
// hitpoint value of class 2, which shows which of the two was kept.
TEST_F(LegionTablesTest, ACatalogRowReadsItsThreeClassGroupsInColumnOrder) {
  LogCapture log;
  LegionCatalogTable().Load(
      CatalogLine(4, Group(1, kNeutral), Group(2, kNeutral), Group(3, kNeutral)) + "\n" +
          CatalogLine(9, Group(3, "1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 2.0 2.1 0.25"), Group(1, kNeutral),
                      Group(2, kNeutral)) +
          // A kind given again replaces the row silently and keeps its place.
          "\n" + CatalogLine(4, Group(1, kNeutral), Group(2, "0.75 1 1 1 1 1 1 1 1 1 1 0"), Group(3, kNeutral)),
      false);
  // Checked before any lookup, so an empty log speaks for the load alone, the replaced row
  // included.
  EXPECT_TRUE(log.Entries().empty());
  ASSERT_EQ(LegionCatalogTable::GetAll().size(), 2u);
  EXPECT_EQ(LegionCatalogTable::GetAll().begin()->first, 4);
  EXPECT_FLOAT_EQ(LegionCatalogTable::Get(4)->mAttributeScaleMap.at(2).mHitpoint, 0.75f);

  const auto row = LegionCatalogTable::Get(9);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mNameKey, "legion_catalog_9");
  std::vector<int32_t> classes;
  for (const auto& [baseClass, group] : row->mAttributeScaleMap) classes.push_back(baseClass);
  // The groups come back as the columns gave them, 3, 1, 2, and not sorted by class.
  EXPECT_EQ(classes, (std::vector<int32_t>{3, 1, 2}));
  const BattleAttributeGroup& g = row->mAttributeScaleMap.at(3);
  // The twelve values all differ, so two columns read into each other's members would show up
  // here. The members in the array below must stay in column order to match.
  const float expected[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.1f, 0.25f};
  const float actual[] = {g.mHitpoint,           g.mMinAttack, g.mMaxAttack,   g.mDefense,
                          g.mResistance,         g.mAccuracy,  g.mEvasion,     g.mCriticalRate,
                          g.mCriticalDamageRate, g.mParryRate, g.mParryDamage, g.mHealReceiveDown};
  for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << "value " << i;
  EXPECT_FALSE(LegionCatalogTable::Get(5));
}

// The groups name classes 2, 1 and 2. The third overwrites the first, so the hitpoint value goes
// from 3 to 4 and two entries remain.
TEST_F(LegionTablesTest, AClassNamedTwiceInARowKeepsTheLaterGroupAtTheEarlierPlace) {
  LegionCatalogTable().Load(
      CatalogLine(1, Group(2, "3 1 1 1 1 1 1 1 1 1 1 0"), Group(1, kNeutral), Group(2, "4 1 1 1 1 1 1 1 1 1 1 0")),
      false);
  const auto& map = LegionCatalogTable::Get(1)->mAttributeScaleMap;
  ASSERT_EQ(map.size(), 2u);
  // Sorted keys would put class 1 first; class 2 leads because overwriting its value did not move
  // it behind class 1.
  EXPECT_EQ(map.begin()->first, 2);
  EXPECT_FLOAT_EQ(map.at(2).mHitpoint, 4.0f);
}

TEST_F(LegionTablesTest, ACatalogRowMustReachColumnForty) {
  // 40 fields: the last group lacks its heal-receive reduction.
  const std::string shortLine =
      CatalogLine(1, Group(1, kNeutral), Group(2, kNeutral), Group(3, "1 1 1 1 1 1 1 1 1 1 1"));
  // Columns count from 0: a full row ends at column 40, while this one has 2 + 13 + 13 + 12 = 40
  // fields and ends at column 39. The error has to name the column that was wanted.
  EXPECT_NE(LoadError(LegionCatalogTable(), shortLine).find("column 40"), std::string::npos);
  // The failed row must not be left behind half read.
  EXPECT_FALSE(LegionCatalogTable::Get(1));
  // This row has all its columns, but the fourth value of the last group is not a number, and that
  // fails the load as well.
  EXPECT_NE(LoadError(LegionCatalogTable(),
                      CatalogLine(1, Group(1, kNeutral), Group(2, kNeutral), Group(3, "1 1 1 x 1 1 1 1 1 1 1 0"))),
            "no error");
}

// An attribute gets an entry only if it departs from neutral, so an empty map means that the group
// changes nothing.
TEST_F(LegionTablesTest, TheScaledMapHoldsOnlyChangesInItsFixedOrder) {
  BattleAttributeGroup neutral;
  EXPECT_TRUE(LegionCatalogTable::GetScaledAttrMap(neutral).empty());

  // The min attack is left out; the max attack stands for the attack line.
  BattleAttributeGroup minOnly;
  minOnly.mMinAttack = 2.0f;
  EXPECT_TRUE(LegionCatalogTable::GetScaledAttrMap(minOnly).empty());

  // Sets every member except the min attack, which gives eleven entries, one for each attribute
  // type the map can report here.
  BattleAttributeGroup every;
  every.mParryDamage = 1.5f;
  every.mHealReceiveDown = 0.3f;
  every.mHitpoint = 1.2f;
  every.mMaxAttack = 0.8f;
  every.mDefense = 0.9f;
  every.mResistance = 1.01f;
  every.mAccuracy = 1.02f;
  every.mEvasion = 1.03f;
  every.mCriticalRate = 1.04f;
  every.mCriticalDamageRate = 1.05f;
  every.mParryRate = 1.06f;
  const auto map = LegionCatalogTable::GetScaledAttrMap(every);
  std::vector<int32_t> order;
  for (const auto& [type, value] : map) order.push_back(static_cast<int32_t>(type));
  // The keys are compared as numbers because those same numbers end the pawn_attribute_ text keys
  // that name the attributes. The buff lines depend on this order too.
  EXPECT_EQ(order, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // An entry is the multiplier minus 1, so 1.2 gives 0.2 and 0.8 gives -0.2. The subtraction loses
  // low bits of the float, hence the tolerance.
  EXPECT_NEAR(map.at(AttributeType::Hitpoints), 0.2f, 1e-6f);
  EXPECT_NEAR(map.at(AttributeType::Attack), -0.2f, 1e-6f);
  EXPECT_NEAR(map.at(AttributeType::Defense), -0.1f, 1e-6f);
  EXPECT_NEAR(map.at(AttributeType::BlockDamageRate), 0.5f, 1e-6f);
  // The reduction is already a difference from 0, so it is only negated: 0.3 becomes -0.3, and a
  // larger reduction counts as a debuff.
  EXPECT_FLOAT_EQ(map.at(AttributeType::HealReceive), -0.3f);
}

// Each line is the attribute's name, the word for the direction, the percentage without a sign,
// and a percent sign in a smaller size.
TEST_F(LegionTablesTest, BuffLinesJoinNameDirectionAndWholePercentage) {
  Localization::Load(
      "pawn_attribute_4=HP\npawn_attribute_6=DEF\npawn_attribute_14=HEAL\npawn_attribute_5=ATK\n"
      "legion_buff=up\nlegion_debuff=down\n");
  // Both lists start with an old entry because the call has to empty them itself, even when the
  // group gives no lines.
  std::vector<std::string> buffs{"stale"};
  std::vector<std::string> debuffs{"stale"};

  LegionCatalogTable::GetBuffDesc(BattleAttributeGroup{}, buffs, debuffs);
  EXPECT_TRUE(buffs.empty());
  EXPECT_TRUE(debuffs.empty());

  BattleAttributeGroup group;
  group.mHitpoint = 1.2f;
  group.mDefense = 0.9f;
  group.mHealReceiveDown = 0.3f;
  group.mMaxAttack = 1.125f;  // 12.5 rounds to the even 12
  LegionCatalogTable::GetBuffDesc(group, buffs, debuffs);
  // Lines follow the order of the scaled map, HP before ATK, although the group had its max attack
  // set last. The percentage is the change times 100, so 1.2 gives 20.
  EXPECT_EQ(buffs, (std::vector<std::string>{"HPup20<size=85%>%</size>", "ATKup12<size=85%>%</size>"}));
  // The direction word alone carries the sign: a defense of 0.9 is a change of -0.1 and prints as
  // 10.
  EXPECT_EQ(debuffs, (std::vector<std::string>{"DEFdown10<size=85%>%</size>", "HEALdown30<size=85%>%</size>"}));

  // 1.125 and 1.375 are exact in binary, so both percentages are true ties. Together they pin the
  // rule: cutting off would give 12 and 37, rounding halves up 13 and 38, and only rounding to
  // even gives 12 and 38.
  group = BattleAttributeGroup{};
  group.mMaxAttack = 1.375f;  // 37.5 rounds to the even 38
  LegionCatalogTable::GetBuffDesc(group, buffs, debuffs);
  EXPECT_EQ(buffs, (std::vector<std::string>{"ATKup38<size=85%>%</size>"}));
  EXPECT_TRUE(debuffs.empty());
}

// A "LegionChapterData" line; rewards are triples written out.
std::string LegionTablesChapterLine(int kind, int catalog, int source, const std::string& rewards) {
  return std::to_string(kind) + " " + std::to_string(catalog) + " 0 " + std::to_string(source) +
         " 1 50 order_key name_key " + rewards;
}

// The rows of catalog 1 stand on both sides of a row of catalog 2, and the last row repeats kind
// 3001001 under catalog 9. The third row has words after its reward count of 0, which must not
// disturb the load.
TEST_F(LegionTablesTest, ChaptersListByCatalogAndARepeatedKindKeepsTheFirst) {
  LogCapture log;
  LegionChapterTable().Load(LegionTablesChapterLine(3001001, 1, 1, "2 1 100 5 2 7 1") + "\n" +      //
                                LegionTablesChapterLine(3002001, 2, 0, "0") + "\n" +                //
                                LegionTablesChapterLine(3001002, 1, 0, "0 extra columns") + "\n" +  //
                                LegionTablesChapterLine(3001001, 9, 0, "0"),
                            false);
  EXPECT_EQ(LegionTablesCountMessages(log, "duplicated chapter kind 3001001 found in LegionChapterData"), 1u);

  const auto first = LegionChapterTable::Get(3001001);
  ASSERT_TRUE(first);
  // Catalog 1 and not 9 shows that the repeated row did not overwrite the first.
  EXPECT_EQ(first->mCatalog, 1);
  EXPECT_EQ(first->mEnemySource, LegionChapterTable::EnemySource::fromPlayer);
  EXPECT_EQ(first->mEnemyRankHighest, 1);
  EXPECT_EQ(first->mEnemyRankLowest, 50);
  EXPECT_EQ(first->mOrderKey, "order_key");
  EXPECT_EQ(first->mNameKey, "name_key");
  // The reward text starts with its count: 2, then the triples 1 100 5 and 2 7 1. The checks below
  // read the second triple, which is right only if the first took exactly three fields.
  ASSERT_EQ(first->mRewards.size(), 2u);
  EXPECT_EQ(static_cast<int32_t>(first->mRewards[1]->mType), 2);
  EXPECT_EQ(first->mRewards[1]->mData0, 7);
  EXPECT_EQ(first->mRewards[1]->mData1, 1);
  EXPECT_EQ(LegionChapterTable::GetAll().size(), 3u);

  auto chapters = LegionChapterTable::GetChaptersByCatalog(1);
  ASSERT_EQ(chapters.size(), 2u);
  EXPECT_EQ(chapters[0]->mKind, 3001001);
  EXPECT_EQ(chapters[1]->mKind, 3001002);
  chapters.clear();  // a copy: the table keeps its list
  EXPECT_EQ(LegionChapterTable::GetChaptersByCatalog(1).size(), 2u);
  EXPECT_TRUE(LegionChapterTable::GetChaptersByCatalog(9).empty());  // the dropped row made no list

  // A reward count that promises more triples than the line holds fails the load.
  EXPECT_NE(LoadError(LegionChapterTable(), LegionTablesChapterLine(1, 1, 0, "2 1 100 5")), "no error");
}

std::string BuffLine(int chapter, const std::string& hitpoint) {
  // The hitpoint value and the ten fixed ones make eleven multipliers. Unlike a catalog group, the
  // row has no heal-receive reduction.
  return std::to_string(chapter) + " " + hitpoint + " 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 2";
}

// Chapter 10 comes twice in one text and the later row wins, with the same warning that a hot-fix
// gives.
TEST_F(LegionTablesTest, EnemyBuffRowsReplaceWithAWarningInTheTextAndFromHotfixes) {
  LogCapture log;
  LegionEnemyBuffTable().Load(BuffLine(10, "2") + "\n" + BuffLine(20, "3") + "\n" + BuffLine(10, "4"), false);
  EXPECT_EQ(LegionTablesCountMessages(log, "Hot-fixing data 10 for LegionEnemyBuffData. "), 1u);
  const auto row = LegionEnemyBuffTable::Get(10);
  ASSERT_TRUE(row);
  const BattleAttributeGroup& s = row->mAttributeScale;
  EXPECT_FLOAT_EQ(s.mHitpoint, 4.0f);
  EXPECT_FLOAT_EQ(s.mMinAttack, 1.1f);
  EXPECT_FLOAT_EQ(s.mParryDamage, 2.0f);
  // No column feeds this member, so it stays at its neutral 0.
  EXPECT_FLOAT_EQ(s.mHealReceiveDown, 0.0f);

  // Drops the warning from the load, so that the counts below cover the hot-fixes alone.
  log.Clear();
  Table::AddAll();
  const auto table = Table::Find("LegionEnemyBuffData");
  ASSERT_TRUE(table);
  table->Hotfix(BuffLine(20, "5"), false);
  table->Hotfix(BuffLine(30, "6"), false);
  table->Hotfix("30", false);  // too few fields: nothing
  EXPECT_EQ(LegionTablesCountMessages(log, "Hot-fixing data 20 for LegionEnemyBuffData. "), 1u);
  EXPECT_EQ(log.Entries().size(), 1u);  // the new chapter came without a warning
  EXPECT_FLOAT_EQ(LegionEnemyBuffTable::Get(20)->mAttributeScale.mHitpoint, 5.0f);
  std::vector<int32_t> order;
  for (const auto& [chapter, data] : LegionEnemyBuffTable::GetAll()) order.push_back(chapter);
  // Chapter 20 keeps its place after being replaced, and the new chapter 30 goes to the end.
  EXPECT_EQ(order, (std::vector<int32_t>{10, 20, 30}));
  // A single field is passed over, but three fields are taken for a row, and running out of
  // columns then throws.
  EXPECT_THROW(table->Hotfix("40 1 1", false), TableError);
  EXPECT_FALSE(LegionEnemyBuffTable::Get(40));
}

TEST_F(LegionTablesTest, TheLegionTablesSitAtTheirRegistryPositions) {
  // Positions count from 1 and the registry's list from 0, so 85 is looked up at index 84. A table
  // added ahead of these three shifts them and fails the test.
  const std::pair<int32_t, std::string_view> positions[] = {
      {85, "LegionChapterData"}, {86, "LegionCatalogData"}, {87, "LegionEnemyBuffData"}};
  Table::AddAll();
  for (const auto& [position, asset] : positions) {
    const auto& entry = TableRegistry::order()[static_cast<size_t>(position - 1)];
    EXPECT_EQ(entry.mAssetName, asset);
    // The entry's class name must lead to a factory, apart from its asset name being right.
    EXPECT_TRUE(TableRegistry::FactoryOf(entry.mClassName)) << entry.mClassName;
    const auto table = Table::Find(asset);
    ASSERT_TRUE(table) << asset;
    EXPECT_EQ(table->assetname(), asset);
  }
}

}  // namespace
