#pragma once
// ConstantRotation: turns its object about `axis` at `speed` degrees per second from the
// local rotation it started with. With a `step` above 0.01 degrees it turns in whole
// steps instead (a clock hand): the angle gathers until it passes one step, then the
// object jumps by exactly that step, at most one step per frame.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

class GameObject;

class ConstantRotation : public Component {
 public:
  glm::vec3 axis{0.0f, 0.0f, 1.0f};
  float speed = 0.0f;  // degrees per second
  float step = 0.0f;   // degrees; 0.01 or less turns smoothly

  // Adds (or reuses) a ConstantRotation on the target that turns about z at `speed`,
  // going on from the target's current angle about z. Null for a null target.
  static ConstantRotation* AddRotationZ(GameObject* target, float speed);

  float angle() const { return mAngle; }
  float actualAngle() const { return mActualAngle; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  float mAngle = 0.0f;
  float mActualAngle = 0.0f;
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool mBaseTaken = false;
};
