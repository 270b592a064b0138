#pragma once
// FollowConstraint: what the position and rotation constraints share. A follower is
// made and dropped with every shot's effect (its memory is reused); it follows the
// object Add names, else `target`, and each frame (the position follower in LateUpdate,
// after everything has moved; the rotation follower in Update) either jumps to its goal
// (instantaneous) or eases towards it by clamp01(scaled delta x spring). Once the
// followed object is destroyed the follower stays as it was.

#include <cstddef>

#include "platform/BlockRecycler.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class FollowConstraint : public Component {
 public:
  static void* operator new(std::size_t size) { return SharedBlockRecycler().Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { SharedBlockRecycler().Give(block, size); }
  Ref<GameObject> target;  // followed when Add names none
  float spring = 10.0f;
  bool instantaneous = false;

  GameObject* constraint() const { return mConstraint.Get(); }

 protected:
  void Awake() override;

  // Adds (or reuses) the constraint C on a non-null object and makes it follow `follow`.
  template <class C>
  static C* Follow(GameObject& object, GameObject* follow) {
    C* c = object.GetOrAddComponent<C>();
    if (c) c->mConstraint = Ref<GameObject>(follow);
    return c;
  }
  // The share of the way to the goal this frame: clamp01(scaled delta x spring).
  float EaseFraction() const;

 private:
  Ref<GameObject> mConstraint;
};
