/*
 * Turns a mesh into world-space triangles sorted into an x-z grid, and answers ray and box queries
 * from it. Cooking filters the triangles, picks a cell size and packs the per-cell lists into one
 * array with offsets. A ray is clipped to the grid and walked cell by cell, each cell's triangles
 * competing for the nearest hit, while a box gathers the cells under it and removes duplicates.
 * The collider keeps the last cooked shape and replaces it when the mesh's id, version or matrix
 * differs.
 */
#include "platform/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Mesh.h"

namespace {

// Cells a side at most; about one triangle a cell.
constexpr int kMaxCellsPerSide = 128;

}  // namespace

MeshColliderShape::MeshColliderShape(const Mesh& mesh, const glm::mat4& localToWorld)
    : meshId(mesh.id()), meshVersion(mesh.version()), matrix(localToWorld) {
  const std::vector<glm::vec3>& local = mesh.vertices();
  std::vector<glm::vec3> world(local.size());
  // Corners are placed once here, so queries work directly in world space and need no inverse
  // matrix.
  for (size_t i = 0; i < local.size(); ++i) world[i] = glm::vec3(localToWorld * glm::vec4(local[i], 1.0f));
  for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
    const std::vector<uint32_t>& indices = mesh.triangles(sub);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      // Indices past the vertices are skipped, as a reader of the mesh does.
      if (indices[i] >= world.size() || indices[i + 1] >= world.size() || indices[i + 2] >= world.size()) continue;
      const glm::vec3 a = world[indices[i]], b = world[indices[i + 1]], c = world[indices[i + 2]];
      const glm::vec3 cross = glm::cross(b - a, c - a);
      const float area2 = glm::length(cross);
      // The negated comparison also drops NaN areas, and the finite check drops overflowed ones.
      // Every kept triangle can then be divided by its area for a unit normal.
      if (!(area2 > 0.0f) || !std::isfinite(area2)) continue;
      mTriangles.push_back(Triangle{a, b - a, c - a, cross / area2});
    }
  }
  if (mTriangles.empty()) return;
  mLo = mHi = mTriangles[0].a;
  for (const Triangle& t : mTriangles) {
    for (const glm::vec3& p : {t.a, t.a + t.e1, t.a + t.e2}) {
      mLo = glm::min(mLo, p);
      mHi = glm::max(mHi, p);
    }
  }
  // A wall seen from above may have no width or depth; the floor keeps the cell size above zero.
  const float w = std::max(mHi.x - mLo.x, 1e-3f), d = std::max(mHi.z - mLo.z, 1e-3f);
  // Makes the cell's area the footprint divided by the triangle count: 100 by 50 with 5000
  // triangles gives cells of side 1. A 1000 by 10 strip with 1000 triangles would get 3.16, but
  // the side limit below raises it to 1000 / 128, about 7.8.
  float cell = std::sqrt(w * d / static_cast<float>(mTriangles.size()));
  cell = std::max({cell, w / kMaxCellsPerSide, d / kMaxCellsPerSide, 1e-3f});
  mCell = cell;
  mX0 = mLo.x;
  mZ0 = mLo.z;
  mNx = std::clamp(static_cast<int>(std::ceil(w / cell)), 1, kMaxCellsPerSide);
  mNz = std::clamp(static_cast<int>(std::ceil(d / cell)), 1, kMaxCellsPerSide);
  // Footprints are padded so that a ray on a cell border finds the triangles of both sides.
  const float pad = 1e-3f + 1e-5f * std::max({std::fabs(mLo.x), std::fabs(mHi.x), std::fabs(mLo.z), std::fabs(mHi.z)});
  // Gives the inclusive cell range under a triangle's bounding rectangle. Both passes below must
  // use the same ranges, or the counts and the fill would disagree.
  auto range = [&](const Triangle& t, int& x0, int& x1, int& z0, int& z1) {
    const glm::vec3 lo = glm::min(t.a, glm::min(t.a + t.e1, t.a + t.e2));
    const glm::vec3 hi = glm::max(t.a, glm::max(t.a + t.e1, t.a + t.e2));
    x0 = std::clamp(static_cast<int>(std::floor((lo.x - pad - mX0) / mCell)), 0, mNx - 1);
    x1 = std::clamp(static_cast<int>(std::floor((hi.x + pad - mX0) / mCell)), 0, mNx - 1);
    z0 = std::clamp(static_cast<int>(std::floor((lo.z - pad - mZ0) / mCell)), 0, mNz - 1);
    z1 = std::clamp(static_cast<int>(std::floor((hi.z + pad - mZ0) / mCell)), 0, mNz - 1);
  };
  // Counts are stored one slot late so that the running sum turns them into start offsets. Counts
  // of 2, 0 and 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5, so cell 2 owns items 2 to 4 and
  // cell 1 is empty.
  mStart.assign(static_cast<size_t>(mNx * mNz) + 1, 0);
  for (const Triangle& t : mTriangles) {
    int x0, x1, z0, z1;
    range(t, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++mStart[static_cast<size_t>(z * mNx + x) + 1];
  }
  for (size_t i = 1; i < mStart.size(); ++i) mStart[i] += mStart[i - 1];
  // The fill advances its own copy, because mStart has to keep the beginnings for queries.
  std::vector<uint32_t> cursor(mStart.begin(), mStart.end() - 1);
  mItems.resize(mStart.back());
  for (uint32_t i = 0; i < mTriangles.size(); ++i) {
    int x0, x1, z0, z1;
    range(mTriangles[i], x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) mItems[cursor[static_cast<size_t>(z * mNx + x)]++] = i;
  }
}

