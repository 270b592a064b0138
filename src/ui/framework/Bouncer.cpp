/*
 * Begin loads the start state, Update advances it each frame, and End settles it and runs the
 * finish steps.
 */
#include "ui/framework/Bouncer.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/Time.h"

namespace {
float SquaredLength(const glm::vec3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
}  // namespace

void Bouncer::Begin(const glm::vec3& restingValue, const glm::vec3& velocity) {
  Initialize();
  mValue = CurrentValue();
  // Set before ManipulateParameters so that an override calling GetTarget sees the current value,
  // not the target of an earlier run.
  mRestingValue = mValue;
  glm::vec3 rest = restingValue;
  glm::vec3 vel = velocity;
  ManipulateParameters(rest, vel);
  mVelocity = vel;
  mRestingValue = rest;
  mPlaying = true;
}

void Bouncer::SetNonStop(bool nonStop) {
  mNonStop = nonStop;
  if (nonStop) mPlaying = true;
}

void Bouncer::SetValue(const glm::vec3& value) {
  mValue = value;
  Apply(mValue);
}

void Bouncer::Reset() {
  mValue = CurrentValue();
  mRestingValue = mValue;
}

void Bouncer::End(bool skipToEnd) {
  mVelocity = glm::vec3(0.0f);
  if (skipToEnd) {
    mValue = mRestingValue;
    Apply(mValue);
  }
  mPlaying = false;
  // The flags are read after the callback, so a callback that restarts the spring through StartOn
  // clears them and the object stays.
  if (mOnEnd) mOnEnd();
  if (mSetInactiveWhenFinished) gameObject().SetActive(false);
  if (mDestroyWhenFinished) Object::Destroy(&gameObject());
}

void Bouncer::Update() {
  if (!mPlaying) return;
  const float dt = std::min(Time::unscaledDeltaTime(), MaxTimeSlice);
  // Acceleration from the state at the start of the step.
  const glm::vec3 accel = mValueSpring * (mRestingValue - mValue) - mVelocitySpring * mVelocity;
  // From value 0 at rest toward 1 with default strength, a 0.02 s step has acceleration 580 and
  // gives value 0.116 and velocity 11.6.
  mValue = mValue + mVelocity * dt + accel * dt * dt * 0.5f;
  mVelocity = mVelocity + accel * dt;
  // The thresholds apply to squared lengths, so 0.1 means a length of about 0.32. An offset of
  // 0.01 at zero velocity still accelerates at 5.8 and keeps playing.
  if (!mNonStop && SquaredLength(mValue - mRestingValue) < ValueThreshold &&
      SquaredLength(mVelocity) < VelocityThreshold && SquaredLength(accel) < AccelThreshold) {
    End(true);
    return;
  }
  Apply(mValue);
}
