#pragma once
// GizmosKeeper: outlines the box colliders of its object's direct children for
// developers. The list is made when it starts, in child order (children without a box
// collider skipped), and made again in any frame whose child count differs from the
// one it was made with; a collider changed on a child already listed is drawn as it is
// now, a collider added to a listed child waits for the next change of the count.
// While gizmos are shown (DebugDraw) every listed collider is drawn each frame as a
// wire box of its centre and size in its object's frame, in GizmosColor.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class BoxCollider;

class GizmosKeeper : public Component {
 public:
  glm::vec4 GizmosColor{0.0f, 1.0f, 0.0f, 1.0f};

  static void Register();

  const std::vector<Ref<BoxCollider>>& colliders() const { return mColliders; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Collect();

  std::vector<Ref<BoxCollider>> mColliders;
  int childCount = 0;  // when the list was made
};
