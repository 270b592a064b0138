// The summon tables on small inline texts: pool rows with their bonus list and entry
// groups, the two ways a pool gathers its lucky and total weights, the pity rates and
// their guards, pool availability by type, window and VIP privilege, the dropped bad
// line and the hot-fix order; and the appointment list.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/SummonAppointTable.h"
#include "tables/SummonPoolTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

// Rows are loaded through temporary table objects and read back through static calls, so they
// outlive the object that loaded them. Without this reset, one test's pools would still be there
// for the next.
class SummonTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    SummonPoolTable::Clear();
    // The VIP test installs a lambda that refers to one of its local variables; leaving it in
    // place would let a later call read a variable that no longer exists.
    SummonPoolTable::SetSpecialPoolSource(nullptr);
    SummonAppointTable::Clear();
  }
};

// The defaults describe a valid Normal pool with base weights 100 + 900 = 1000, so a test sets
// only the columns it is about. The increment and bonus are texts so that a test can control
// exactly what the parser sees, malformed values included.
struct PoolColumns {
  int kind = 1;
  int type = 0;
  int pityRarity = 9;
  std::string increment = "0.1";
  int maxStreak = 5;
  int baseLucky = 100;
  int baseNormal = 900;
  std::string bonus = "0";
  long long begin = 0;
  long long end = 0;
};

// One entry group: hero kind, type, and the weights of rarities 1 to 10.
std::string Entry(int pawn, int type, std::array<int, 10> weights) {
  // A group is always 12 fields, and the weight at index i belongs to rarity i + 1.
  std::string text = std::to_string(pawn) + " " + std::to_string(type);
  for (const int w : weights) text += " " + std::to_string(w);
  return text;
}

// A "SummonPoolData" line: name key 500, chapter 2001, mercy 30, bonus pool 9, free pull,
// resource 3005 at price 10, account level 12, asset "pool_asset" in "pool_bundle".
std::string PoolLine(const PoolColumns& c, const std::vector<std::string>& entries = {}) {
  // The column order must match what the table's parser reads: 20 columns, then the number of
  // entry groups. Fields are parted by spaces, so a bonus list may hold commas but no space. The
  // count comes from the vector, so a test that needs a wrong count has to damage the finished
  // text.
  std::string line = std::to_string(c.kind) + " 500 2001 " + std::to_string(c.type) + " 30 " + c.bonus +
                     " 9 1 3005 10 12 " + std::to_string(c.begin) + " " + std::to_string(c.end) +
                     " pool_asset pool_bundle " + std::to_string(c.pityRarity) + " " + c.increment + " " +
                     std::to_string(c.maxStreak) + " " + std::to_string(c.baseLucky) + " " +
                     std::to_string(c.baseNormal) + " " + std::to_string(entries.size());
  for (const auto& e : entries) line += " " + e;
  return line;
}

// Returns the kinds last place first; the order tests compare against it to see where a row sits.
std::vector<int32_t> ReverseKinds() { return SummonPoolTable::GetAllInReverseOrder(); }

