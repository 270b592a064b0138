#include "core/Interpolatable3.h"

#include <algorithm>

#include <glm/geometric.hpp>

Interpolatable3::Interpolatable3(float maxSpeed, float acceleration, float slowDownDistance, float slowDownAcceleration)
    : mMaxSpeed(maxSpeed), mAcceleration(acceleration), mSlowDownDistance(slowDownDistance) {
  (void)slowDownAcceleration;
}

void Interpolatable3::Interpolate(const glm::vec3& target, float dt) {
  const glm::vec3 diff = target - mValue;
  const float distance = glm::length(diff);
  if (!(distance >= 0.01f)) return;  // also stops on a target that is not a number
  // A slow-down distance of 0 or less means full speed up to the target.
  const float slow = mSlowDownDistance > 0.0f ? std::clamp(distance / mSlowDownDistance, 0.0f, 1.0f) : 1.0f;
  const glm::vec3 desired = diff / distance * mMaxSpeed * slow;
  const glm::vec3 steer = desired - mVelocity;
  const float steerLength = glm::length(steer);
  if (steerLength > 0.01f) mVelocity += steer / steerLength * mAcceleration * dt;
  mValue += mVelocity * dt;
  if (glm::dot(diff, target - mValue) < 0.0f) mValue = target;
}
