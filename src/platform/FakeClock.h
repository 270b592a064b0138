#pragma once
// A clock source whose time stands still until told otherwise: tests and the
// offline battle tool install it to fix "now", the monotonic clock and the zone.
// The zone is a fixed offset, or a rule computing the offset at a UTC instant
// (to model daylight saving). Thread-safe.

#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/Clock.h"

class FakeClock : public ClockSource {
 public:
  using OffsetRule = std::function<int(int64_t utcTicks)>;

  explicit FakeClock(int64_t utcTicks = DateTime::kUnixEpochTicks, int offsetMinutes = 0);

  void SetUtcTicks(int64_t ticks);
  void SetMonotonicSeconds(double seconds);
  // Moves wall-clock time and monotonic time forward together.
  void Advance(double seconds);

  void SetFixedOffset(int minutes);
  void SetOffsetRule(OffsetRule rule);

  int64_t UtcNowTicks() override;
  double MonotonicSeconds() override;
  int ZoneOffsetMinutesAt(int64_t utcTicks) override;

 private:
  std::mutex mMutex;
  int64_t mUtcTicks;
  double mMonotonic = 0.0;
  int mFixedOffset;
  OffsetRule mRule;
};
