/*
 * Start captures the camera and the original scale; Update then rebuilds rotation and scale from
 * the projectile's current direction and speed.
 */
#include "battle/abilities/AlignWithViewKeepProjectileDirection.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void AlignWithViewKeepProjectileDirection::Start() {
  mCamera = Ref<Camera>(Camera::mainOrFirst());
  mBaseScale = transform().localScale();
}

void AlignWithViewKeepProjectileDirection::Update() {
  // The lookup is repeated until a projectile is found, which allows for one that is added after
  // this component starts.
  if (!mProjectile) mProjectile = Ref<Projectile>(gameObject().GetComponentInParent<Projectile>());
  const Projectile* projectile = mProjectile.Get();
  const Camera* camera = mCamera.Get();
  if (!projectile || !camera) return;
  const glm::vec3 c = camera->transform().forward();
  // For a flight d = (1,0,0) and a camera forward c = (0,0,1), d × c is (0,-1,0) and the second
  // product gives (-1,0,0).
  const glm::vec3 forward = glm::cross(glm::cross(projectile->direction(), c), c);
  const float length = glm::length(forward);
  if (length > 1e-6f) transform().SetRotation(glm::quatLookAtLH(forward / length, c));
  // Scaling starts from the stored base, so the stretch does not build up over frames. A speed of
  // 20 with stretchBySpeed 1 gives a factor of 3.
  if (stretch)
    transform().SetLocalScale(
        {mBaseScale.x, mBaseScale.y, mBaseScale.z * (projectile->speed() * speedScale * stretchBySpeed + 1.0f)});
}

void AlignWithViewKeepProjectileDirection::Register() {
  ComponentRegistry::Register<AlignWithViewKeepProjectileDirection>("AlignWithViewKeepProjectileDirection")
      .Property("stretch", &AlignWithViewKeepProjectileDirection::stretch)
      .Property("stretchBySpeed", &AlignWithViewKeepProjectileDirection::stretchBySpeed);
}
