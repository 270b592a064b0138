// The event reward tables: the daily login cycles with the login position rules and
// the month's cycle on a set device clock, the convene rewards, the two early-adopter
// sets with their separator, and the royal supply spans dated and converted through
// the platform clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "support/TableFixture.h"
#include "tables/ConveneRewardTable.h"
#include "tables/DailyLoginRewardTable.h"
#include "tables/EventEarlyAdopterTable.h"
#include "tables/EventRoyalSupplyTable.h"

namespace {

class EventRewardTablesTest : public TableFixture {
 protected:
  void SetUp() override {
    Clock::Install(mClock);
    TableFixture::SetUp();
  }
  void TearDown() override {
    TableFixture::TearDown();
    Clock::InstallSystem();
  }
  void ResetTables() override {
    DailyLoginRewardTable::Clear();
    ConveneRewardTable::Clear();
    EventEarlyAdopterTable::Clear();
    EventRoyalSupplyTable::Clear();
  }

  // Sets the device clock to a UTC instant and the device zone.
  void SetDevice(int year, int month, int day, int hour, int minute, int offsetMinutes) {
    mClock->SetUtcTicks(DateTime::FromDate(year, month, day, hour, minute).Ticks());
    mClock->SetFixedOffset(offsetMinutes);
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
};

// A daily login cycle of `days` days whose day d gives d x 10 of Money1 (and the
// last day is special).
std::string CycleLine(int index, int days) {
  std::string line = std::to_string(index) + " 1200" + std::to_string(index) + " " + std::to_string(days);
  for (int d = 1; d <= days; ++d) line += std::string(d == days ? " 1" : " 0") + " 2 0 " + std::to_string(d * 10);
  return line;
}

TEST_F(EventRewardTablesTest, TheLoginPositionPicksTheCycleAndTheDay) {
  DailyLoginRewardTable().Load(CycleLine(1, 7) + "\n" + CycleLine(4, 7) + "\n" + CycleLine(5, 7), false);
  const auto five = DailyLoginRewardTable::Get(5);
  ASSERT_TRUE(five);
  EXPECT_EQ(five->mCurPawn, 12005);
  ASSERT_EQ(five->mRewards.size(), 7u);
  EXPECT_EQ(five->mRewards[6]->mRewardType, DailyLoginRewardTable::RewardType::Special);
  EXPECT_EQ(five->mRewards[0]->mRewardType, DailyLoginRewardTable::RewardType::Normal);

  struct Case {
    int position;
    bool received;
    int cycle;  // -1: none
  };
  const Case cases[] = {
      {503, false, 5}, {507, true, 5},   {507, false, 1},                  // the last cycle wraps to the first
      {407, false, 5}, {406, false, 4},  {42, true, 1},   {42, false, 4},  // a position below 100 is cycle 1
      {0, false, 1},   {300, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const auto cycle = DailyLoginRewardTable::GetCurCycle(c.position, c.received);
    if (c.cycle < 0) {
      EXPECT_EQ(cycle, nullptr);
    } else {
      ASSERT_TRUE(cycle);
      EXPECT_EQ(cycle->mIndex, c.cycle);
    }
  }

  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(503)->mReward->mData1, 30);
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(507)->mReward->mData1, 70);
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(500), nullptr);
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(508), nullptr);  // beyond the cycle's days
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(42), nullptr);   // cycle 1, day 42
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(104)->mReward->mData1, 40);

  DailyLoginRewardTable().Load("", false);
  EXPECT_EQ(DailyLoginRewardTable::GetCurCycle(503, false), nullptr);
  EXPECT_NE(LoadError(DailyLoginRewardTable(), "1 12001 2 0 2 0 10"), "no error");
}

TEST_F(EventRewardTablesTest, TheMonthsCycleTurnsWithTheDeviceDateAcrossAMonthBoundary) {
  DailyLoginRewardTable().Load(CycleLine(1, 31) + "\n" + CycleLine(2, 28) + "\n" + CycleLine(12, 31), false);
  // 31 January 23:30 UTC is already 1 February on a device eight hours ahead...
  SetDevice(2027, 1, 31, 23, 30, 480);
  ASSERT_TRUE(DailyLoginRewardTable::GetOfCurrentMonth());
  EXPECT_EQ(DailyLoginRewardTable::GetOfCurrentMonth()->mIndex, 2);
  // ...and still 31 January on one five hours behind.
  mClock->SetFixedOffset(-300);
  EXPECT_EQ(DailyLoginRewardTable::GetOfCurrentMonth()->mIndex, 1);
  // New year's eve turns to January.
  SetDevice(2027, 12, 31, 23, 59, 0);
  EXPECT_EQ(DailyLoginRewardTable::GetOfCurrentMonth()->mIndex, 12);
  mClock->Advance(60);
  EXPECT_EQ(DailyLoginRewardTable::GetOfCurrentMonth()->mIndex, 1);
  SetDevice(2027, 3, 1, 12, 0, 0);
  EXPECT_EQ(DailyLoginRewardTable::GetOfCurrentMonth(), nullptr);  // no March cycle

  // Claiming the whole January cycle on the 31st moves the screen to February's cycle.
  EXPECT_EQ(DailyLoginRewardTable::GetCurCycle(131, false)->mIndex, 2);
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(131)->mReward->mData1, 310);
  EXPECT_EQ(DailyLoginRewardTable::GetCurDay(229), nullptr);  // February has 28 days here
}

