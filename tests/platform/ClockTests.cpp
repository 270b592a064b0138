// The clock service, calendar arithmetic and the device zone. Every test installs
// a fake clock, except the guarded ones that read the C library's tz database for
// fixed instants (never the real "now").

#include <gtest/gtest.h>

#include <cmath>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "platform/ShiftedClock.h"
#include "platform/Stopwatch.h"

namespace {

constexpr DateTimeKind kUtc = DateTimeKind::Utc;
constexpr DateTimeKind kLocal = DateTimeKind::Local;

// Builds a UTC instant from calendar fields, with the time of day defaulting to midnight. An
// impossible date throws std::out_of_range through FromDate, so a typo in a test fails loudly.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime::FromDate(y, mo, d, h, mi, s, ms, kUtc);
}
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime::FromDate(y, mo, d, h, mi, s, 0, kLocal);
}

// ---- Calendar -------------------------------------------------------------------

struct KnownDate {
  int year, month, day, hour, minute, second, millisecond;
  // The expected tick count, checked in both directions: fields to ticks and ticks back to fields.
  // For 2024-02-29 13:45:30.250 the time of day is 49,530.25 s, which at 10,000,000 ticks a second
  // is the 495'302'500'000 added to midnight.
  int64_t ticks;
  // Counted from 0 for Sunday, so Sunday 2023-10-29 is 0 and Friday 9999-12-31 is 5.
  int dayOfWeek;
  // Counted from 1, so January 1st is 1, not 0.
  int dayOfYear;
};

