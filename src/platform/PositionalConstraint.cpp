#include "platform/PositionalConstraint.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

PositionalConstraint* PositionalConstraint::Add(GameObject* object, GameObject* follow) {
  if (!object) return nullptr;
  if (follow) object->transform().SetPosition(follow->transform().position());
  PositionalConstraint* c = object->GetOrAddComponent<PositionalConstraint>();
  if (c) c->mConstraint = Ref<GameObject>(follow);
  return c;
}

void PositionalConstraint::Awake() {
  if (!mConstraint) mConstraint = target;
}

void PositionalConstraint::LateUpdate() {
  GameObject* followed = mConstraint.Get();
  if (!followed) return;
  const Transform& from = followed->transform();
  const glm::vec3 goal = (targetAsLocal ? from.localPosition() : from.position()) + offset;
  Transform& self = transform();
  glm::vec3 now = selfAsLocal ? self.localPosition() : self.position();
  glm::vec3 next = goal;
  if (!instantaneous) {
    const float f = std::clamp(Time::deltaTime() * spring, 0.0f, 1.0f);
    next = now + (goal - now) * f;
  }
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
