#pragma once
// Turns its object with another object: goal = the followed object's world rotation
// times offset; instantaneous puts the object there, otherwise it turns towards it
// (FollowConstraint) by spherical interpolation.
// Users: battle/presentation (auras that turn with the model).

#include <glm/gtc/quaternion.hpp>

#include "platform/FollowConstraint.h"

class RotationalConstraint : public FollowConstraint {
 public:
  glm::quat offset{1.0f, 0.0f, 0.0f, 0.0f};

  // Turns the object to the followed object's world rotation, adds (or reuses) the
  // constraint and makes it follow that object. Null for a null object.
  static RotationalConstraint* Add(GameObject* object, GameObject* follow);

  static void Register();

 protected:
  void LateUpdate() override;
};
