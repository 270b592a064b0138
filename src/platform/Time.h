#pragma once
// Frame time as the game reads it. Scaled time advances by the unscaled delta times
// the global time scale (0 pauses it); unscaled time always advances. Clocks
// accumulate in double and read as float.

#include <cstdint>

class Time {
 public:
  static float deltaTime() { return mDeltaTime; }
  static float unscaledDeltaTime() { return mUnscaledDeltaTime; }
  static float time() { return static_cast<float>(mTime); }
  static float unscaledTime() { return static_cast<float>(mUnscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(mRealtime); }
  static double timeAsDouble() { return mTime; }
  static double unscaledTimeAsDouble() { return mUnscaledTime; }
  static int64_t frameCount() { return mFrameCount; }

  static float timeScale() { return mTimeScale; }
  static void SetTimeScale(float scale);  // negative is clamped to 0

 private:
  friend class Engine;
  static void Reset();
  static void Advance(float unscaledDelta);

  static inline float mDeltaTime = 0.0f;
  static inline float mUnscaledDeltaTime = 0.0f;
  static inline double mTime = 0.0;
  static inline double mUnscaledTime = 0.0;
  static inline double mRealtime = 0.0;
  static inline int64_t mFrameCount = 0;
  static inline float mTimeScale = 1.0f;
};
