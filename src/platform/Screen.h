#pragma once
// The screen: its size in pixels (headless: set by the game or tests; 1920 x 1080 at
// start) and the settings the game writes, the sleep time-out (whether the display may
// dim) and the target frame rate. The values are kept so tests can read them.

#include <glm/vec2.hpp>

class SleepTimeout {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

class Screen {
 public:
  static constexpr glm::vec2 kDefaultSize{1920.0f, 1080.0f};

  static float width() { return sSize.x; }
  static float height() { return sSize.y; }
  static glm::vec2 size() { return sSize; }
  static void SetSize(glm::vec2 pixels) { sSize = pixels; }
  static void ResetSize() { sSize = kDefaultSize; }

  static int sleepTimeout() { return sSleepTimeout; }
  static void SetSleepTimeout(int timeout) { sSleepTimeout = timeout; }

  static void Reset() { sSleepTimeout = SleepTimeout::SystemSetting; }

 private:
  static inline glm::vec2 sSize = kDefaultSize;
  static inline int sSleepTimeout = SleepTimeout::SystemSetting;
};
