// The milestone, milestone quest and achievement tables: the milestone row with its
// daily group shifting the columns behind it, position lookups and max, the quest
// groups in order of first appearance handed out as copies, and the achievements by
// leaderboard type; plus the registry positions of the tables built alongside them.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/TableFixture.h"
#include "tables/AchievementTable.h"
#include "tables/MilestoneQuestTable.h"
#include "tables/MilestoneTable.h"
#include "tables/Table.h"

namespace {

// Milestones, quests and achievements are loaded from generated lines and read back through static
// lookups, so their rows are shared between tests and ResetTables has to clear all three tables.
// The registry test at the end stands outside this fixture and empties the registry itself.
class MilestoneTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    MilestoneTable::Clear();
    MilestoneQuestTable::Clear();
    AchievementTable::Clear();
  }
};

// A "MilestoneData" line of index i with `daily` daily groups.
std::string MilestoneLine(int index, int daily) {
  // Fourteen columns come first: index, name key, 30 and 2 for the promotion, three reward triples
  // (1/0/100, 2/0/50 and 0/0/0) and the number of daily groups.
  std::string line =
      std::to_string(index) + " ms_" + std::to_string(index) + " 30 2 1 0 100 2 0 50 0 0 0 " + std::to_string(daily);
  // Each daily group adds three columns, so the texts behind them start at column 15 + 3 * daily:
  // 15 without groups, 21 with two. The digit d makes the groups distinguishable, 5000 and then
  // 5001.
  for (int d = 0; d < daily; ++d) line += " 20 500" + std::to_string(d) + " 1";
  // Six texts and six real numbers close the line, which makes 26 + 3 * daily columns in all.
  return line + " icon_m icon_f bundle_m asset_m bundle_f asset_f 0.1 0.2 0.25 1.5 0 -0.5";
}

TEST_F(MilestoneTablesTest, AMilestoneRowReadsItsTextsAndBonusesBehindTheDailyGroup) {
  // The two rows have different widths, 32 and 26 columns, so a reader that took fixed positions
  // would misread one of them.
  MilestoneTable().Load(MilestoneLine(0, 2) + "\n" + MilestoneLine(1, 0), false);
  const auto row = MilestoneTable::Get(0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->mNameKey, "ms_0");
  EXPECT_EQ(row->mPromoteAccountLevel, 30);
  EXPECT_EQ(row->mPromoteRequireOptional, 2);
  EXPECT_EQ(row->mRewards[0]->mData1, 100);
  EXPECT_EQ(row->mRewards[1]->mType, MerchType::Money1);
  EXPECT_EQ(row->mRewards[2]->mType, MerchType::Nothing);
  EXPECT_EQ(row->mDailyRewardNum, 2);
  ASSERT_EQ(row->mDailyRewards.size(), 2u);
  EXPECT_EQ(row->mDailyRewards[1]->mData0, 5001);
  EXPECT_EQ(row->mMaleIconAssetName, "icon_m");
  EXPECT_EQ(row->mFemaleIconAssetName, "icon_f");
  EXPECT_EQ(row->mMalefPortraitBundleName, "bundle_m");
  EXPECT_EQ(row->mMalePortraitAssertName, "asset_m");
  EXPECT_EQ(row->mFemalePortraitBundleName, "bundle_f");
  EXPECT_EQ(row->mFemalePortraitAssertName, "asset_f");
  EXPECT_FLOAT_EQ(row->mAccountExpBonus, 0.1f);
  EXPECT_FLOAT_EQ(row->mPawnExpBonus, 0.2f);
  EXPECT_FLOAT_EQ(row->mSilverBonus, 0.25f);
  EXPECT_FLOAT_EQ(row->mItemBonus1, 1.5f);
  EXPECT_FLOAT_EQ(row->mItemBonus2, 0.0f);
  EXPECT_FLOAT_EQ(row->mItemBonus3, -0.5f);
  EXPECT_TRUE(MilestoneTable::Get(1)->mDailyRewards.empty());
  // With no daily groups the icon directly follows the count; this row's own 0 sets the offset,
  // not the 2 of the row before it.
  EXPECT_EQ(MilestoneTable::Get(1)->mMaleIconAssetName, "icon_m");

  std::string noBonus = MilestoneLine(0, 1);
  // Cutting at the last space drops the final bonus and leaves 28 of the 29 columns that one daily
  // group requires.
  noBonus.resize(noBonus.rfind(' '));
  // The second text has the full 26 columns of a row without daily groups, so its length is no
  // reason to fail; the count of -1 is. The third is complete too, but its index of 40000 is
  // refused.
  for (const std::string& text : std::vector<std::string>{
           noBonus, "0 ms 30 2 1 0 100 2 0 50 0 0 0 -1 a b c d e f 0 0 0 0 0 0", MilestoneLine(40000, 0)}) {
    SCOPED_TRACE(text);
    EXPECT_NE(LoadError(MilestoneTable(), text), "no error");
  }
}

