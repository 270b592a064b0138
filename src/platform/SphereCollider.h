#pragma once
// A sphere collider: centre in the object's local space; the radius scales with the
// largest axis of the object's scale.

#include <glm/vec3.hpp>

#include "platform/Collider.h"

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}

  const glm::vec3& center() const { return mCenter; }
  void SetCenter(const glm::vec3& center);
  float radius() const { return mRadius; }
  void SetRadius(float radius);

  static void Register();

 private:
  glm::vec3 mCenter{0.0f};
  float mRadius = 0.5f;
};
