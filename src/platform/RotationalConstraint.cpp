#include "platform/RotationalConstraint.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

RotationalConstraint* RotationalConstraint::Add(GameObject* object, GameObject* follow) {
  if (!object) return nullptr;
  if (follow) object->transform().SetRotation(follow->transform().rotation());
  RotationalConstraint* c = object->GetOrAddComponent<RotationalConstraint>();
  if (c) c->mConstraint = Ref<GameObject>(follow);
  return c;
}

void RotationalConstraint::Awake() {
  if (!mConstraint) mConstraint = target;
}

void RotationalConstraint::LateUpdate() {
  GameObject* followed = mConstraint.Get();
  if (!followed) return;
  const glm::quat goal = followed->transform().rotation() * offset;
  Transform& self = transform();
  if (instantaneous) {
    self.SetRotation(goal);
    return;
  }
  const float f = std::clamp(Time::deltaTime() * spring, 0.0f, 1.0f);
  self.SetRotation(glm::normalize(glm::slerp(self.rotation(), goal, f)));
}

void RotationalConstraint::Register() {
  ComponentRegistry::Register<RotationalConstraint>("RotationalConstraint")
      .Property("target", &RotationalConstraint::target)
      .Property("spring", &RotationalConstraint::spring)
      .Property("instantaneous", &RotationalConstraint::instantaneous);
}