void MeshColliderShape::Test(uint32_t cell, const glm::vec3& o, const glm::vec3& d, float maxDistance, bool& found,
                             float& t, glm::vec3& n) const {
  // found, t and n carry the best hit from cell to cell, so a later cell can only replace it with
  // a nearer one.
  for (uint32_t k = mStart[cell]; k < mStart[cell + 1]; ++k) {
    const Triangle& tri = mTriangles[mItems[k]];
    // Moller-Trumbore; a positive determinant is a ray meeting the front face.
    const glm::vec3 p = glm::cross(d, tri.e2);
    const float det = glm::dot(tri.e1, p);
    // Drops rays from behind or along the face, and NaN as well.
    if (!(det > 0.0f)) continue;
    const glm::vec3 s = o - tri.a;
    // u and v are the hit's weights along e1 and e2; it lies inside the triangle when both are at
    // least 0 and their sum is at most 1.
    const float u = glm::dot(s, p) / det;
    if (!(u >= 0.0f && u <= 1.0f)) continue;
    const glm::vec3 q = glm::cross(s, tri.e1);
    const float v = glm::dot(d, q) / det;
    if (!(v >= 0.0f && u + v <= 1.0f)) continue;
    const float at = glm::dot(tri.e2, q) / det;
    if (!(at >= 0.0f && at <= maxDistance)) continue;
    if (!found || at < t) {
      found = true;
      t = at;
      n = tri.normal;
    }
  }
}

void MeshColliderShape::FacesNear(const glm::vec3& lo, const glm::vec3& hi, std::vector<Face>& out) const {
  // Only x and z are checked here, as the grid has no height; y is compared per triangle below.
  if (mTriangles.empty() || !(lo.x <= mHi.x && hi.x >= mLo.x && lo.z <= mHi.z && hi.z >= mLo.z)) return;
  const int x0 = std::clamp(static_cast<int>(std::floor((lo.x - mX0) / mCell)), 0, mNx - 1);
  const int x1 = std::clamp(static_cast<int>(std::floor((hi.x - mX0) / mCell)), 0, mNx - 1);
  const int z0 = std::clamp(static_cast<int>(std::floor((lo.z - mZ0) / mCell)), 0, mNz - 1);
  const int z1 = std::clamp(static_cast<int>(std::floor((hi.z - mZ0) / mCell)), 0, mNz - 1);
  // The scratch list keeps its storage between calls. It changes even though the method is const,
  // so two threads must not call this on one shape at once.
  mNear.clear();
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const auto cell = static_cast<size_t>(z * mNx + x);
      mNear.insert(mNear.end(), mItems.begin() + mStart[cell], mItems.begin() + mStart[cell + 1]);
    }
  // A triangle is listed in every cell its footprint touches. Sorting puts the repeats side by
  // side for unique and restores mesh order.
  std::sort(mNear.begin(), mNear.end());
  mNear.erase(std::unique(mNear.begin(), mNear.end()), mNear.end());
  for (const uint32_t i : mNear) {
    const Triangle& t = mTriangles[i];
    const glm::vec3 b = t.a + t.e1, c = t.a + t.e2;
    const glm::vec3 tlo = glm::min(t.a, glm::min(b, c)), thi = glm::max(t.a, glm::max(b, c));
    // Compares bounding boxes, with touching counted as meeting, so a slanted triangle can be
    // reported without reaching the box itself.
    if (tlo.x <= hi.x && thi.x >= lo.x && tlo.y <= hi.y && thi.y >= lo.y && tlo.z <= hi.z && thi.z >= lo.z)
      out.push_back(Face{t.a, b, c, t.normal});
  }
}

