#pragma once
// The critically damped approach the guide window and its mask move by: one step of a
// smooth damp towards the target whose velocity starts from zero, so each step keeps
// (1 + x) / (1 + x + 0.48 x^2 + 0.235 x^3) of the remaining distance, x = 2 dt / smoothTime.
// The guide's callers pass smoothTime = dt * k, which makes the kept share the same at
// any frame rate; with dt = 0 (game time stopped) nothing moves.

#include <algorithm>

#include <glm/vec3.hpp>

namespace GuideSmoothDamp {

inline float KeptShare(float smoothTime, float dt) {
  const float omega = 2.0f / std::max(0.0001f, smoothTime);
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  return (1.0f + x) * e;
}

inline float Step(float current, float target, float smoothTime, float dt) {
  return target + (current - target) * KeptShare(smoothTime, dt);
}

inline glm::vec3 Step(glm::vec3 current, glm::vec3 target, float smoothTime, float dt) {
  return target + (current - target) * KeptShare(smoothTime, dt);
}

}  // namespace GuideSmoothDamp
