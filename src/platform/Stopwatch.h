#pragma once
// Measures elapsed time on the clock service's monotonic clock, so a fake clock
// drives it in tests. Starts stopped at zero; Start and Stop accumulate.

#include <cstdint>

class Stopwatch {
 public:
  static Stopwatch StartNew();

  void Start();    // no effect while running
  void Stop();     // no effect while stopped
  void Reset();    // stops and clears
  void Restart();  // clears and starts

  bool IsRunning() const { return mRunning; }
  double ElapsedSeconds() const;
  int64_t ElapsedMilliseconds() const;  // whole milliseconds, rounded down

 private:
  double mAccumulated = 0.0;
  double mStartedAt = 0.0;
  bool mRunning = false;
};
