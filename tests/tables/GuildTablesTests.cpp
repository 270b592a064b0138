// The guild tables on small inline texts: levels and positions found by their first
// row, the rights of each position (any non-zero value grants), delegations with their
// count-prefixed rewards and class requirements, the team unlock costs; and where the
// four sit in the registry.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/TableFixture.h"
#include "tables/GuildLevelTable.h"
#include "tables/GuildOfficialTable.h"
#include "tables/GuildPermission.h"
#include "tables/GuildQuestPartyTable.h"
#include "tables/GuildQuestTable.h"
#include "tables/Table.h"
#include "tables/TableRegistry.h"

namespace {

class GuildTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    GuildLevelTable::Clear();
    GuildOfficialTable::Clear();
    GuildQuestTable::Clear();
    GuildQuestPartyTable::Clear();
  }
};

TEST_F(GuildTablesTest, LevelRowsAreFoundByTheirFirstRow) {
  GuildLevelTable().Load("1 100 20 3\n2 250 25 4\n2 999 99 9\n", false);
  const auto two = GuildLevelTable::Get(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->exp, 250);
  EXPECT_EQ(two->count, 25);
  EXPECT_EQ(two->pvpBattleCount, 4);
  EXPECT_EQ(GuildLevelTable::GetAll().size(), 3u);  // the repeated level is kept
  EXPECT_FALSE(GuildLevelTable::Get(3));

  // The level is 16-bit.
  EXPECT_NE(LoadError(GuildLevelTable(), "40000 1 1 1"), "no error");
  EXPECT_NE(LoadError(GuildLevelTable(), "1 100 20"), "no error");
}

TEST_F(GuildTablesTest, EachPermissionAnswersItsOwnFlag) {
  // Master: every right; vice: kick out and review only, written as -1 (granted too);
  // junior: none. A second row for the master is never consulted.
  GuildOfficialTable().Load(
      "1 9001 1 1 1 1 1 1 1\n"
      "2 9002 0 -1 0 0 0 -1 0\n"
      "3 9003 0 0 0 0 0 0 0\n"
      "1 9004 0 0 0 0 0 0 0\n",
      false);
  EXPECT_EQ(GuildOfficialTable::Get(2)->name, 9002);
  EXPECT_EQ(GuildOfficialTable::Get(1)->name, 9001);

  const GuildPermission all[] = {GuildPermission::Appoint,       GuildPermission::Kickout,
                                 GuildPermission::OpenPVEBattle, GuildPermission::ModifyInfo,
                                 GuildPermission::SendRecuitMsg, GuildPermission::ReviewApplication,
                                 GuildPermission::GuildWar};
  const bool vice[] = {false, true, false, false, false, true, false};
  for (size_t p = 0; p < 7; ++p) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(GuildOfficialTable::HasPermission(1, all[p]));
    EXPECT_EQ(GuildOfficialTable::HasPermission(2, all[p]), vice[p]);
    EXPECT_FALSE(GuildOfficialTable::HasPermission(3, all[p]));
    EXPECT_FALSE(GuildOfficialTable::HasPermission(4, all[p]));  // no row
    EXPECT_FALSE(GuildOfficialTable::HasPermission(0, all[p]));
  }
  // A value outside the enumeration is no right, even for the master.
  EXPECT_FALSE(GuildOfficialTable::HasPermission(1, static_cast<GuildPermission>(7)));
  EXPECT_FALSE(GuildOfficialTable::HasPermission(1, static_cast<GuildPermission>(-1)));
}

TEST_F(GuildTablesTest, EachRightComesFromItsOwnColumn) {
  // One right at a time, so a swapped column shows.
  const GuildPermission order[] = {GuildPermission::Appoint,       GuildPermission::Kickout,
                                   GuildPermission::OpenPVEBattle, GuildPermission::ModifyInfo,
                                   GuildPermission::SendRecuitMsg, GuildPermission::ReviewApplication,
                                   GuildPermission::GuildWar};
  for (size_t column = 0; column < 7; ++column) {
    std::string line = "1 9001";
    for (size_t i = 0; i < 7; ++i) line += i == column ? " 1" : " 0";
    GuildOfficialTable().Load(line, false);
    for (size_t p = 0; p < 7; ++p) {
      EXPECT_EQ(GuildOfficialTable::HasPermission(1, order[p]), p == column) << "column " << column;
    }
  }
  EXPECT_NE(LoadError(GuildOfficialTable(), "1 9001 1 1 1 1 1 1"), "no error");
}

