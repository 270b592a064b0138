/*
 * Runs the per-frame cycle the decal shapes share. Update settles the segment count, drops a mesh
 * built for another count, and calls the derived Rebuild when there is no mesh or the shape
 * differs. Rebuild then relies on the helpers here for directions, mesh creation and upload.
 */
#include "render/DecalVolume.h"

#include <cmath>
#include <numbers>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"

namespace {

// Half of the 999 units the bounds span on each axis.
constexpr float kHalfBounds = 499.5f;

}  // namespace

void DecalVolume::Update() {
  int n = resolution;
  // Only the local n is limited; the authored resolution stays as it is. For example 5000 builds
  // 1024 segments.
  if (n < MinimumResolution() || n > kMaximumResolution) {
    const int used = n < MinimumResolution() ? MinimumResolution() : kMaximumResolution;
    if (!mWarnedResolution)
      Log::Warning("Decal volume on {0}: resolution {1} is out of {2} to {3}; {4} is used", gameObject().name(), n,
                   MinimumResolution(), kMaximumResolution, used);
    mWarnedResolution = true;
    n = used;
  }
  if (n != mResolution) {
    mResolution = n;
    // Without a mesh the test below always rebuilds, and Rebuild then makes triangles and vertex
    // arrays of the new size.
    DestroyMesh();
  }
  if (!mMesh || ShapeChanged()) Rebuild();
}

void DecalVolume::FillRingDirections(int n) {
  mUniformDirection.assign(static_cast<size_t>(n), glm::vec3(0.0f));
  // With n = 4 the directions are +x, +z, -x and -z; the full turn is not repeated, so rings must
  // wrap by index.
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
  float a = 0.0f;
  for (glm::vec3& d : mUniformDirection) {
    d = glm::vec3(std::cos(a), 0.0f, std::sin(a));
    a += step;
  }
}

void DecalVolume::CreateMesh(std::vector<uint32_t> triangles) {
  // Kept because each upload sends the triangles again along with the moved vertices.
  mTriangles = std::move(triangles);
  mMesh = std::make_shared<Mesh>(gameObject().name() + " Volume");
  mMesh->MarkDynamic();
  MeshFilter* filter = gameObject().GetComponent<MeshFilter>();
  if (!filter) filter = gameObject().AddComponent<MeshFilter>();
  if (filter) filter->SetSharedMesh(mMesh);
}

void DecalVolume::Upload(const std::vector<glm::vec3>& vertices, const std::vector<Color32>& colors) {
  if (!mMesh) return;
  // Working on copies keeps the caller's arrays and mTriangles intact for the next upload.
  std::vector<glm::vec3> v = vertices;
  std::vector<glm::vec2> uv;
  std::vector<Color32> c = colors;
  std::vector<uint32_t> t = mTriangles;
  mMesh->SwapGeometry(v, uv, c, t, MeshBounds{glm::vec3(-kHalfBounds), glm::vec3(kHalfBounds)});
}

void DecalVolume::DestroyMesh() {
  if (!mMesh) return;
  // A different mesh that other code put into the filter is left there.
  if (MeshFilter* filter = gameObject().GetComponent<MeshFilter>())
    if (filter->sharedMesh() == mMesh) filter->SetSharedMesh(nullptr);
  mMesh.reset();
}

// mVertices must already hold four entries per direction.
void DecalVolume::PlaceShellVertices(float innerRadius, float outerRadius) {
  const glm::vec3 bottom(0.0f, -height * 0.5f, 0.0f);
  const glm::vec3 top(0.0f, height * 0.5f, 0.0f);
  for (size_t j = 0; j < mUniformDirection.size(); ++j) {
    const glm::vec3& d = mUniformDirection[j];
    const size_t e = 4 * j;
    mVertices[e] = d * outerRadius + bottom;
    mVertices[e + 1] = d * innerRadius + bottom;
    mVertices[e + 2] = d * outerRadius + top;
    mVertices[e + 3] = d * innerRadius + top;
  }
}
