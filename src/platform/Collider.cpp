/*
 * Registers a collider with Physics as it wakes, then marks physics dirty whenever its trigger
 * flag or enabled state changes or it is destroyed.
 */
#include "platform/Collider.h"

#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"

void Collider::SetIsTrigger(bool trigger) {
  mIsTrigger = trigger;
  Changed();
}

// Searches its own object first, then each parent, so the nearest living body wins.
Rigidbody* Collider::attachedRigidbody() const {
  // GetComponentInParent<Rigidbody>, telling a body by its flag instead of a cast.
  for (const GameObject* o = &gameObject(); o; o = o->mParent)
    for (const auto& c : o->mComponents)
      if (c->mIsRigidbody && c->IsAlive()) return static_cast<Rigidbody*>(c.get());
  return nullptr;
}

void Collider::Awake() { Physics::Add(*this); }
void Collider::OnEnable() { Changed(); }
void Collider::OnDisable() { Changed(); }
void Collider::OnDestroy() { Changed(); }
void Collider::Changed() { Physics::MarkDirty(); }
