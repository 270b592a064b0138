// The hero tables: hero definitions (default-gear group, clamped attack interval,
// duplicate kinds copied into the stored row, skin slots), attribute curves (level
// filling, clamped lookups, hot-fix rows), strategy presets, factions (unique ids and
// underdogs), bonds and the handbook (story reward, order, paging), on small inline
// texts, and their registration with the loader.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/FactionTable.h"
#include "tables/GearTable.h"
#include "tables/PawnAttributeTable.h"
#include "tables/PawnFetterTable.h"
#include "tables/PawnHandbookTable.h"
#include "tables/PawnStrategyTable.h"
#include "tables/PawnTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

// A battle attribute record with the fields the curves write.
struct Attributes {
  // PawnAttributeTable::Fill and Add accept this local struct, so the member names have to match
  // the ones they write. Zero defaults make an untouched field visible, and let Add be checked as
  // a plain sum.
  float mMaxHitpoints = 0, mMinAttack = 0, mMaxAttack = 0, mDefense = 0, mResistance = 0, mAccuracy = 0, mEvasion = 0,
        mCriticalRate = 0, mCriticalDamageRate = 0, mBlockRate = 0, mBlockDamageRate = 0;
};

// The TableError message that loading `text` into `table` throws, or "no error".
// A hero line: kind, the default-gear group as given (count then kinds), then the
// columns behind it with recognisable values. `name` and `interval` vary per test.
std::string PawnLine(int kind, const std::string& gears, const std::string& name = "hero_name",
                     const std::string& interval = "1.5") {
  // The gear group sits in the middle of the line, so its length moves every column behind it. The
  // values differ enough for a shifted read to show up: 900 is the weapon just before the group,
  // the 1 just behind it is the gender, and the final 1234 5 are alias and harmonic id.
  return std::to_string(kind) + " 3 5 4 2 0 7 900 " + gears + " 1 " + interval +
         " 0.25 1.1 10 11 12 13 1 2 3 4 100 20 30 5 6 7 8 0.1 1.5 0.2 0.3 " + name +
         " icons icon_a models model_a voice vo_a 50 30 20 3 4 401 402 9 6 2 1 8 0 1234 5";
}

// A gear line of the gear table: kind, rarity 1, the type, subtype 0, no classes and
// zeros and texts behind.
std::string HeroTablesGearLine(int kind, int type) {
  std::string line = std::to_string(kind) + " 1 " + std::to_string(type) + " 0 0 0";
  // These zeros hold the places between the class count and the six closing texts; a change in the
  // number of gear columns has to be followed here.
  for (int i = 0; i < 24; ++i) line += " 0";
  return line + " n d i ia m ma";
}

// The tables keep their rows in static storage, so rows loaded by one test would still be there in
// the next. Clearing on both sides also keeps them away from other fixtures in the same program.
class HeroTables : public ::testing::Test {
 protected:
  void SetUp() override { ClearAll(); }
  void TearDown() override {
    ClearAll();
    // The registration test installs factories and adds tables by name; both are dropped here so
    // that later tests start without them.
    TableRegistry::Clear();
    Table::ClearAll();
  }
  static void ClearAll() {
    // Loading an empty text stores nothing and drops the rows of the load before, which makes it
    // work as a clear.
    PawnTable().Load("", false);
    PawnAttributeTable().Load("", false);
    PawnStrategyTable().Load("", false);
    FactionTable().Load("", false);
    PawnFetterTable().Load("", false);
    PawnHandbookTable().Load("", false);
    GearTable::Clear();
  }
};

// ---- PawnTable ----

