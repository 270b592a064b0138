// The guild campaign and guild war tables on small inline texts: chapters in challenge
// order with their chain check and counted rewards, the bonus rate bands, the season
// calendar at the edges of its windows with its hot-fix rows, and the two reward band
// lookups; and where the five sit in the registry.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/GuildChapterRewardTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/GuildWarGuildMemberRewardTable.h"
#include "tables/GuildWarGuildRewardTable.h"
#include "tables/GuildWarTable.h"
#include "tables/Table.h"
#include "tables/TableError.h"
#include "tables/TableRegistry.h"

namespace {

// Loads the five guild campaign and guild war tables from inline texts and probes their lookups at
// the edges: chapter chains, rank bands, season windows and repeated keys. Rows are shared static
// state that ResetTables empties. Tests that judge log output create a LogCapture before the load,
// since the messages are written during it. Tests that need a table by its asset name call
// Table::AddAll before Table::Find.
class GuildWarTablesTest : public TableFixture {
 protected:
  void ResetTables() override {
    GuildChapterTable::Clear();
    GuildChapterRewardTable::Clear();
    GuildWarTable::Clear();
    GuildWarGuildRewardTable::Clear();
    GuildWarGuildMemberRewardTable::Clear();
  }
};

// Compared by equality with the logged message, so the wording and the final period must match
// exactly.
constexpr const char* kSortError =
    "The Guild Chapter Data is not correctly sorted by the challenge order. please check it.";

// Counts only messages equal to the whole text, so unrelated log entries do not disturb the
// result.
size_t CountMessages(const LogCapture& log, const std::string& message) {
  size_t n = 0;
  for (const auto& entry : log.Entries()) n += entry.message == message ? 1 : 0;
  return n;
}

// A "GuildChapterData" line without rewards.
std::string ChapterLine(int kind, int prerequisite) {
  // For 20 and 10 this gives "20 10 order_20 name_20 banner_20 1000 0 0": the hit points, then a
  // zero count for each of the two reward groups.
  return std::to_string(kind) + " " + std::to_string(prerequisite) + " order_" + std::to_string(kind) + " name_" +
         std::to_string(kind) + " banner_" + std::to_string(kind) + " 1000 0 0";
}

TEST_F(GuildWarTablesTest, AChapterReadsBothCountedRewardGroups) {
  LogCapture log;
  // Each reward takes three fields, and the second count follows directly after the first group.
  // In row 10 the count 1 takes "1 100 5", then the count 2 takes "2 200 1" and "3 300 2". The hit
  // points of 5000000000 need a 64-bit field.
  GuildChapterTable().Load(
      "10 0 order_a name_a banner_a 5000000000 1 1 100 5 2 2 200 1 3 300 2\n"
      // No battle reward: the final reward count comes from column 7.
      "20 10 order_b name_b banner_b 900 0 1 4 400 3\n",
      false);
  EXPECT_TRUE(log.Entries().empty());  // the chain holds
  const auto first = GuildChapterTable::Get(10);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->mOrderKey, "order_a");
  EXPECT_EQ(first->mNameKey, "name_a");
  EXPECT_EQ(first->mBanner, "banner_a");
  EXPECT_EQ(first->mBossHitPoints, 5000000000LL);
  // No column supplies a description, so it stays unset after a load.
  EXPECT_FALSE(first->mDesc);
  ASSERT_EQ(first->mBattleRewards.size(), 1u);
  EXPECT_EQ(first->mBattleRewards[0]->mData0, 100);
  ASSERT_EQ(first->mFinalRewards.size(), 2u);
  EXPECT_EQ(first->mFinalRewards[1]->mData0, 300);
  EXPECT_EQ(first->mFinalRewards[1]->mData1, 2);

