#include "render/ConstantRotation.h"

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

ConstantRotation* ConstantRotation::AddRotationZ(GameObject* target, float speed) {
  if (!target) return nullptr;
  ConstantRotation* c = target->GetOrAddComponent<ConstantRotation>();
  if (!c) return nullptr;
  const Transform& t = target->transform();
  c->speed = speed;
  c->axis = {0.0f, 0.0f, 1.0f};
  c->mAngle = t.localEulerAngles().z;
  // The base is the rotation without its turn about z (Euler angles apply z first), so
  // the first frame goes on from where the target is instead of adding its angle twice.
  c->mRotation = t.localRotation() * glm::angleAxis(glm::radians(-c->mAngle), c->axis);
  c->mBaseTaken = true;
  return c;
}

void ConstantRotation::Start() {
  if (!mBaseTaken) mRotation = transform().localRotation();
  mBaseTaken = true;
}

void ConstantRotation::Update() {
  mAngle += Time::deltaTime() * speed;
  float shown = mAngle;
  if (step > 0.01f) {
    if (mAngle > step) {
      mActualAngle += step;
      mAngle -= step;
    } else if (mAngle < -step) {
      mActualAngle -= step;
      mAngle += step;
    } else {
      return;
    }
    shown = mActualAngle;
  }
  const float length = glm::length(axis);
  if (!(length > 1e-6f)) return;
  transform().SetLocalRotation(mRotation * glm::angleAxis(glm::radians(shown), axis / length));
}

void ConstantRotation::Register() {
  ComponentRegistry::Register<ConstantRotation>("ConstantRotation")
      .Property("axis", &ConstantRotation::axis)
      .Property("speed", &ConstantRotation::speed)
      .Property("step", &ConstantRotation::step);
}