TEST_F(HeroTables, PawnRowReadsEveryColumnBehindTheDefaultGearGroup) {
  struct Case {
    std::string gears;
    int32_t count;
    std::vector<int32_t> stored;
  };
  // Count 0 and below: no filler, one 0 stored; count 2: two kinds, gender two columns later.
  for (const Case& c : {Case{"0", 0, {0}}, Case{"-1", -1, {0}}, Case{"2 301 302", 2, {301, 302}}}) {
    SCOPED_TRACE(c.gears);
    // Every pass loads kind 11 again and expects the same values behind the group, so only the
    // handling of the count can make a case fail.
    PawnTable().Load(PawnLine(11, c.gears), false);
    const auto row = PawnTable::Get(11);
    ASSERT_NE(row, nullptr);
    // The count is kept as written, even -1, while the stored list then holds a single 0. Code
    // that walks the gears cannot assume that the two sizes agree.
    EXPECT_EQ(row->mNumDefaultGears, c.count);
    EXPECT_EQ(row->mDefaultGear, c.stored);
    EXPECT_EQ(row->mPullRarityMin, 3);
    EXPECT_EQ(row->mShardExchangeRarity, 4);
    EXPECT_EQ(row->mBaseClass, 2);
    EXPECT_EQ(row->mDefaultWeapon, 900);
    // Gender is the first column behind the group. Reading one gear too many or too few would put
    // 1.5 or a gear kind here.
    EXPECT_EQ(row->mGender, PawnGender::Female);
    EXPECT_FLOAT_EQ(row->mAtkBaseInterval, 1.5f);
    EXPECT_FLOAT_EQ(row->mAtkMultiplier, 1.1f);
    EXPECT_FLOAT_EQ(row->mWisdomBase, 13.0f);
    EXPECT_FLOAT_EQ(row->mWisdomGrowth, 4.0f);
    EXPECT_FLOAT_EQ(row->mHPBase, 100.0f);
    EXPECT_FLOAT_EQ(row->mParryDamageBase, 0.3f);
    EXPECT_EQ(row->mNameID, "hero_name");
    EXPECT_EQ(row->mVoiceOverAssetName, "vo_a");
    EXPECT_EQ(row->mVariantWeight, (std::array<int32_t, 3>{50, 30, 20}));
    EXPECT_EQ(row->mFaction, Faction::Blue);
    EXPECT_EQ(row->mGrade, 4);
    EXPECT_EQ(row->mAttributeGroup, 401);
    EXPECT_EQ(row->mAttributeGroupLimitBreak, 402);
    EXPECT_EQ(row->mStrategyPreset, 9);
    EXPECT_TRUE(row->mLockUltraSkill);
    EXPECT_EQ(row->mTier, 8);
    EXPECT_EQ(row->mDropSkill, 0);
    EXPECT_EQ(row->mAlias, 1234);
    EXPECT_EQ(row->mHarmonicID, 5);
    // No column supplies the skins; the count starts at 0 and grows through RegisterSkin.
    EXPECT_EQ(row->mNumSkins, 0);
  }
}

TEST_F(HeroTables, PawnAttackIntervalBelowTheFloorIsRaised) {
  // 0.01 and -2 are both raised to 0.05, and 0.05 itself passes unchanged, so the floor is
  // inclusive and covers negative input too.
  PawnTable().Load(
      PawnLine(1, "0", "a", "0.01") + "\n" + PawnLine(2, "0", "b", "0.05") + "\n" + PawnLine(3, "0", "c", "-2"), false);
  for (int kind : {1, 2, 3}) EXPECT_FLOAT_EQ(PawnTable::Get(kind)->mAtkBaseInterval, 0.05f) << kind;
}

TEST_F(HeroTables, PawnBadLinesStopLoadingAndShortLinesAreSkipped) {
  PawnTable pawns;
  // A line with one column and an empty line are passed over without an error, which leaves hero 5
  // as the only row.
  EXPECT_EQ(LoadError(pawns, "single\n\n" + PawnLine(5, "0")), "no error");
  EXPECT_EQ(PawnTable::GetAll().size(), 1u);
  // The last column missing, a rarity outside 16 bits, a gear count larger than the line.
  const std::string full = PawnLine(6, "0");
  // The first text loses its last column. In the second, position 2 of "6 3 5 ..." is the digit 3,
  // so the first rarity becomes 40000, above the 16-bit limit of 32767. The third announces 99
  // gears, far more than the columns that follow.
  for (const std::string& bad :
       {full.substr(0, full.rfind(' ')), PawnLine(6, "0").replace(2, 1, "40000"), PawnLine(6, "99 1")}) {
    PawnTable table;
    EXPECT_NE(LoadError(table, PawnLine(5, "0") + "\n" + bad), "no error") << bad;
    EXPECT_NE(PawnTable::Get(5), nullptr);  // the row before the bad line stays
    EXPECT_EQ(PawnTable::Get(6), nullptr);
  }
}