TEST_F(MilestoneTablesTest, MilestonesAreLookedUpByPosition) {
  // An empty table answers -1, so a loop from 0 up to max() runs no pass. This has to be checked
  // before the load below.
  EXPECT_EQ(MilestoneTable::max(), -1);
  std::string text;
  // Rows alternate between no daily group and one, so lookups also cross lines of different width.
  // The newline after the last row adds no sixth one.
  for (int i = 0; i < 5; ++i) text += MilestoneLine(i, i % 2) + "\n";
  MilestoneTable().Load(text, false);
  EXPECT_EQ(MilestoneTable::max(), 4);
  ASSERT_TRUE(MilestoneTable::Get(4));
  EXPECT_EQ(MilestoneTable::Get(4)->mIndex, 4);
  EXPECT_EQ(MilestoneTable::Get(5), nullptr);
  EXPECT_EQ(MilestoneTable::Get(-1), nullptr);
  EXPECT_EQ(MilestoneTable::AllData().size(), 5u);
}

// A "MilestoneQuestData" line.
std::string QuestLine(int kind, int milestone, std::string_view image = "img") {
  // The quest kind is 9000 + kind, so the two numbers cannot be confused: kind 4 has quest kind
  // 9004. The three small numbers 0, 1 and 2 differ for the same reason.
  return std::to_string(kind) + " " + std::to_string(9000 + kind) + " " + std::to_string(milestone) + " 0 1 2 desc " +
         std::string(image);
}

std::vector<int32_t> MilestoneTablesKinds(const MilestoneQuestTable::Group& group) {
  std::vector<int32_t> kinds;
  // Kinds are kept in group order, so comparing the vectors checks the order as well as the
  // members.
  for (const auto& row : group) kinds.push_back(row->mKind);
  return kinds;
}

TEST_F(MilestoneTablesTest, MilestoneQuestsGroupInTheOrderTheirIndicesFirstAppear) {
  // Quest 6 is written last but belongs to milestone 0, so it must join the first group behind 1
  // and 2 rather than open a new one.
  MilestoneQuestTable().Load(QuestLine(1, 0) + "\n" + QuestLine(2, 0) + "\n" + QuestLine(3, 1) + "\n" +
                                 QuestLine(4, 2, "null") + "\n" + QuestLine(5, 2) + "\n" + QuestLine(6, 0),
                             false);
  ASSERT_EQ(MilestoneQuestTable::GetAll().size(), 3u);
  EXPECT_EQ(MilestoneTablesKinds(*MilestoneQuestTable::GetOfMilestone(0)), (std::vector<int32_t>{1, 2, 6}));
  EXPECT_EQ(MilestoneTablesKinds(*MilestoneQuestTable::GetOfMilestone(1)), (std::vector<int32_t>{3}));
  EXPECT_EQ(MilestoneTablesKinds(*MilestoneQuestTable::GetOfMilestone(2)), (std::vector<int32_t>{4, 5}));
  EXPECT_FALSE(MilestoneQuestTable::GetOfMilestone(3));
  EXPECT_FALSE(MilestoneQuestTable::GetOfMilestone(-1));

  const auto quest = (*MilestoneQuestTable::GetOfMilestone(2))[0];
  EXPECT_EQ(quest->mQuestKind, 9004);
  EXPECT_EQ(quest->mBubbleOrder, 2);
  EXPECT_EQ(quest->mDescKey, "desc");
  EXPECT_EQ(quest->mImageAsset, "");  // "null" reads as none
  EXPECT_EQ((*MilestoneQuestTable::GetOfMilestone(2))[1]->mImageAsset, "img");

  // The caller's copy is its own.
  auto copy = *MilestoneQuestTable::GetOfMilestone(0);
  copy.erase(copy.begin());
  EXPECT_EQ(MilestoneQuestTable::GetOfMilestone(0)->size(), 3u);

  // An index that skips one lands in the next group.
  MilestoneQuestTable().Load(QuestLine(1, 0) + "\n" + QuestLine(2, 2), false);
  // GetOfMilestone takes a group's position, not the index written in the row: quest 2 says
  // milestone 2 but is found at 1. The two agree only if the indices first appear as 0, 1, 2 and
  // so on, without gaps.
  EXPECT_EQ(MilestoneTablesKinds(*MilestoneQuestTable::GetOfMilestone(1)), (std::vector<int32_t>{2}));

  EXPECT_NE(LoadError(MilestoneQuestTable(), QuestLine(1, -1)), "no error");
  EXPECT_NE(LoadError(MilestoneQuestTable(), "1 9001 0 0 1 2 desc"), "no error");
}

