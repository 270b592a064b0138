#pragma once
// Server times of wall-clock times in UTC+8, for the play-time tests.

#include <cstdint>

#include "platform/DateTime.h"

// Seconds since 1970 UTC of the UTC+8 wall-clock time.
inline int64_t BeijingSeconds(int year, int month, int day, int hour, int minute, int second) {
  const DateTime local = DateTime::FromDate(year, month, day, hour, minute, second);
  return (local.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond - 8 * 3600;
}
