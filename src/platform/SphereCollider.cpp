/*
 * Stores a sphere's centre and radius, reporting each write through Changed(), and binds both,
 * with the trigger flag, to property names that go through the same setters.
 */
#include "platform/SphereCollider.h"

#include "platform/ComponentRegistry.h"

void SphereCollider::SetCenter(const glm::vec3& center) {
  mCenter = center;
  Changed();
}

void SphereCollider::SetRadius(float radius) {
  mRadius = radius;
  Changed();
}

void SphereCollider::Register() {
  ComponentRegistry::Register<SphereCollider>("SphereCollider")
      .Property<glm::vec3>("center", &SphereCollider::SetCenter, &SphereCollider::center)
      .Property<float>("radius", &SphereCollider::SetRadius, &SphereCollider::radius)
      .Property<bool>("isTrigger", &SphereCollider::SetIsTrigger, &SphereCollider::isTrigger);
}