TEST_F(SummonTablesTest, APoolRowReadsEveryColumn) {
  PoolColumns c;
  c.kind = 42;
  c.type = 1;
  // The empty pieces between and after the commas are skipped, not read as 0, so this list gives
  // just 3 and 5.
  c.bonus = "3,,5,";
  c.begin = 1700000000000LL;  // beyond 32 bits
  c.end = 1700000000999LL;
  SummonPoolTable().Load(PoolLine(c, {Entry(11, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4})}), false);
  const auto row = SummonPoolTable::Get(42);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mNameKey, 500);
  EXPECT_EQ(row->mRequirement, 2001);
  EXPECT_EQ(row->mType, SummonPoolType::TimeLimited);
  EXPECT_EQ(row->mMercyTrigger, 30);
  EXPECT_EQ(row->mBonusPawns, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(row->mBonusSummonPool, 9);
  EXPECT_TRUE(row->mAllowFreePull);
  EXPECT_EQ(row->mResourceType, 3005);
  EXPECT_EQ(row->mPrice, 10);
  EXPECT_EQ(row->mRequireAccountLevel, 12);
  EXPECT_EQ(row->mBeginTime, 1700000000000LL);
  EXPECT_EQ(row->mEndTime, 1700000000999LL);
  EXPECT_EQ(row->mAssetName, "pool_asset");
  EXPECT_EQ(row->mBundleName, "pool_bundle");
  EXPECT_EQ(row->mPityRarity, 9);
  EXPECT_FLOAT_EQ(row->mPityRateIncrement, 0.1f);
  EXPECT_EQ(row->mMaxPityStreak, 5);
  ASSERT_EQ(row->mEntries.size(), 1u);
  EXPECT_EQ(row->mEntries.at(11).mType, SummonPawnType::TimeLimited);

  // A single 0 is one bonus kind 0; "null" names are kept as written.
  c.bonus = "0";
  // With a count of 0 the row ends at the count: no filler column follows, and the extra field is
  // ignored.
  SummonPoolTable().Load(PoolLine(c) + " trailing", false);
  EXPECT_EQ(SummonPoolTable::Get(42)->mBonusPawns, (std::vector<int32_t>{0}));
  // Written out by hand because PoolLine fixes the asset and bundle names. It has the same 21
  // fields, ending in an entry count of 0.
  SummonPoolTable().Load("7 1 1 0 0 0 0 0 0 0 0 0 0 null null 1 0 1 0 0 0", false);
  EXPECT_EQ(SummonPoolTable::Get(7)->mAssetName, "null");
  EXPECT_TRUE(SummonPoolTable::Get(7)->mEntries.empty());
}

TEST_F(SummonTablesTest, ANormalPoolTakesItsWeightsFromTheBaseColumnsAndRaisesLuckyRatesWithPity) {
  PoolColumns c;  // Normal, 100 lucky and 900 normal, pity rarity 9, 0.1 per step, at most 5
  // Hero 11 has weight on both sides of pity rarity 9: 50 at rarity 1 and 5 at rarity 9. Hero 12
  // has 7 at rarity 10 only.
  SummonPoolTable().Load(
      PoolLine(c, {Entry(11, 0, {50, 0, 0, 0, 0, 0, 0, 0, 5, 0}), Entry(12, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 7})}),
      false);
  const auto pool = SummonPoolTable::Get(1);
  ASSERT_TRUE(pool);
  // 100 + 900 from the base columns; the entries' own weights add up to just 62 and do not count
  // here.
  EXPECT_EQ(pool->mTotalWeight, 1000);
  EXPECT_EQ(pool->mLuckyWeight, 100);
  // In a Normal pool every hero's weights from the pity rarity up are lucky.
  EXPECT_EQ(pool->mEntries.at(11).mLuckyWeight, 5);
  EXPECT_EQ(pool->mEntries.at(11).mNormalWeight, 50);
  EXPECT_EQ(pool->mEntries.at(12).mLuckyWeight, 7);
  // The per-rarity arrays start at rarity 1, so index 8 is rarity 9.
  EXPECT_EQ(pool->mLuckyWeightEachRarity[8], 5);
  EXPECT_EQ(pool->mLuckyWeightEachRarity[9], 7);
  EXPECT_EQ(pool->mNormalWeightEachRarity[0], 50);

  EXPECT_EQ(pool->GetIncreasedLuckyRates(3), 0.3f);
  // What the lucky side gains, the normal side loses: 100 * 0.3 = 30 weight, taken as a share of
  // the 900 normal weight.
  EXPECT_EQ(pool->GetDecreasedNormalRates(3), 30.0f / 900.0f);
  EXPECT_EQ(pool->GetIncreasedLuckyRates(9), 5 * 0.1f);  // the streak counts up to its maximum

  const auto rates = pool->GetRarityPercentageRates(3);
  // Each rate is weight / 1000, then scaled by its side's pity factor: 0.05 shrinks to about
  // 0.0483, and 0.005 grows to 0.0065.
  EXPECT_NEAR(rates[0], 0.05f * (1.0f - 30.0f / 900.0f), 1e-7);
  EXPECT_NEAR(rates[8], 0.005f * 1.3f, 1e-7);
  EXPECT_NEAR(rates[9], 0.007f * 1.3f, 1e-7);
  EXPECT_EQ(rates[4], 0.0f);
  // A hero with weight on both sides gets the sum of both scaled parts, here about 0.0065 + 0.0483
  // = 0.0548.
  EXPECT_NEAR(pool->GetPawnPercentageRate(11, 3), 0.005f * 1.3f + 0.05f * (1.0f - 30.0f / 900.0f), 1e-7);
  EXPECT_EQ(pool->GetPawnPercentageRate(99, 3), 0.0f);

  // No pity streak: the plain weights.
  for (const int32_t streak : {0, -2}) {
    SCOPED_TRACE(streak);
    EXPECT_EQ(pool->GetIncreasedLuckyRates(streak), 0.0f);
    EXPECT_EQ(pool->GetDecreasedNormalRates(streak), 0.0f);
    EXPECT_FLOAT_EQ(pool->GetRarityPercentageRates(streak)[0], 0.05f);
    EXPECT_FLOAT_EQ(pool->GetPawnPercentageRate(12, streak), 0.007f);
  }
}

