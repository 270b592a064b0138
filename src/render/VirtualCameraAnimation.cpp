/*
 * Puts this object on the camera brain's overlay list while its animation plays, and supplies the
 * offset the brain reads.
 */
#include "render/VirtualCameraAnimation.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void VirtualCameraAnimation::FindRig() {
  Camera* camera = Camera::mainOrFirst();
  mCamera = camera;
  mBrain = camera ? camera->gameObject().GetComponent<CameraBrain>() : nullptr;
}

void VirtualCameraAnimation::Start() { FindRig(); }

void VirtualCameraAnimation::AnimationBegin() {
  // An animator may enter its state on the frame the scene starts, before Start.
  if (!mBrain) FindRig();
  if (CameraBrain* brain = mBrain.Get()) brain->AddAnimationOverlay(this);
  mEffective = true;
}

void VirtualCameraAnimation::AnimationEnd() {
  if (CameraBrain* brain = mBrain.Get()) brain->RemoveAnimationOverlay(this);
  mEffective = false;
}

void VirtualCameraAnimation::OnDestroy() {
  // Destroyed in mid-animation, the object must leave the brain's list, or the brain would keep an
  // overlay that is gone.
  if (mEffective) AnimationEnd();
}

glm::vec3 VirtualCameraAnimation::position() const {
  const GameObject* parent = gameObject().parent();
  // A difference in world space, not the local position: parent at (10, 0, 0) and object at (10,
  // 1, 0) give (0, 1, 0).
  return transform().position() - (parent ? parent->transform().position() : glm::vec3(0.0f));
}

glm::quat VirtualCameraAnimation::rotation() const { return transform().rotation(); }

void VirtualCameraAnimation::Register() {
  ComponentRegistry::Register<VirtualCameraAnimation>("VirtualCameraAnimation");
}
