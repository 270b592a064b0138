/*
 * Falls back to target at Awake and computes the per-frame easing share.
 */
#include "platform/FollowConstraint.h"

#include <algorithm>

#include "platform/Time.h"

void FollowConstraint::Awake() {
  if (!mConstraint) mConstraint = target;
}

float FollowConstraint::EaseFraction() const { return std::clamp(Time::deltaTime() * spring, 0.0f, 1.0f); }
