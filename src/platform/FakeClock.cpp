/*
 * Keeps a settable wall clock, monotonic clock and zone under one mutex. Wall time is held between
 * 0 and DateTime::kMaxTicks, while monotonic time is stored as given. A zone query prefers the
 * rule and falls back to the fixed offset.
 */
#include "platform/FakeClock.h"

#include <utility>

namespace {

int64_t ClampedTicks(int64_t ticks) {
  if (ticks < 0) return 0;
  return ticks > DateTime::kMaxTicks ? DateTime::kMaxTicks : ticks;
}

}  // namespace

FakeClock::FakeClock(int64_t utcTicks, int offsetMinutes)
    : mUtcTicks(ClampedTicks(utcTicks)), mFixedOffset(offsetMinutes) {}

void FakeClock::SetUtcTicks(int64_t ticks) {
  std::lock_guard lock(mMutex);
  mUtcTicks = ClampedTicks(ticks);
}

void FakeClock::SetMonotonicSeconds(double seconds) {
  std::lock_guard lock(mMutex);
  mMonotonic = seconds;
}

void FakeClock::Advance(double seconds) {
  std::lock_guard lock(mMutex);
  // Wall-clock time moves by whole ticks, rounded to nearest; past either end of
  // the calendar it saturates.
  const double ticks = seconds * static_cast<double>(DateTime::kTicksPerSecond);
  // Both ends are compared as doubles before any cast, because converting a double outside the
  // int64_t range is undefined.
  const double room = static_cast<double>(DateTime::kMaxTicks - mUtcTicks);
  if (ticks >= room) {
    mUtcTicks = DateTime::kMaxTicks;
  } else if (ticks <= -static_cast<double>(mUtcTicks)) {
    mUtcTicks = 0;
  } else {
    // The cast truncates towards zero, so half a tick is added first: 2.6 becomes 3.1 and then 3,
    // -2.6 becomes -3.1 and then -3.
    mUtcTicks = ClampedTicks(mUtcTicks + static_cast<int64_t>(ticks + (ticks >= 0 ? 0.5 : -0.5)));
  }
  mMonotonic += seconds;
}

void FakeClock::SetFixedOffset(int minutes) {
  std::lock_guard lock(mMutex);
  mFixedOffset = minutes;
  // A rule left in place would win over the new offset.
  mRule = nullptr;
}

void FakeClock::SetOffsetRule(OffsetRule rule) {
  std::lock_guard lock(mMutex);
  mRule = std::move(rule);
}

int64_t FakeClock::UtcNowTicks() {
  std::lock_guard lock(mMutex);
  return mUtcTicks;
}

double FakeClock::MonotonicSeconds() {
  std::lock_guard lock(mMutex);
  return mMonotonic;
}

int FakeClock::ZoneOffsetMinutesAt(int64_t utcTicks) {
  OffsetRule rule;
  int fixed = 0;
  {
    std::lock_guard lock(mMutex);
    rule = mRule;
    fixed = mFixedOffset;
  }
  // The rule runs outside the lock so that it may itself read this clock.
  return rule ? rule(utcTicks) : fixed;
}
