#include "core/DateHelper.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/EnumHelper.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"

namespace {

class DateHelperTest : public ::testing::Test {
 protected:
  DateHelperTest() { Clock::Install(clock); }
  ~DateHelperTest() override { Clock::InstallSystem(); }
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

// Seconds since 1970 UTC of a UTC wall-clock time.
int64_t Stamp(int year, int month, int day, int hour, int minute) {
  return (DateTime::FromDate(year, month, day, hour, minute).Ticks() - DateTime::kUnixEpochTicks) /
         DateTime::kTicksPerSecond;
}

TEST_F(DateHelperTest, TimestampsBecomeDeviceLocalDates) {
  clock->SetFixedOffset(120);
  const DateTime local = DateHelper::DateTimeFromTimestamp(Stamp(2026, 3, 1, 23, 30));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local, DateTime::FromDate(2026, 3, 2, 1, 30));
  // Far outside the calendar: saturated, not wrapped.
  EXPECT_EQ(DateHelper::DateTimeFromTimestamp(INT64_MAX).Year(), 9999);
  EXPECT_EQ(DateHelper::DateTimeFromTimestamp(INT64_MIN).Year(), 1);
}

// Days count on the device's calendar: 23:59 and 00:01 of the next local day are a
// day apart both ways, whatever the zone does to the UTC dates.
TEST_F(DateHelperTest, DiffDayCountsLocalMidnights) {
  struct Case {
    int offset;          // device zone, minutes east of UTC
    int64_t begin, end;  // UTC stamps
    int days;
  };
  const int64_t lateLocal = Stamp(2026, 3, 1, 23, 59) - 8 * 3600;  // 23:59 at UTC+8
  const int64_t earlyLocal = Stamp(2026, 3, 2, 0, 1) - 8 * 3600;   // 00:01 next day at UTC+8
  for (const Case c : {
           Case{480, lateLocal, earlyLocal, 1},
           Case{480, earlyLocal, lateLocal, -1},
           Case{0, lateLocal, earlyLocal, 0},  // both 15:59 and 16:01 of 1 March in UTC
           Case{-300, Stamp(2026, 3, 2, 4, 59), Stamp(2026, 3, 2, 5, 1), 1},
           Case{0, Stamp(2026, 3, 1, 0, 0), Stamp(2026, 3, 31, 23, 59), 30},
           Case{0, Stamp(2026, 3, 1, 12, 0), Stamp(2026, 3, 1, 12, 0), 0},
       }) {
    clock->SetFixedOffset(c.offset);
    EXPECT_EQ(DateHelper::DiffDayFromTimestamp(c.begin, c.end), c.days) << c.offset << " " << c.begin;
  }
}

// A zone with summer time: a summer stamp converts with the summer offset, not with
// the offset the zone had in January 1970.
TEST_F(DateHelperTest, SummerTimeUsesTheOffsetAtTheStamp) {
  const int64_t summerStart = DateTime::FromDate(2026, 3, 29, 1, 0).Ticks();
  const int64_t summerEnd = DateTime::FromDate(2026, 10, 25, 1, 0).Ticks();
  clock->SetOffsetRule([=](int64_t utc) { return utc >= summerStart && utc < summerEnd ? 120 : 60; });
  // 22:30 UTC on 1 July is 00:30 on 2 July at UTC+2.
  EXPECT_EQ(DateHelper::DateTimeFromTimestamp(Stamp(2026, 7, 1, 22, 30)), DateTime::FromDate(2026, 7, 2, 0, 30));
  EXPECT_EQ(DateHelper::DiffDayFromTimestamp(Stamp(2026, 7, 1, 21, 30), Stamp(2026, 7, 1, 22, 30)), 1);
}

enum class Step : int { First = 1, Second = 2, Gap = 10, Last = 20 };

}  // namespace

template <>
struct EnumTraits<Step> {
  // Out of order on purpose: stepping follows the values, not the listing.
  static constexpr std::array values{Step::Second, Step::Last, Step::First, Step::Gap};
};

namespace {

TEST(EnumHelper, EnumNextStepsThroughAscendingValues) {
  EXPECT_EQ(EnumHelper::EnumNext(Step::First), Step::Second);
  EXPECT_EQ(EnumHelper::EnumNext(Step::Second), Step::Gap);
  EXPECT_EQ(EnumHelper::EnumNext(Step::Gap), Step::Last);
  EXPECT_EQ(EnumHelper::EnumNext(Step::Last), Step::Last);            // the last stays
  EXPECT_EQ(EnumHelper::EnumNext(static_cast<Step>(5)), Step::Last);  // not a member
  EXPECT_EQ(EnumHelper::EnumNext(Step::First, std::span<const Step>()), Step::First);
  const std::array<Step, 2> some{Step::Gap, Step::First};
  EXPECT_EQ(EnumHelper::EnumNext(Step::First, std::span<const Step>(some)), Step::Gap);
}

}  // namespace
