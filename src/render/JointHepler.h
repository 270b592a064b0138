#pragma once
// JointHepler: mirrors its first child through its own position: whenever its second
// child has moved since the last frame, the first child is placed at
// 2 × (own world position) − (second child's world position). At start it records where
// the second child is, so nothing moves until the second child does. Fewer than two
// children, or a child destroyed, and it does nothing.

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class JointHepler : public Component {
 public:
  struct Pair {
    Ref<GameObject> mSelf;    // moved: the first child
    Ref<GameObject> mOther;   // watched: the second child
    Ref<GameObject> mMiddle;  // the mirror point: the helper's own object
    glm::vec3 mLastPos{0.0f};
  };

  const Pair& pair() const { return mPair; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  Pair mPair;
};
