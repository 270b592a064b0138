#pragma once
// Turns its object with another object, in Update: instantaneous copies the followed
// object's world rotation (times offset) every frame; otherwise the object turns towards
// it by normalised linear interpolation with the share clamp01(scaled delta × spring),
// so it lags behind a turning target and never turns past it. A constraint that wakes
// without a followed object takes `target` and `constraintSpring` as its rate; Add names
// the followed object after the wake, and its caller sets the rate.
// Users: battle/presentation (auras that turn with the model).

#include <glm/gtc/quaternion.hpp>

#include "platform/FollowConstraint.h"

class RotationalConstraint : public FollowConstraint {
 public:
  glm::quat offset{1.0f, 0.0f, 0.0f, 0.0f};
  float constraintSpring = 10.0f;

  // Turns the object to the followed object's world rotation, adds (or reuses) the
  // constraint and makes it follow that object. Null for a null object.
  static RotationalConstraint* Add(GameObject* object, GameObject* follow);

  static void Register();

 protected:
  void Awake() override;
  void Update() override;
};
