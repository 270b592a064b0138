#pragma once
// A point in time as the client has always counted it: 100 ns ticks since
// 0001-01-01 00:00 on the proleptic Gregorian calendar, tagged as UTC or as local
// (device zone) time. Fields and arithmetic are pure calendar work; only
// ToUniversal and ToLocal consult the installed clock's zone.
//
// Range: 0001-01-01 to 9999-12-31. FromDate throws std::out_of_range for fields
// outside it (callers that parse dates catch at their boundary); the Add
// operations saturate at the ends of the range instead of wrapping.
// Comparisons look at the ticks only, not the kind: a UTC and a local value with the
// same ticks compare equal.

#include <compare>
#include <cstdint>

enum class DateTimeKind { Utc, Local };

class DateTime {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
  static constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;  // 1970-01-01
  static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

  DateTime() = default;                        // 0001-01-01 00:00 UTC
  DateTime(int64_t ticks, DateTimeKind kind);  // ticks are clamped into the range

  static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                           int millisecond = 0, DateTimeKind kind = DateTimeKind::Utc);
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

  int64_t Ticks() const { return mTicks; }
  DateTimeKind Kind() const { return mKind; }

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
  int DayOfYear() const;  // 1..366

  // Fractional amounts are rounded to the nearest millisecond, as .NET Framework's
  // DateTime does, so that replayed date arithmetic lands on the same ticks. NaN
  // leaves the value unchanged.
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double milliseconds) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  // Keeps the time of day; a day past the new month's end becomes its last day
  // (Jan 31 + 1 month = Feb 28, or Feb 29 in a leap year).
  DateTime AddMonths(int months) const;

  // Conversions through the installed clock's zone; a value already of the asked
  // kind is returned as it is. A local time that falls twice (clocks going back)
  // or never (clocks going forward) is read with the zone's standard offset.
  DateTime ToUniversal() const;
  DateTime ToLocal() const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.mTicks == b.mTicks; }
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.mTicks <=> b.mTicks; }

 private:
  int64_t mTicks = 0;
  DateTimeKind mKind = DateTimeKind::Utc;
};
