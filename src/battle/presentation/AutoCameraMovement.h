#pragma once
// AutoCameraMovement: a battle camera rig that follows the player's team along the stage
// on its own. After all objects have moved each frame, while team 1 has living heroes:
// - without onCurve it aims at their average position plus (0, 0, aheadAmount), keeping
//   its rotation;
// - with onCurve it aims at the stage path's point aheadAmount units further along than
//   the point nearest them, looking straight down with the path's direction as up (the
//   targets stay when the stage layout is not ready or the path has no such point).
// Its position eases toward the target by clamp(dt × 10, 0, 1) a frame and its rotation
// by clamp(dt × 3, 0, 1), also while no hero lives; the object sits at position +
// rotation × offset, turned by rotation.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"

class AutoCameraMovement : public Component {
 public:
  static constexpr int32_t playerTeam = 1;
  static constexpr float aheadAmount = 8.0f;

  glm::vec3 offset{0.0f};
  bool onCurve = true;
  glm::vec3 mPosition{0.0f};
  glm::vec3 mTargetPosition{0.0f};
  glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat mTargetRotation{1.0f, 0.0f, 0.0f, 0.0f};

  static void Register();

 protected:
  void LateUpdate() override;
  // The player's team's average position; false while it has no living hero.
  virtual bool TeamPosition(glm::vec3& position) const;
  // The stage path's point `ahead` units on from the one nearest position, and the
  // path's direction there; false when the layout is not ready or no point is found.
  virtual bool PathPointAhead(const glm::vec3& position, float ahead, glm::vec3& point, glm::vec3& direction) const;
};
