#pragma once
// A clock source that reads the real clocks with wall-clock time moved to start at a
// given UTC instant: developer runs install it so that what follows the device's
// calendar (a month's login cycle, the day a chat line was sent) shows the same date on
// every run while time still passes. Monotonic time and the device zone are the real
// ones. Thread-safe.

#include <cstdint>

#include "platform/Clock.h"

class ShiftedClock : public ClockSource {
 public:
  // Wall-clock time reads utcTicks now and runs on with the monotonic clock.
  explicit ShiftedClock(int64_t utcTicks);

  int64_t UtcNowTicks() override;
  double MonotonicSeconds() override;
  int ZoneOffsetMinutesAt(int64_t utcTicks) override;

 private:
  int64_t mStartTicks;
  double mStartMonotonic;
};
