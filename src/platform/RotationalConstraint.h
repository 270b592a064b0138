#pragma once
// Turns its object with another object, in LateUpdate (after everything has moved):
// goal = the followed object's world rotation times offset; instantaneous puts the
// object there, otherwise it turns towards it by clamp01(scaled delta x spring) each
// frame (spherical interpolation). Once the followed object is destroyed the follower
// keeps its last rotation.
// Users: battle/presentation (auras that turn with the model).

#include <glm/gtc/quaternion.hpp>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class RotationalConstraint : public Component {
 public:
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }
  Ref<GameObject> target;  // followed when Add names none
  float spring = 10.0f;
  bool instantaneous = false;
  glm::quat offset{1.0f, 0.0f, 0.0f, 0.0f};

  // Turns the object to the followed object's world rotation, adds (or reuses) the
  // constraint and makes it follow that object. Null for a null object.
  static RotationalConstraint* Add(GameObject* object, GameObject* follow);

  GameObject* constraint() const { return mConstraint.Get(); }

  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<GameObject> mConstraint;
};
