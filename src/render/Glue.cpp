/*
 * Attach and LateUpdate both end in Copy, which does the null and type checks, so a target not set
 * yet or already destroyed simply moves nothing.
 */
#include "render/Glue.h"

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

Glue* Glue::Attach(GameObject* self, GameObject* target) {
  if (!self) return nullptr;
  Glue* glue = self->GetOrAddComponent<Glue>();
  if (!glue) return nullptr;
  glue->mType = Type::Position;
  glue->mSelfTransform = Ref<GameObject>(self);
  // Attaching again with a reused Glue replaces its old target.
  glue->mTargetTransform = Ref<GameObject>(target);
  glue->Copy();
  return glue;
}

void Glue::Awake() {
  if (!mSelfTransform) mSelfTransform = Ref<GameObject>(&gameObject());
}

void Glue::LateUpdate() { Copy(); }

void Glue::Copy() {
  GameObject* self = mSelfTransform.Get();
  const GameObject* target = mTargetTransform.Get();
  if (!self || !target || mType != Type::Position) return;
  self->transform().SetLocalPosition(target->transform().localPosition());
}

void Glue::Register() {
  // Zero is the one accepted type value; writing another, such as 3, keeps the current one.
  ComponentRegistry::Register<Glue>("Glue")
      .Property("target", &Glue::mTargetTransform)
      .Property<int>(
          "type", [](Glue& g, int v) { g.mType = v == 0 ? Type::Position : g.mType; },
          [](const Glue& g) { return static_cast<int>(g.mType); });
}
