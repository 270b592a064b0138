/*
 * Adds an animated offset, turned into the camera's orientation, to the pipeline's position
 * correction.
 */
#include "render/VirtualCameraAnimationExtension.h"

#include <cmath>

#include "platform/ComponentRegistry.h"

void VirtualCameraAnimationExtension::PostPipelineStage(VirtualCamera& /*camera*/, CameraStage stage,
                                                        CameraPipelineState& state, float /*dt*/) {
  // The correction accumulates, so without this test the offset would be added again at other
  // stages.
  if (stage != CameraStage::Noise) return;
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
  state.positionCorrection += state.finalOrientation * position;
}

void VirtualCameraAnimationExtension::Register() {
  ComponentRegistry::Register<VirtualCameraAnimationExtension>("VirtualCameraAnimationExtension")
      .Property("position", &VirtualCameraAnimationExtension::position);
}
