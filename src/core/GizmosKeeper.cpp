/*
 * Draws from a cached list of weak references that Start and Update both rebuild through Collect.
 */
#include "core/GizmosKeeper.h"

#include "platform/BoxCollider.h"
#include "platform/ComponentRegistry.h"
#include "platform/DebugDraw.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void GizmosKeeper::Register() {
  ComponentRegistry::Register<GizmosKeeper>("GizmosKeeper").Property("GizmosColor", &GizmosKeeper::GizmosColor);
}

void GizmosKeeper::Start() { Collect(); }

void GizmosKeeper::Update() {
  if (gameObject().childCount() != childCount) Collect();
  // The count check comes before this return, so the list stays current while gizmos are hidden.
  if (!DebugDraw::gizmosShown()) return;
  for (const Ref<BoxCollider>& ref : mColliders)
    if (const BoxCollider* collider = ref.Get())
      DebugDraw::WireBox(collider->transform().localToWorldMatrix(), collider->center(), collider->size(), GizmosColor);
}

void GizmosKeeper::Collect() {
  mColliders.clear();
  const GameObject& self = gameObject();
  for (int i = 0; i < self.childCount(); ++i)
    if (const GameObject* child = self.GetChild(i))
      if (BoxCollider* collider = child->GetComponent<BoxCollider>()) mColliders.emplace_back(collider);
  // Counts children without a collider too: five children with two colliders store 5, otherwise
  // Update would rebuild the list every frame.
  childCount = self.childCount();
}