  const auto second = GuildChapterTable::Get(20);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->mBattleRewards.empty());
  ASSERT_EQ(second->mFinalRewards.size(), 1u);
  EXPECT_EQ(second->mFinalRewards[0]->mData0, 400);

  // The line ends inside the only battle reward, before its third field.
  EXPECT_NE(LoadError(GuildChapterTable(), "10 0 o n b 1000 1 1 100"), "no error");
}

TEST_F(GuildWarTablesTest, ARepeatedChapterKindFailsTheLoadAndKeepsTheRowsBeforeIt) {
  // The error arises on the third line. The two rows already stored are not rolled back, and both
  // the full list and the challenge order keep them.
  const std::string error =
      LoadError(GuildChapterTable(), ChapterLine(10, 0) + "\n" + ChapterLine(20, 10) + "\n" + ChapterLine(10, 20));
  EXPECT_NE(error, "no error");
  EXPECT_EQ(GuildChapterTable::GetAll().size(), 2u);
  EXPECT_EQ(GuildChapterTable::GetAllByChallengeOrder().size(), 2u);
}

TEST_F(GuildWarTablesTest, ABrokenChainIsLoggedOnceAndTheFileOrderStays) {
  LogCapture log;
  // Each row should name the kind before it as its prerequisite. Here 10 names 99 and 20 names 98,
  // two broken links, yet one message is expected for the whole load. The break is only reported:
  // the rows stay usable and are not sorted.
  GuildChapterTable().Load(ChapterLine(30, 0) + "\n" + ChapterLine(10, 99) + "\n" + ChapterLine(20, 98) + "\n", false);
  EXPECT_EQ(CountMessages(log, kSortError), 1u);
  std::vector<int32_t> order;
  for (const auto& row : GuildChapterTable::GetAllByChallengeOrder()) order.push_back(row->mKind);
  EXPECT_EQ(order, (std::vector<int32_t>{30, 10, 20}));
}

TEST_F(GuildWarTablesTest, TheNextChapterIsTheFirstLargerKindInChallengeOrder) {
  GuildChapterTable().Load(ChapterLine(10, 0) + "\n" + ChapterLine(20, 10) + "\n" + ChapterLine(30, 20), false);
  // The argument need not be a loaded chapter: 15 leads to 20 just as 10 does. A 0 on the right
  // stands for a null row, expected from the last chapter onwards.
  const std::pair<int32_t, int32_t> cases[] = {{0, 10}, {-5, 10}, {10, 20}, {15, 20}, {29, 30}, {30, 0}, {99, 0}};
  for (const auto& [chapter, next] : cases) {
    const auto row = GuildChapterTable::GetNextChapter(chapter);
    EXPECT_EQ(row ? row->mKind : 0, next) << "after " << chapter;
  }
}

TEST_F(GuildWarTablesTest, TheBonusRateComesFromTheFirstBandHoldingTheRank) {
  // Columns are first rank, last rank and rate, with both ends included. Rank 4 lies in both 2 to
  // 5 and 4 to 10 and takes 0.3 from the earlier row. Rank 11 falls in the gap before 20 and gets
  // 0.
  GuildChapterRewardTable().Load("1 1 0.5\n2 5 0.3\n4 10 0.1\n20 30 0.05\n", false);
  const std::pair<int32_t, float> cases[] = {{1, 0.5f},  {2, 0.3f},  {5, 0.3f}, {4, 0.3f},   {6, 0.1f},
                                             {10, 0.1f}, {11, 0.0f}, {0, 0.0f}, {30, 0.05f}, {31, 0.0f}};
  for (const auto& [rank, rate] : cases) EXPECT_FLOAT_EQ(GuildChapterRewardTable::GetBonusRate(rank), rate) << rank;
  EXPECT_NE(LoadError(GuildChapterRewardTable(), "1 1 half"), "no error");
}

// Season 1: application 1000 to 1999, match 2000 to 2999; season 2 from 4000 to 5999.
constexpr const char* kSeasons = "1 1000 1999 2000 2999\n2 4000 4999 5000 5999\n";

