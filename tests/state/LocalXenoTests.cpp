// The Xeno cache: cleared chapters and catalog performance, the reward and chapter
// merge rules, and the record of the current Xeno as its money and purchases change.
#include "state/LocalXeno.h"

#include <gtest/gtest.h>

#include <string>

#include "CacheFixture.h"
#include "core/Events.h"
#include "tables/XenoChapterTable.h"

namespace {

constexpr uint16_t kXenoRecordsLoad = 2000, kXenoRecordsUpdate = 2001, kXenoRewardLoad = 2003, kXenoRewardUpdate = 2004;
constexpr uint16_t kXenoRecordLoad = 2010, kMoneyUpdate = 2011, kXenoPurchaseUpdate = 2012;

// The record names neither catalog nor difficulty; the cache has to take those from the chapter
// table.
void XenoAddRecord(TestFrame& frame, int32_t xeno, int32_t chapter, int16_t performance, int64_t firstClear) {
  frame.I32(xeno).I32(chapter).I16(performance).I64(100).I64(firstClear);
}

// A Xeno chapter row of the Xeno, catalog and difficulty, without a description.
std::string XenoRow(int kind, int xeno, int catalog, int difficulty) {
  const std::string k = std::to_string(kind);
  return k + " " + std::to_string(xeno) + " 0 " + std::to_string(catalog) + " " + std::to_string(difficulty) +
         " 6 120 o n b s l p c no_desc 0 0 0\n";
}

class LocalXenoTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    // Chapters 11 and 12 share Xeno, catalog and difficulty. Chapter 13 differs only in difficulty
    // and 21 only in Xeno, so a sum that ignores either one comes out too high.
    XenoChapterTable().Load(XenoRow(11, 1, 2, 1) + XenoRow(12, 1, 2, 1) + XenoRow(13, 1, 2, 2) + XenoRow(21, 2, 2, 1),
                            false);
    LocalXeno::Clear();
    mCache = Wake<LocalXeno>();
  }
  void TearDown() override {
    LocalXeno::Clear();
    XenoChapterTable::Clear();
    CacheFixture::TearDown();
  }
  LocalXeno* mCache = nullptr;
};

TEST_F(LocalXenoTest, ChaptersCountAsClearedByTheirFirstClearAndSumByCatalog) {
  TestFrame load(kXenoRecordsLoad);
  load.I16(4);
  XenoAddRecord(load, 1, 11, 3, 500);
  // A first clear time of 0 means not cleared, although the performance of 2 still counts in the
  // catalog sum.
  XenoAddRecord(load, 1, 12, 2, 0);
  XenoAddRecord(load, 1, 13, 1, 600);
  XenoAddRecord(load, 2, 21, 3, 700);
  Deliver(load);
  // Chapter 0 counts as cleared without any record, while an unknown chapter such as 99 does not.
  EXPECT_TRUE(LocalXeno::IsXenoChapterCleared(0));
  EXPECT_TRUE(LocalXeno::IsXenoChapterCleared(11));
  EXPECT_FALSE(LocalXeno::IsXenoChapterCleared(12));
  EXPECT_FALSE(LocalXeno::IsXenoChapterCleared(99));
  EXPECT_EQ(LocalXeno::GetXenoCatalogPerformance(1, 2, 1), 5);  // chapters 11 and 12
  EXPECT_EQ(LocalXeno::GetXenoCatalogPerformance(1, 2, 2), 1);

  TestFrame update(kXenoRecordsUpdate);
  // Replaces the record of chapter 12, so the sum becomes 3 + 3 = 6; a second record beside the
  // first would make it 8.
  XenoAddRecord(update, 1, 12, 3, 800);
  Deliver(update);
  EXPECT_TRUE(LocalXeno::IsXenoChapterCleared(12));
  EXPECT_EQ(LocalXeno::GetXenoCatalogPerformance(1, 2, 1), 6);

  // Two records are promised and the first breaks off after one field. The earlier records must
  // survive, as the 3 of Xeno 2 shows.
  EXPECT_TRUE(Rejects(*mCache, &LocalXeno::HandleXenoChapterRecordLoad, TestFrame(kXenoRecordsLoad).I16(2).I32(1)));
  EXPECT_EQ(LocalXeno::GetXenoCatalogPerformance(2, 2, 1), 3);
}

