#pragma once
// The screen: its size in pixels (headless: set by the game or tests; 1920 x 1080 at
// start) and the settings the game writes, the sleep time-out (whether the display may
// dim), the target frame rate and the quality level (0 to 3, the index of the authored
// quality presets). The values are kept so tests can read them.
// Users: core (sleep time-out), state (the settings cache: frame rate, quality level),
// battle/presentation (the battle's resolution).

#include <cstdint>
#include <optional>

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

  // The resolution the game asks to render at (SetResolution), by default the screen's
  // own size; fullScreen the mode asked with it. A full-screen request is kept for the
  // game to read back (the desktop renderer keeps its size). A windowed one (fullScreen
  // false, the developer tools) is also a request to the desktop renderer: the window
  // takes that size, and an off-screen run draws the following frames at it.
  struct Resolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
  };
  static Resolution currentResolution() {
    if (mResolution) return *mResolution;
    return {static_cast<int>(mSize.x), static_cast<int>(mSize.y)};
  }
  static bool fullScreen() { return mFullScreen; }
  static void SetResolution(int width, int height, bool fullScreen) {
    mResolution = Resolution{width < 1 ? 1 : width, height < 1 ? 1 : height};
    mFullScreen = fullScreen;
    if (!fullScreen) ++mWindowedRequests;
  }
  // Counts the windowed requests of the process (never reset), so the renderer sees
  // each one once, a repeated size included.
  static uint64_t windowedResolutionRequests() { return mWindowedRequests; }
  // Dynamic resolution: render buffers scaled by a width and a height factor (0 to 1]
  // without changing the screen's resolution. Only graphics interfaces that offer it
  // (none on the desktop's OpenGL 3.3) take ResizeBuffers; tests may switch it on.
  static bool dynamicResolutionSupported() { return mDynamicResolution; }
  static void SetDynamicResolutionSupported(bool supported) { mDynamicResolution = supported; }
  static float widthScaleFactor() { return mBufferScale.x; }
  static float heightScaleFactor() { return mBufferScale.y; }
  static void ResizeBuffers(float widthScale, float heightScale) {
    const auto clamp = [](float v) { return v > 1.0f || !(v == v) ? 1.0f : (v < 0.01f ? 0.01f : v); };
    mBufferScale = {clamp(widthScale), clamp(heightScale)};
  }

  static void Reset() {
    mResolution.reset();
    mFullScreen = true;
    mDynamicResolution = false;
    mBufferScale = {1.0f, 1.0f};
    mSleepTimeout = SleepTimeout::kSystemSetting;
    mTargetFrameRate = kPlatformDefault;
    mQualityLevel = kDefaultQualityLevel;
  }

 private:
  static inline glm::vec2 mSize = kDefaultSize;
  static inline std::optional<Resolution> mResolution;
  static inline bool mFullScreen = true;
  static inline uint64_t mWindowedRequests = 0;
  static inline bool mDynamicResolution = false;
  static inline glm::vec2 mBufferScale{1.0f, 1.0f};
  static inline int mSleepTimeout = SleepTimeout::kSystemSetting;
  static inline int mTargetFrameRate = kPlatformDefault;
  static inline int mQualityLevel = kDefaultQualityLevel;
};
