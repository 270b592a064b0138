#pragma once
// ManipulateCameraOffsetWithGesture: shifts the follow offset of the virtual camera on
// its object with the phone's tilt (parallax of a whole view): the offset is the one
// the camera had at start plus the tilted forward axis's sideways part × intensity on
// x and its upward part × intensity on z. Without a virtual camera it does nothing.

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/VirtualCamera.h"

class ManipulateCameraOffsetWithGesture : public Component {
 public:
  float intensity = 5.0f;

  const glm::vec3& baseOffset() const { return mBaseOffset; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<VirtualCamera> mCamera;
  glm::vec3 mBaseOffset{0.0f};
};
