#include "platform/Collider.h"

#include "platform/BoxCollider.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"

void Collider::SetIsTrigger(bool trigger) {
  mIsTrigger = trigger;
  Changed();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::Awake() { Physics::Add(*this); }
void Collider::OnEnable() { Changed(); }
void Collider::OnDisable() { Changed(); }
void Collider::OnDestroy() { Changed(); }
void Collider::Changed() { Physics::MarkDirty(); }

void BoxCollider::SetCenter(const glm::vec3& center) {
  mCenter = center;
  Changed();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  mSize = size;
  Changed();
}

void BoxCollider::Register() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider")
      .Property<glm::vec3>("center", &BoxCollider::SetCenter, &BoxCollider::center)
      .Property<glm::vec3>("size", &BoxCollider::SetSize, &BoxCollider::size)
      .Property<bool>("isTrigger", &BoxCollider::SetIsTrigger, &BoxCollider::isTrigger);
}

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

void Rigidbody::OnEnable() { Physics::MarkDirty(); }
void Rigidbody::OnDisable() { Physics::MarkDirty(); }

void Rigidbody::Register() {
  ComponentRegistry::Register<Rigidbody>("Rigidbody")
      .Property<bool>("isKinematic", &Rigidbody::SetIsKinematic, &Rigidbody::isKinematic);
}
