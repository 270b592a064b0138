#pragma once
// Direction and angle helpers on glm's 3-vectors, with the engine's guards: a vector too
// short to have a direction normalises to zero, and an angle with such a vector is 0.
// Added for core's MathU and curves.

#include <glm/vec3.hpp>

class VectorMath {
 public:
  // Lengths at or below this normalise to the zero vector.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  static float Length(const glm::vec3& v);
  static glm::vec3 Normalize(const glm::vec3& v);
  // Unsigned angle between the two directions, in degrees, 0 to 180.
  static float Angle(const glm::vec3& from, const glm::vec3& to);
  // No component is infinite or NaN (navigation refuses such points).
  static bool IsFinite(const glm::vec3& v);
};