TEST_F(HeroTables, PawnKindTwiceUpdatesTheStoredRowWithAWarning) {
  PawnTable().Load(PawnLine(7, "1 301"), false);
  // Holding this pointer across the next load shows whether the reload writes into the old row or
  // builds another.
  const auto earlier = PawnTable::Get(7);
  PawnTable::RegisterSkin(7, 1301);
  LogCapture log;
  // The line is built twice because find needs the same text that replace changes; the arguments
  // must stay identical. The first " 100 " is the base hitpoints column, and its replacement has
  // the same five characters.
  PawnTable().Load(
      PawnLine(7, "1 301") + "\n" + PawnLine(8, "0") + "\n" +
          PawnLine(7, "2 305 306", "second").replace(PawnLine(7, "2 305 306", "second").find(" 100 "), 5, " 777 "),
      false);
  // The third line overwrites the row made by the first, gear list included: 301 gives way to 305
  // and 306 instead of being joined by them.
  const auto row = PawnTable::Get(7);
  EXPECT_EQ(row->mNameID, "second");
  EXPECT_FLOAT_EQ(row->mHPBase, 777.0f);
  EXPECT_EQ(row->mNumDefaultGears, 2);
  EXPECT_EQ(row->mDefaultGear, (std::vector<int32_t>{305, 306}));
  EXPECT_TRUE(log.Contains(
      "Hot-fixing PawnData 7, if this is not intended, then there is probably an issue within the table. "));
  std::vector<int32_t> kinds;
  for (const auto& [kind, r] : PawnTable::GetAll()) kinds.push_back(kind);
  EXPECT_EQ(kinds, (std::vector<int32_t>{7, 8}));  // one row, at its first place
  // A new load makes fresh rows: the earlier row stays its holder's, its skins are gone.
  EXPECT_NE(row, earlier);
  EXPECT_EQ(earlier->mNameID, "hero_name");
  EXPECT_EQ(PawnTable::SkinIndex(7, 1301), -1);
}

TEST_F(HeroTables, PawnSkinSlotsHoldSixteenDistinctSkins) {
  PawnTable().Load(PawnLine(3, "0"), false);
  PawnTable::RegisterSkin(3, 1001);
  // Registering the same skin again takes no second slot.
  PawnTable::RegisterSkin(3, 1001);
  EXPECT_EQ(PawnTable::Get(3)->mNumSkins, 1);
  EXPECT_EQ(PawnTable::SkinIndex(3, 1001), 0);
  // With 1001 this offers 20 distinct skins for 16 slots. Slots 0 to 15 take 1001 to 1016 in order
  // of registration, so 1016 has index 15 and 1017 to 1020 find no room.
  for (int32_t skin = 1002; skin <= 1020; ++skin) PawnTable::RegisterSkin(3, skin);
  const auto row = PawnTable::Get(3);
  EXPECT_EQ(row->mNumSkins, 16);
  EXPECT_EQ(PawnTable::SkinIndex(3, 1016), 15);
  EXPECT_EQ(PawnTable::SkinIndex(3, 1017), -1);  // the 17th skin is ignored
  EXPECT_EQ(PawnTable::SkinIndex(3, 5555), -1);
  // An unknown hero gives the same -1 as an unknown skin, so callers cannot tell the two apart by
  // the result.
  EXPECT_EQ(PawnTable::SkinIndex(99, 1001), -1);
  PawnTable::RegisterSkin(99, 1001);  // an absent hero: nothing happens
  EXPECT_EQ(PawnTable::Get(99), nullptr);
}

TEST_F(HeroTables, PawnMainSkillIsTheFirstDefaultGearThatIsASkill) {
  // The second argument is the gear type: 301 has type 1, while 302 and 303 have type 0, the one
  // that counts as a skill. The gear rows must be loaded before the lookup, which needs them to
  // tell the types.
  GearTable().Load(HeroTablesGearLine(301, 1) + "\n" + HeroTablesGearLine(302, 0) + "\n" + HeroTablesGearLine(303, 0),
                   false);
  PawnTable().Load(PawnLine(1, "4 300 301 302 303") + "\n" + PawnLine(2, "1 301") + "\n" + PawnLine(3, "0"), false);
  EXPECT_EQ(PawnTable::GetMainSkillKind(1), 302);  // 300 has no gear row, 301 is a weapon
  // 0 stands for no main skill in three situations: no gear is a skill, the hero has no default
  // gears, or the hero has no row.
  EXPECT_EQ(PawnTable::GetMainSkillKind(2), 0);
  EXPECT_EQ(PawnTable::GetMainSkillKind(3), 0);
  EXPECT_EQ(PawnTable::GetMainSkillKind(42), 0);
}

