// The VIP ladder and the growth plans: the two count-prefixed reward groups of a VIP
// level, privileges per level with their first-match lookups, and the growth plan
// lists with their registration in the product index.

#include <gtest/gtest.h>

#include <string>

#include "support/TableFixture.h"
#include "tables/GrowthPlanRewardTable.h"
#include "tables/GrowthPlanTypeTable.h"
#include "tables/ShopBundlesTable.h"
#include "tables/VipLevelTable.h"
#include "tables/VipPrivilegeTable.h"

namespace {

// Loads short inline texts into the VIP and growth plan tables and reads the rows back through
// static lookups. Rows outlive the temporary table object that loaded them, so ResetTables has to
// empty the tables between tests. Malformed texts go through LoadError, whose result "no error"
// stands for a load that succeeded. The tables treat repeated keys differently: a repeated VIP
// level fails the load, while repeated privileges and plan ids are kept and the first one wins a
// lookup.
class VipGrowthPlanTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    // Loading growth plans also writes entries here, so clearing the plan tables alone would leave
    // "p.plan" behind in the product index.
    ShopBundlesTable::Clear();
    VipLevelTable::Clear();
    VipPrivilegeTable::Clear();
    GrowthPlanTypeTable::Clear();
    GrowthPlanRewardTable::Clear();
  }
};

TEST_F(VipGrowthPlanTablesTest, AVipLevelReadsItsDailyAndOneTimeRewardsInTurn) {
  // After five leading numbers comes a count with that many triples of type, data0 and data1, then
  // a second such group. Here 1 takes "2 0 100" and 2 takes "1 0 300" and "20 5001 1". The second
  // count has no fixed column: it follows whatever the first group consumed, and in row 0 both
  // counts are 0.
  VipLevelTable().Load("3 980 0 903 500 1 2 0 100 2 1 0 300 20 5001 1\n0 0 0 900 0 0 0", false);
  const auto row = VipLevelTable::Get(3);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mUpgradeRewardFare, 980);
  EXPECT_EQ(row->mUpgradeRewardDiscount, 0);
  EXPECT_EQ(row->mUpgradeDescKey, 903);
  EXPECT_EQ(row->mPoint, 500);
  EXPECT_EQ(row->mDailyRewardNum, 1);
  ASSERT_EQ(row->mDailyRewards.size(), 1u);
  EXPECT_EQ(row->mDailyRewards[0]->mType, MerchType::Money1);
  EXPECT_EQ(row->mDailyRewards[0]->mData0, 0);
  EXPECT_EQ(row->mDailyRewards[0]->mData1, 100);
  EXPECT_EQ(row->mUpgradeRewardNum, 2);
  ASSERT_EQ(row->mUpgradeRewards.size(), 2u);
  EXPECT_EQ(row->mUpgradeRewards[0]->mType, MerchType::Money0);
  EXPECT_EQ(row->mUpgradeRewards[0]->mData1, 300);
  EXPECT_EQ(static_cast<int>(row->mUpgradeRewards[1]->mType), 20);
  EXPECT_EQ(row->mUpgradeRewards[1]->mData0, 5001);

  const auto empty = VipLevelTable::Get(0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->mDailyRewards.empty());
  EXPECT_TRUE(empty->mUpgradeRewards.empty());
  EXPECT_EQ(VipLevelTable::Get(4), nullptr);
  // Iteration starts with the level loaded first; a map sorted by ascending key would start with
  // 0.
  EXPECT_EQ(VipLevelTable::GetAll().begin()->first, 3);
}

TEST_F(VipGrowthPlanTablesTest, VipLevelRowsThatFailTheLoad) {
  for (const std::string& text : std::vector<std::string>{
           "3 980 0 903 500 1 2 0 100",           // no one-time count
           "3 980 0 903 500 2 2 0 100 0",         // fewer daily rewards than counted
           "3 980 0 key 500 0 0",                 // the description key is a number
           "3 980 0 903 500 0 0\n3 1 1 1 1 0 0",  // a repeated level
       }) {
    SCOPED_TRACE(text);
    EXPECT_NE(LoadError(VipLevelTable(), text), "no error");
  }
}

