#pragma once
// Keeps its object on another object's position: goal = the followed object's world
// position (local with targetAsLocal) + offset; instantaneous puts the object there (its
// local position with selfAsLocal), otherwise it eases there (FollowConstraint).
// Users: battle/presentation (effects riding on sockets), battle/abilities.

#include <glm/vec3.hpp>

#include "platform/FollowConstraint.h"

class PositionalConstraint : public FollowConstraint {
 public:
  glm::vec3 offset{0.0f};
  bool targetAsLocal = false;
  bool selfAsLocal = false;

  // Moves the object onto the followed object's world position, adds (or reuses) the
  // constraint and makes it follow that object. Null for a null object.
  static PositionalConstraint* Add(GameObject* object, GameObject* follow);

  static void Register();

 protected:
  void LateUpdate() override;
};