TEST_F(GuildWarTablesTest, TheActiveSeasonIncludesBothEndsOfItsWindow) {
  GuildWarTable().Load(kSeasons, false);
  const auto one = GuildWarTable::Get(1);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->mApplyEndTime, 1999);
  EXPECT_EQ(one->mMatchBeginTime, 2000);

  struct Case {
    int64_t now;
    int32_t active;   // 0: none
    int32_t nearest;  // 0: none
  };
  // A season is active from the start of its application to the end of its match. The nearest one
  // is the first that has not ended, running or not: 2999 still gives season 1, while 3000 gives
  // season 2 with none active. After 5999 both are null.
  const Case cases[] = {
      {999, 0, 1},  {1000, 1, 1}, {2500, 1, 1}, {2999, 1, 1}, {3000, 0, 2},
      {4000, 2, 2}, {5999, 2, 2}, {6000, 0, 0}, {-1, 0, 1},
  };
  for (const Case& c : cases) {
    const auto active = GuildWarTable::GetActive(c.now);
    const auto nearest = GuildWarTable::GetNearestActive(c.now);
    EXPECT_EQ(active ? active->mSeason : 0, c.active) << "at " << c.now;
    EXPECT_EQ(nearest ? nearest->mSeason : 0, c.nearest) << "at " << c.now;
  }
}

TEST_F(GuildWarTablesTest, TimesReachBeyondThirtyTwoBits) {
  // These times far exceed the 32-bit maximum of 2147483647, so a narrower field or argument could
  // not hold them.
  GuildWarTable().Load("7 1700000000000 1700000000001 1700000000002 1700000009999\n", false);
  EXPECT_EQ(GuildWarTable::GetActive(1700000005000LL)->mSeason, 7);
  EXPECT_NE(LoadError(GuildWarTable(), "7 1000 1999 2000"), "no error");
}

TEST_F(GuildWarTablesTest, ARepeatedSeasonReplacesWithAWarningInTheTextAndFromHotfixes) {
  // The season number is part of the message and the text ends in a space; both matter for the
  // exact comparison.
  const std::string warning =
      "Hot-fixing GuildWarData 1, if this is not intended, then there is probably an issue within the table. ";
  LogCapture log;
  // The third line repeats season 1 with new times. Unlike a repeated chapter kind, this
  // overwrites the row instead of failing the load.
  GuildWarTable().Load(std::string(kSeasons) + "1 100 199 200 299\n", false);
  EXPECT_EQ(CountMessages(log, warning), 1u);
  std::vector<int32_t> order;
  for (const auto& [season, row] : GuildWarTable::GetAll()) order.push_back(season);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2}));  // the replaced season keeps its place
  EXPECT_EQ(GuildWarTable::Get(1)->mApplyBeginTime, 100);

  // Drops the warning from the load above, so the counts below cover the hot-fixes alone.
  log.Clear();
  // The rows loaded earlier survive this call, as the order checked below still begins with 1 and
  // 2.
  Table::AddAll();
  const auto table = Table::Find("GuildWarData");
  ASSERT_TRUE(table);
  table->Hotfix("0 7000 7999 8000 8999", false);  // a new season, enumerated last
  // Season 1 already exists, so this is the one hot-fix of the three that warns; it also puts back
  // the window starting at 1000.
  table->Hotfix("1 1000 1999 2000 2999", false);
  table->Hotfix("3", false);  // too few fields: nothing
  EXPECT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(CountMessages(log, warning), 1u);
  order.clear();
  for (const auto& [season, row] : GuildWarTable::GetAll()) order.push_back(season);
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 0}));
  // Enumeration order, not season number, decides: at 7500 only season 0 runs, and
  // before everything the first season enumerated comes next.
  EXPECT_EQ(GuildWarTable::GetNearestActive(7500)->mSeason, 0);
  // At 0 no season has ended, so the first enumerated is returned although season 0 has the
  // smallest number.
  EXPECT_EQ(GuildWarTable::GetNearestActive(0)->mSeason, 1);
  // A single field was skipped silently, but four of the five fields throw, and no partial row for
  // season 4 is left behind.
  EXPECT_THROW(table->Hotfix("4 1 2 3", false), TableError);
  EXPECT_FALSE(GuildWarTable::Get(4));
}

