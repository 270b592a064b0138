#pragma once
// Frame time as the game reads it. Scaled time advances by the unscaled delta times
// the global time scale (0 pauses it); unscaled time always advances. Clocks
// accumulate in double and read as float.

#include <cstdint>

class Time {
 public:
  static float deltaTime() { return sDeltaTime; }
  static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
  static float time() { return static_cast<float>(sTime); }
  static float unscaledTime() { return static_cast<float>(sUnscaledTime); }
  static float realtimeSinceStartup() { return static_cast<float>(sRealtime); }
  static double timeAsDouble() { return sTime; }
  static double unscaledTimeAsDouble() { return sUnscaledTime; }
  static int64_t frameCount() { return sFrameCount; }

  static float timeScale() { return sTimeScale; }
  static void SetTimeScale(float scale);  // negative is clamped to 0

 private:
  friend class Engine;
  static void Reset();
  static void Advance(float unscaledDelta);

  static inline float sDeltaTime = 0.0f;
  static inline float sUnscaledDeltaTime = 0.0f;
  static inline double sTime = 0.0;
  static inline double sUnscaledTime = 0.0;
  static inline double sRealtime = 0.0;
  static inline int64_t sFrameCount = 0;
  static inline float sTimeScale = 1.0f;
};
