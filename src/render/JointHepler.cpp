/*
 * Start caches the nodes, and Update polls them each frame, leaving the first child alone until
 * the second has moved.
 */
#include "render/JointHepler.h"

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"

void JointHepler::Start() {
  GameObject& self = gameObject();
  if (self.childCount() < 2) return;
  mPair.mSelf = Ref<GameObject>(self.GetChild(0));
  mPair.mOther = Ref<GameObject>(self.GetChild(1));
  mPair.mMiddle = Ref<GameObject>(&self);
  mPair.mLastPos = mPair.mOther->transform().position();
}

// A change too small to count leaves mLastPos as it was, so slow drift adds up until it triggers.
// With the middle at x = 1 and the second child at x = 3, the first lands at -1.
void JointHepler::Update() {
  GameObject* moved = mPair.mSelf.Get();
  const GameObject* other = mPair.mOther.Get();
  const GameObject* middle = mPair.mMiddle.Get();
  if (!moved || !other || !middle) return;
  const glm::vec3 p = other->transform().position();
  if (Mathf::Approximately(glm::distance(p, mPair.mLastPos), 0.0f)) return;
  mPair.mLastPos = p;
  moved->transform().SetPosition(2.0f * middle->transform().position() - p);
}

void JointHepler::Register() { ComponentRegistry::Register<JointHepler>("JointHepler"); }