bool MeshColliderShape::Raycast(const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
                                glm::vec3& normal) const {
  if (mTriangles.empty()) return false;
  // The part [t0, t1] of the ray over the grid's x-z rectangle.
  const float lo[2] = {mX0, mZ0};
  const float hi[2] = {mX0 + mCell * static_cast<float>(mNx), mZ0 + mCell * static_cast<float>(mNz)};
  const float oo[2] = {o.x, o.z}, dd[2] = {d.x, d.z};
  float t0 = 0.0f, t1 = maxDistance;
  for (int i = 0; i < 2; ++i) {
    // A ray with no movement on this axis never crosses its borders, so it is either between them
    // throughout or misses. Dividing by zero could give NaN here.
    if (dd[i] == 0.0f) {
      if (!(oo[i] >= lo[i] && oo[i] <= hi[i])) return false;
      continue;
    }
    float a = (lo[i] - oo[i]) / dd[i], b = (hi[i] - oo[i]) / dd[i];
    // A ray heading in the negative direction meets the high border first.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
  }
  if (!(t0 <= t1)) return false;
  bool found = false;
  float t = 0.0f;
  glm::vec3 n(0.0f);
  const glm::vec3 p = o + d * t0;
  // An entry point exactly on the far border, or rounded past it, would land one cell outside
  // without the clamp.
  int ix = std::clamp(static_cast<int>(std::floor((p.x - mX0) / mCell)), 0, mNx - 1);
  int iz = std::clamp(static_cast<int>(std::floor((p.z - mZ0) / mCell)), 0, mNz - 1);
  const int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
  const int stepZ = d.z > 0.0f ? 1 : (d.z < 0.0f ? -1 : 0);
  const float inf = std::numeric_limits<float>::infinity();
  // Distance along the ray to the next cell border on one axis; infinite without movement on that
  // axis, so the walk never steps that way. A vertical ray therefore tests a single cell.
  auto border = [&](float origin, float dir, float base, int index, int step) {
    if (step == 0) return inf;
    return (base + mCell * static_cast<float>(step > 0 ? index + 1 : index) - origin) / dir;
  };
  float nextX = border(o.x, d.x, mX0, ix, stepX);
  float nextZ = border(o.z, d.z, mZ0, iz, stepZ);
  // Walks the cells the ray crosses, nearest first, until a hit is nearer than the cells
  // left (a triangle in several cells may be tested more than once).
  for (;;) {
    Test(static_cast<uint32_t>(iz * mNx + ix), o, d, maxDistance, found, t, n);
    const float exit = std::min({nextX, nextZ, t1});
    // A large triangle can be hit beyond the current cell. If the cell ends at 4 and the hit is at
    // 6, the walk goes on, since a cell in between may hold a nearer triangle.
    if ((found && t <= exit) || exit >= t1) break;
    if (nextX < nextZ) {
      ix += stepX;
      // Borders on one axis are evenly spaced along the ray: cells of 2 with d.x = 0.5 are 4
      // apart.
      nextX += mCell / std::fabs(d.x);
    } else {
      iz += stepZ;
      nextZ += mCell / std::fabs(d.z);
    }
    if (ix < 0 || ix >= mNx || iz < 0 || iz >= mNz) break;
  }
  // On a miss the caller's distance and normal are left untouched.
  if (!found) return false;
  distance = t;
  normal = n;
  return true;
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mMesh = std::move(mesh);
  // Anyone still holding the old shape keeps it alive through their own pointer.
  mCooked.reset();
  Changed();
}

std::shared_ptr<const MeshColliderShape> MeshCollider::WorldShape(const glm::mat4& localToWorld) const {
  static const auto kEmpty = std::make_shared<const MeshColliderShape>();
  if (!mMesh) return kEmpty;
  // The matrix is compared exactly, so even a tiny movement cooks the whole mesh again. The new
  // shape is a separate object, and shapes handed out earlier don't change.
  if (!mCooked || mCooked->meshId != mMesh->id() || mCooked->meshVersion != mMesh->version() ||
      mCooked->matrix != localToWorld)
    mCooked = std::make_shared<const MeshColliderShape>(*mMesh, localToWorld);
  return mCooked;
}

void MeshCollider::Register() {
  // "mesh" names the mesh as a MeshFilter's does; a copy shares the mesh itself.
  ComponentRegistry::Register<MeshCollider>("MeshCollider")
      .Property<std::string>(
          "mesh",
          [](MeshCollider& c, const std::string& name) {
            // An empty name leaves the current mesh in place, while a name Load can't resolve
            // returns null and clears it.
            if (!name.empty()) c.SetSharedMesh(Mesh::Load(name));
          },
          [](const MeshCollider&) { return std::string(); })
      .CopiesState(
          [](const MeshCollider& from, MeshCollider& to, const auto&) { to.SetSharedMesh(from.sharedMesh()); });
}
