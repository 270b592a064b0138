// The quest cache: loads that append, updates that overwrite or append, removals, the
// daily reward flag that follows one quest at a time, the quest chains built over the
// records, and the quest order reading the records once the cache registers.
#include "state/LocalQuests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "core/Events.h"
#include "model/QuestInstance.h"
#include "platform/Log.h"
#include "tables/QuestChainTable.h"
#include "tables/QuestTable.h"

namespace {

constexpr uint16_t kQuestsQuestLoad = 138, kQuestsQuestUpdate = 139, kQuestRemove = 1010;

// A quest row of the type (1: daily, 3: main story) and requirement, no rewards.
std::string QuestRow(int kind, int type, int requirement) {
  return std::to_string(kind) + " " + std::to_string(type) + " 0 202 1 0 " + std::to_string(requirement) +
         " name desc 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

struct Quest {
  int32_t kind;
  int32_t progression;
  int16_t status;
};

TestFrame QuestsLoad(const std::vector<Quest>& quests) {
  TestFrame frame(kQuestsQuestLoad);
  frame.I16(static_cast<int16_t>(quests.size()));
  for (const Quest& q : quests) frame.I32(q.kind).I32(q.progression).I16(q.status);
  return frame;
}

TestFrame QuestsUpdate(const Quest& q) {
  return TestFrame(kQuestsQuestUpdate).I32(q.kind).I32(q.progression).I16(q.status);
}

class LocalQuestsTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // 1 to 3 daily, 10 and 11 main story; 99 has no row.
    QuestTable().Load(QuestRow(1, 1, 5) + QuestRow(2, 1, 5) + QuestRow(3, 1, 5) + QuestRow(10, 3, 2) +
                          QuestRow(11, 3, 2) + QuestRow(12, 3, 2),
                      false);
    LocalQuests::Clear();
    mCache = Wake<LocalQuests>();
  }
  void TearDown() override {
    LocalQuests::Clear();
    QuestTable::Clear();
    QuestChainTable::Clear();
    QuestTable::SetQuestLookup(nullptr);
    CacheFixture::TearDown();
  }
  static int32_t ProgressionOf(int32_t kind) {
    const auto* quest = LocalQuests::GetQuest(kind);
    return quest ? quest->mProgression : -1;
  }
  LocalQuests* mCache = nullptr;
};

TEST_F(LocalQuestsTest, LoadsAppendUpdatesOverwriteOrAppendAndRemovalTakesEveryRecordOfTheKind) {
  LogCapture log;
  Deliver(QuestsLoad({}));
  EXPECT_TRUE(LocalQuests::loaded());
  EXPECT_TRUE(log.Contains("quests: 0"));

  Deliver(QuestsLoad({{10, 1, 0}, {11, 2, 1}}));
  Deliver(QuestsLoad({{10, 7, 0}}));  // appended: lookups still find the first record
  EXPECT_EQ(ProgressionOf(10), 1);
  EXPECT_FALSE(LocalQuests::Completed(10));
  EXPECT_TRUE(LocalQuests::Completed(11));
  EXPECT_FALSE(LocalQuests::CheckReward(11));  // rewarded
  EXPECT_FALSE(LocalQuests::Completed(42));    // no record
  Deliver(QuestsUpdate({99, 50, 0}));          // a record without a row is kept but never completes
  EXPECT_EQ(ProgressionOf(99), 50);
  EXPECT_FALSE(LocalQuests::Completed(99));
  EXPECT_FALSE(LocalQuests::CheckReward(99));

  Deliver(QuestsUpdate({10, 2, 0}));
  EXPECT_EQ(ProgressionOf(10), 2);
  EXPECT_TRUE(LocalQuests::CheckReward(10));
  Deliver(TestFrame(kQuestRemove).I32(10));
  EXPECT_EQ(LocalQuests::GetQuest(10), nullptr);  // both records of 10 are gone
  EXPECT_EQ(ProgressionOf(11), 2);

  // A load promising more than it carries stores none of it.
  EXPECT_TRUE(
      Rejects(*mCache, &LocalQuests::HandleQuestLoad, TestFrame(kQuestsQuestLoad).I16(2).I32(12).I32(1).I16(0)));
  EXPECT_EQ(LocalQuests::GetQuest(12), nullptr);

  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(LocalQuests::loaded());
  EXPECT_EQ(LocalQuests::GetQuest(11), nullptr);
}

