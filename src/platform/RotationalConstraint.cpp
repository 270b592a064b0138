#include "platform/RotationalConstraint.h"

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

RotationalConstraint* RotationalConstraint::Add(GameObject* object, GameObject* follow) {
  if (!object) return nullptr;
  if (follow) object->transform().SetRotation(follow->transform().rotation());
  return Follow<RotationalConstraint>(*object, follow);
}

void RotationalConstraint::LateUpdate() {
  GameObject* followed = constraint();
  if (!followed) return;
  const glm::quat goal = followed->transform().rotation() * offset;
  Transform& self = transform();
  if (instantaneous) {
    self.SetRotation(goal);
    return;
  }
  self.SetRotation(glm::normalize(glm::slerp(self.rotation(), goal, EaseFraction())));
}

void RotationalConstraint::Register() {
  ComponentRegistry::Register<RotationalConstraint>("RotationalConstraint")
      .Property("target", &RotationalConstraint::target)
      .Property("spring", &RotationalConstraint::spring)
      .Property("instantaneous", &RotationalConstraint::instantaneous);
}