// ---- PawnAttributeTable ----

std::string AttributeLine(int group, int level, float hp, float maxAttack = 20) {
  // Behind the maximum attack come defense 3, resistance 4, accuracy 5, evasion 6, critical rate
  // 7, critical damage 8, block rate 9 and block damage 10; the expected values below rely on
  // these.
  return std::to_string(group) + " " + std::to_string(level) + " " + std::to_string(hp) + " 10 " +
         std::to_string(maxAttack) + " 3 4 5 6 7 8 9 10";
}

TEST_F(HeroTables, AttributeLevelsFillUpWithTheNextGivenLevel) {
  // Only levels 1 and 5 are given. Level n is stored at index n - 1, so the line for level 5 has
  // to create indexes 1 to 4, and the gap takes its values, not those of level 1 and not a blend.
  // The closing "x" is a one-column line and is passed over.
  PawnAttributeTable().Load(AttributeLine(1, 1, 100) + "\n" + AttributeLine(1, 5, 500) + "\nx", false);
  const auto* rows = PawnAttributeTable::GetGroup(1);
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 5u);
  EXPECT_FLOAT_EQ((*rows)[0].mHitpoints, 100);
  for (size_t i = 1; i < 5; ++i) EXPECT_FLOAT_EQ((*rows)[i].mHitpoints, 500) << i;
  EXPECT_EQ((*rows)[4].mLevel, 5);
  EXPECT_FLOAT_EQ((*rows)[4].mBlockDamageRate, 10);
}

TEST_F(HeroTables, AttributeFillAndAddClampTheLevel) {
  std::string text;
  for (int level = 1; level <= 10; ++level) text += AttributeLine(2, level, static_cast<float>(level * 100)) + "\n";
  PawnAttributeTable().Load(text, false);
  struct Case {
    int16_t level;
    float hp;
  };
  // Levels below 1 use the first row and levels above 10 the last: 0 and -5 give 100, 99 gives
  // 1000.
  for (const Case& c : {Case{0, 100}, Case{-5, 100}, Case{1, 100}, Case{7, 700}, Case{10, 1000}, Case{99, 1000}}) {
    Attributes a;
    PawnAttributeTable::Fill(a, 2, c.level);
    EXPECT_FLOAT_EQ(a.mMaxHitpoints, c.hp) << c.level;
    EXPECT_FLOAT_EQ(a.mMinAttack, 10);
    EXPECT_FLOAT_EQ(a.mMaxAttack, 20);
    EXPECT_FLOAT_EQ(a.mBlockDamageRate, 10);
  }
  Attributes sum;
  sum.mMaxHitpoints = 1;
  sum.mDefense = 1;
  // Add sums onto what the record holds, where Fill overwrites. Level 3 added twice gives 1 + 300
  // + 300 = 601 hitpoints, defense 1 + 3 + 3 = 7 and critical damage 0 + 8 + 8 = 16.
  PawnAttributeTable::Add(sum, 2, 3);
  PawnAttributeTable::Add(sum, 2, 3);
  EXPECT_FLOAT_EQ(sum.mMaxHitpoints, 601);
  EXPECT_FLOAT_EQ(sum.mDefense, 7);
  EXPECT_FLOAT_EQ(sum.mCriticalDamageRate, 16);
}

TEST_F(HeroTables, AttributeAbsentGroupLogsAndChangesNothing) {
  PawnAttributeTable().Load(AttributeLine(1, 1, 100), false);
  LogCapture log;
  Attributes a;
  // A value no row contains, so that a write or a reset by either call would be noticed.
  a.mMaxHitpoints = 42;
  PawnAttributeTable::Fill(a, 9, 3);
  PawnAttributeTable::Add(a, 9, 4);
  EXPECT_FLOAT_EQ(a.mMaxHitpoints, 42);
  EXPECT_FLOAT_EQ(a.mMinAttack, 0);
  EXPECT_TRUE(log.Contains("PawnAttributeTable.Fill(): Failed to find a template with group = 9, level = 3"));
  EXPECT_TRUE(log.Contains("PawnAttributeTable.Add(): Failed to find a template with group = 9, level = 4"));
}

