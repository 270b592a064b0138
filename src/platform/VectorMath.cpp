#include "platform/VectorMath.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/Mathf.h"

float VectorMath::Length(const glm::vec3& v) { return Mathf::Sqrt(glm::dot(v, v)); }

glm::vec3 VectorMath::Normalize(const glm::vec3& v) {
  const float length = Length(v);
  if (length > kNormalizeEpsilon) return v / length;
  return glm::vec3(0.0f);
}

float VectorMath::Angle(const glm::vec3& from, const glm::vec3& to) {
  // The product of the lengths rather than the root of the product of the squares:
  // long vectors cannot overflow it.
  const float denominator = Length(from) * Length(to);
  if (!(denominator > 1e-15f)) return 0.0f;
  float cosine = glm::dot(from, to) / denominator;
  if (cosine < -1.0f) cosine = -1.0f;
  if (cosine > 1.0f) cosine = 1.0f;
  return Mathf::Acos(cosine) * Mathf::kRad2Deg;
}

bool VectorMath::IsFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
