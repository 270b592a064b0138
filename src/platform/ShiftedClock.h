#pragma once
// A clock source that reads the real clocks with wall-clock time moved to start at a
// given UTC instant: developer runs install it so that what follows the device's
// calendar (a month's login cycle, the day a chat line was sent) shows the same date on
// every run while time still passes. Monotonic time and the device zone are the real
// ones. Thread-safe.

#include <atomic>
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

// A clock source whose time passes only when the run says so: a fixed-step run advances
// it by each frame's delta, so what follows the monotonic clock (the server time a
// countdown shows, the server's timelines) moves with the frames whatever the machine's
// speed, and pictures of countdowns repeat. Wall-clock time starts at the given UTC
// instant and runs on with it; the device zone is the real one. Advance is for the run's
// thread; the readings are thread-safe.
class FrameClock : public ShiftedClock {
 public:
  explicit FrameClock(int64_t utcTicks) : ShiftedClock(utcTicks), mStart(utcTicks) {}

  // Moves the clock on; a negative or non-finite step is ignored.
  void Advance(double seconds);

  int64_t UtcNowTicks() override;
  double MonotonicSeconds() override { return mSeconds.load(std::memory_order_acquire); }

 private:
  int64_t mStart;
  std::atomic<double> mSeconds{0.0};
};