// Ticks of 100 ns since 0001-01-01, as .NET's DateTime counts them; weekdays from the
// calendar.
const KnownDate kKnownDates[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
    {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, 4, 60},  // 1900 is not a leap year
    {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, 4, 1},
    {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, 6, 1},
    {2024, 2, 29, 13, 45, 30, 250, 638'447'616'000'000'000 + 495'302'500'000, 4, 60},
    {2023, 10, 29, 0, 0, 0, 0, 638'341'344'000'000'000, 0, 302},
    {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, 5, 365},
};

TEST(DateTimeTest, KnownDatesMatchTicksFieldsAndWeekdays) {
  for (const auto& k : kKnownDates) {
    // The EXPECT checks carry on after a failure, so the trace names the row that a message
    // belongs to.
    SCOPED_TRACE(testing::Message() << k.year << "-" << k.month << "-" << k.day);
    const DateTime built = DateTime::FromDate(k.year, k.month, k.day, k.hour, k.minute, k.second, k.millisecond);
    EXPECT_EQ(built.Ticks(), k.ticks);
    const DateTime read(k.ticks, kUtc);
    EXPECT_EQ(read.Year(), k.year);
    EXPECT_EQ(read.Month(), k.month);
    EXPECT_EQ(read.Day(), k.day);
    EXPECT_EQ(read.Hour(), k.hour);
    EXPECT_EQ(read.Minute(), k.minute);
    EXPECT_EQ(read.Second(), k.second);
    EXPECT_EQ(read.Millisecond(), k.millisecond);
    EXPECT_EQ(read.DayOfWeek(), k.dayOfWeek);
    EXPECT_EQ(read.DayOfYear(), k.dayOfYear);
  }
  EXPECT_EQ(Utc(2024, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(Utc(2023, 12, 31).DayOfYear(), 365);
}

TEST(DateTimeTest, FieldsRoundTripAcrossTheWholeRange) {
  // A stride of about 36.5 days plus an odd remainder visits every month, leap day
  // and time of day over the ten thousand years.
  const int64_t stride = DateTime::kMaxTicks / 100'003;
  // Stopping one stride short of the maximum leaves more than a month of room. AddDays(1) below
  // therefore cannot saturate, which would break the weekday check on the last pass.
  for (int64_t ticks = 0; ticks <= DateTime::kMaxTicks - stride; ticks += stride) {
    const DateTime t(ticks, kUtc);
    const DateTime rebuilt =
        DateTime::FromDate(t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(), t.Millisecond());
    // FromDate takes nothing finer than a millisecond, so the ticks below one are lost in the
    // rebuild and added back here. ASSERT ends the loop at the first mismatch instead of reporting
    // up to a hundred thousand of them.
    ASSERT_EQ(rebuilt.Ticks() + ticks % DateTime::kTicksPerMillisecond, ticks);
    // Consecutive days step the weekday by one.
    ASSERT_EQ(t.AddDays(1).DayOfWeek(), (t.DayOfWeek() + 1) % 7);
  }
}

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  // 2100 is divisible by 100 but not by 400, so its February has 28 days, while 2000 above is a
  // leap year.
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
  // A month outside 1 to 12 gives 0 days and does not throw, unlike FromDate. Callers can use the
  // result as a plain range check.
  EXPECT_EQ(DateTime::DaysInMonth(2023, 0), 0);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, FromDateRefusesFieldsOutsideTheCalendar) {
  // The refused values sit just past a limit, so a comparison that is off by one shows up. The
  // last line takes the highest legal time on a leap day and must pass.
  EXPECT_THROW(DateTime::FromDate(2023, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(2024, 4, 31), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(2024, 13, 1), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(2024, 1, 0), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(0, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(10000, 1, 1), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(2024, 1, 1, 24), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(2024, 1, 1, 0, 60), std::out_of_range);
  // Second 60 is refused too, so a leap second cannot be expressed.
  EXPECT_THROW(DateTime::FromDate(2024, 1, 1, 0, 0, 60), std::out_of_range);
  EXPECT_THROW(DateTime::FromDate(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
  EXPECT_NO_THROW(DateTime::FromDate(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTimeTest, AddMonthsClampsToTheMonthEnd) {
  struct Case {
    DateTime from;
    int months;
    DateTime expected;
  };
  // The day is kept if the target month has it and otherwise drops to that month's last day, while
  // the time of day stays. 2023-12-31 plus 2 months lands in February 2024 and becomes the 29th.
  // 2024-01-15 minus 13 months borrows across two year ends to 2022-12-15.
  const Case cases[] = {
      {Utc(2023, 1, 31, 10, 30), 1, Utc(2023, 2, 28, 10, 30)},
      {Utc(2024, 1, 31, 10, 30), 1, Utc(2024, 2, 29, 10, 30)},
      {Utc(2024, 3, 31), -1, Utc(2024, 2, 29)},
      {Utc(2023, 3, 31), -1, Utc(2023, 2, 28)},
      {Utc(2024, 8, 31), 1, Utc(2024, 9, 30)},
      {Utc(2023, 12, 31), 2, Utc(2024, 2, 29)},
      {Utc(2024, 2, 29), 12, Utc(2025, 2, 28)},
      {Utc(2024, 1, 15), -13, Utc(2022, 12, 15)},
      {Utc(2024, 5, 31), 0, Utc(2024, 5, 31)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.Year() << "-" << c.from.Month() << "-" << c.from.Day() << " + "
                                    << c.months);
    EXPECT_EQ(c.from.AddMonths(c.months).Ticks(), c.expected.Ticks());
  }
  // The kind travels with the result, so a local time stays local after the arithmetic.
  EXPECT_EQ(Local(2024, 1, 31).AddMonths(1).Kind(), kLocal);
}

TEST(DateTimeTest, AddRoundsToMillisecondsAndSaturatesAtTheEnds) {
  const DateTime t = Utc(2024, 2, 28, 23, 59, 59);
  // The amount is rounded to whole milliseconds before it is added, with halves going away from
  // zero: 0.4 ms adds nothing, 0.5 ms adds one and -0.5 ms takes one away.
  EXPECT_EQ(t.AddSeconds(0.0004).Ticks(), t.Ticks());
  EXPECT_EQ(t.AddSeconds(0.0005).Ticks(), t.Ticks() + DateTime::kTicksPerMillisecond);
  EXPECT_EQ(t.AddSeconds(-0.0005).Ticks(), t.Ticks() - DateTime::kTicksPerMillisecond);
  EXPECT_EQ(t.AddSeconds(1).Ticks(), Utc(2024, 2, 29).Ticks());
  EXPECT_EQ(t.AddMinutes(1.5).Ticks(), Utc(2024, 2, 29, 0, 1, 29).Ticks());
  EXPECT_EQ(t.AddDays(2).Ticks(), Utc(2024, 3, 1, 23, 59, 59).Ticks());
  // 365 days back from 2024-02-28 23:59:59 is 2023-02-28 23:59:59, and the remaining half day
  // gives 11:59:59.
  EXPECT_EQ(t.AddDays(-365.5).Ticks(), Utc(2023, 2, 28, 11, 59, 59).Ticks());

  // Results past either end stop at 0 or kMaxTicks instead of throwing or wrapping.
  EXPECT_EQ(t.AddDays(1e9).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(t.AddDays(-1e9).Ticks(), 0);
  EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::infinity()).Ticks(), DateTime::kMaxTicks);
  // NaN has no direction to saturate in, so it leaves the time unchanged.
  EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::quiet_NaN()).Ticks(), t.Ticks());
  // The plain sum of these two values would overflow int64_t, which is undefined in C++, so the
  // limit has to be applied without computing it first.
  EXPECT_EQ(t.AddTicks(std::numeric_limits<int64_t>::max()).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(t.AddTicks(std::numeric_limits<int64_t>::min()).Ticks(), 0);
  // January 10000 does not exist and FromDate would throw for it, yet AddMonths saturates.
  EXPECT_EQ(Utc(9999, 12, 15).AddMonths(1).Ticks(), DateTime::kMaxTicks);
  EXPECT_EQ(Utc(1, 1, 15).AddMonths(-1).Ticks(), 0);
  EXPECT_EQ(t.AddMonths(std::numeric_limits<int>::max()).Ticks(), DateTime::kMaxTicks);
  // The constructor clamps as well, so a negative tick count cannot get into a DateTime this way.
  EXPECT_EQ(DateTime(-5, kUtc).Ticks(), 0);
}

// ---- Zones ----------------------------------------------------------------------

// One year of a zone with daylight saving: the UTC instants where summer time
// starts and ends.
struct ZoneCase {
  // Serves both as the path below the tz database folder and as the value of TZ. The fake clock
  // test uses it just to label failures.
  const char* tzName;
  // Both offsets are minutes to add to UTC to get local time, so zones west of Greenwich are
  // negative.
  int standard;
  int summer;
  DateTime start;
  DateTime end;
};

// Berlin changes at 01:00 UTC both times. New York changes at 02:00 local time, which is 07:00 UTC
// when leaving standard time (-300) and 06:00 UTC when leaving summer time (-240).
const ZoneCase kZones[] = {
    {"Europe/Berlin", 60, 120, Utc(2024, 3, 31, 1), Utc(2024, 10, 27, 1)},
    {"America/New_York", -300, -240, Utc(2024, 3, 10, 7), Utc(2024, 11, 3, 6)},
};

FakeClock::OffsetRule RuleFor(const ZoneCase& z) {
  const int64_t start = z.start.Ticks();
  const int64_t end = z.end.Ticks();
  // Summer time is half open: the start instant belongs to it, the end instant does not. The
  // capture copies the whole ZoneCase even though z is a reference, so the rule may outlive the
  // argument.
  return [=](int64_t utc) { return utc >= start && utc < end ? z.summer : z.standard; };
}

DateTime AsLocal(const DateTime& utc, int offsetMinutes) {
  // Shifts the ticks by hand instead of calling ToLocal, so the expected values do not depend on
  // the conversion under test.
  return DateTime(utc.Ticks() + offsetMinutes * DateTime::kTicksPerMinute, kLocal);
}

// The checks every zone source must pass, fake or system.
void CheckZone(const ZoneCase& z) {
  // The caller must have installed a clock whose zone matches z. The checks then look one tick
  // either side of both changes, so a rule that is late or early by a single tick fails.
  const int64_t tick = 1;
  EXPECT_EQ(Clock::ZoneOffsetMinutes(z.start.AddTicks(-tick)), z.standard);
  EXPECT_EQ(Clock::ZoneOffsetMinutes(z.start), z.summer);
  EXPECT_EQ(Clock::ZoneOffsetMinutes(z.end.AddTicks(-tick)), z.summer);
  EXPECT_EQ(Clock::ZoneOffsetMinutes(z.end), z.standard);

  // Local wall-clock times around both changes: {local time, offset in force}.
  struct LocalCase {
    const char* what;
    DateTime local;
    int offset;
  };
  // In Berlin the clock jumps from 02:00 to 03:00 in March, so 02:30 never occurs and is read with
  // the standard offset, giving 01:30 UTC. In October 02:00 to 03:00 occurs twice, and 02:30 is
  // read as the second, standard pass, also 01:30 UTC. At 01:59 that day summer time is still the
  // sole reading.
  const LocalCase locals[] = {
      {"just before the skipped hour", AsLocal(z.start, z.standard).AddMinutes(-1), z.standard},
      {"inside the skipped hour", AsLocal(z.start, z.standard).AddMinutes(30), z.standard},
      {"just after the skipped hour", AsLocal(z.start, z.summer), z.summer},
      {"just before the repeated hour", AsLocal(z.end, z.standard).AddMinutes(-1), z.summer},
      {"inside the repeated hour", AsLocal(z.end, z.standard).AddMinutes(30), z.standard},
      {"just after the repeated hour", AsLocal(z.end, z.summer), z.standard},
      {"midsummer", AsLocal(z.start, z.summer).AddDays(60), z.summer},
      {"midwinter", AsLocal(z.end, z.standard).AddDays(60), z.standard},
  };
  for (const auto& c : locals) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Clock::ZoneOffsetMinutes(c.local), c.offset);
    const DateTime utc = c.local.ToUniversal();
    EXPECT_EQ(utc.Kind(), kUtc);
    EXPECT_EQ(utc.Ticks(), c.local.Ticks() - c.offset * DateTime::kTicksPerMinute);
  }

  // A skipped local time comes back an hour later. UTC instants round-trip through
  // local time, except the first pass through the repeated hour, whose local time
  // reads back as the second (standard) pass.
  const DateTime skipped = AsLocal(z.start, z.standard).AddMinutes(30);
  // In Berlin the skipped 02:30 becomes 01:30 UTC, which is already summer time and so returns as
  // 03:30.
  EXPECT_EQ(skipped.ToUniversal().ToLocal().Ticks(), skipped.AddHours(1).Ticks());
  for (const DateTime& utc : {z.start.AddMinutes(-30), z.start.AddMinutes(30), z.end.AddMinutes(30)}) {
    const DateTime local = utc.ToLocal();
    EXPECT_EQ(local.Kind(), kLocal);
    EXPECT_EQ(local.ToUniversal().Ticks(), utc.Ticks());
  }
  const DateTime firstPass = z.end.AddMinutes(-30);
  // In Berlin the first pass at 00:30 UTC shows 02:30 local, which reads back as 01:30 UTC: later
  // by the 60 minutes between the two offsets.
  EXPECT_EQ(firstPass.ToLocal().ToUniversal().Ticks(), firstPass.AddMinutes(z.summer - z.standard).Ticks());
}

class ZoneTest : public testing::Test {
 protected:
  void SetUp() override {
    // The text is copied because a later setenv may invalidate the pointer from getenv. The
    // optional tells an unset TZ from one set to an empty text.
    if (const char* tz = std::getenv("TZ")) mSavedTz = tz;
  }
  void TearDown() override {
    if (mSavedTz) {
      setenv("TZ", mSavedTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps the zone it last loaded, so restoring the variable is not enough: tzset
    // makes it read TZ again. The installed clock is shared by the whole process, so the system
    // one goes back last.
    tzset();
    Clock::InstallSystem();
  }

  std::optional<std::string> mSavedTz;
};

TEST_F(ZoneTest, FakeRuleAcrossDaylightSaving) {
  for (const auto& z : kZones) {
    SCOPED_TRACE(z.tzName);
    auto clock = std::make_shared<FakeClock>();
    // This needs no tz database, so the expectations in CheckZone are tested even where none is
    // installed.
    clock->SetOffsetRule(RuleFor(z));
    Clock::Install(clock);
    CheckZone(z);
  }
}

TEST_F(ZoneTest, SystemZoneAcrossDaylightSaving) {
  const char* tzdir = std::getenv("TZDIR");
  // TZDIR moves the database for the C library, so the existence check has to look in the same
  // place. An empty TZDIR counts as unset.
  const std::filesystem::path zoneinfo = tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
  int checked = 0;
  for (const auto& z : kZones) {
    // Setting TZ to a zone that is not there raises no error, and the C library typically falls
    // back to UTC, so the checks would fail for a misleading reason. Such a zone is passed over.
    if (!std::filesystem::exists(zoneinfo / z.tzName)) continue;
    SCOPED_TRACE(z.tzName);
    // The order matters: the variable first, then tzset to load it, then the clock that reads the
    // zone.
    setenv("TZ", z.tzName, 1);
    tzset();
    Clock::InstallSystem();
    CheckZone(z);
    ++checked;
  }
  // With no zone found the loop checks nothing, and the test must not pass on that.
  if (checked == 0) FAIL() << "no tz database at " << zoneinfo << " (scripts/setup-debian.sh installs tzdata)";
}

TEST_F(ZoneTest, NowReadsTheInstalledClockAndZone) {
  const DateTime summerNoon = Utc(2024, 7, 1, 12);
  auto clock = std::make_shared<FakeClock>(summerNoon.Ticks());
  clock->SetOffsetRule(RuleFor(kZones[0]));
  Clock::Install(clock);

  EXPECT_EQ(Clock::UtcNowTicks(), summerNoon.Ticks());
  EXPECT_EQ(Clock::UtcNow().Kind(), kUtc);
  EXPECT_EQ(Clock::ZoneOffsetMinutesNow(), 120);
  const DateTime local = Clock::LocalNow();
  EXPECT_EQ(local.Kind(), kLocal);
  EXPECT_EQ(local.Hour(), 14);

  // The test still holds the installed clock, so changes made through this pointer show in the
  // next Clock call without installing again.
  clock->SetUtcTicks(Utc(2024, 12, 1, 12).Ticks());
  EXPECT_EQ(Clock::ZoneOffsetMinutesNow(), 60);
  EXPECT_EQ(Clock::LocalNow().Hour(), 13);

  clock->SetFixedOffset(-90);  // replaces the rule
  EXPECT_EQ(Clock::ZoneOffsetMinutesNow(), -90);
  // 12:00 UTC less 90 minutes is 10:30, so a negative offset that is not a whole hour has to
  // borrow from the hours correctly.
  EXPECT_EQ(Clock::LocalNow().Minute(), 30);
  EXPECT_EQ(Clock::LocalNow().Hour(), 10);
}

// ---- Fake clock and stopwatch ---------------------------------------------------

class FakeClockTest : public testing::Test {
 protected:
  void TearDown() override { Clock::InstallSystem(); }
};

TEST_F(FakeClockTest, AdvanceMovesWallAndMonotonicTimeAndSaturates) {
  auto clock = std::make_shared<FakeClock>(Utc(2024, 1, 1).Ticks());
  Clock::Install(clock);
  // Monotonic time has its own starting point, unrelated to the calendar date, but Advance moves
  // both by the same amount.
  clock->SetMonotonicSeconds(10.0);
  clock->Advance(1.5);
  EXPECT_EQ(Clock::UtcNowTicks(), Utc(2024, 1, 1, 0, 0, 1, 500).Ticks());
  EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 11.5);

  // 1e300 seconds is far beyond int64_t ticks, and converting such a double directly is undefined,
  // so the limit must come before the conversion.
  clock->Advance(1e300);
  EXPECT_EQ(Clock::UtcNowTicks(), DateTime::kMaxTicks);
  EXPECT_EQ(Clock::LocalNow().Ticks(), DateTime::kMaxTicks);  // no overflow past the end
  clock->SetUtcTicks(-1);
  EXPECT_EQ(Clock::UtcNowTicks(), 0);
}

TEST_F(FakeClockTest, StopwatchMeasuresOnTheMonotonicClock) {
  auto clock = std::make_shared<FakeClock>();
  Clock::Install(clock);
  clock->SetMonotonicSeconds(100.0);

  Stopwatch watch;
  EXPECT_FALSE(watch.IsRunning());
  clock->Advance(5.0);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);  // starts stopped

  watch.Start();
  clock->Advance(0.25);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 250);
  watch.Stop();
  clock->Advance(10.0);  // not counted while stopped
  watch.Start();
  watch.Start();  // no effect while running
  clock->Advance(0.0015);
  // The runs add up across Stop and Start: 250 ms plus 1.5 ms is 251.5 ms, cut to 251.
  // ElapsedSeconds keeps the fraction.
  EXPECT_EQ(watch.ElapsedMilliseconds(), 251);  // rounded down
  EXPECT_NEAR(watch.ElapsedSeconds(), 0.2515, 1e-9);

  // Restart drops the 251.5 ms gathered so far and leaves the watch running, so the next reading
  // is 0.3 less 0.1 seconds.
  watch.Restart();
  clock->Advance(0.3);
  clock->SetMonotonicSeconds(Clock::MonotonicSeconds() - 0.1);
  EXPECT_EQ(watch.ElapsedMilliseconds(), 200);  // a hair under 0.2 s in doubles still reads 200 ms

  watch.Reset();
  EXPECT_FALSE(watch.IsRunning());
  EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
  EXPECT_TRUE(Stopwatch::StartNew().IsRunning());
}

// A frame clock passes only as the run advances it; bad steps are ignored.
TEST(FrameClockTest, TimePassesOnlyWithTheStepsItIsGiven) {
  // The 64-bit factor keeps the product, about 1.8e16 ticks, from being computed in 32 bits.
  constexpr int64_t kStart = DateTime::kUnixEpochTicks + int64_t{1767000000} * DateTime::kTicksPerSecond;
  // Used directly and not installed in Clock, so there is no shared state to restore and no
  // fixture.
  FrameClock clock(kStart);
  EXPECT_EQ(clock.UtcNowTicks(), kStart);
  EXPECT_EQ(clock.MonotonicSeconds(), 0.0);
  clock.Advance(0.25);
  clock.Advance(-1.0);
  clock.Advance(std::nan(""));
  clock.Advance(0.25);
  // 0.25 and 0.5 are exact in binary, so plain equality is right here. Had the NaN been added, the
  // sum would stay NaN from then on.
  EXPECT_EQ(clock.MonotonicSeconds(), 0.5);
  EXPECT_EQ(clock.UtcNowTicks(), kStart + DateTime::kTicksPerSecond / 2);
}

}  // namespace
