#include "core/DateHelper.h"

#include <algorithm>

DateTime DateHelper::DateTimeFromTimestamp(int64_t timestamp) {
  constexpr int64_t maxSeconds = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
  constexpr int64_t minSeconds = -DateTime::UnixEpochTicks / DateTime::TicksPerSecond;
  const int64_t seconds = std::clamp(timestamp, minSeconds, maxSeconds);
  return DateTime(DateTime::UnixEpochTicks + seconds * DateTime::TicksPerSecond, DateTimeKind::Utc).ToLocal();
}

int32_t DateHelper::DiffDayFromTimestamp(int64_t begin, int64_t end) {
  const int64_t beginDay = DateTimeFromTimestamp(begin).Ticks() / DateTime::TicksPerDay;
  const int64_t endDay = DateTimeFromTimestamp(end).Ticks() / DateTime::TicksPerDay;
  return static_cast<int32_t>(endDay - beginDay);
}
