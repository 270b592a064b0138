/*
 * Judges play time from the server's clock and a calendar of holidays kept per year. The calendar
 * has to be loaded before the first judgement, or holidays count as ordinary days.
 */
#include "login/AntiAddictionHelper.h"

#include <map>
#include <unordered_set>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/TextParse.h"

namespace {

// The dates of each year; only looked up, never iterated.
using HolidaySet = std::unordered_set<AntiAddictionHelper::HolidayEntry, AntiAddictionHelper::HolidayEntry::Hasher>;

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<int32_t, HolidaySet>& Holidays() {
  static std::map<int32_t, HolidaySet> holidays;
  return holidays;
}

}  // namespace

DateTime AntiAddictionHelper::GetBeijingTime(int64_t unixSeconds) {
  // Clamped into DateTime's range, so that a wild server time cannot overflow.
  constexpr int64_t kLimit = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
  if (unixSeconds > kLimit) unixSeconds = kLimit;
  if (unixSeconds < -kLimit) unixSeconds = -kLimit;
  const int64_t ticks = DateTime::kUnixEpochTicks + unixSeconds * DateTime::kTicksPerSecond +
                        BEIJING_TIME_OFFSET_HOUR * DateTime::kTicksPerHour;
  // The kind stays Utc although the fields already read as UTC+8, so the result must not be
  // shifted again. 16:00 UTC comes out as 00:00 of the next day, which is also when a holiday
  // begins.
  return DateTime(ticks, DateTimeKind::Utc);
}

bool AntiAddictionHelper::IsOfficialHoliday(int64_t serverTime) {
  const DateTime now = GetBeijingTime(serverTime);
  const auto year = Holidays().find(now.Year());
  if (year == Holidays().end()) {
    Log::Warning("no holiday infomation found for year {0}, make sure you have loaded holiday info fisrt", now.Year());
    return false;
  }
  return year->second.contains(HolidayEntry{now.Year(), now.Month(), now.Day()});
}

AntiAddictionHelper::PlayTimeError AntiAddictionHelper::IsTimeToPlay(int32_t age, int64_t serverTime,
                                                                     int64_t playedToday) {
  if (age > 17) return PlayTimeError::OK;
  const int hour = GetBeijingTime(serverTime).Hour();
  // Hour 21 still passes, 22 does not, and 8 is the first hour allowed again.
  if (hour >= 22 || hour < 8) return PlayTimeError::LimitedTime;
  const int64_t allowance = IsOfficialHoliday(serverTime) ? kHolidayAllowance : kDailyAllowance;
  // The allowance is used up when it is reached: on an ordinary day 5399 s passes and 5400 s is
  // too much.
  return playedToday < allowance ? PlayTimeError::OK : PlayTimeError::PlayTooMuch;
}

void AntiAddictionHelper::LoadOfficicalHolidays(std::string_view text) {
  size_t start = 0;
  // The <= lets a last line without a newline be read; end is then the text's size, and start
  // moves past it.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TextParse::Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.starts_with("//")) continue;
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (at <= line.size() && parts.size() < 3) {
      size_t next = line.find(HOLIDAY_SEPARATOR, at);
      if (next == std::string_view::npos) next = line.size();
      // Empty pieces are dropped, so "2021--10-1" reads like "2021-10-1". Splitting stops at three
      // pieces, and whatever follows the third is ignored.
      if (next > at) parts.push_back(line.substr(at, next - at));
      at = next + 1;
    }
    // Too few pieces skips the line silently; only pieces that are not numbers are logged.
    if (parts.size() < 3) continue;
    HolidayEntry entry;
    if (!TextParse::TryParseInt32(parts[0], entry.mYear) || !TextParse::TryParseInt32(parts[1], entry.mMonth) ||
        !TextParse::TryParseInt32(parts[2], entry.mDay)) {
      Log::Warning("holiday line \"{0}\" is not a date; skipped", line);
      continue;
    }
    // A year gets its set with its first date, which is how IsOfficialHoliday tells a year without
    // data from an ordinary day.
    Holidays()[entry.mYear].insert(entry);
  }
}

void AntiAddictionHelper::ResetHolidaysForTests() { Holidays().clear(); }
