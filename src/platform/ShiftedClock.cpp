/*
 * Computes wall-clock time as a start instant plus elapsed seconds turned into ticks, held within
 * DateTime's range. ShiftedClock takes the elapsed time from the steady clock, FrameClock from a
 * counter that Advance moves.
 */
#include "platform/ShiftedClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

int64_t ClampTicks(int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks);
}

double SteadySeconds() {
  // Set once, on the first call, even when threads race for it; readings count from there.
  static const auto origin = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count();
}

}  // namespace

// localtime_r need not load the zone settings itself, so they are loaded here.
ShiftedClock::ShiftedClock(int64_t utcTicks) : mStartTicks(utcTicks), mStartMonotonic(SteadySeconds()) { tzset(); }

int64_t ShiftedClock::UtcNowTicks() {
  const double elapsed = SteadySeconds() - mStartMonotonic;
  return ClampTicks(mStartTicks + static_cast<int64_t>(elapsed * static_cast<double>(DateTime::kTicksPerSecond)));
}

double ShiftedClock::MonotonicSeconds() { return SteadySeconds(); }

int ShiftedClock::ZoneOffsetMinutesAt(int64_t utcTicks) {
  // Whole seconds since 1970, rounded down, as the system source reads the zone.
  const int64_t sinceEpoch = utcTicks - DateTime::kUnixEpochTicks;
  int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
  // Division truncates toward zero: half a second before 1970 would give second 0 instead of -1.
  if (sinceEpoch % DateTime::kTicksPerSecond < 0) --seconds;
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff / 60);
}

void FrameClock::Advance(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return;
  // A separate load and store suffice for one writing thread; with two, a step could be lost.
  mSeconds.store(mSeconds.load(std::memory_order_relaxed) + seconds, std::memory_order_release);
}

int64_t FrameClock::UtcNowTicks() {
  return ClampTicks(mStart + static_cast<int64_t>(MonotonicSeconds() * static_cast<double>(DateTime::kTicksPerSecond)));
}