TEST_F(HeroTables, AttributeDrivenAttributesCompareFirstAndLastRows) {
  // Group 1 differs only in maximum attack (20 to 25), which is enough to report Attack though the
  // minimum stays 10. Group 2 differs only in hitpoints. Group 3 has one row, which is both first
  // and last, so nothing differs. In group 4 every column changes, and the two attack columns
  // still yield one Attack entry.
  PawnAttributeTable().Load(AttributeLine(1, 1, 100, 20) + "\n" + AttributeLine(1, 3, 100, 25) + "\n" +
                                AttributeLine(2, 1, 100) + "\n" + AttributeLine(2, 2, 200) + "\n" +
                                AttributeLine(3, 1, 100) + "\n" + "4 1 1 1 1 1 1 1 1 1 1 1 1\n" +
                                "4 2 2 2 2 2 2 2 2 2 2 2 2",
                            false);
  using AT = AttributeType;
  EXPECT_EQ(PawnAttributeTable::GetDrivenAttributesInGroup(1), std::vector<AT>{AT::Attack});
  EXPECT_EQ(PawnAttributeTable::GetDrivenAttributesInGroup(2), std::vector<AT>{AT::Hitpoints});
  EXPECT_TRUE(PawnAttributeTable::GetDrivenAttributesInGroup(3).empty());
  EXPECT_TRUE(PawnAttributeTable::GetDrivenAttributesInGroup(77).empty());
  EXPECT_EQ(PawnAttributeTable::GetDrivenAttributesInGroup(4),
            (std::vector<AT>{AT::Hitpoints, AT::Attack, AT::Defense, AT::Resistance, AT::Accuracy, AT::Evasion,
                             AT::CriticalRate, AT::CriticalDamageRate, AT::BlockRate, AT::BlockDamageRate}));
}

TEST_F(HeroTables, AttributeHotfixReplacesOrExtendsAndRejectsLevelBelowOne) {
  PawnAttributeTable table;
  table.Load(AttributeLine(1, 1, 100) + "\n" + AttributeLine(1, 2, 200), false);
  // The three hot-fixes cover the possible cases: level 2 exists and goes from 200 to 250; level 4
  // lies past the end, so the group grows to four rows and the missing level 3 also gets 400;
  // group 8 is new and is created.
  table.Hotfix(AttributeLine(1, 2, 250), false);
  table.Hotfix(AttributeLine(1, 4, 400), false);
  table.Hotfix(AttributeLine(8, 1, 800), false);
  const auto* rows = PawnAttributeTable::GetGroup(1);
  ASSERT_EQ(rows->size(), 4u);
  EXPECT_FLOAT_EQ((*rows)[1].mHitpoints, 250);
  EXPECT_FLOAT_EQ((*rows)[2].mHitpoints, 400);
  EXPECT_NE(PawnAttributeTable::GetGroup(8), nullptr);

  // A level below 1 has no place in a list indexed by level - 1, so it is an error here, although
  // lookups clamp such levels. A refused row leaves the group at its size.
  for (const std::string& bad : {AttributeLine(1, 0, 5), AttributeLine(1, -3, 5), std::string("1 2 3 4")}) {
    EXPECT_THROW(table.Hotfix(bad, false), TableError) << bad;
    EXPECT_EQ(PawnAttributeTable::GetGroup(1)->size(), 4u);
  }
  // The message counts lines from 1 but columns from 0, so the level, the second value on the
  // line, is column 1.
  EXPECT_NE(LoadError(table, AttributeLine(5, 1, 1) + "\n" + AttributeLine(5, 0, 1)).find("line 2, column 1"),
            std::string::npos);
  EXPECT_NE(PawnAttributeTable::GetGroup(5), nullptr);
}

// ---- PawnStrategyTable ----

