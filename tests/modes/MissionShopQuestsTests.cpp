// The mission shop's quest lists over a small mission: the golden chain past kind 3005
// opening one quest at a time, the list order, the shown progress, and the badge check
// closed while the feature is locked or no mission runs.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/ServerReplication.h"
#include "shop/MissionShopQuests.h"
#include "support/SampleTables.h"
#include "tables/MissionShopTable.h"
#include "tables/QuestTable.h"
#include "tables/UnlockableFeatureTable.h"

namespace mission_shop_quests_tests {

using MissionShopQuests::Entry;
using Progress = QuestTable::QuestProgress;

// Mission 1 runs from 1766966400 to 1768176000: golden sub type 11, silver 12.
constexpr int64_t kDuring = 1767000000;

class MissionShopQuestsTest : public ::testing::Test {
 protected:
  MissionShopQuestsTest() {
    LoadSampleTables();
    // Golden 3004..3008 (requirement 10), silver 3101 and 3102, a quest of another
    // mission and a daily quest that must never show.
    QuestTable().Load(
        "3004 3 11 0 1 0 10 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "3005 3 11 0 1 0 10 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "3006 3 11 0 1 0 10 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "3007 3 11 0 1 0 10 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "3008 3 11 0 1 0 10 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "3101 3 12 0 1 0 5 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "3102 3 12 0 1 0 5 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "3201 3 21 0 1 0 1 n d 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "1001 1 11 0 1 0 1 n d 0 0 0 0 0 0 0 0 0 0 0 0\n",
        false);
    ServerReplication::RecordServerTime(kDuring);
  }
  ~MissionShopQuestsTest() override { ServerReplication::Reset(); }

  MissionShopQuests::Lookup Records() const {
    return [this](int32_t kind) -> std::optional<Progress> {
      const auto it = mRecords.find(kind);
      if (it == mRecords.end()) return std::nullopt;
      return it->second;
    };
  }
  static std::vector<int32_t> Kinds(const std::vector<Entry>& entries) {
    std::vector<int32_t> kinds;
    for (const auto& entry : entries) kinds.push_back(entry.mRow->mKind);
    return kinds;
  }

  std::map<int32_t, Progress> mRecords;
};

constexpr Progress Done{10, QuestStatusFlags::None};
constexpr Progress Claimed{10, QuestStatusFlags::RewardAccepted};
constexpr Progress Half{5, QuestStatusFlags::None};

// Golden quests up to 3005 always show; 3006 once 3005 is complete, 3007 once 3006 is.
TEST_F(MissionShopQuestsTest, GoldenChainOpensOneQuestPastTheLimitAtATime) {
  struct Case {
    std::map<int32_t, Progress> records;
    std::vector<int32_t> golden;
  };
  const std::vector<Case> cases = {
      {{}, {3004, 3005}},
      {{{3005, Half}}, {3004, 3005}},
      {{{3005, Done}}, {3005, 3004, 3006}},
      {{{3005, Claimed}}, {3004, 3006, 3005}},
      {{{3005, Claimed}, {3006, Done}}, {3006, 3004, 3007, 3005}},
      {{{3005, Claimed}, {3006, Done}, {3007, Done}}, {3006, 3007, 3004, 3008, 3005}},
      {{{3005, Claimed}, {3006, Done}, {3007, Half}}, {3006, 3004, 3007, 3005}},
      // 3004 complete does not open anything past the limit: 3005 is the one before 3006.
      {{{3004, Done}}, {3004, 3005}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    mRecords = cases[i].records;
    const auto lists = MissionShopQuests::Build(1, Records());
    EXPECT_EQ(Kinds(lists.mGolden), cases[i].golden) << "case " << i;
    EXPECT_EQ(Kinds(lists.mSilver), (std::vector<int32_t>{3101, 3102})) << "case " << i;
  }
}

// Unclaimed before claimed, complete before incomplete, then by kind; a quest without
// a record counts as progression 0.
TEST_F(MissionShopQuestsTest, SilverListOrderAndShownProgress) {
  mRecords = {{3101, Claimed}, {3102, {12, QuestStatusFlags::None}}};
  const auto lists = MissionShopQuests::Build(1, Records());
  ASSERT_EQ(Kinds(lists.mSilver), (std::vector<int32_t>{3102, 3101}));
  const Entry& over = lists.mSilver[0];
  EXPECT_EQ(over.shownProgress(), 5);
  EXPECT_FLOAT_EQ(over.fill(), 12.0f / 5.0f);
  EXPECT_TRUE(over.complete());
  EXPECT_FALSE(over.claimed());
  EXPECT_TRUE(lists.mSilver[1].claimed());

  const Entry none{QuestTable::Get(3101), std::nullopt};
  EXPECT_EQ(none.progression(), 0);
  EXPECT_FALSE(none.complete());
  EXPECT_FALSE(none.claimed());
}

TEST_F(MissionShopQuestsTest, CanAcceptRewardPerSubTypeFeatureAndMissionWindow) {
  using Sub = RechargeMissionSubType;
  mRecords = {{3004, Claimed}, {3101, Done}};
  EXPECT_FALSE(MissionShopQuests::CanAcceptReward(Sub::Golden, Records()));
  EXPECT_TRUE(MissionShopQuests::CanAcceptReward(Sub::Silver, Records()));
  mRecords[3008] = Done;  // a golden quest not yet listed still waits for its reward
  EXPECT_TRUE(MissionShopQuests::CanAcceptReward(Sub::Golden, Records()));

  // After mission 1 and mission 2's window: mission 2 has no complete quest.
  ServerReplication::RecordServerTime(1768176000);
  EXPECT_FALSE(MissionShopQuests::CanAcceptReward(Sub::Silver, Records()));
  ServerReplication::RecordServerTime(1900000000);
  EXPECT_FALSE(MissionShopQuests::CanAcceptReward(Sub::Silver, Records()));

  ServerReplication::RecordServerTime(kDuring);
  UnlockableFeatureTable().Load("16 0 1 999\n", false);  // locked until level 999
  EXPECT_FALSE(MissionShopQuests::CanAcceptReward(Sub::Golden, Records()));
  EXPECT_FALSE(MissionShopQuests::CanAcceptReward(Sub::Silver, Records()));
}

}  // namespace mission_shop_quests_tests
