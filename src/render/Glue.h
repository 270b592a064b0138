#pragma once
// Glue: keeps its object's local position equal to another object's local position, in
// LateUpdate (after everything has moved), whatever their parents. Attach glues an
// object from code; a scene sets `target`. Once the target is destroyed the object
// stays where it was.

#include <cstdint>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Glue : public Component {
 public:
  enum class Type : int32_t { Position = 0 };

  Ref<GameObject> mSelfTransform;    // the glued object; its own when unset
  Ref<GameObject> mTargetTransform;  // the object whose local position is copied
  Type mType = Type::Position;

  // Adds (or reuses) a Glue on self, glues it to target and copies the target's local
  // position at once. Null for a null self.
  static Glue* Attach(GameObject* self, GameObject* target);

  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Copy();
};
