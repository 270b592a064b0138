#pragma once
// VirtualCameraAnimation: an animated object whose offset from its parent moves the real
// camera. While effective (between AnimationBegin and AnimationEnd) it is one of the
// brain's animation overlays, so the brain adds `position` to the camera it writes each
// frame. The animator that plays the move calls it through VirtualCameraAnimationState.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/Ref.h"

class VirtualCameraAnimation : public CameraAnimationOverlay {
 public:
  Ref<Camera> mCamera;
  Ref<CameraBrain> mBrain;
  bool mEffective = false;

  // Registers with the main camera's brain (once, however often it is called).
  void AnimationBegin();
  void AnimationEnd();

  // Own world position minus the parent's: the offset the animation gives the object.
  glm::vec3 position() const override;
  // Own world rotation (the camera does not use it).
  glm::quat rotation() const;

  static void Register();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FindRig();
};
