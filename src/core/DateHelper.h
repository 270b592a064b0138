#pragma once
// DateHelper: server time stamps (seconds since 1970-01-01 00:00 UTC) as device-local
// dates, and the calendar days between two of them, on the device's calendar.
//
// Each stamp is converted with the offset the device's zone has at that instant, so a
// stamp in summer time lands on its true local date; stamps beyond the calendar's range
// saturate at its ends.

#include <cstdint>

#include "platform/DateTime.h"

class DateHelper {
 public:
  static DateTime DateTimeFromTimestamp(int64_t timestamp);
  // Whole calendar days from begin's local date to end's (negative when end is earlier):
  // 23:59 and 00:01 of the next local day are 1 day apart.
  static int32_t DiffDayFromTimestamp(int64_t begin, int64_t end);
};
