#pragma once
// The screen: its size in pixels (headless: set by the game or tests; 1920 x 1080 at
// start) and the settings the game writes, the sleep time-out (whether the display may
// dim) and the target frame rate. The values are kept so tests can read them.

#include <glm/vec2.hpp>

class SleepTimeout {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
};

class Screen {
 public:
  static constexpr glm::vec2 kDefaultSize{1920.0f, 1080.0f};

  static float width() { return mSize.x; }
  static float height() { return mSize.y; }
  static glm::vec2 size() { return mSize; }
  static void SetSize(glm::vec2 pixels) { mSize = pixels; }
  static void ResetSize() { mSize = kDefaultSize; }

  static int sleepTimeout() { return mSleepTimeout; }
  static void SetSleepTimeout(int timeout) { mSleepTimeout = timeout; }

  static void Reset() { mSleepTimeout = SleepTimeout::kSystemSetting; }

 private:
  static inline glm::vec2 mSize = kDefaultSize;
  static inline int mSleepTimeout = SleepTimeout::kSystemSetting;
};
