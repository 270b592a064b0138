/*
 * Turns time stamps into local dates and counts days by whole-day division of local ticks.
 */
#include "core/DateHelper.h"

#include <algorithm>

DateTime DateHelper::DateTimeFromTimestamp(int64_t timestamp) {
  constexpr int64_t maxSeconds = (DateTime::kMaxTicks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
  constexpr int64_t minSeconds = -DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond;
  // Clamping comes before the multiplication, so an extreme stamp cannot overflow the tick
  // arithmetic.
  const int64_t seconds = std::clamp(timestamp, minSeconds, maxSeconds);
  return DateTime(DateTime::kUnixEpochTicks + seconds * DateTime::kTicksPerSecond, DateTimeKind::Utc).ToLocal();
}

int32_t DateHelper::DiffDayFromTimestamp(int64_t begin, int64_t end) {
  // Dividing before subtracting compares dates; subtracting first would measure elapsed time
  // instead.
  const int64_t beginDay = DateTimeFromTimestamp(begin).Ticks() / DateTime::kTicksPerDay;
  const int64_t endDay = DateTimeFromTimestamp(end).Ticks() / DateTime::kTicksPerDay;
  return static_cast<int32_t>(endDay - beginDay);
}
