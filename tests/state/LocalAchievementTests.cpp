// The leaderboard achievements: the reported and loaded scores, paging requests, the
// reward records and the waiting-reward check, and what the open screen hears.
#include "state/LocalAchievement.h"

#include <gtest/gtest.h>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "core/Events.h"
#include "state/StateComponents.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

constexpr uint16_t kMaxScore = 3210, kRecord = 3211, kAccept = 3212, kRewardRecords = 3213;

TestFrame& PutRecord(TestFrame& frame, int32_t id, int16_t type, int32_t score) {
  frame.I32(id).I16(type).I64(1700000000).I32(score).I32(5200).I16(40).I32(3);
  for (int i = 0; i < 17; ++i) frame.U16(i < 3 ? u"Bob"[i] : 0);
  return frame;
}

TestFrame MaxScores(std::initializer_list<int32_t> scores) {
  TestFrame frame(kMaxScore);
  frame.I16(static_cast<int16_t>(scores.size()));
  for (const int32_t s : scores) frame.I32(s);
  return frame;
}

class LocalAchievementTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // Chapter score 100 (id 1) and 300 (id 5), red faction 50 (id 3), tower 10 (id 2).
    AchievementTable().Load(
        "1 3 100 a_name a_desc 2 0 50\n"
        "2 4 10 t_name t_desc 1 0 500\n"
        "3 0 50 r_name r_desc 2 0 80\n"
        "5 3 300 c_name c_desc 2 0 90",
        false);
    LocalAchievement::Clear();
    mCache = Wake<LocalAchievement>();
  }
  void TearDown() override {
    LocalAchievement::Clear();
    LocalAchievement::screenListener = nullptr;
    AchievementTable::Clear();
    UnlockableFeatureTable::Clear();
    CacheFixture::TearDown();
  }
  LocalAchievement* mCache = nullptr;
};

TEST_F(LocalAchievementTest, ScoresRecordsAndPagingFromTheLastRecordReceived) {
  // Seven scores: five are kept and the rest left unread.
  const std::vector<uint8_t> body = Body(MaxScores({40, 0, 0, 200, 100, 9, 9}));
  NetReader reader(body);
  mCache->HandleQueryMaxScore(reader);
  EXPECT_EQ(reader.Remaining(), 8u);
  EXPECT_EQ(LocalAchievement::MaxRecord(LeaderboardType::ChapterScore), 200);
  EXPECT_EQ(LocalAchievement::MaxRecord(LeaderboardType::TowerScore), 100);
  EXPECT_EQ(LocalAchievement::MaxRecord(LeaderboardType::AccountLevel), 0);

  TestFrame page(kRecord);
  PutRecord(PutRecord(page.I16(2), 31, 3, 120), 32, 3, 80);
  Deliver(page);
  EXPECT_EQ(LocalAchievement::LoadedMaxRecord(LeaderboardType::ChapterScore), 120);
  ASSERT_NE(LocalAchievement::GetAchievementInstance(32), nullptr);
  EXPECT_EQ(LocalAchievement::GetAchievementInstance(32)->mBreakerName, "Bob");

  // Fewer loaded than reported: the next page starts at the last id received (32).
  LocalAchievement::RequestMoreRecord(LeaderboardType::ChapterScore);
  EXPECT_EQ(NextFrameHex(), "0a008b0c030020000000");
  EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>{PlayerMessage::AchievementQueryRecord}));
  // The red faction's first page starts at 0; the green faction has everything it
  // reported (nothing), so the scores are asked for again.
  LocalAchievement::RequestMoreRecord(LeaderboardType::FactionRedScore);
  EXPECT_EQ(NextFrameHex(), "0a008b0c000000000000");
  LocalAchievement::RequestMoreRecord(LeaderboardType::FactionGreenScore);
  EXPECT_EQ(NextFrameHex(), "04008a0c");
  LocalAchievement::RequestMoreRecord(LeaderboardType::TotalBattlePower);
  EXPECT_TRUE(NothingSent());

  // A record stored again replaces the first; a list that overruns stores nothing.
  TestFrame again(kRecord);
  Deliver(PutRecord(again.I16(1), 32, 3, 250));
  EXPECT_EQ(LocalAchievement::GetAchievementInstance(32)->mScore, 250);
  EXPECT_EQ(LocalAchievement::LoadedMaxRecord(LeaderboardType::ChapterScore), 250);
  TestFrame overrun(kRecord);
  PutRecord(overrun.I16(2), 40, 0, 999);
  EXPECT_TRUE(Rejects(*mCache, &LocalAchievement::HandleQueryRecord, overrun));
  EXPECT_TRUE(Rejects(*mCache, &LocalAchievement::HandleQueryMaxScore, TestFrame(kMaxScore).I16(3).I32(1)));
  EXPECT_EQ(LocalAchievement::GetAchievementInstance(40), nullptr);
  EXPECT_EQ(LocalAchievement::MaxRecord(LeaderboardType::FactionRedScore), 40);
}

