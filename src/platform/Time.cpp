#include "platform/Time.h"

void Time::SetTimeScale(float scale) { sTimeScale = scale < 0.0f ? 0.0f : scale; }

void Time::Reset() {
  sDeltaTime = sUnscaledDeltaTime = 0.0f;
  sTime = sUnscaledTime = sRealtime = 0.0;
  sFrameCount = 0;
  sTimeScale = 1.0f;
}

void Time::Advance(float unscaledDelta) {
  if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;  // negative or NaN
  sUnscaledDeltaTime = unscaledDelta;
  sDeltaTime = unscaledDelta * sTimeScale;
  sUnscaledTime += unscaledDelta;
  sRealtime += unscaledDelta;
  sTime += sDeltaTime;
  ++sFrameCount;
}
