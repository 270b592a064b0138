#pragma once
// Screen settings the game writes: the sleep time-out (whether the display may dim)
// and the target frame rate. Headless: the values are kept so tests can read them.

class SleepTimeout {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static int sleepTimeout() { return sSleepTimeout; }
  static void SetSleepTimeout(int timeout) { sSleepTimeout = timeout; }

  static void Reset() { sSleepTimeout = SleepTimeout::SystemSetting; }

 private:
  static inline int sSleepTimeout = SleepTimeout::SystemSetting;
};
