#pragma once
// Interpolatable3: a 3-vector that chases a moving target with a limited speed and
// acceleration, slowing down within a distance of it. The map-mode walkers lead their
// camera pivot with one.
//
//   Interpolatable3 pivot(1.5f, 10.0f, 3.0f, 6.0f);
//   each frame: pivot.Interpolate(walker, dt); camera.SetPivot(pivot.mValue);
//
// Plain value type stepped by its owner; main thread.

#include <glm/vec3.hpp>

class Interpolatable3 {
 public:
  // The fourth value (a slow-down acceleration) is taken for the callers' sake and
  // unused by the vector form.
  Interpolatable3(float maxSpeed, float acceleration, float slowDownDistance, float slowDownAcceleration);

  // One step toward the target: steers the velocity toward the desired one (full speed
  // far away, proportionally less within the slow-down distance), moves, and lands on
  // the target when the step would pass it. Within 0.01 of the target nothing changes.
  void Interpolate(const glm::vec3& target, float dt);

  glm::vec3 mValue{0.0f};
  glm::vec3 mVelocity{0.0f};
  float mMaxSpeed;
  float mAcceleration;
  float mSlowDownDistance;
};
