/*
 * Builds an arc of the shell, where n directions bound n - 1 segments and caps replace the ring's
 * wrap-around. Triangles are made once per mesh, directions when the mesh is new or the angle
 * changed, and vertices on each rebuild.
 */
#include "render/DecalVolumeFanShell.h"

#include <cmath>
#include <numbers>

#include "platform/ComponentRegistry.h"
#include "platform/Mathf.h"

bool DecalVolumeFanShell::ShapeChanged() const {
  return !Mathf::Approximately(height, mHeight) || !Mathf::Approximately(innerRadius, mInnerRadius) ||
         !Mathf::Approximately(outerRadius, mOuterRadius) || !Mathf::Approximately(fanAngle, mAngle);
}

void DecalVolumeFanShell::FillFanDirections() {
  const float fan = fanAngle * std::numbers::pi_v<float> / 180.0f;
  // Dividing by n - 1 puts the first and last directions on the fan's edges; the minimum
  // resolution of 2 keeps the divisor above zero.
  const float step = fan / static_cast<float>(mResolution - 1);
  // For 120 degrees and 5 directions this runs from 30 to 150 degrees in steps of 30, with the
  // middle one at 90, which is +z.
  float a = std::numbers::pi_v<float> * 0.5f - fan * 0.5f;
  for (glm::vec3& d : mUniformDirection) {
    d = glm::vec3(std::cos(a), 0.0f, std::sin(a));
    a += step;
  }
  // Recorded here and not at the top of Rebuild, which still has to compare the old angle.
  mAngle = fanAngle;
}

void DecalVolumeFanShell::Rebuild() {
  mHeight = height;
  mInnerRadius = innerRadius;
  mOuterRadius = outerRadius;
  const int n = mResolution;
  bool fresh = false;
  if (!mMesh) {
    std::vector<uint32_t> triangles;
    triangles.reserve(static_cast<size_t>(24 * n - 12));
    for (int j = 0; j + 1 < n; ++j) {
      const uint32_t b = static_cast<uint32_t>(4 * j);
      triangles.insert(triangles.end(), {b,     b + 4, b + 5, b,     b + 5, b + 1,    // bottom
                                         b + 2, b + 3, b + 7, b + 2, b + 7, b + 6,    // top
                                         b,     b + 2, b + 6, b,     b + 6, b + 4,    // outer wall
                                         b + 1, b + 5, b + 7, b + 1, b + 7, b + 3});  // inner wall
    }
    const uint32_t z = static_cast<uint32_t>(4 * (n - 1));
    // The two caps wind in opposite senses because they face opposite ways.
    triangles.insert(triangles.end(), {0, 3, 2, 0, 1, 3, z, z + 3, z + 1, z, z + 2, z + 3});
    mVertices.assign(static_cast<size_t>(4 * n), glm::vec3(0.0f));
    mUniformDirection.assign(static_cast<size_t>(n), glm::vec3(0.0f));
    fresh = true;
    CreateMesh(std::move(triangles));
  }
  // After a change of resolution alone the angle still matches but the new table is all zeros;
  // without `fresh` the vertices would collapse onto the axis.
  if (fresh || !Mathf::Approximately(fanAngle, mAngle)) FillFanDirections();
  PlaceShellVertices(innerRadius, outerRadius);
  Upload(mVertices, {});
}

void DecalVolumeFanShell::Register() {
  ComponentRegistry::Register<DecalVolumeFanShell>("DecalVolumeFanShell")
      .Property("resolution", &DecalVolumeFanShell::resolution)
      .Property("height", &DecalVolumeFanShell::height)
      .Property("innerRadius", &DecalVolumeFanShell::innerRadius)
      .Property("outerRadius", &DecalVolumeFanShell::outerRadius)
      .Property("fanAngle", &DecalVolumeFanShell::fanAngle);
}