TEST_F(LocalAchievementTest, AReachedAchievementWaitsUntilItsRewardIsTaken) {
  std::vector<int32_t> heard;  // the row id of each reward notice, 0 for a plain refresh
  LocalAchievement::screenListener = [&heard](const AchievementTable::Data* row) {
    heard.push_back(row ? row->mID : 0);
  };
  Deliver(MaxScores({40, 0, 0, 150, 100}));  // red 50 not reached, chapter 100 reached, tower 10 reached
  EXPECT_TRUE(LocalAchievement::HasRewardToAccept(LeaderboardType::ChapterScore));
  EXPECT_TRUE(LocalAchievement::HasRewardToAccept(LeaderboardType::Count_1));
  EXPECT_FALSE(LocalAchievement::HasRewardToAccept(LeaderboardType::TowerScore)) << "the tower has no reward dot";
  EXPECT_FALSE(LocalAchievement::HasRewardToAccept(LeaderboardType::FactionRedScore));

  Deliver(TestFrame(kRewardRecords).I16(1).I32(1).U8(0));  // listed, not yet rewarded
  EXPECT_TRUE(LocalAchievement::HasRewardToAccept(LeaderboardType::ChapterScore));
  Deliver(TestFrame(kAccept).I32(1).U8(1));
  EXPECT_FALSE(LocalAchievement::HasRewardToAccept(LeaderboardType::ChapterScore));
  EXPECT_FALSE(LocalAchievement::HasRewardToAccept(LeaderboardType::Count_1));
  Deliver(TestFrame(kAccept).I32(77).U8(1));  // no row: no notice
  Deliver(TestFrame(kAccept).I32(3).U8(0));   // not rewarded: no notice
  EXPECT_EQ(heard, (std::vector<int32_t>{0, 0, 1, 0, 0}));

  // The leaderboard feature locked (level 99 needed): nothing waits.
  Deliver(MaxScores({60}));
  EXPECT_TRUE(LocalAchievement::HasRewardToAccept(LeaderboardType::Count_1));
  UnlockableFeatureTable().Load("17 0 1 99\n", false);
  EXPECT_FALSE(LocalAchievement::HasRewardToAccept(LeaderboardType::Count_1));
  UnlockableFeatureTable::Clear();

  // A new wake forgets only the reward records; the logout event and the session's
  // logout step forget everything.
  Wake<LocalAchievement>();
  EXPECT_EQ(LocalAchievement::GetRewardRecord(1), nullptr);
  EXPECT_EQ(LocalAchievement::MaxRecord(LeaderboardType::ChapterScore), 150);
  Events::Invoke(EventEnum::Logout);
  EXPECT_EQ(LocalAchievement::MaxRecord(LeaderboardType::ChapterScore), 0);
  Deliver(MaxScores({0, 0, 0, 150}));
  ClearAccountCaches();
  EXPECT_EQ(LocalAchievement::MaxRecord(LeaderboardType::ChapterScore), 0);
}

}  // namespace