TEST_F(LocalQuestsTest, TheDailyFlagFollowsTheFirstClaimableDailyQuestUntilItIsTaken) {
  Deliver(QuestsLoad({{10, 9, 0}, {1, 2, 0}}));  // a claimable main-story quest does not count
  EXPECT_FALSE(LocalQuests::DailyQuestAny());

  Deliver(QuestsUpdate({1, 5, 0}));
  Deliver(QuestsUpdate({2, 5, 0}));
  EXPECT_TRUE(LocalQuests::DailyQuestAny());
  EXPECT_EQ(LocalQuests::dailyQuestAcceptableKind(), 1);

  Deliver(QuestsUpdate({1, 5, 1}));  // taken: off, although 2 is still claimable
  EXPECT_FALSE(LocalQuests::DailyQuestAny());
  Deliver(QuestsUpdate({3, 1, 0}));  // another daily quest, not claimable
  EXPECT_FALSE(LocalQuests::DailyQuestAny());
  Deliver(QuestsUpdate({2, 6, 0}));  // 2 is noticed at its next update
  EXPECT_TRUE(LocalQuests::DailyQuestAny());
  EXPECT_EQ(LocalQuests::dailyQuestAcceptableKind(), 2);
  Deliver(QuestsUpdate({3, 5, 0}));         // only 2 is followed now
  Deliver(TestFrame(kQuestRemove).I32(2));  // a removal leaves the flag alone
  EXPECT_TRUE(LocalQuests::DailyQuestAny());
}

TEST_F(LocalQuestsTest, ChainsQueueTheOpenUnrewardedStepsAndAdvanceOnlyAtTheirFront) {
  // Chain 7: 10 (rewarded), 11, 12. Chain 8: 1 (closed), 2. Chain 9: only 3, rewarded.
  QuestChainTable().Load("1 7 1 10 1\n2 7 2 11 1\n3 7 3 12 1\n4 8 1 1 0\n5 8 2 2 1\n6 9 1 3 1", false);
  Deliver(QuestsLoad({{10, 2, 1}, {11, 1, 0}, {3, 5, 1}}));
  const QuestChain& chain = LocalQuests::questChain();
  auto fronts = chain.GetAllChainsFrontStep();
  ASSERT_EQ(fronts.size(), 2u);
  EXPECT_EQ(fronts[0]->mQuestKind, 11);
  EXPECT_EQ(fronts[1]->mQuestKind, 2);
  EXPECT_EQ(fronts[1]->mInstance, nullptr);  // no record yet
  EXPECT_FALSE(chain.HasRewardToAccept());

  // The front step holds the cache's own record: its in-place update shows through.
  Deliver(QuestsUpdate({11, 2, 0}));
  EXPECT_TRUE(chain.HasRewardToAccept());
  EXPECT_EQ(chain.GetAllChainsFrontStep()[0]->mInstance->mProgression, 2);

  // An update of a step behind the front is not handed over; the removal of a record a
  // step holds leaves the step's copy alive.
  Deliver(QuestsUpdate({12, 2, 0}));
  Deliver(TestFrame(kQuestRemove).I32(11));
  fronts = chain.GetAllChainsFrontStep();
  ASSERT_NE(fronts[0]->mInstance, nullptr);
  EXPECT_EQ(fronts[0]->mInstance->mProgression, 2);

  Deliver(QuestsUpdate({11, 2, 1}));  // rewarded: chain 7 moves on to 12
  fronts = chain.GetAllChainsFrontStep();
  EXPECT_EQ(fronts[0]->mQuestKind, 12);
  EXPECT_EQ(fronts[0]->mInstance, nullptr);  // set up before 12 had a record
  EXPECT_FALSE(chain.HasRewardToAccept());
  Deliver(QuestsUpdate({12, 2, 0}));
  EXPECT_TRUE(chain.HasRewardToAccept());

  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(LocalQuests::questChain().GetAllChainsFrontStep().empty());
  EXPECT_FALSE(LocalQuests::questChain().HasRewardToAccept());
}

TEST_F(LocalQuestsTest, TheQuestOrderReadsTheRecordsOnceRegistered) {
  LocalQuests::Register();
  Deliver(QuestsLoad({{10, 0, 0}, {11, 2, 0}, {12, 2, 1}}));
  std::vector<int32_t> kinds = {12, 10, 11};
  std::sort(kinds.begin(), kinds.end(), [](int32_t a, int32_t b) { return QuestTable::Comparer(a, b) < 0; });
  EXPECT_EQ(kinds, (std::vector<int32_t>{11, 10, 12}));  // ready, open, claimed
}

}  // namespace