TEST_F(GuildWarTablesTest, RewardBandsCoverTheRanksUpToTheirOwn) {
  // Columns are rank, coefficient, reward count and then three fields per reward; the member table
  // has no coefficient. The rank is the last one its band covers, so the row for 3 also serves
  // rank 2, and the row for 10 serves 4 to 10.
  GuildWarGuildRewardTable().Load("1 2.0 1 1 100 5\n3 1.5 0\n10 1.0 2 1 100 1 2 7 1\n", false);
  GuildWarGuildMemberRewardTable().Load("1 1 1 50 1\n3 0\n10 1 1 10 1\n", false);

  const auto guildTop = GuildWarGuildRewardTable::Get(1);
  ASSERT_TRUE(guildTop);
  EXPECT_FLOAT_EQ(guildTop->mMemberRewardCoefficient, 2.0f);
  EXPECT_EQ(guildTop->mRewards.size(), 1u);
  EXPECT_EQ(GuildWarGuildRewardTable::Get(10)->mRewards.size(), 2u);
  EXPECT_EQ(GuildWarGuildMemberRewardTable::Get(1)->mRewards[0]->mData0, 50);

  struct Case {
    int32_t rank;
    int32_t guildBand;   // 0: none
    int32_t memberBand;  // 0: none
  };
  // Rank 0 finds the first guild band (not refused there) but no member band.
  const Case cases[] = {{1, 1, 1}, {2, 3, 3}, {3, 3, 3}, {4, 10, 10}, {10, 10, 10}, {11, 0, 0}, {0, 1, 0}, {-3, 1, 0}};
  // Rank 11 lies beyond the last band and finds nothing in either table. The two tables differ
  // only for ranks below 1.
  for (const Case& c : cases) {
    const auto guild = GuildWarGuildRewardTable::Get(c.rank);
    const auto member = GuildWarGuildMemberRewardTable::Get(c.rank);
    EXPECT_EQ(guild ? guild->mRank : 0, c.guildBand) << "rank " << c.rank;
    EXPECT_EQ(member ? member->mRank : 0, c.memberBand) << "rank " << c.rank;
  }
  // The count promises two rewards but the line holds one; the member line below stops before the
  // last field of its reward.
  EXPECT_NE(LoadError(GuildWarGuildRewardTable(), "1 2.0 2 1 100 5"), "no error");
  EXPECT_NE(LoadError(GuildWarGuildMemberRewardTable(), "1 1 1 50"), "no error");
}

TEST_F(GuildWarTablesTest, TheGuildCampaignAndWarTablesSitAtTheirRegistryPositions) {
  // Positions count from 1, hence the subtraction when indexing the registry order.
  const std::pair<int32_t, std::string_view> positions[] = {{59, "GuildWarData"},
                                                            {60, "GuildWarGuildRewardData"},
                                                            {61, "GuildWarGuildMemberRewardData"},
                                                            {64, "GuildChapterData"},
                                                            {65, "GuildChapterRewardData"}};
  Table::AddAll();
  for (const auto& [position, asset] : positions) {
    const auto& entry = TableRegistry::order()[static_cast<size_t>(position - 1)];
    EXPECT_EQ(entry.mAssetName, asset);
    EXPECT_TRUE(TableRegistry::FactoryOf(entry.mClassName)) << entry.mClassName;
    // The entry is checked by class name for a factory and by asset name for a table; the name the
    // table itself reports must then agree with the entry.
    const auto table = Table::Find(asset);
    ASSERT_TRUE(table) << asset;
    EXPECT_EQ(table->assetname(), asset);
  }
}

}  // namespace
