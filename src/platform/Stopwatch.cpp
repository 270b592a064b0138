#include "platform/Stopwatch.h"

#include <cmath>

#include "platform/Clock.h"

Stopwatch Stopwatch::StartNew() {
  Stopwatch watch;
  watch.Start();
  return watch;
}

void Stopwatch::Start() {
  if (mRunning) return;
  mStartedAt = Clock::MonotonicSeconds();
  mRunning = true;
}

void Stopwatch::Stop() {
  if (!mRunning) return;
  mAccumulated += Clock::MonotonicSeconds() - mStartedAt;
  mRunning = false;
}

void Stopwatch::Reset() {
  mAccumulated = 0.0;
  mRunning = false;
}

void Stopwatch::Restart() {
  Reset();
  Start();
}

double Stopwatch::ElapsedSeconds() const {
  const double running = mRunning ? Clock::MonotonicSeconds() - mStartedAt : 0.0;
  const double total = mAccumulated + running;
  return total > 0.0 ? total : 0.0;  // a test that moves a fake clock back reads zero, not negative
}

int64_t Stopwatch::ElapsedMilliseconds() const {
  // The tiny nudge keeps a difference such as 0.3 - 0.1 s (0.19999999999999998)
  // from reading as 199 ms.
  return static_cast<int64_t>(std::floor(ElapsedSeconds() * 1000.0 + 1e-9));
}