TEST_F(SummonTablesTest, TheWeightMovedToTheLuckySideRoundsHalvesToEven) {
  // The products are 2.5, 3.5, 4.5 and 1.5. Rounding halves up would give 3 and 5 for the first
  // and third; cutting them off would give 3 and 1 for the second and fourth.
  const struct {
    int baseLucky;
    float gained;  // base lucky weight * 0.5, rounded
  } cases[] = {{5, 2.0f}, {7, 4.0f}, {9, 4.0f}, {3, 2.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baseLucky);
    PoolColumns columns;
    columns.increment = "0.5";
    columns.baseLucky = c.baseLucky;
    // Keeps the total at 100, so the gained weight is divided by 95, 93, 91 and 97 in turn.
    columns.baseNormal = 100 - c.baseLucky;
    SummonPoolTable().Load(PoolLine(columns), false);
    EXPECT_EQ(SummonPoolTable::Get(1)->GetDecreasedNormalRates(1), c.gained / static_cast<float>(100 - c.baseLucky));
  }
}

TEST_F(SummonTablesTest, OtherPoolsSumTheirEntriesAndOnlyTimeLimitedHeroesAreLucky) {
  PoolColumns c;
  c.type = 1;  // TimeLimited
  c.pityRarity = 5;
  c.baseLucky = 10;
  c.baseNormal = 999;  // ignored outside Normal pools
  SummonPoolTable().Load(
      PoolLine(c, {Entry(21, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 40}), Entry(22, 1, {0, 0, 0, 20, 30, 0, 0, 0, 0, 0})}),
      false);
  const auto pool = SummonPoolTable::Get(1);
  ASSERT_TRUE(pool);
  // The entries alone: 40 + 20 + 30. The base lucky weight of 10 is not added to the total, though
  // it does count as lucky weight.
  EXPECT_EQ(pool->mTotalWeight, 90);
  EXPECT_EQ(pool->mLuckyWeight, 40);                 // the base lucky weight and hero 22 at rarity 5
  EXPECT_EQ(pool->mEntries.at(21).mLuckyWeight, 0);  // Normal hero: never lucky, even at rarity 10
  EXPECT_EQ(pool->mEntries.at(21).mNormalWeight, 40);
  EXPECT_EQ(pool->mEntries.at(22).mLuckyWeight, 30);
  EXPECT_EQ(pool->mEntries.at(22).mNormalWeight, 20);  // rarity 4 is below the pity rarity
  EXPECT_EQ(pool->mLuckyWeightEachRarity[4], 30);
  EXPECT_EQ(pool->mNormalWeightEachRarity[9], 40);
  EXPECT_EQ(pool->mNormalWeightEachRarity[3], 20);
  EXPECT_EQ(pool->GetTimeLimitedPawns(), (std::vector<int32_t>{22}));
  // 40 lucky weight gains round(40 * 0.1) = 4 from the 50 normal weight.
  EXPECT_EQ(pool->GetDecreasedNormalRates(1), 4.0f / 50.0f);
}