TEST_F(LocalXenoTest, RewardUpdatesLandOnTheRecordOfTheSameXenoCatalogAndDifficulty) {
  Deliver(TestFrame(kXenoRewardLoad).I16(1).I32(1).I32(2).I16(1).I16(1).I16(0).I16(0));
  // The three key fields match the loaded record, so it is changed in place. A status is true for
  // any value but 0, here 3.
  Deliver(TestFrame(kXenoRewardUpdate).I32(1).I32(2).I16(1).I16(1).I16(3).I16(0));
  Deliver(TestFrame(kXenoRewardUpdate).I32(1).I32(2).I16(2).I16(0).I16(0).I16(1));  // appended
  const auto* reward = LocalXeno::GetXenoChapterReward(1, 2, 1);
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->mStatus, (std::array<bool, 3>{true, true, false}));
  ASSERT_NE(LocalXeno::GetXenoChapterReward(1, 2, 2), nullptr);
  EXPECT_TRUE(LocalXeno::GetXenoChapterReward(1, 2, 2)->mStatus[2]);
  EXPECT_EQ(LocalXeno::GetXenoChapterReward(1, 3, 1), nullptr);
}

TEST_F(LocalXenoTest, MoneyOfAnotherXenoStartsAFreshRecordAndPurchasesOnlyCountForTheHeldOne) {
  // No Xeno is held yet, so the update has no record to go to and must not create one.
  Deliver(TestFrame(kXenoPurchaseUpdate).I32(1).I32(0).I32(5));  // before any record: nothing
  EXPECT_EQ(LocalXeno::GetMerchPurchaseTimes(1, 0), 0);

  TestFrame load(kXenoRecordLoad);
  load.I32(1).I64(40).I64(90);
  // Counts 1 to 9 for indexes 0 to 8, each different, so a shifted read would show.
  for (int i = 0; i < 9; ++i) load.I32(i + 1);
  Deliver(load);
  EXPECT_EQ(LocalXeno::GetMoney(1), 40);
  EXPECT_EQ(LocalXeno::GetTotalRevenue(1), 90);
  EXPECT_EQ(LocalXeno::GetMoney(2), 0);
  // The first index on either side of the valid range gives 0 and reads nothing outside the array.
  for (int32_t index : {9, -1}) EXPECT_EQ(LocalXeno::GetMerchPurchaseTimes(1, index), 0) << index;

  // The message carries the new count, not an increase: index 8 goes from 9 to 20, not to 29.
  Deliver(TestFrame(kXenoPurchaseUpdate).I32(1).I32(8).I32(20));
  Deliver(TestFrame(kXenoPurchaseUpdate).I32(1).I32(9).I32(20));  // no such index
  Deliver(TestFrame(kMoneyUpdate).I32(1).I64(45).I64(95));        // the same Xeno keeps the counts
  EXPECT_EQ(LocalXeno::GetMerchPurchaseTimes(1, 8), 20);
  EXPECT_EQ(LocalXeno::GetMerchPurchaseTimes(1, 0), 1);
  EXPECT_EQ(LocalXeno::GetMoney(1), 45);

  // Only one Xeno is held at a time. Money for Xeno 2 drops the record of Xeno 1 with its counts,
  // so index 0 reads 0 and no longer 1, and asking for Xeno 1 gives 0.
  Deliver(TestFrame(kMoneyUpdate).I32(2).I64(7).I64(8));
  EXPECT_EQ(LocalXeno::GetMoney(2), 7);
  EXPECT_EQ(LocalXeno::GetTotalRevenue(2), 8);
  EXPECT_EQ(LocalXeno::GetMerchPurchaseTimes(2, 0), 0);
  EXPECT_EQ(LocalXeno::GetMoney(1), 0);

  // Logging out drops the held record; -1 is the id that stands for no Xeno.
  Events::Invoke(EventEnum::Logout);
  EXPECT_EQ(LocalXeno::record().mXeno, -1);
}

}  // namespace