TEST_F(HeroTables, StrategyLinesAppendPoliciesToTheirPreset) {
  // The two lines of preset 3 are not neighbours and still join in file order. mPolicy and mData
  // run in parallel: entry 0 is policy 4 with 10, entry 1 is policy 7 with -2.
  PawnStrategyTable().Load("3 4 10\n5 -1 0\n3 7 -2\n", false);
  const auto preset = PawnStrategyTable::Get(3);
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->mPolicy,
            (std::vector<BattleTargetPolicy>{BattleTargetPolicy::HighHitpoint, BattleTargetPolicy::Class}));
  EXPECT_EQ(preset->mData, (std::vector<int16_t>{10, -2}));
  EXPECT_EQ(PawnStrategyTable::Get(5)->mPolicy, std::vector<BattleTargetPolicy>{BattleTargetPolicy::Nothing});
  EXPECT_EQ(PawnStrategyTable::Get(4), nullptr);
  PawnStrategyTable table;
  // The data value is stored in 16 bits, so 40000 is refused. A line of two columns is an error as
  // well, unlike a line of one column in the hero table.
  EXPECT_NE(LoadError(table, "3 4 40000"), "no error");
  EXPECT_NE(LoadError(table, "3 4"), "no error");
}

// ---- FactionTable ----

TEST_F(HeroTables, FactionsLookUpUnderdogAndAdvantage) {
  FactionTable().Load("1 faction_red 2 0.3\n2 faction_green 3 0.25\n3 faction_blue 9 0.2\n", false);
  EXPECT_EQ(FactionTable::Get(1)->mNameKey, "faction_red");
  EXPECT_FLOAT_EQ(FactionTable::Get(2)->mDamageRate, 0.25f);
  // GetUnderdog follows a row's own third column, while GetAdvantage goes the other way and finds
  // the row that names the given faction there. Faction 1 names 2, so the advantage of 2 is 1.
  EXPECT_EQ(FactionTable::GetUnderdog(1), FactionTable::Get(2));
  EXPECT_EQ(FactionTable::GetUnderdog(3), nullptr);  // its underdog has no row
  EXPECT_EQ(FactionTable::GetUnderdog(7), nullptr);  // no row itself
  EXPECT_EQ(FactionTable::GetAdvantage(2), FactionTable::Get(1));
  EXPECT_EQ(FactionTable::GetAdvantage(1), nullptr);  // nobody beats red
  EXPECT_EQ(FactionTable::AllData().size(), 3u);
}

TEST_F(HeroTables, FactionIdsAndUnderdogsAreUnique) {
  FactionTable table;
  EXPECT_NE(LoadError(table, "1 a 2 0.1\n1 b 3 0.1").find("duplicate key 1"), std::string::npos);
  // The reverse index holds one faction per underdog, so two factions naming 2 collide, and the
  // key in the message is the underdog, not the id.
  EXPECT_NE(LoadError(table, "1 a 2 0.1\n3 b 2 0.1").find("duplicate key 2"), std::string::npos);
  // Ids and underdogs are checked separately, so a pair naming each other is accepted. It also
  // shows that a failed load leaves nothing that collides with the next one.
  EXPECT_EQ(LoadError(table, "1 a 2 0.1\n2 b 1 0.1"), "no error");
  // A reload empties the reverse index too.
  table.Load("2 b 3 0.1", false);
  EXPECT_EQ(FactionTable::GetAdvantage(2), nullptr);
  EXPECT_EQ(FactionTable::GetAdvantage(3), FactionTable::Get(2));
}

// ---- PawnFetterTable ----

constexpr std::string_view kBond = "50 11 0.5 -1.5 12 2 3 13 4.25 5 3 2 8001 6 3 8002 9 0 8003 7001 list_a set_a";

