#include "platform/Collider.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"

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
