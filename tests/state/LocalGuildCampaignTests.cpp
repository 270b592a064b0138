// The guild campaign cache: damage kept per chapter and contributor and updated in
// place, the current and next chapters along the table, and the damage histories.
#include "state/LocalGuildCampaign.h"

#include <gtest/gtest.h>

#include <vector>

#include "CacheFixture.h"
#include "core/Localization.h"
#include "tables/GuildChapterTable.h"

namespace {

constexpr uint16_t kHistoryLoad = 2040, kRecordLoad = 2042, kRecordUpdate = 2043, kDamageLoad = 2044,
                   kDamageClear = 2045, kDamageUpdate = 2046, kLoadBegin = 2050, kHistoryQuery = 2055,
                   kHistoryClear = 2056;

// The chapter is the last field of each record, so a single message can carry damage for several
// chapters.
void AddDamage(TestFrame& frame, int32_t contributor, int64_t damage, int32_t chapter) {
  frame.I32(contributor).I64(damage).I64(50).I16(1).I32(chapter);
}

class LocalGuildCampaignTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // The first column is the chapter and the second the one before it, which gives the chain 0,
    // 3, 5, 8 that the tests walk along.
    GuildChapterTable().Load("3 0 a n b 100 0 0\n5 3 a n b 100 0 0\n8 5 a n b 100 0 0\n", false);
    LocalGuildCampaign::Clear();
    mCache = Wake<LocalGuildCampaign>();
  }
  void TearDown() override {
    LocalGuildCampaign::Clear();
    GuildChapterTable::Clear();
    CacheFixture::TearDown();
  }
  void Open(int32_t chapter) { Deliver(TestFrame(kHistoryLoad).I32(7).I32(chapter).I64(0)); }
  // The 64-bit value is the clear time. It must not be zero, since a record without one does not
  // count as cleared.
  void Cleared(int32_t chapter) { Deliver(TestFrame(kRecordUpdate).I32(7).I32(chapter).I64(100).I32(2)); }
  LocalGuildCampaign* mCache = nullptr;
};

TEST_F(LocalGuildCampaignTest, DamageIsKeptPerChapterAndContributorAndUpdatedInPlace) {
  TestFrame load(kDamageLoad);
  // The 3 is the number of records that follow, not a chapter; the third of them belongs to
  // chapter 4.
  load.I32(7).I32(3);
  AddDamage(load, 1, 10, 3);
  AddDamage(load, 5, 20, 3);  // 1 and 5 would share a 32-bit key
  AddDamage(load, 1, 30, 4);
  Deliver(load);
  EXPECT_EQ(LocalGuildCampaign::GetDamageRecord(3, 1)->mTotalDamage, 10);
  EXPECT_EQ(LocalGuildCampaign::GetDamageRecord(3, 5)->mTotalDamage, 20);
  EXPECT_EQ(LocalGuildCampaign::GetDamageRecord(4, 1)->mTotalDamage, 30);

  // Held across the update on purpose. If the update put a new record in its place, this one would
  // still read 10 instead of 99.
  const auto held = LocalGuildCampaign::GetDamageRecord(3, 1);
  TestFrame update(kDamageUpdate);
  update.I32(7);
  AddDamage(update, 1, 99, 3);
  Deliver(update);
  EXPECT_EQ(held->mTotalDamage, 99);  // the same record
  TestFrame fresh(kDamageUpdate);
  fresh.I32(7);
  AddDamage(fresh, 9, 5, 3);
  Deliver(fresh);
  std::vector<int32_t> contributors;
  // The record of chapter 4 must stay out. The order 1, 5, 9 is both that of arrival and that of
  // the ids, so this check does not tell the two apart.
  for (const auto& record : LocalGuildCampaign::GetDamageRecords(3)) contributors.push_back(record->mContributor);
  EXPECT_EQ(contributors, (std::vector<int32_t>{1, 5, 9}));

  TestFrame overrun(kDamageLoad);
  // Claims 400 records and holds one. That one is complete, yet contributor 2 must not appear, so
  // nothing may be stored before the whole message has been read.
  overrun.I32(7).I32(400);
  AddDamage(overrun, 2, 1, 3);
  EXPECT_TRUE(Rejects(*mCache, &LocalGuildCampaign::HandleDamageRecordLoad, overrun));
  EXPECT_EQ(LocalGuildCampaign::GetDamageRecord(3, 2), nullptr);

  Deliver(TestFrame(kDamageClear).I32(7));
  EXPECT_TRUE(LocalGuildCampaign::GetDamageRecords(3).empty());
}