TEST_F(HeroTables, BondColumnsInterleaveMembersAndSteps) {
  // After the kind come three members of kind, x and y, then three steps of rarity, hero count and
  // gear, then the name key and two banners. The second line repeats kind 50 without an error:
  // both rows are kept, and Get returns the first.
  PawnFetterTable().Load(std::string(kBond) + "\n50 1 0 0 2 0 0 3 0 0 1 1 1 1 1 1 1 1 1 1 second second", false);
  const auto bond = PawnFetterTable::Get(50);
  ASSERT_NE(bond, nullptr);
  EXPECT_EQ(bond->mListBannerName, "list_a");  // the first of two bonds with one kind
  EXPECT_EQ(PawnFetterTable::GetAll().size(), 2u);
  EXPECT_EQ(bond->mPawnKind, (std::array<int32_t, 3>{11, 12, 13}));
  EXPECT_FLOAT_EQ(bond->mPos[0].mX, 0.5f);
  EXPECT_FLOAT_EQ(bond->mPos[0].mY, -1.5f);
  EXPECT_FLOAT_EQ(bond->mPos[2].mX, 4.25f);
  EXPECT_EQ(bond->mCondData[0].mNeedRarity, 3);
  EXPECT_EQ(bond->mCondData[0].mNeedPawnCount, 2);
  EXPECT_EQ(bond->mCondData[1].mGearIndex, 8002);
  EXPECT_EQ(bond->mCondData[2].mNeedPawnCount, 0);  // a zero count loads like any other
  EXPECT_EQ(bond->mCondData[2].mGearIndex, 8003);
  EXPECT_EQ(bond->mNameKey, 7001);
  EXPECT_EQ(bond->mSetBannerName, "set_a");
  EXPECT_EQ(PawnFetterTable::Get(51), nullptr);

  PawnFetterTable table;
  const std::string line(kBond);
  EXPECT_NE(LoadError(table, line.substr(0, line.rfind(' '))), "no error");
}

TEST_F(HeroTables, BondIsNextRarityLooksForAStepCrossed) {
  PawnFetterTable().Load("1 11 0 0 12 0 0 13 0 0 3 1 0 6 2 0 9 3 0 0 a b", false);
  const auto bond = PawnFetterTable::Get(1);
  struct Case {
    int16_t preset, check;
    bool next;
  };
  // The steps are at 3, 6 and 9. The result is true when a step lies above the preset and not
  // above the checked rarity: 5 to 6 reaches 6, 6 to 8 reaches none, and 9 to 30 has no step left.
  // Equal or falling rarities cross nothing.
  for (const Case& c : {Case{5, 5, false}, Case{5, 6, true}, Case{6, 8, false}, Case{6, 9, true}, Case{9, 3, false},
                        Case{0, 3, true}, Case{2, 2, false}, Case{9, 30, false}}) {
    EXPECT_EQ(bond->IsNextRarity(c.preset, c.check), c.next) << c.preset << " " << c.check;
  }
}

// ---- PawnHandbookTable ----

TEST_F(HeroTables, HandbookRowCarriesItsStoryReward) {
  // The fifth column joins the reward's type and first value with an underscore, and the sixth is
  // its second value: "1001_12" and 5 give type 1001, data 12 and 5. With "none" the reward is
  // still an object, of type Nothing, and the 9 behind it is not taken over.
  PawnHandbookTable().Load("12 3 1 story_12 1001_12 5 2\n13 4 2 story_13 1001_13 5 1\n14 1 0 null none 9 0", false);
  const auto row = PawnHandbookTable::Get(12);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->mOriginRarity, 3);
  EXPECT_TRUE(row->mHasDesc);
  EXPECT_EQ(row->mDescLangId, "story_12");
  EXPECT_EQ(static_cast<int32_t>(row->mMerchInfo->mType), 1001);
  EXPECT_EQ(row->mMerchInfo->mData0, 12);
  EXPECT_EQ(row->mMerchInfo->mData1, 5);
  EXPECT_EQ(row->mFaction, Faction::Green);
  EXPECT_FALSE(PawnHandbookTable::Get(13)->mHasDesc);  // the flag is on only at exactly 1
  const auto plain = PawnHandbookTable::Get(14);
  EXPECT_EQ(plain->mDescLangId, "null");
  EXPECT_EQ(plain->mMerchInfo->mType, MerchType::Nothing);
  EXPECT_EQ(plain->mMerchInfo->mData1, 0);
  EXPECT_EQ(PawnHandbookTable::GetOriginRarity(13), 4);
  // An absent hero reads as rarity 0, without an error.
  EXPECT_EQ(PawnHandbookTable::GetOriginRarity(99), 0);
}

