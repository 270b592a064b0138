// Table snapshots: the rows of a table captured and put back after other rows (or a
// failed load) replaced them, with the table's own indexes rebuilt.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/TableFixture.h"
#include "tables/AbilityTable.h"
#include "tables/FactionTable.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "tables/SuitMapTable.h"
#include "tables/TableError.h"

namespace {
// A "GearData" line of the given type with the class count 0 and its filler.
std::string Gear(int kind, int type) {
  return std::to_string(kind) + " 1 " + std::to_string(type) +
         " 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 name desc null null null null\n";
}
std::string Ability(int kind, int rollGroup) {
  return std::to_string(kind) + " 1 0 17 1 2 0 0 0 0 null " + std::to_string(rollGroup) +
         " name desc null 0 1 0 0 0 0\n";
}
}  // namespace

class TableSnapshotTest : public TableFixture {
 protected:
  void ResetTables() override {
    PawnTable().Load("", false);
    GearTable::Clear();
    AbilityTable::Clear();
    SuitMapTable::Clear();
    FactionTable::Clear();
  }
};

TEST_F(TableSnapshotTest, RestoredRowsRebuildTheIndexes) {
  GearTable gears;
  AbilityTable abilities;
  SuitMapTable suits;
  FactionTable factions;
  gears.Load(Gear(1, 0) + Gear(2, 8), false);
  abilities.Load(Ability(10, 3) + Ability(11, 4), false);
  suits.Load("1 500\n2 0\n", false);
  factions.Load("1 red 2 0.25\n2 green 1 0.25\n", false);
  const auto skill = GearTable::Get(1);
  const auto gearSnapshot = gears.SnapshotRows();
  const auto abilitySnapshot = abilities.SnapshotRows();
  const auto suitSnapshot = suits.SnapshotRows();
  const auto factionSnapshot = factions.SnapshotRows();
  ASSERT_TRUE(gearSnapshot && abilitySnapshot && suitSnapshot && factionSnapshot);

  gears.Load(Gear(3, 0), false);
  abilities.Load(Ability(12, 3), false);
  EXPECT_THROW(suits.Load("7 600\n7 601\n", false), TableError);  // a gear listed twice
  factions.Load("3 blue 3 0.5\n", false);
  gearSnapshot();
  abilitySnapshot();
  suitSnapshot();
  factionSnapshot();

  ASSERT_EQ(GearTable::GetAll().size(), 2u);
  EXPECT_EQ(GearTable::Get(1), skill);  // the very row objects come back
  EXPECT_FALSE(GearTable::Get(3));
  ASSERT_EQ(GearTable::GetAllSkills().size(), 1u);
  EXPECT_TRUE(GearTable::GetAllSkills().Contains(1));
  ASSERT_EQ(AbilityTable::GetAllInGroup(3).size(), 1u);
  EXPECT_EQ(AbilityTable::GetAllInGroup(3)[0]->mKind, 10);
  EXPECT_EQ(AbilityTable::GetAllInGroup(4).size(), 1u);
  ASSERT_EQ(SuitMapTable::GetAll().size(), 2u);
  EXPECT_TRUE(SuitMapTable::IsSuit(1));
  EXPECT_FALSE(SuitMapTable::Get(7));
  EXPECT_EQ(SuitMapTable::Get(2)->mSuitKind, 0);
  ASSERT_TRUE(FactionTable::GetUnderdog(1));
  EXPECT_EQ(FactionTable::GetUnderdog(1)->mNameKey, "green");
  EXPECT_FALSE(FactionTable::Get(3));

  // A snapshot of an empty table empties it again.
  const auto empty = [] {
    SuitMapTable::Clear();
    return SuitMapTable().SnapshotRows();
  }();
  suits.Load("9 900\n", false);
  empty();
  EXPECT_TRUE(SuitMapTable::GetAll().empty());
  EXPECT_FALSE(SuitMapTable::Get(9));
}