TEST_F(MilestoneTablesTest, AchievementsByIdAndByLeaderboardType) {
  AchievementTable().Load(
      "1 3 100 a_name a_desc 2 0 50\n"
      "2 4 10 t_name t_desc 1 0 500\n"
      "3 3 200 c_name c_desc 2 0 80\n"
      "1 8 5 dup dup 0 0 0",
      false);
  ASSERT_EQ(AchievementTable::AllData().size(), 4u);
  // Id 1 is written twice, and the lookup returns the first row, with score 100 rather than 5. The
  // later row still counts among the four in AllData.
  const auto first = AchievementTable::Get(1);
  EXPECT_EQ(first->mType, LeaderboardType::ChapterScore);
  EXPECT_EQ(first->mScore, 100);
  EXPECT_EQ(first->mDescKey, "a_desc");
  EXPECT_EQ(first->mReward->mData1, 50);
  EXPECT_EQ(AchievementTable::Get(4), nullptr);
  std::vector<int32_t> chapter;
  for (const auto& row : AchievementTable::GetAll(LeaderboardType::ChapterScore)) chapter.push_back(row->mID);
  EXPECT_EQ(chapter, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(AchievementTable::GetAll(LeaderboardType::Count).size(), 1u);  // Count names TowerScore
  // Count_1 does not filter by type: all four rows come back, including the repeated id 1 with
  // type 8.
  EXPECT_EQ(AchievementTable::GetAll(LeaderboardType::Count_1).size(), 4u);
  EXPECT_TRUE(AchievementTable::GetAll(LeaderboardType::GuildBattlePower).empty());
  EXPECT_NE(LoadError(AchievementTable(), "1 3 100 a_name a_desc 2 0"), "no error");
}

TEST(EconomyTableRegistry, TheTablesTakeTheirRegistryPositionsAndHotfixRules) {
  Table::AddAll();
  // Position (from 1) and asset of each, from the fixed order.
  struct Entry {
    int position;
    std::string_view asset;
  };
  const Entry entries[] = {
      {33, "MerchantBlackMarketData"},
      {34, "MerchantArenaData"},
      {35, "MerchantSummonData"},
      {36, "DailyLoginRewardData"},
      {39, "EventEarlyAdopterData"},
      {40, "EventRoyalSupplyData"},
      {41, "MilestoneData"},
      {42, "MilestoneQuestData"},
      {51, "BundleData"},
      {53, "CumulativeRechargeBundleData"},
      {63, "MerchantGuildData"},
      {69, "MerchantRealmData"},
      {72, "DisparityBundleData"},
      {73, "MaterialBundleData"},
      {74, "MissionShopData"},
      {79, "AchievementData"},
      {91, "MerchantLegionData"},
      {92, "VipLevelData"},
      {93, "VipPrivilegeData"},
      {102, "RollingBannerData"},
      {122, "XarenaMerchantData"},
      {133, "GrowthPlanRewardData"},
      {134, "GrowthPlanTypeData"},
      {140, "GoldBundleData"},
      {143, "ConveneRewardData"},
      {162, "SelectableProductsListData"},
      {163, "SelectableProductChoicesData"},
  };
  // The registry holds only built tables, so compare relative order and presence.
  int previous = -1;
  // Each asset is searched for in the registry and must stand behind the one before it. An absent
  // asset leaves at at -1, which the ASSERT_GE stops on before the order is compared.
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.asset);
    int at = -1;
    for (size_t i = 0; i < Table::all().size(); ++i) {
      if (Table::all()[i]->assetname() == e.asset) at = static_cast<int>(i);
    }
    ASSERT_GE(at, 0);
    EXPECT_GT(at, previous);
    previous = at;
  }
  // Positions are exact once every table of the order is built.
  if (Table::all().size() >= 165) {
    // Positions count from 1 and the vector from 0, so position 33 is element 32. The size check
    // above keeps the highest one, 163, in range.
    for (const Entry& e : entries) EXPECT_EQ(Table::all()[static_cast<size_t>(e.position - 1)]->assetname(), e.asset);
  }
  Table::ClearAll();
}

}  // namespace