TEST_F(HeroTables, HandbookOrderSkipsKindsBelowOneAndPagesAround) {
  PawnHandbookTable table;
  const std::string text = "30 1 0 a 1_1 1 0\n0 1 0 b 1_1 1 0\n10 1 0 c 1_1 1 0\n-4 1 0 d 1_1 1 0\n20 1 0 e 1_1 1 0";
  table.Load(text, false);
  // The order list has to be emptied along with the rows, or each hero would be paged through
  // twice.
  table.Load(text, false);  // a second load leaves each hero once
  std::vector<int32_t> order;
  for (const auto& row : PawnHandbookTable::GetOrder()) order.push_back(row->mPawnKind);
  EXPECT_EQ(order, (std::vector<int32_t>{30, 10, 20}));
  EXPECT_EQ(PawnHandbookTable::GetDataList().size(), 3u);
  EXPECT_EQ(PawnHandbookTable::Get(0), nullptr);
  struct Case {
    int32_t kind, offset, expected;
  };
  // The order is 30, 10, 20. A step of -1 from 30 wraps to 20, and +1 from 20 wraps to 30. An
  // offset of 5 stays on 10; it is not reduced by the list size, which would lead from index 1 to
  // 30.
  for (const Case& c :
       {Case{30, -1, 20}, Case{20, 1, 30}, Case{10, -1, 30}, Case{10, 1, 20}, Case{10, 0, 10}, Case{10, 5, 10}}) {
    const auto next = PawnHandbookTable::GetNextPawnData(c.kind, c.offset);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->mPawnKind, c.expected) << c.kind << " " << c.offset;
  }
  // Kind 0 was in the text but was skipped, so it is as unknown to paging as 55.
  EXPECT_EQ(PawnHandbookTable::GetNextPawnData(0, 1), nullptr);
  EXPECT_EQ(PawnHandbookTable::GetNextPawnData(55, -1), nullptr);

  table.Load("7 1 0 a 1_1 1 0", false);
  EXPECT_EQ(PawnHandbookTable::GetNextPawnData(7, 1), PawnHandbookTable::Get(7));  // one hero pages onto itself
}

TEST_F(HeroTables, HandbookBadLinesStopLoading) {
  PawnHandbookTable table;
  EXPECT_NE(LoadError(table, "5 1 0 a 1_1 1 0\n5 2 0 b 1_1 1 0").find("duplicate key 5"), std::string::npos);
  EXPECT_EQ(PawnHandbookTable::GetOrder().size(), 1u);  // the row before the error stays, once
  // Columns count from 0 here too, so column 4 is the fifth value, the reward "1_x" with its
  // unreadable second piece.
  EXPECT_NE(LoadError(table, "5 1 0 a 1_x 1 0").find("line 1, column 4"), std::string::npos);
  EXPECT_NE(LoadError(table, "5 1 0 a 1_1 1"), "no error");
  EXPECT_EQ(LoadError(table, "5 1 0 a 3_4_9 1 0"), "no error");  // pieces behind the second are not read
  EXPECT_EQ(PawnHandbookTable::Get(5)->mMerchInfo->mData0, 4);
}

// ---- registration ----

TEST_F(HeroTables, TablesRegisterUnderTheirAssetNamesAndOnlyCurvesTakeHotfixRows) {
  // Install only names the factories; AddAll then has to run before Find can return a table by its
  // asset name.
  TableRegistry::Install({&TableRegistry::Make<PawnTable>, &TableRegistry::Make<PawnAttributeTable>,
                          &TableRegistry::Make<PawnStrategyTable>, &TableRegistry::Make<FactionTable>,
                          &TableRegistry::Make<PawnFetterTable>, &TableRegistry::Make<PawnHandbookTable>});
  Table::AddAll();
  for (const char* name :
       {"PawnData", "PawnAttributeData", "PawnStrategyData", "FactionData", "PawnFetterData", "PawnHandbookData"}) {
    EXPECT_NE(Table::Find(name), nullptr) << name;
  }
  // The curves were empty, so this one row for level 2 creates group 3 and fills level 1 as well,
  // which gives two rows.
  Table::Find("PawnAttributeData")->Hotfix(AttributeLine(3, 2, 20), false);
  EXPECT_EQ(PawnAttributeTable::GetGroup(3)->size(), 2u);
  // Hero and faction tables ignore hot-fix rows without an error, so the proof is that no row
  // appears. The update of a repeated hero kind works only within a loaded text.
  Table::Find("PawnData")->Hotfix(PawnLine(1, "0"), false);
  EXPECT_EQ(PawnTable::Get(1), nullptr);
  Table::Find("FactionData")->Hotfix("1 a 2 0.1", false);
  EXPECT_EQ(FactionTable::Get(1), nullptr);
}

}  // namespace