TEST_F(GuildTablesTest, ADelegationReadsItsCountedGroups) {
  GuildQuestTable().Load(
      // Two rewards, power 5000, two requirements: 2 heroes of class 3, 1 of class 1.
      "7 2 8801 4 3600 2 1 100 5 2 30 1 5000 2 3 2 1 1\n"
      // No reward: the power comes from column 6 and the requirement count from 7.
      "8 2 8802 1 60 0 1200 0\n"
      // A requirement of 0 heroes adds no class.
      "9 2 8803 1 60 0 0 2 2 0 4 2\n"
      "7 0 0 0 0 0 0 0\n",
      false);
  const auto seven = GuildQuestTable::Get(7);
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->mPublisher, 2);
  EXPECT_EQ(seven->mNameIndex, 8801);
  EXPECT_EQ(seven->mRequireGuildLevel, 4);
  EXPECT_EQ(seven->mLastTime, 3600);
  EXPECT_EQ(seven->mRewardCount, 2);
  ASSERT_EQ(seven->mRewards.size(), 2u);
  EXPECT_EQ(seven->mRewards[1]->mData0, 30);
  EXPECT_EQ(seven->mRequirePower, 5000);
  EXPECT_EQ(seven->mRequireClassNum, 2);
  EXPECT_EQ(seven->GetRequiredClasses(), (std::vector<int32_t>{3, 3, 1}));

  const auto eight = GuildQuestTable::Get(8);
  ASSERT_TRUE(eight);
  EXPECT_TRUE(eight->mRewards.empty());
  EXPECT_EQ(eight->mRequirePower, 1200);
  EXPECT_EQ(eight->mRequireClassNum, 0);
  EXPECT_TRUE(eight->GetRequiredClasses().empty());

  EXPECT_EQ(GuildQuestTable::Get(9)->GetRequiredClasses(), (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(GuildQuestTable::AllData().size(), 4u);
  EXPECT_FALSE(GuildQuestTable::Get(10));
}

TEST_F(GuildTablesTest, ADelegationWhoseCountsOutrunTheLineFails) {
  EXPECT_NE(LoadError(GuildQuestTable(), "7 2 8801 4 3600 2 1 100 5 5000 0"), "no error");
  EXPECT_NE(LoadError(GuildQuestTable(), "7 2 8801 4 3600 0 5000 3 1 1 2 1"), "no error");
  EXPECT_NE(LoadError(GuildQuestTable(), "7 2 8801 4 3600 0 5000 2000000000 1 1"), "no error");
  // The hero count of a requirement is 16-bit.
  EXPECT_NE(LoadError(GuildQuestTable(), "7 2 8801 4 3600 0 5000 1 1 40000"), "no error");
}

TEST_F(GuildTablesTest, ATeamCostIsTheFirstRowsOrZero) {
  GuildQuestPartyTable().Load("1 0\n2 300\n3 600\n2 9999\n", false);
  EXPECT_EQ(GuildQuestPartyTable::GetCost(1), 0);
  EXPECT_EQ(GuildQuestPartyTable::GetCost(2), 300);
  EXPECT_EQ(GuildQuestPartyTable::GetCost(3), 600);
  EXPECT_EQ(GuildQuestPartyTable::GetCost(4), 0);
  EXPECT_NE(LoadError(GuildQuestPartyTable(), "1 x"), "no error");
}

TEST_F(GuildTablesTest, TheGuildTablesSitAtTheirRegistryPositions) {
  const std::pair<int32_t, std::string_view> positions[] = {
      {57, "GuildOfficialData"}, {58, "GuildLevelData"}, {70, "GuildQuestData"}, {71, "GuildQuestPartyData"}};
  Table::AddAll();
  for (const auto& [position, asset] : positions) {
    const auto& entry = TableRegistry::order()[static_cast<size_t>(position - 1)];
    EXPECT_EQ(entry.mAssetName, asset);
    EXPECT_TRUE(TableRegistry::FactoryOf(entry.mClassName)) << entry.mClassName;
    const auto table = Table::Find(asset);
    ASSERT_TRUE(table) << asset;
    EXPECT_EQ(table->assetname(), asset);
  }
}

}  // namespace
