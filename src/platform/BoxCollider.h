#pragma once
// A box collider: centre and size in the object's local space, turned and scaled
// with it.

#include <glm/vec3.hpp>

#include "platform/Collider.h"

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}

  const glm::vec3& center() const { return mCenter; }
  void SetCenter(const glm::vec3& center);
  const glm::vec3& size() const { return mSize; }
  void SetSize(const glm::vec3& size);

  static void Register();

 private:
  glm::vec3 mCenter{0.0f};
  glm::vec3 mSize{1.0f};
};
