/*
 * Assigns the target once, at start; an object tagged later is not picked up.
 */
#include "render/VirtualCameraAutoTarget.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/VirtualCamera.h"

void VirtualCameraAutoTarget::Start() {
  VirtualCamera* camera = gameObject().GetComponent<VirtualCamera>();
  GameObject* target = GameObject::FindWithTag(kCameraTargetTag);
  // Both are checked before either field is written, so the two change together.
  if (!camera || !target) return;
  camera->lookAt = target;
  camera->follow = target;
}

void VirtualCameraAutoTarget::Register() {
  ComponentRegistry::Register<VirtualCameraAutoTarget>("VirtualCameraAutoTarget");
}
