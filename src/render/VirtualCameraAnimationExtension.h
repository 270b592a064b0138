#pragma once
// VirtualCameraAnimationExtension: beside one virtual camera, moves it by an animated
// `position` along its own view axes: after the noise stage it adds the camera's final
// orientation × position to the stage's position correction.

#include <glm/vec3.hpp>

#include "platform/VirtualCamera.h"

class VirtualCameraAnimationExtension : public VirtualCameraExtension {
 public:
  glm::vec3 position{0.0f};

  void PostPipelineStage(VirtualCamera& camera, CameraStage stage, CameraPipelineState& state, float dt) override;

  static void Register();
};
