/*
 * Copies or eases the followed object's world rotation onto its own object in each Update, and
 * does nothing while no object is followed.
 */
#include "platform/RotationalConstraint.h"

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

RotationalConstraint* RotationalConstraint::Add(GameObject* object, GameObject* follow) {
  if (!object) return nullptr;
  // Starting aligned leaves an easing constraint no first turn to make, unless offset adds one.
  if (follow) object->transform().SetRotation(follow->transform().rotation());
  return Follow<RotationalConstraint>(*object, follow);
}

void RotationalConstraint::Awake() {
  if (!constraint()) spring = constraintSpring;
  FollowConstraint::Awake();
}

void RotationalConstraint::Update() {
  GameObject* followed = constraint();
  if (!followed) return;
  // With offset on the right, it turns about the followed object's own axes, not the world's.
  glm::quat goal = followed->transform().rotation() * offset;
  Transform& self = transform();
  if (instantaneous) {
    self.SetRotation(goal);
    return;
  }
  const glm::quat now = self.rotation();
  // The shorter way round: q and -q are the same turn.
  if (glm::dot(now, goal) < 0.0f) goal = -goal;
  const float f = EaseFraction();
  // A blend of two different unit quaternions is shorter than 1, so it is normalised to be a
  // rotation again.
  self.SetRotation(glm::normalize(now * (1.0f - f) + goal * f));
}

void RotationalConstraint::Register() {
  ComponentRegistry::Register<RotationalConstraint>("RotationalConstraint")
      .Property("target", &RotationalConstraint::target)
      .Property("constraintSpring", &RotationalConstraint::constraintSpring)
      .Property("spring", &RotationalConstraint::spring)
      .Property("instantaneous", &RotationalConstraint::instantaneous);
}
