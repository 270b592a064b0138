/*
 * Builds the ring's four faces and its vertex colours within the base class's update cycle. The
 * triangles depend on the segment count alone, so they are made once per mesh; each rebuild then
 * moves the vertices, refills the colours and uploads both.
 */
#include "render/DecalVolumeCylinderShell.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Mathf.h"

bool DecalVolumeCylinderShell::ShapeChanged() const {
  // The resolution needs no test here, because the base Update drops the mesh when it changes.
  return !Mathf::Approximately(height, mHeight) || !Mathf::Approximately(innerRadius, mInnerRadius) ||
         !Mathf::Approximately(outerRadius, mOuterRadius);
}

void DecalVolumeCylinderShell::Rebuild() {
  mHeight = height;
  mInnerRadius = innerRadius;
  mOuterRadius = outerRadius;
  mColor = color;
  const int n = mResolution;
  if (!mMesh) {
    std::vector<uint32_t> triangles;
    // Four faces of two triangles each make 24 indices per segment.
    triangles.reserve(static_cast<size_t>(24 * n));
    for (int j = 0; j < n; ++j) {
      const uint32_t e = static_cast<uint32_t>(4 * j);
      // The first vertex of the next segment, wrapping at the end: for n = 16, j = 15 gives e = 60
      // and f = 0.
      const uint32_t f = static_cast<uint32_t>(4 * ((j + 1) % n));
      triangles.insert(triangles.end(), {e,     f,     f + 1, e,     f + 1, e + 1,    // bottom
                                         e + 2, e + 3, f + 3, e + 2, f + 3, f + 2,    // top
                                         e,     e + 2, f + 2, e,     f + 2, f,        // outer wall
                                         e + 1, f + 1, f + 3, e + 1, f + 3, e + 3});  // inner wall
    }
    mVertices.assign(static_cast<size_t>(4 * n), glm::vec3(0.0f));
    mColors.assign(static_cast<size_t>(4 * n), Color32{});
    // The table must be full before PlaceShellVertices, which writes one group of four vertices
    // per direction.
    FillRingDirections(n);
    CreateMesh(std::move(triangles));
  }
  PlaceShellVertices(innerRadius, outerRadius);
  std::fill(mColors.begin(), mColors.end(), Color32::From(color));
  Upload(mVertices, mColors);
}

void DecalVolumeCylinderShell::Register() {
  ComponentRegistry::Register<DecalVolumeCylinderShell>("DecalVolumeCylinderShell")
      .Property("resolution", &DecalVolumeCylinderShell::resolution)
      .Property("height", &DecalVolumeCylinderShell::height)
      .Property("innerRadius", &DecalVolumeCylinderShell::innerRadius)
      .Property("outerRadius", &DecalVolumeCylinderShell::outerRadius)
      .Property("color", &DecalVolumeCylinderShell::color);
}
