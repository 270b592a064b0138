/*
 * Places or eases an object toward a followed object's position plus an offset, once per
 * LateUpdate, in world or local space as the two flags choose.
 */
#include "platform/PositionalConstraint.h"

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

PositionalConstraint* PositionalConstraint::Add(GameObject* object, GameObject* follow) {
  if (!object) return nullptr;
  // Starting on the target leaves no distance to ease across at first; offset is not counted here.
  // With a null follow the object stays where it is.
  if (follow) object->transform().SetPosition(follow->transform().position());
  return Follow<PositionalConstraint>(*object, follow);
}

void PositionalConstraint::LateUpdate() {
  GameObject* followed = constraint();
  if (!followed) return;
  const Transform& from = followed->transform();
  const glm::vec3 goal = (targetAsLocal ? from.localPosition() : from.position()) + offset;
  Transform& self = transform();
  glm::vec3 now = selfAsLocal ? self.localPosition() : self.position();
  glm::vec3 next = goal;
  // Covers part of the remaining gap: from 2 toward 10, a fraction of 0.25 gives 4.
  if (!instantaneous) next = now + (goal - now) * EaseFraction();
  if (selfAsLocal) self.SetLocalPosition(next);
  else self.SetPosition(next);
}

void PositionalConstraint::Register() {
  ComponentRegistry::Register<PositionalConstraint>("PositionalConstraint")
      .Property("target", &PositionalConstraint::target)
      .Property("spring", &PositionalConstraint::spring)
      .Property("instantaneous", &PositionalConstraint::instantaneous)
      .Property("offset", &PositionalConstraint::offset)
      .Property("targetAsLocal", &PositionalConstraint::targetAsLocal)
      .Property("selfAsLocal", &PositionalConstraint::selfAsLocal);
}
