#pragma once
// The screen: its size in pixels (headless: set by the game or tests; 1920 x 1080 at
// start) and the settings the game writes, the sleep time-out (whether the display may
// dim), the target frame rate and the quality level (0 to 3, the index of the authored
// quality presets). The values are kept so tests can read them.
// Users: core (sleep time-out), state (the settings cache: frame rate, quality level).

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

  // Frames per second the loop aims at; kPlatformDefault lets the platform decide.
  static constexpr int kPlatformDefault = -1;
  static int targetFrameRate() { return mTargetFrameRate; }
  static void SetTargetFrameRate(int framesPerSecond) { mTargetFrameRate = framesPerSecond; }

  // The quality preset in use; a level outside 0 to kQualityLevels - 1 is clamped.
  static constexpr int kQualityLevels = 4;
  static constexpr int kDefaultQualityLevel = 2;
  static int qualityLevel() { return mQualityLevel; }
  static void SetQualityLevel(int level) {
    mQualityLevel = level < 0 ? 0 : (level >= kQualityLevels ? kQualityLevels - 1 : level);
  }

  static void Reset() {
    mSleepTimeout = SleepTimeout::kSystemSetting;
    mTargetFrameRate = kPlatformDefault;
    mQualityLevel = kDefaultQualityLevel;
  }

 private:
  static inline glm::vec2 mSize = kDefaultSize;
  static inline int mSleepTimeout = SleepTimeout::kSystemSetting;
  static inline int mTargetFrameRate = kPlatformDefault;
  static inline int mQualityLevel = kDefaultQualityLevel;
};
