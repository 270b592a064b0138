#pragma once
// The fixed pools of camera-facing sprite quads that effects draw as one dynamic mesh
// (rain splashes, field particles): four vertices a slot, slot k's first vertex at 4k,
// its two triangles 4k, 4k+1, 4k+2 and 4k, 4k+2, 4k+3, bounds so large the mesh is
// never culled.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Color32.h"
#include "platform/Mesh.h"

namespace SpriteQuads {

// Bounds of 999 units on every axis, centred on the origin.
inline MeshBounds NeverCulled() { return MeshBounds{glm::vec3(-499.5f), glm::vec3(499.5f)}; }

// Lists for `count` slots: vertices at the origin, transparent black, each quad's
// texture coordinates (0, 0), (1, 0), (1, 1), (0, 1), and the triangles.
inline void Build(size_t count, std::vector<glm::vec3>& vertices, std::vector<Color32>& colors,
                  std::vector<glm::vec2>& uv, std::vector<uint32_t>& triangles) {
  vertices.assign(count * 4, glm::vec3(0.0f));
  colors.assign(count * 4, Color32{0, 0, 0, 0});
  uv.resize(count * 4);
  triangles.resize(count * 6);
  for (size_t k = 0; k < count; ++k) {
    uv[4 * k] = {0.0f, 0.0f};
    uv[4 * k + 1] = {1.0f, 0.0f};
    uv[4 * k + 2] = {1.0f, 1.0f};
    uv[4 * k + 3] = {0.0f, 1.0f};
    const auto v = static_cast<uint32_t>(4 * k);
    const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    for (size_t i = 0; i < 6; ++i) triangles[6 * k + i] = quad[i];
  }
}

// One slot's quad about p, spanning right and up (half extents), showing the sheet cell
// whose lower corner is (u0, v0) and whose size is w x h.
inline void Put(glm::vec3* vertices, glm::vec2* uv, const glm::vec3& p, const glm::vec3& right, const glm::vec3& up,
                float u0, float v0, float w, float h) {
  vertices[0] = p - right - up;
  vertices[1] = p + right - up;
  vertices[2] = p + right + up;
  vertices[3] = p - right + up;
  uv[0] = {u0, v0};
  uv[1] = {u0 + w, v0};
  uv[2] = {u0 + w, v0 + h};
  uv[3] = {u0, v0 + h};
}

}  // namespace SpriteQuads
