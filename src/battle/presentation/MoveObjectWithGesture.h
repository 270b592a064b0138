#pragma once
// MoveObjectWithGesture: leans its object with the phone's tilt (parallax on a hub
// backdrop). The tilt, read as the device rotation applied to the forward axis, drives
// two damped springs around a resting angle of 0: yaw about the up axis from the
// sideways lean, pitch about the right axis from the forward lean, each clamped to its
// limit and scaled by `intensity`. With the phone at rest the angles settle back to 0.

#include <glm/vec2.hpp>

#include "platform/Component.h"

class MoveObjectWithGesture : public Component {
 public:
  bool xAxis = true;
  bool yAxis = true;
  float xInfluence = 1.0f;
  float yInfluence = 1.0f;
  float xLimit = 1.0f;
  float yLimit = 1.0f;
  float intensity = 0.0f;
  float positionDamp = 10.0f;
  float velocityDamp = 10.0f;

  const glm::vec2& angles() const { return mAngles; }
  const glm::vec2& velocity() const { return mVelocity; }

  static void Register();

 protected:
  void Update() override;

 private:
  glm::vec2 mRestingAngles{0.0f};
  glm::vec2 mAngles{0.0f};
  glm::vec2 mVelocity{0.0f};
};
