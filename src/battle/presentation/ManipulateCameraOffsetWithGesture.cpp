/*
 * Sways a camera around the offset captured once at start; each update recomputes from that base,
 * so shifts do not add up.
 */
#include "battle/presentation/ManipulateCameraOffsetWithGesture.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/framework/Gestures.h"

void ManipulateCameraOffsetWithGesture::Start() {
  mCamera = Ref<VirtualCamera>(gameObject().GetComponent<VirtualCamera>());
  if (const VirtualCamera* camera = mCamera.Get()) mBaseOffset = camera->followOffset;
}

void ManipulateCameraOffsetWithGesture::Update() {
  VirtualCamera* camera = mCamera.Get();
  if (!camera) return;
  const glm::vec3 f = Gestures::rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The axis's y drives the offset's z: with intensity 5, an f of (0.1, 0.2, 0.97) adds 0.5 to x
  // and 1 to z.
  camera->followOffset = {mBaseOffset.x + f.x * intensity, mBaseOffset.y, mBaseOffset.z + f.y * intensity};
}

void ManipulateCameraOffsetWithGesture::Register() {
  ComponentRegistry::Register<ManipulateCameraOffsetWithGesture>("ManipulateCameraOffsetWithGesture")
      .Property("intensity", &ManipulateCameraOffsetWithGesture::intensity);
}
