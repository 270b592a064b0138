#pragma once
// AlignWithViewKeepProjectileDirection: lays a flat projectile sprite in the view plane
// along its line of flight. Each frame its forward axis is the flight direction's part
// across the view, reversed ((d × c) × c for flight d and camera forward c), and its up
// axis the camera's forward; with `stretch` it is drawn out along the flight by
// (speed × 0.1 × stretchBySpeed + 1). The projectile is the one on the object or its
// parents, the camera the main one (else any) when it starts. A flight along the view
// axis, no projectile or no camera keeps the last rotation.

#include <glm/vec3.hpp>

#include "battle/abilities/Projectile.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class AlignWithViewKeepProjectileDirection : public Component {
 public:
  static constexpr float speedScale = 0.1f;

  bool stretch = false;
  float stretchBySpeed = 1.0f;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Projectile> mProjectile;
  Ref<Camera> mCamera;
  glm::vec3 mBaseScale{1.0f};
};
