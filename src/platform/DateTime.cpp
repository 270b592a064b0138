#include "platform/DateTime.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Clock.h"

namespace {

// Days from 0001-01-01 to 1970-01-01, the epoch of std::chrono::sys_days.
constexpr int64_t kDaysToUnixEpoch = DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
constexpr double kMaxMilliseconds = static_cast<double>(DateTime::kMaxTicks / DateTime::kTicksPerMillisecond);

int64_t ClampTicks(int64_t ticks) {
  if (ticks < 0) return 0;
  if (ticks > DateTime::kMaxTicks) return DateTime::kMaxTicks;
  return ticks;
}

// Adds without overflowing int64, then clamps into the calendar's range.
int64_t AddClamped(int64_t ticks, int64_t delta) {
  int64_t sum = 0;
  if (__builtin_add_overflow(ticks, delta, &sum)) return delta < 0 ? 0 : DateTime::kMaxTicks;
  return ClampTicks(sum);
}

std::chrono::year_month_day Civil(int64_t ticks) {
  const int64_t days = ticks / DateTime::kTicksPerDay;
  return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{days - kDaysToUnixEpoch}}};
}

int64_t DaysFromCivil(int year, int month, int day) {
  const std::chrono::sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                                std::chrono::day{static_cast<unsigned>(day)}};
  return d.time_since_epoch().count() + kDaysToUnixEpoch;
}

void Require(bool ok, const char* field, int value) {
  if (!ok) throw std::out_of_range(std::string("DateTime: ") + field + " out of range: " + std::to_string(value));
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : mTicks(ClampTicks(ticks)), mKind(kind) {}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second, int millisecond,
                            DateTimeKind kind) {
  Require(year >= 1 && year <= 9999, "year", year);
  Require(month >= 1 && month <= 12, "month", month);
  Require(day >= 1 && day <= DaysInMonth(year, month), "day", day);
  Require(hour >= 0 && hour < 24, "hour", hour);
  Require(minute >= 0 && minute < 60, "minute", minute);
  Require(second >= 0 && second < 60, "second", second);
  Require(millisecond >= 0 && millisecond < 1000, "millisecond", millisecond);
  const int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
                        minute * kTicksPerMinute + second * kTicksPerSecond + millisecond * kTicksPerMillisecond;
  return DateTime(ticks, kind);
}

bool DateTime::IsLeapYear(int year) { return std::chrono::year{year}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const { return static_cast<int>(Civil(mTicks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(mTicks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(mTicks).day())); }
int DateTime::Hour() const { return static_cast<int>(mTicks / kTicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(mTicks / kTicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(mTicks / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(mTicks / kTicksPerMillisecond % 1000); }

int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((mTicks / kTicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  const int64_t days = mTicks / kTicksPerDay;
  return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(AddClamped(mTicks, ticks), mKind); }

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  // Round half away from zero to whole milliseconds; anything past the range
  // saturates rather than producing an undefined conversion; NaN changes nothing.
  if (std::isnan(milliseconds)) return *this;
  if (!(milliseconds > -kMaxMilliseconds)) return DateTime(0, mKind);
  if (!(milliseconds < kMaxMilliseconds)) return DateTime(kMaxTicks, mKind);
  const int64_t whole = static_cast<int64_t>(milliseconds + (milliseconds >= 0 ? 0.5 : -0.5));
  return AddTicks(whole * kTicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }
DateTime DateTime::AddMinutes(double minutes) const { return AddMilliseconds(minutes * 60'000.0); }
DateTime DateTime::AddHours(double hours) const { return AddMilliseconds(hours * 3'600'000.0); }
DateTime DateTime::AddDays(double days) const { return AddMilliseconds(days * 86'400'000.0); }

DateTime DateTime::AddMonths(int months) const {
  const auto civil = Civil(mTicks);
  // Count months from year 0 in 64 bits so that no int overflows, then clamp.
  const int64_t index =
      static_cast<int64_t>(static_cast<int>(civil.year())) * 12 + (static_cast<unsigned>(civil.month()) - 1) + months;
  const int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
  const int month = static_cast<int>(index - year * 12) + 1;
  if (year < 1) return DateTime(0, mKind);
  if (year > 9999) return DateTime(kMaxTicks, mKind);
  const int y = static_cast<int>(year);
  int day = static_cast<int>(static_cast<unsigned>(civil.day()));
  if (day > DaysInMonth(y, month)) day = DaysInMonth(y, month);
  return DateTime(DaysFromCivil(y, month, day) * kTicksPerDay + mTicks % kTicksPerDay, mKind);
}

DateTime DateTime::ToUniversal() const {
  if (mKind == DateTimeKind::Utc) return *this;
  return DateTime(AddClamped(mTicks, -Clock::ZoneOffsetMinutes(*this) * kTicksPerMinute), DateTimeKind::Utc);
}

DateTime DateTime::ToLocal() const {
  if (mKind == DateTimeKind::Local) return *this;
  return DateTime(AddClamped(mTicks, Clock::ZoneOffsetMinutes(*this) * kTicksPerMinute), DateTimeKind::Local);
}
