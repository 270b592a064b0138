#include "ui/framework/UITweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Time.h"

namespace {

float BounceOutCurve(float t) {
  // Four parabolic arcs of falling height.
  const float n = 7.5625f;
  const float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float UITweener::Ease(Method method, float factor) {
  const float t = std::clamp(factor, 0.0f, 1.0f);
  const float halfPi = std::numbers::pi_v<float> * 0.5f;
  switch (method) {
    case Method::Linear:
      return t;
    case Method::EaseIn:
      return 1.0f - std::cos(t * halfPi);
    case Method::EaseOut:
      return std::sin(t * halfPi);
    case Method::EaseInOut:
      return 0.5f - 0.5f * std::cos(t * std::numbers::pi_v<float>);
    case Method::BounceIn:
      return 1.0f - BounceOutCurve(1.0f - t);
    case Method::BounceOut:
      return BounceOutCurve(t);
  }
  return t;
}

void UITweener::Restart(float duration) {
  mDuration = duration;
  mStyle = Style::Once;
  mDirection = 1;
  mFactor = 0.0f;
  mDelayLeft = mDelay;
}

void UITweener::Play(bool forward) {
  mDirection = forward ? 1 : -1;
  SetEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished) { OnUpdate(Ease(mMethod, factor), isFinished); }

void UITweener::Update() {
  float dt = mIgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  if (mDelayLeft > 0.0f) {
    mDelayLeft -= dt;
    if (mDelayLeft > 0.0f) return;
    dt = -mDelayLeft;  // the part of the frame after the delay ran out
    mDelayLeft = 0.0f;
  }
  // In double, so a tiny duration cannot overflow the step to infinity.
  const double step = mDuration > 0.0f ? static_cast<double>(dt) / mDuration : 0.0;
  if (mDuration <= 0.0f || !std::isfinite(step)) {
    // Nothing to ramp over: land on the end of the current direction.
    mFactor = mDirection > 0 ? 1.0f : 0.0f;
    Sample(mFactor, true);
    SetEnabled(false);
    return;
  }
  double f = mFactor + step * mDirection;
  switch (mStyle) {
    case Style::Once:
      if (f >= 1.0 || f <= 0.0) {
        mFactor = f >= 1.0 ? 1.0f : 0.0f;
        Sample(mFactor, true);
        SetEnabled(false);
        return;
      }
      break;
    case Style::Loop:
      f -= std::floor(f);
      break;
    case Style::PingPong:
      if (f > 1.0 || f < 0.0) {
        // Position within one there-and-back period of length 2.
        double p = std::fmod(f, 2.0);
        if (p < 0.0) p += 2.0;
        // Rising on the first half of the period when moving forward; when moving
        // back the halves swap, and the exact turning points face away from their end.
        f = p <= 1.0 ? p : 2.0 - p;
        if (mDirection > 0) mDirection = p < 1.0 ? 1 : -1;
        else mDirection = (p > 1.0 || p == 0.0) ? 1 : -1;
      }
      break;
  }
  mFactor = static_cast<float>(f);
  Sample(mFactor, false);
}