TEST_F(SummonTablesTest, EntriesOfOneHeroMergeAnIllegalKindStillJoinsAndMinimumRarity) {
  // The capture has to exist before Load, because the message is logged while the row is being
  // read.
  LogCapture log;
  PoolColumns c;
  c.type = 5;
  SummonPoolTable().Load(
      PoolLine(c, {Entry(31, 0, {0, 0, 0, 0, 6, 0, 0, 0, 0, 0}), Entry(0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                   Entry(31, 1, {0, 0, 0, 0, 4, 0, 0, 0, 0, 2})}),
      false);
  const auto pool = SummonPoolTable::Get(1);
  ASSERT_TRUE(pool);
  EXPECT_TRUE(log.Contains("an illegal pawn kind 0 is found in summon pool: 1"));
  // Three groups give two heroes: both groups of 31 share one entry, and kind 0 is reported but
  // still stored.
  ASSERT_EQ(pool->mEntries.size(), 2u);
  EXPECT_EQ(pool->mEntries.begin()->first, 31);  // first appearance keeps its place
  const auto& merged = pool->mEntries.at(31);
  EXPECT_EQ(merged.mType, SummonPawnType::TimeLimited);  // the later type wins
  // Weights of the same rarity add up across the groups: 6 + 4.
  EXPECT_EQ(merged.mRarityRates[4], 10);
  EXPECT_EQ(merged.mRarityRates[9], 2);
  EXPECT_EQ(merged.mLuckyWeight, 2);  // only the TimeLimited group's rarity-10 weight
  EXPECT_EQ(pool->mTotalWeight, 12);
  // The lowest rarity with any weight, index 4 being rarity 5. A hero whose weights are all 0
  // falls back to 1, as kind 0 shows below.
  EXPECT_EQ(merged.GetMinSummonRarity(), 5);
  EXPECT_EQ(pool->mEntries.at(0).GetMinSummonRarity(), 1);
}

TEST_F(SummonTablesTest, PoolAvailabilityByTypeWindowAndVipPrivilege) {
  // The default window of 100 to 200 lets the cases below use time 0 as outside it and 150 as
  // inside it.
  auto pool = [](int kind, int type, long long begin = 100, long long end = 200) {
    PoolColumns c;
    c.kind = kind;
    c.type = type;
    c.begin = begin;
    c.end = end;
    return PoolLine(c) + "\n";
  };
  // Kinds differ from types on purpose, so a mix-up of the two shows. Pool 3 has a window that
  // surely contains time 500, which leaves its type as the reason it stays closed.
  SummonPoolTable().Load(pool(1, 0) + pool(2, 1) + pool(3, 2, 0, 1LL << 40) + pool(4, 4) + pool(5, 5) + pool(6, 6) +
                             pool(7, 3) + pool(8, 7) + pool(9, 8) + pool(10, 9) + pool(11, 10) + pool(12, 11) +
                             pool(0, 3),
                         false);
  const struct {
    int kind;
    long long time;
    bool open;
  } cases[] = {
      {1, 0, true},     {4, 0, true},     {5, 0, true},     {10, 0, true},    // always open
      {2, 99, false},   {2, 100, true},   {2, 200, true},   {2, 201, false},  // window, both ends in
      {3, 500, false},  {6, 150, false},  {8, 150, false},  {9, 150, false},  // never open
      {11, 150, false}, {12, 150, false}, {99, 150, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pool " << c.kind << " at " << c.time);
    EXPECT_EQ(SummonPoolTable::PoolAvailable(c.kind, c.time), c.open);
  }

  // VipLimited: open only while the privilege's parameter names the pool.
  EXPECT_FALSE(SummonPoolTable::PoolAvailable(7, 150));  // no VIP source
  int32_t param = 7;
  // The lambda holds a reference, so changing param below changes what the installed source
  // answers without installing it again.
  SummonPoolTable::SetSpecialPoolSource([&param] { return param; });
  EXPECT_TRUE(SummonPoolTable::PoolAvailable(7, 150));
  param = 8;
  EXPECT_FALSE(SummonPoolTable::PoolAvailable(7, 150));
  param = 0;  // a level without the privilege opens no pool, not even kind 0
  EXPECT_FALSE(SummonPoolTable::PoolAvailable(7, 150));
  EXPECT_FALSE(SummonPoolTable::PoolAvailable(0, 150));
}

TEST_F(SummonTablesTest, RatesOfAPoolWithoutWeightAreZeroWithAnError) {
  PoolColumns c;
  c.baseLucky = 0;
  c.baseNormal = 0;
  c.kind = 1;
  // Pool 1 has no weight at all, so its rates would divide by 0 without a guard.
  std::string text = PoolLine(c) + "\n";
  c.kind = 2;
  c.type = 1;
  c.baseLucky = 0;
  c.pityRarity = 1;  // every weight lucky: nothing on the normal side to give up
  // The only hero is TimeLimited and its rarity 1 reaches the pity rarity, so all 10 weight is
  // lucky and the normal side is 0.
  text += PoolLine(c, {Entry(5, 1, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
  SummonPoolTable().Load(text, false);

  LogCapture log;
  const auto empty = SummonPoolTable::Get(1);
  for (const float rate : empty->GetRarityPercentageRates(2)) EXPECT_EQ(rate, 0.0f);
  EXPECT_EQ(empty->GetPawnPercentageRate(5, 2), 0.0f);
  EXPECT_TRUE(log.Contains("summon pool 1 has a total weight of 0"));

  const auto allLucky = SummonPoolTable::Get(2);
  EXPECT_EQ(allLucky->GetDecreasedNormalRates(2), 0.0f);
  EXPECT_TRUE(log.Contains("summon pool 2 has no normal weight to give up"));
  // The lucky rate is still raised, 10 / 10 * (1 + 2 * 0.1) = 1.2, so with no normal side to
  // shrink the result may exceed 1.
  EXPECT_FLOAT_EQ(allLucky->GetPawnPercentageRate(5, 2), 1.2f);
}

TEST_F(SummonTablesTest, ABadLineIsDroppedAloneWhileLoadingButABadHotfixRowPropagates) {
  LogCapture log;
  PoolColumns c;
  c.kind = 1;
  const std::string good1 = PoolLine(c);
  c.kind = 2;
  std::string shortGroup = PoolLine(c, {Entry(5, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1})});
  // Removes the last space and the weight behind it, leaving 11 of the group's 12 fields while the
  // count still says one entry.
  shortGroup.erase(shortGroup.rfind(' '));  // one weight short of its announced entry
  c.kind = 3;
  c.bonus = "4,x";
  const std::string badBonus = PoolLine(c);
  c.kind = 4;
  // Puts a valid bonus back, so that the weights are the only fault in the next row.
  c.bonus = "0";
  // Each weight fits in 32 bits, but both lie below the pity rarity and their sum is one past the
  // 32-bit maximum, so the row fails on the addition.
  const std::string overflow = PoolLine(c, {Entry(5, 0, {2147483647, 1, 0, 0, 0, 0, 0, 0, 0, 0})});
  c.kind = 5;
  const std::string good5 = PoolLine(c);

  // The bad rows stand between two good ones, which shows that reading goes on behind a failure.
  SummonPoolTable().Load(good1 + "\n" + shortGroup + "\n" + badBonus + "\n" + overflow + "\n" + good5, false);
  EXPECT_EQ(SummonPoolTable::GetAll().size(), 2u);
  EXPECT_TRUE(SummonPoolTable::Get(1));
  EXPECT_TRUE(SummonPoolTable::Get(5));
  EXPECT_TRUE(log.Contains("SummonPoolData, " + shortGroup));
  EXPECT_TRUE(log.Contains("SummonPoolData, " + badBonus));
  EXPECT_TRUE(log.Contains("SummonPoolData, " + overflow));
  EXPECT_TRUE(log.Contains("missing"));  // the fault follows the line

  // The same row that Load only logs makes Hotfix throw, and the two loaded rows stay as they
  // were.
  EXPECT_THROW(SummonPoolTable().Hotfix(shortGroup, false), TableError);
  EXPECT_EQ(SummonPoolTable::GetAll().size(), 2u);
}

TEST_F(SummonTablesTest, RepeatedKindsAndHotfixRowsKeepTheFirstPlace) {
  LogCapture log;
  PoolColumns c;
  std::string text;
  for (const int kind : {1, 2, 3}) {
    c.kind = kind;
    text += PoolLine(c) + "\n";
  }
  // A fourth row repeats kind 2 with another streak maximum, so it is visible which of the two
  // rows was kept.
  c.kind = 2;
  c.maxStreak = 8;
  text += PoolLine(c);
  SummonPoolTable().Load(text, false);
  EXPECT_TRUE(log.Contains(
      "Hot-fixing SummonPoolData 2, if this is not intended, then there is probably an issue within the table. "));
  EXPECT_EQ(SummonPoolTable::Get(2)->mMaxPityStreak, 8);
  // Kind 2 stays in the middle; had the repeat been removed and appended, it would come first
  // here.
  EXPECT_EQ(ReverseKinds(), (std::vector<int32_t>{3, 2, 1}));

  // Find only knows registered tables, so the factories are installed and AddAll run before it.
  // The rows loaded above are static and remain, which is why the hot-fix below meets them.
  TableRegistry::Install({&TableRegistry::Make<SummonPoolTable>, &TableRegistry::Make<SummonAppointTable>});
  Table::AddAll();
  c.maxStreak = 9;
  Table::Find("SummonPoolData")->Hotfix(PoolLine(c), false);
  EXPECT_EQ(SummonPoolTable::Get(2)->mMaxPityStreak, 9);
  EXPECT_EQ(ReverseKinds(), (std::vector<int32_t>{3, 2, 1}));
  c.kind = 4;
  Table::Find("SummonPoolData")->Hotfix(PoolLine(c), false);
  // A new kind goes to the end of the order and therefore comes first in reverse.
  EXPECT_EQ(ReverseKinds(), (std::vector<int32_t>{4, 3, 2, 1}));

  // The appointment table takes no hot-fix rows.
  Table::Find("SummonAppointData")->Hotfix("1 100 5 1", false);
  EXPECT_TRUE(SummonAppointTable::AllData().empty());
}

TEST_F(SummonTablesTest, AppointmentRowsAreAListFoundByFirstId) {
  // The line with a single field is skipped without an error, and id 1 appears twice, which a list
  // keeps.
  SummonAppointTable().Load("1 100 501 5\n single\n2 100 502 4\n1 100 503 3", false);
  ASSERT_EQ(SummonAppointTable::AllData().size(), 3u);
  const auto first = SummonAppointTable::Get(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mMerchPawn->mType, static_cast<MerchType>(100));
  EXPECT_EQ(first->mMerchPawn->mData0, 501);
  EXPECT_EQ(first->mMerchPawn->mData1, 5);
  // The second row of id 1 can be reached only through the list, since Get stops at the first.
  EXPECT_EQ(SummonAppointTable::AllData()[2]->mMerchPawn->mData0, 503);
  EXPECT_FALSE(SummonAppointTable::Get(9));

  // Unlike the pool table, a bad row here is not dropped: Load itself throws, for a missing
  // column, a text that is no number, and a value beyond 32 bits.
  EXPECT_THROW(SummonAppointTable().Load("1 100 501", false), TableError);
  EXPECT_THROW(SummonAppointTable().Load("1 100 x 5", false), TableError);
  EXPECT_THROW(SummonAppointTable().Load("1 100 501 3000000000", false), TableError);
}

}  // namespace
