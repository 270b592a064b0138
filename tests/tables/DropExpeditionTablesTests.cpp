// The drop pools (nesting, merging, the load check and pools that reach themselves),
// and the expedition booster, expedition path, bounty level and bounty task tables on
// small inline texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/BountyLevelTable.h"
#include "tables/BountyTaskTable.h"
#include "tables/DropTable.h"
#include "tables/ExpeditionBoosterTable.h"
#include "tables/ExpeditionPathTable.h"
#include "tables/TableError.h"

namespace {

// Loads short inline texts into the drop, expedition and bounty tables and checks what their
// static lookups return. For drop pools, Load also checks the references between pools and logs
// what it finds, and Drops then walks a pool and flattens the result into comparable triples.
// LogCapture shows what the load or the walk logged, so tests clear it between the two. Malformed
// texts go through LoadError, where "no error" would mean that the text was accepted.
class DropExpeditionTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    DropTable::Clear();
    ExpeditionBoosterTable::Clear();
    ExpeditionPathTable::Clear();
    BountyLevelTable::Clear();
    BountyTaskTable::Clear();
  }
};

// A plain aggregate, so expected drops can be written as braced lists and compared by value, not
// by pointer.
struct DropExpeditionTablesTriple {
  int type, data0, data1;
  bool operator==(const DropExpeditionTablesTriple&) const = default;
};

// Keeps the order of AllPossibleDrops, so the expected lists below also pin the order in which
// pools are walked.
std::vector<DropExpeditionTablesTriple> Drops(int32_t pool, bool combine) {
  std::vector<DropExpeditionTablesTriple> out;
  for (const auto& m : DropTable::AllPossibleDrops(pool, combine)) {
    out.push_back({static_cast<int>(m->mType), m->mData0, m->mData1});
  }
  return out;
}

TEST_F(DropExpeditionTablesTest, NestedPoolsListEverythingAndMergeStackables) {
  LogCapture log;
  // A row is pool, pool type, a number, and a flag. Flag 0 is followed by merchandise (type,
  // data0, data1, variation), flag 1 by the number of a nested pool.
  DropTable().Load(
      "1 1 5000 0 1 0 100 10\n"
      "1 1 5000 1 2\n"
      "1 2 5000 0 1 0 50 0\n"  // a later row's type changes nothing
      "1 1 100 0 0 0 0 0\n"    // type 0 adds nothing
      "1 1 100 0 200 7001 1 0\n1 1 100 0 200 7001 1 0\n"
      "2 2 1 0 21 5 1 0\n",
      false);
  // Both messages of the load check, for a cycle and for a pool not found, contain "drop", so this
  // one word rules out both.
  EXPECT_FALSE(log.Contains("drop"));
  // Merging adds the amounts of type 1 at its first place: 100 + 50 = 150. The two equal 200/7001
  // entries stay apart, as that type does not stack.
  EXPECT_EQ(Drops(1, true),
            (std::vector<DropExpeditionTablesTriple>{{1, 0, 150}, {21, 5, 1}, {200, 7001, 1}, {200, 7001, 1}}));
  // Without merging, the nested pool's item appears where the reference stands, between the 100
  // and the 50.
  EXPECT_EQ(Drops(1, false), (std::vector<DropExpeditionTablesTriple>{
                                 {1, 0, 100}, {21, 5, 1}, {1, 0, 50}, {200, 7001, 1}, {200, 7001, 1}}));
  // A pool that does not exist lists as empty.
  EXPECT_TRUE(Drops(3, true).empty());
  const auto pool = DropTable::Get(1);
  EXPECT_EQ(pool->mType, DropTable::DropType::Independent);
  EXPECT_EQ(pool->mOptions[0].mVariation, 10);
  EXPECT_EQ(pool->mOptions[1].mPool, 2);
  EXPECT_EQ(pool->mOptions[0].mMerch.mData1, 100);  // listing copies: the pool keeps its amount
  DropTable().Load("3 1 1 0 1 0 5 0\n3 2 1 0 1 0 5 0", false);
  EXPECT_EQ(DropTable::Get(3)->mType, DropTable::DropType::Independent);

  EXPECT_NE(LoadError(DropTable(), "1 1 5000 1"), "no error");          // embedded: five fields
  EXPECT_NE(LoadError(DropTable(), "1 1 5000 0 1 0 100"), "no error");  // merchandise: eight
}

TEST_F(DropExpeditionTablesTest, PoolsThatReachThemselvesAreLoggedAndListedOnce) {
  LogCapture log;
  DropTable().Load("7 1 100 0 22 1 5 0\n7 1 100 1 7\n8 1 100 1 9\n", false);
  EXPECT_TRUE(log.Contains("a drop reference cycle is found. trace: 7-7-"));
  EXPECT_TRUE(log.Contains("A referred drop pool is not found. kind = 9"));
  ASSERT_NE(DropTable::Get(7), nullptr);  // both pools stay loaded
  ASSERT_NE(DropTable::Get(8), nullptr);

  log.Clear();
  // The pool's own item is listed, then the reference back to 7 ends that branch. The log was
  // cleared first, so the message below comes from the listing and not from the load.
  EXPECT_EQ(Drops(7, true), (std::vector<DropExpeditionTablesTriple>{{22, 1, 5}}));
  EXPECT_TRUE(log.Contains("a drop reference cycle is found. trace: 7-7-"));
  EXPECT_TRUE(Drops(8, true).empty());

  // Through others: 1 -> 2 -> 3 -> 1, each pool giving one ore.
  log.Clear();
  DropTable().Load("1 1 1 0 22 1 1 0\n1 1 1 1 2\n2 1 1 0 22 2 1 0\n2 1 1 1 3\n3 1 1 1 1\n3 1 1 0 22 3 1 0\n", false);
  EXPECT_TRUE(log.Contains("a drop reference cycle is found. trace: 1-2-3-1-"));
  log.Clear();
  // Starting at 2: its own ore, then pool 3, whose first row leads to pool 1 and gives ore 1.
  // There the reference to 2 closes the cycle, and the walk returns to 3 for ore 3, hence the
  // order 2, 1, 3.
  EXPECT_EQ(Drops(2, false), (std::vector<DropExpeditionTablesTriple>{{22, 2, 1}, {22, 1, 1}, {22, 3, 1}}));
  EXPECT_TRUE(log.Contains("trace: 2-3-1-2-"));
}

