#pragma once
// The clock service: the only place the client reads wall-clock time, monotonic
// time and the device's time zone. Everything goes through an installed source,
// so tests and the offline battle tool can fix "now" and the zone (FakeClock.h)
// and runs stay reproducible. Thread-safe: sources are swapped atomically and
// every call reads through the source installed at that moment.

#include <cstdint>
#include <memory>

#include "platform/DateTime.h"

// Where the clock's readings come from. Implementations must be thread-safe.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual int64_t UtcNowTicks() = 0;      // 100 ns ticks since 0001-01-01 UTC
  virtual double MonotonicSeconds() = 0;  // never goes back; counted from an arbitrary origin
  // The device zone's offset from UTC, daylight saving included, at a UTC instant.
  virtual int ZoneOffsetMinutesAt(int64_t utcTicks) = 0;
};

class Clock {
 public:
  static int64_t UtcNowTicks();
  static DateTime UtcNow();
  static DateTime LocalNow();
  static double MonotonicSeconds();

  // The zone's offset at a date-time: a UTC value is looked up directly; a local
  // value is resolved to the offset in force at that wall-clock time (a time that
  // falls twice or never reads with the standard, smaller, offset).
  static int ZoneOffsetMinutes(const DateTime& utcOrLocal);
  static int ZoneOffsetMinutesNow();

  // Installing null is the same as InstallSystem().
  static void Install(std::shared_ptr<ClockSource> source);
  // The real clocks and the C library's zone (TZ, else /etc/localtime). Re-reads
  // the TZ variable, so a test that changes it installs the system source again.
  static void InstallSystem();
};
