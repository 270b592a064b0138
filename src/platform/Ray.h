#pragma once
// A half-line: an origin and a unit direction (zero when made from a zero vector).

#include <glm/vec3.hpp>

struct Ray {
  Ray() = default;
  Ray(const glm::vec3& origin, const glm::vec3& direction);

  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
