/*
 * Keeps the frame clocks, stepped once per Advance.
 */
#include "platform/Time.h"

void Time::SetTimeScale(float scale) { mTimeScale = scale < 0.0f ? 0.0f : scale; }

void Time::Reset() {
  mDeltaTime = mUnscaledDeltaTime = 0.0f;
  mTime = mUnscaledTime = mRealtime = 0.0;
  mFrameCount = 0;
  mTimeScale = 1.0f;
}

void Time::Advance(float unscaledDelta) {
  if (!(unscaledDelta >= 0.0f)) unscaledDelta = 0.0f;  // negative or NaN
  mUnscaledDeltaTime = unscaledDelta;
  // At scale 0.5 a 0.02 s frame adds 0.01 s to scaled time and 0.02 s to the unscaled clocks.
  mDeltaTime = unscaledDelta * mTimeScale;
  mUnscaledTime += unscaledDelta;
  mRealtime += unscaledDelta;
  mTime += mDeltaTime;
  ++mFrameCount;
}