TEST_F(VipGrowthPlanTablesTest, PrivilegesAreHeldPerLevelAndTheFirstOfATypeCounts) {
  // The columns are level, type, data0, the value GetPrivilegeParam1 returns, and the new flag.
  VipPrivilegeTable().Load(
      "2 5 0 10 1\n"
      "2 26 7 1 0\n"
      "3 5 0 20 0\n"
      "2 5 0 99 0",  // a second StaminaMax at level 2
      false);
  const auto* level2 = VipPrivilegeTable::Get(2);
  ASSERT_TRUE(level2);
  ASSERT_EQ(level2->size(), 3u);
  EXPECT_EQ((*level2)[1]->mType, VipPrivilegeType::OpenSpecialSummonPool);
  EXPECT_EQ((*level2)[1]->mData0, 7);
  EXPECT_EQ((*level2)[0]->mNewFlag, 1);
  // Both StaminaMax rows of level 2 are stored, but the scan stops at the first, giving 10 and not
  // 99.
  EXPECT_EQ(VipPrivilegeTable::GetPrivilegeParam1(2, VipPrivilegeType::StaminaMax), 10);
  EXPECT_EQ(VipPrivilegeTable::GetPrivilegeParam1(3, VipPrivilegeType::StaminaMax), 20);
  // A level without the type and a level without rows both give 0; GetPrivilege returns null where
  // the caller must tell absence from a real 0.
  EXPECT_EQ(VipPrivilegeTable::GetPrivilegeParam1(3, VipPrivilegeType::OpenSpecialSummonPool), 0);
  EXPECT_EQ(VipPrivilegeTable::GetPrivilegeParam1(4, VipPrivilegeType::StaminaMax), 0);
  EXPECT_EQ(VipPrivilegeTable::GetPrivilege(4, VipPrivilegeType::StaminaMax), nullptr);
  EXPECT_EQ(VipPrivilegeTable::Get(4), nullptr);
  EXPECT_NE(LoadError(VipPrivilegeTable(), "2 5 0 10"), "no error");
}

TEST_F(VipGrowthPlanTablesTest, GrowthPlansKeepEveryRowAndRegisterTheLastOfAProduct) {
  GrowthPlanTypeTable().Load("1 10 980 0 p.plan 98 plan_level\n2 8 1280 5 p.plan 128 plan_chapter\n1 1 1 1 p.dup 1 x",
                             false);
  ASSERT_EQ(GrowthPlanTypeTable::AllData().size(), 3u);
  const auto level = GrowthPlanTypeTable::Get(static_cast<int32_t>(GrowthPlanTypeTable::Type::Level));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->mNameKey, "plan_level");  // the first of the repeated id
  EXPECT_EQ(level->mReward1, 980);
  EXPECT_EQ(level->mPrice, 98);
  EXPECT_EQ(GrowthPlanTypeTable::Get(2)->mReward2, 5);
  EXPECT_EQ(GrowthPlanTypeTable::Get(3), nullptr);
  const auto entry = ShopBundlesTable::GetByProductId("p.plan");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->mShopType, ShopType::GrowthPlanBundle);
  // Both plans 1 and 2 sell "p.plan"; the later row takes over the index entry, so the kind is 2,
  // although lookups by id favour the earlier row.
  EXPECT_EQ(entry->mKind, 2);
  EXPECT_NE(LoadError(GrowthPlanTypeTable(), "1 10 980 0 p.plan 98"), "no error");

  // Six numbers precede the reward count, so 101 reads "2" and then two triples, while 102 ends at
  // its count of 0.
  GrowthPlanRewardTable().Load(
      "101 2 0 201 0 2010 2 1 0 500 20 5001 1\n"
      "102 1 3 1 0 30 0\n"
      "101 9 9 9 9 9 0",
      false);
  ASSERT_EQ(GrowthPlanRewardTable::AllData().size(), 3u);
  const auto chapter = GrowthPlanRewardTable::Get(101);
  ASSERT_TRUE(chapter);
  // The repeated 101 row, with plan id 9, stays in AllData but is not reachable through Get.
  EXPECT_EQ(chapter->mPlanId, 2);
  EXPECT_EQ(chapter->mCondition1, GrowthPlanRewardTable::kConditionChapter);
  EXPECT_EQ(chapter->mCondition3, 2010);
  ASSERT_EQ(chapter->mRewards.size(), 2u);
  EXPECT_EQ(chapter->mRewards[1]->mData0, 5001);
  EXPECT_EQ(GrowthPlanRewardTable::Get(102)->mRewardSlot, 3);
  EXPECT_TRUE(GrowthPlanRewardTable::Get(102)->mRewards.empty());
  // One reward is counted, but its triple stops after "1 0".
  EXPECT_NE(LoadError(GrowthPlanRewardTable(), "101 2 0 201 0 2010 1 1 0"), "no error");
}

}  // namespace