TEST_F(LocalGuildCampaignTest, CurrentAndNextChaptersFollowTheTableAndTheClears) {
  // Chapter 0 stands before the first row and counts as cleared with no record at all, which makes
  // chapter 3 the next one.
  EXPECT_TRUE(LocalGuildCampaign::IsChapterCleared(0));
  EXPECT_EQ(LocalGuildCampaign::GetCurrentChapter(), 0);
  EXPECT_EQ(LocalGuildCampaign::GetNextChapter(), 3);
  Open(5);
  EXPECT_EQ(LocalGuildCampaign::GetCurrentChapter(), 5);
  EXPECT_EQ(LocalGuildCampaign::GetNextChapter(), 8);
  // With 5 cleared and nothing opened after it, the current chapter falls back to 0. Clearing 8,
  // the end of the chain, gives -1 for both questions instead.
  Cleared(5);
  EXPECT_EQ(LocalGuildCampaign::GetCurrentChapter(), 0);
  Open(8);
  Cleared(8);
  EXPECT_EQ(LocalGuildCampaign::GetCurrentChapter(), -1);
  EXPECT_EQ(LocalGuildCampaign::GetNextChapter(), -1);

  Deliver(TestFrame(kLoadBegin));  // a full refresh starts from nothing
  EXPECT_FALSE(LocalGuildCampaign::IsChapterCleared(5));
  Deliver(TestFrame(kRecordLoad).I32(7).I16(1).I32(3).I64(0).I32(0));
  EXPECT_FALSE(LocalGuildCampaign::IsChapterCleared(3));  // a record without a clear time
  EXPECT_EQ(LocalGuildCampaign::GetErrorDesc(0), "");
}

TEST_F(LocalGuildCampaignTest, DamageHistoriesAreReplacedAndTheLastOpenedChapterUsesTheLiveRecords) {
  Open(5);
  TestFrame live(kDamageUpdate);
  live.I32(7);
  AddDamage(live, 4, 70, 5);
  Deliver(live);
  // Chapter 5 is the last opened one, so its history is answered from the live damage just
  // delivered, without any history reply.
  EXPECT_TRUE(LocalGuildCampaign::HasDamageHistory(5));
  ASSERT_EQ(LocalGuildCampaign::GetDamageHistory(5).size(), 1u);

  EXPECT_FALSE(LocalGuildCampaign::HasDamageHistory(3));
  TestFrame first(kHistoryQuery);
  first.I32(3).I16(2);
  AddDamage(first, 1, 10, 3);
  AddDamage(first, 2, 20, 3);
  Deliver(first);
  TestFrame second(kHistoryQuery);
  second.I32(3).I16(1);
  AddDamage(second, 6, 60, 3);
  // The second reply for chapter 3 replaces the first, so contributors 1 and 2 are gone and 6
  // alone is left.
  Deliver(second);
  ASSERT_EQ(LocalGuildCampaign::GetDamageHistory(3).size(), 1u);
  EXPECT_EQ(LocalGuildCampaign::GetDamageHistory(3)[0]->mContributor, 6);
  Deliver(TestFrame(kHistoryClear).I32(3));
  EXPECT_FALSE(LocalGuildCampaign::HasDamageHistory(3));
  // There is no stored history of chapter 5 to drop. Its answer comes from the live records, which
  // this message leaves alone.
  Deliver(TestFrame(kHistoryClear).I32(5));
  EXPECT_TRUE(LocalGuildCampaign::HasDamageHistory(5));  // still the last opened
}

}  // namespace
