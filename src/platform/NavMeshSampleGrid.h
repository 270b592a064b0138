#pragma once
// The acceleration structure of NavMeshData's nearest-point query: a uniform x-z grid
// over a baked mesh's polygons. A cell is flat when every polygon within
// kMaxRadius of it lies at one height; a point strictly inside a polygon of a flat
// cell (by a margin wider than rounding) then has Detour's answer known in advance:
// that polygon wins with the point straight above or below it, since every rival is
// at the same height and strictly farther. Anything else (near an edge, off the mesh,
// a sloped or layered cell, a radius over kMaxRadius) is left to Detour.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;

// The distance both query paths measure between the probe and the point found.
inline float NavMeshProbeDistance(const glm::vec3& p, float x, float y, float z) {
  const float dx = p.x - x, dy = p.y - y, dz = p.z - z;
  return __builtin_sqrtf(dx * dx + dy * dy + dz * dz);
}

class NavMeshSampleGrid {
 public:
  enum class Answer { Unknown, Hit, Miss };
  static constexpr float kMaxRadius = 2.0f;

  NavMeshSampleGrid(const dtNavMesh& mesh, const dtNavMeshQuery& query);

  Answer Sample(const glm::vec3& p, float maxDistance, NavMeshHit& hit) const;
  // Area flags of every polygon: a filter must pass all of them for the grid to answer.
  unsigned allFlags() const { return mAllFlags; }
  float flatShare() const;

 private:
  struct Poly {
    float height = 0.0f;
    uint32_t firstPlane = 0;
    uint32_t planeCount = 0;
    int mask = 0;
    bool flat = false;
    float lo[2] = {0, 0}, hi[2] = {0, 0};  // x-z bounds
  };
  struct Plane {
    float nx, nz, d;  // nx * x + nz * z - d: distance inside the edge
  };
  struct Cell {
    int32_t interior = -1;  // a polygon holding the whole cell with margin
    uint32_t first = 0, count = 0;
    float height = 0.0f;
    bool flat = false;
  };

  bool Inside(const Poly& poly, float x, float z, float margin) const;

  std::vector<Poly> mPolys;
  std::vector<Plane> mPlanes;
  std::vector<Cell> mCells;
  std::vector<uint32_t> mCellPolys;
  float mX0 = 0, mZ0 = 0, mCell = 1, mInvCell = 1, mMargin = 1e-3f;
  int mNx = 0, mNz = 0;
  unsigned mAllFlags = 0;
};
