#pragma once
// Keeps its object on another object's position, in LateUpdate (after everything has
// moved): goal = the followed object's world position (local with targetAsLocal) +
// offset; instantaneous puts the object there (its local position with selfAsLocal),
// otherwise it eases there by clamp01(scaled delta × spring) each frame. Once the
// followed object is destroyed the follower stays where it was.
// Users: battle/presentation (effects riding on sockets), battle/abilities.

#include <glm/vec3.hpp>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class PositionalConstraint : public Component {
 public:
  // Made and dropped with every shot's effect: the memory is reused.
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }
  Ref<GameObject> target;  // followed when Add names none
  float spring = 10.0f;
  bool instantaneous = false;
  glm::vec3 offset{0.0f};
  bool targetAsLocal = false;
  bool selfAsLocal = false;

  // Moves the object onto the followed object's world position, adds (or reuses) the
  // constraint and makes it follow that object. Null for a null object.
  static PositionalConstraint* Add(GameObject* object, GameObject* follow);

  GameObject* constraint() const { return mConstraint.Get(); }

  static void Register();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<GameObject> mConstraint;
};
