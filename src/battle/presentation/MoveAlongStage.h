#pragma once
// MoveAlongStage: carries its object along a battle stage's path (a bird or a cloud
// that travels with the fight): the destination is the path point at curve parameter
// t × spring, and the world position eases towards it by clamp01(spring2 × scaled
// delta) each frame; with AutoMoving, t grows by Speed per second. Without a path (or
// once it is destroyed) the object stays where it is.

#include <glm/vec3.hpp>

#include "battle/StageProgression.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class MoveAlongStage : public Component {
 public:
  bool AutoMoving = false;
  float Speed = 2.0f;
  Ref<StageProgression> Progression;
  float t = 0.0f;
  float spring = 0.05f;  // path parameter per unit of t
  float spring2 = 5.0f;  // easing rate towards the destination
  const glm::vec3& destination() const { return mDestination; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 mDestination{0.0f};
};