TEST_F(EventRewardTablesTest, ConveneRewardsHoldExactlyTheirCount) {
  ConveneRewardTable().Load("1 10 5 2 2 0 100 20 5001 1\n2 50 5 0\n1 99 5 0", false);
  ASSERT_EQ(ConveneRewardTable::GetAll().size(), 3u);
  const auto first = ConveneRewardTable::Get(1);
  EXPECT_EQ(first->mAmount, 10);
  ASSERT_EQ(first->mRewards.size(), 2u);
  EXPECT_EQ(first->mRewards[1]->mData0, 5001);
  EXPECT_TRUE(ConveneRewardTable::Get(2)->mRewards.empty());
  EXPECT_EQ(ConveneRewardTable::Get(3), nullptr);
  EXPECT_NE(LoadError(ConveneRewardTable(), "1 10 5 -1"), "no error");
  EXPECT_NE(LoadError(ConveneRewardTable(), "1 10 5 1 2 0"), "no error");
}

// An early-adopter tier line with four triples, the first of amount `points`.
std::string TierLine(int tier, int points) {
  return std::to_string(tier) + " " + std::to_string(points) + " 2 0 " + std::to_string(points) + " 0 0 0 0 0 0 0 0 0";
}

TEST_F(EventRewardTablesTest, TheEarlyAdopterTextSplitsIntoTwoSetsAtTheSeparator) {
  EventEarlyAdopterTable().Load("1001 1 10\n1002 3 20\n\n2001 2 30\n0\n" + TierLine(1, 100) + "\n" + TierLine(2, 300) +
                                    "\n" + TierLine(3, 200) + "\n" + TierLine(4, 50),
                                false);
  ASSERT_EQ(EventEarlyAdopterTable::GetAll().size(), 2u);
  ASSERT_EQ(EventEarlyAdopterTable::GetAllNew().size(), 1u);
  EXPECT_EQ(EventEarlyAdopterTable::GetAllNew()[0]->mPoints, 30);
  EXPECT_EQ(EventEarlyAdopterTable::GetGroupMax(), 3);
  EXPECT_EQ(EventEarlyAdopterTable::GetGroupMaxNew(), 2);
  EXPECT_EQ(EventEarlyAdopterTable::GetQuestGroup(3).size(), 1u);
  EXPECT_TRUE(EventEarlyAdopterTable::GetQuestGroup(2).empty());
  EXPECT_EQ(EventEarlyAdopterTable::GetQuestGroupNew(2).size(), 1u);

  for (int16_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(EventEarlyAdopterTable::GetTier(i));
    EXPECT_EQ(EventEarlyAdopterTable::GetTier(i)->mTier, i + 1);
  }
  EXPECT_EQ(EventEarlyAdopterTable::GetTier(3), nullptr);
  EXPECT_EQ(EventEarlyAdopterTable::GetTier(-1), nullptr);
  EXPECT_EQ(EventEarlyAdopterTable::GetTierNew(0)->mTier, 4);
  EXPECT_EQ(EventEarlyAdopterTable::GetTierNew(1), nullptr);
  EXPECT_EQ(EventEarlyAdopterTable::GetPointMax(), 300);
  EXPECT_EQ(EventEarlyAdopterTable::GetPointMaxNew(), 50);
  EXPECT_EQ(EventEarlyAdopterTable::GetTier(1)->mRewards[0]->mData1, 300);
  EXPECT_EQ(EventEarlyAdopterTable::GetTier(1)->mRewards[3]->mType, MerchType::Nothing);

  // A tier given twice keeps the later line; a reload starts from nothing.
  EventEarlyAdopterTable().Load("1001 1 10\n0\n" + TierLine(2, 10) + "\n" + TierLine(2, 20), false);
  EXPECT_EQ(EventEarlyAdopterTable::GetTier(1)->mPointRequirement, 20);
  EXPECT_EQ(EventEarlyAdopterTable::GetTier(0), nullptr);
  EXPECT_EQ(EventEarlyAdopterTable::GetTierNew(0), nullptr);
  EXPECT_EQ(EventEarlyAdopterTable::GetGroupMaxNew(), 0);
  EXPECT_EQ(EventEarlyAdopterTable::GetPointMaxNew(), 0);

  for (const std::string& text :
       std::vector<std::string>{"1001 1\n0", "1001 1 10\n0\n" + TierLine(7, 10), "1001 1 10\n0\n" + TierLine(0, 10),
                                "1001 1 10\n0\n3 10 2 0 1", "1001\n0"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(LoadError(EventEarlyAdopterTable(), text), "no error");
  }
}

TEST_F(EventRewardTablesTest, RoyalSupplySpansStandOnTheDevicesDateAndConvertToDeviceTime) {
  // 31 January 20:00 UTC: 1 February 04:00 on a device eight hours ahead.
  SetDevice(2027, 1, 31, 20, 0, 480);
  EventRoyalSupplyTable().Load("0 30 2 0\n18 0 24 0\n12 5 14 0\n0\n10 200 300\n99 99 99", false);
  const auto& info = EventRoyalSupplyTable::GetInfo();
  EXPECT_EQ(info.mSummonPack, 10);
  EXPECT_EQ(info.mSummonPackPrice, 200);
  EXPECT_EQ(info.mMoneyPackPrice, 300);

  const auto& spans = EventRoyalSupplyTable::GetSpanList();
  ASSERT_EQ(spans.size(), 3u);
  // The device zone equals the server's here, so local times keep their hours; the
  // list is sorted by the local begin hour.
  EXPECT_EQ(spans[0]->mBeginHour, 0);
  EXPECT_EQ(spans[0]->mBeginMin, 30);
  EXPECT_EQ(spans[1]->mBeginHour, 12);
  EXPECT_EQ(spans[2]->mBeginHour, 18);
  const DateTime begin = spans[1]->mBeginServerDateTime;
  EXPECT_EQ(begin.Year(), 2027);
  EXPECT_EQ(begin.Month(), 2);  // the device's date, not the UTC one
  EXPECT_EQ(begin.Day(), 1);
  EXPECT_EQ(begin.Hour(), 12);
  EXPECT_EQ(begin.Minute(), 5);
  EXPECT_EQ(spans[2]->mEndServerDateTime.Hour(), 0);  // an end hour of 24 ends at 00:00
  EXPECT_EQ(spans[2]->mEndServerDateTime.Day(), 1);
  EXPECT_EQ(spans[1]->mBeginLocalDateTime.Hour(), 12);
}

TEST_F(EventRewardTablesTest, RoyalSupplySpansSortByTheirLocalHour) {
  // A device one hour behind UTC: server 00:30 is local 15:30 the day before, so that
  // span sorts last.
  SetDevice(2027, 3, 1, 10, 0, -60);
  EventRoyalSupplyTable().Load("0 30 2 0\n12 0 14 0\n18 0 20 0\n0\n1 2 3", false);
  const auto& spans = EventRoyalSupplyTable::GetSpanList();
  ASSERT_EQ(spans.size(), 3u);
  std::vector<int> hours;
  for (const auto& span : spans) hours.push_back(span->mBeginLocalDateTime.Hour());
  EXPECT_EQ(hours, (std::vector<int>{3, 9, 15}));
  EXPECT_EQ(spans[2]->mBeginHour, 0);
  EXPECT_EQ(spans[2]->mBeginLocalDateTime.Minute(), 30);
  EXPECT_EQ(spans[2]->mBeginLocalDateTime.Day(), 28);  // 28 February
  EXPECT_EQ(spans[2]->mBeginLocalDateTime.Month(), 2);
}

TEST_F(EventRewardTablesTest, RoyalSupplyRowsThatFailTheLoad) {
  for (const std::string& text :
       std::vector<std::string>{"-1 0 2 0\n0\n1 2 3", "1 60 2 0\n0\n1 2 3", "1 0 2 -1\n0\n1 2 3", "1 0 2\n0\n1 2 3",
                                "1 0 2 0\n0\n1 2", "0\n1 2 3"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(LoadError(EventRoyalSupplyTable(), text), "no error");
  }
  // A text without an info line leaves no figures of an earlier load behind.
  EventRoyalSupplyTable().Load("1 0 2 0\n0\n7 8 9", false);
  EventRoyalSupplyTable().Load("1 0 2 0", false);
  EXPECT_EQ(EventRoyalSupplyTable::GetInfo().mSummonPack, 0);
  EXPECT_EQ(EventRoyalSupplyTable::GetSpanList().size(), 1u);
}

}  // namespace
