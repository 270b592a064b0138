#pragma once
// Where a camera shows a point, checked against a rectangle of the viewport.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Camera.h"

namespace viewport {

// Expects point in front of camera and inside area (x0, y0, x1, y1 in viewport units);
// returns where it is seen.
inline glm::vec3 ExpectInside(const Camera& camera, const glm::vec3& point, const glm::vec4& area) {
  const glm::vec3 seen = camera.WorldToViewportPoint(point);
  EXPECT_GT(seen.z, 0.0f);
  EXPECT_GE(seen.x, area.x - 1e-3f);
  EXPECT_LE(seen.x, area.z + 1e-3f);
  EXPECT_GE(seen.y, area.y - 1e-3f);
  EXPECT_LE(seen.y, area.w + 1e-3f);
  return seen;
}

}  // namespace viewport
