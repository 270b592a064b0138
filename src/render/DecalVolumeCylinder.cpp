/*
 * Builds a capped cylinder within the base class's update cycle. Triangles and the direction table
 * are made only when there is no mesh; each later rebuild just scales the stored unit directions
 * by the radius and uploads the moved vertices.
 */
#include "render/DecalVolumeCylinder.h"

#include "platform/ComponentRegistry.h"
#include "platform/Mathf.h"

bool DecalVolumeCylinder::ShapeChanged() const {
  return !Mathf::Approximately(height, mHeight) || !Mathf::Approximately(radius, mRadius);
}

void DecalVolumeCylinder::Rebuild() {
  // Recording the values used makes ShapeChanged false until one of them moves again.
  mHeight = height;
  mRadius = radius;
  const int n = mResolution;
  if (!mMesh) {
    std::vector<uint32_t> triangles;
    triangles.reserve(static_cast<size_t>(12 * n));
    for (int j = 0; j < n; ++j) {
      const uint32_t c = static_cast<uint32_t>(2 + 2 * j);
      // d is two below the next segment's bottom rim point, hence d + 2 and d + 3. The modulo
      // closes the ring: for n = 16, j = 15 gives d = 0, so vertices 2 and 3.
      const uint32_t d = static_cast<uint32_t>(2 * ((j + 1) % n));
      triangles.insert(triangles.end(), {0, c, d + 2, 1, d + 3, c + 1, c, c + 1, d + 3, c, d + 3, d + 2});
    }
    mVertices.assign(static_cast<size_t>(2 * n + 2), glm::vec3(0.0f));
    FillRingDirections(n);
    CreateMesh(std::move(triangles));
  }
  const glm::vec3 bottom(0.0f, -height * 0.5f, 0.0f);
  const glm::vec3 top(0.0f, height * 0.5f, 0.0f);
  mVertices[0] = bottom;
  mVertices[1] = top;
  for (int j = 0; j < n; ++j) {
    const glm::vec3 rim = mUniformDirection[static_cast<size_t>(j)] * radius;
    mVertices[static_cast<size_t>(2 + 2 * j)] = rim + bottom;
    mVertices[static_cast<size_t>(3 + 2 * j)] = rim + top;
  }
  Upload(mVertices, {});
}

void DecalVolumeCylinder::Register() {
  ComponentRegistry::Register<DecalVolumeCylinder>("DecalVolumeCylinder")
      .Property("resolution", &DecalVolumeCylinder::resolution)
      .Property("height", &DecalVolumeCylinder::height)
      .Property("radius", &DecalVolumeCylinder::radius);
}