TEST_F(DropExpeditionTablesTest, APoolSharedByTwoBranchesIsCheckedAndListedOnce) {
  // 1 names 2 and 3, both name 4: no cycle, so nothing is logged.
  LogCapture log;
  DropTable().Load("1 1 1 1 2\n1 1 1 1 3\n2 1 1 1 4\n3 1 1 1 4\n4 1 1 0 22 1 5 0\n", false);
  EXPECT_FALSE(log.Contains("drop"));
  // Pool 4 is listed through 2 and skipped when 3 reaches it. Merging is off, so the single 5
  // comes from that skip; merging two visits would have given 10.
  EXPECT_EQ(Drops(1, false), (std::vector<DropExpeditionTablesTriple>{{22, 1, 5}}));
  EXPECT_FALSE(log.Contains("cycle"));
}

TEST_F(DropExpeditionTablesTest, ExpeditionBoostersAndPaths) {
  ExpeditionBoosterTable().Load("1 8 0.5 0 1\n2 24 0 0.25 0.8\n", false);
  EXPECT_EQ(ExpeditionBoosterTable::Get(2)->mDurationInHour, 24);
  EXPECT_FLOAT_EQ(ExpeditionBoosterTable::Get(2)->mDropRateBoost, 0.25f);
  EXPECT_EQ(ExpeditionBoosterTable::GetAll().begin()->first, 1);
  // A repeated kind fails the load.
  EXPECT_NE(LoadError(ExpeditionBoosterTable(), "1 8 0.5 0 1\n1 8 0.5 0 1"), "no error");
  // 40000 is above 32767, the top of a signed 16-bit integer, though it would fit an unsigned one.
  EXPECT_NE(LoadError(ExpeditionBoosterTable(), "1 40000 0.5 0 1"), "no error");  // hours are 16-bit

  ExpeditionPathTable().Load("1 1 2\n1 2 1\n1 1 3\n", false);
  EXPECT_EQ(ExpeditionPathTable::Get(1, 1)->mPathID, 2);
  EXPECT_EQ(ExpeditionPathTable::Get(2, 1), nullptr);
  EXPECT_EQ(ExpeditionPathTable::AllData().size(), 3u);
}

TEST_F(DropExpeditionTablesTest, BountyLevelsAndTasks) {
  BountyLevelTable().Load(
      "1 lv1 2 3 5 0 2 1 3 1 2 3 4\n"
      "15 lv15 2 4 0 5 1 2 4 0 0 0 0\n"
      "12 lv12 2 2 1 2 6 1 2 0 0 0 0\n",
      false);
  EXPECT_EQ(BountyLevelTable::GetMaxLevel(), 12);  // the last row, not the highest
  // Each row holds two pairs of star level and count, and a pair with a zero on either side gives
  // no condition. Level 1 has (3, 5) and (0, 2), so only 3 remains; level 15 has (4, 0) and (5,
  // 1), so only 5 does.
  const auto only3 = BountyLevelTable::GetConditions(1);
  ASSERT_EQ(only3.size(), 1u);
  EXPECT_EQ(only3.at(3), 5);
  const auto only5 = BountyLevelTable::GetConditions(15);
  ASSERT_EQ(only5.size(), 1u);
  EXPECT_EQ(only5.at(5), 1);
  // The pairs are (2, 1) and (2, 6). The entry holds 6, not the sum 7.
  const auto same = BountyLevelTable::GetConditions(12);  // both on star level 2: one entry
  ASSERT_EQ(same.size(), 1u);
  EXPECT_EQ(same.at(2), 6);
  EXPECT_TRUE(BountyLevelTable::GetConditions(99).empty());
  EXPECT_EQ(BountyLevelTable::Get(1)->mWeights[3], 4);
  // Twelve fields instead of thirteen: the last of the four weights is absent.
  EXPECT_NE(LoadError(BountyLevelTable(), "1 lv1 2 3 5 0 2 1 3 1 2 3"), "no error");
  EXPECT_EQ(BountyLevelTable::GetMaxLevel(), 0);  // the failed load left it empty

  BountyTaskTable().Load("7 task7 3 10 8 4 1 3 2 0 0 22 1 50\n", false);
  // The zeros are kept, so the list has its three entries even when one faction is set. An unknown
  // task gives no list at all, which callers can tell from a list of zeros.
  EXPECT_EQ(BountyTaskTable::GetFactions(7), (std::vector<int32_t>{2, 0, 0}));
  EXPECT_FALSE(BountyTaskTable::GetFactions(8).has_value());
  EXPECT_EQ(BountyTaskTable::Get(7)->mHours, 8);
  EXPECT_EQ(BountyTaskTable::Get(7)->mReward->mData1, 50);
  // The reward takes the last three fields (type, data0, data1); here data1 is absent.
  EXPECT_NE(LoadError(BountyTaskTable(), "7 task7 3 10 8 4 1 3 2 0 0 22 1"), "no error");
}

}  // namespace
