#pragma once
// The acceleration structure of NavMeshData's nearest-point query: a uniform x-z grid
// over a baked mesh's polygons, each cell listing the polygons within kMaxRadius.
// Detour's query takes, among the polygons whose bounds meet the probe's cube, the one
// of least "distance": 0 (or the height beyond the climb, squared) for a polygon
// straight above or below the probe, else the squared distance to its nearest point.
// The grid reaches the same answer three ways, each only where it is sure:
//   - no polygon's bounds come within the radius of the cell: nothing is found;
//   - the cell is flat (every polygon near it at one height) and the probe lies inside
//     a polygon by a margin far wider than rounding: that polygon wins, with the point
//     straight above or below the probe, since every rival is strictly farther;
//   - the probe lies outside every polygon near it by that margin: the nearest point on
//     each polygon within reach decides, and an exact tie between different points is
//     left to Detour, since its visiting order would decide it. For a probe outside a
//     polygon Detour's nearest point lies on the boundary edges of its detail mesh;
//     those edges are listed here at build time in Detour's visiting order, and the
//     point is found over them with Detour's segment distance, worked out with Detour's
//     operations in Detour's order, so the bits match.
// Anything else (on an edge, a radius over kMaxRadius, off the grid) is Detour's.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/NavMesh.h"

class dtNavMesh;
class dtNavMeshQuery;

// The distance both query paths measure between the probe and the point found.
inline float NavMeshProbeDistance(const glm::vec3& p, float x, float y, float z) {
  const float dx = p.x - x, dy = p.y - y, dz = p.z - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class NavMeshSampleGrid {
 public:
  enum class Answer { Unknown, Hit, Miss };
  static constexpr float kMaxRadius = 2.0f;

  NavMeshSampleGrid(const dtNavMesh& mesh, const dtNavMeshQuery& query);

  Answer Sample(const glm::vec3& p, float maxDistance, NavMeshHit& hit) const;
  // For each point (as many as hits has room for): hits[k] made empty, then Sample's
  // answer, or where that is Unknown, what fallback(context, points[k], hits[k]) gives.
  using Fallback = void (*)(const void* context, const glm::vec3& p, NavMeshHit& hit);
  void SampleEach(std::span<const glm::vec3> points, std::span<NavMeshHit> hits, float maxDistance, Fallback fallback,
                  const void* context) const;
  // Area flags of every polygon: a filter must pass all of them for the grid to answer.
  unsigned allFlags() const { return mAllFlags; }
  float flatShare() const;

  // The polygons of the mesh, by index: their Detour references, and for a probe
  // outside a polygon (by Detour's point-in-polygon test) the point Detour's
  // closestPointOnPoly gives, worked out over the listed boundary edges. False for an
  // index out of range or a polygon without such edges (then Detour must answer).
  size_t polyCount() const { return mPolys.size(); }
  uint32_t polyRef(size_t index) const { return mPolys[index].ref; }
  bool ClosestPointOutside(size_t index, const float* pos, float* closest) const;
  // A flat cell's polygon holding p (x-z) by the margin, its Detour reference and the
  // cell's height: the only polygon p lies over, so the one of distance 0 for Detour when
  // p is within the climb of that height. False where the grid cannot tell (off the grid,
  // in a cell that is not flat, too near an edge).
  bool FlatPolygonUnder(const glm::vec3& p, uint32_t& ref, float& height) const;

 private:
  struct Poly {
    uint32_t ref = 0;
    float height = 0.0f;
    uint32_t firstPlane = 0;
    uint32_t planeCount = 0;
    uint32_t firstEdge = 0;
    uint32_t edgeCount = 0;  // boundary edges of the detail mesh
    int mask = 0;
    bool flat = false;
    float lo[2] = {0, 0}, hi[2] = {0, 0};  // x-z bounds
  };
  struct Plane {
    float nx, nz, d;  // nx * x + nz * z - d: distance inside the edge
  };
  struct Edge {
    float a[3], b[3];       // from a to b, as Detour walks the detail triangle
    float abx, abz, lenSq;  // b - a in x-z and its squared length, made as Detour makes them
  };
  struct Cell {
    int32_t interior = -1;                  // a polygon holding the whole cell with margin
    uint32_t first = 0, count = 0;          // flat polygons meeting the cell
    uint32_t nearFirst = 0, nearCount = 0;  // polygons within kMaxRadius
    float clear = 0.0f;                     // no polygon's bounds come nearer
    float height = 0.0f;
    bool flat = false;
  };

  // What Sample reads of the grid for one radius, loaded once for many probes (the
  // hits written could alias the members).
  struct Probe {
    float x0, z0, invCell, nxF, nzF;
    size_t nx;
    float reach;  // the radius and the margin
    const Cell* cells;
    const Poly* polys;
  };
  Probe ProbeFor(float maxDistance) const;
  // Sample after its radius check.
  Answer SampleWithin(const Probe& probe, const glm::vec3& p, float maxDistance, NavMeshHit& hit) const;
  bool Inside(const Poly& poly, float x, float z, float margin) const;
  bool ClosestOnEdges(const Poly& poly, const float* pos, float* closest) const;
  // The point straight above or below the probe on a flat cell's polygon, if within reach.
  static Answer HitBelow(const Cell& cell, const Poly& poly, const glm::vec3& p, float maxDistance, NavMeshHit& hit);
  // A probe in a cell not inside one polygon: a flat polygon holding it, else outside all.
  Answer SampleNearEdges(const Cell& cell, const glm::vec3& p, float maxDistance, NavMeshHit& hit) const;
  Answer SampleOutside(const Cell& cell, const glm::vec3& p, float maxDistance, NavMeshHit& hit) const;

  std::vector<Poly> mPolys;
  std::vector<Plane> mPlanes;
  std::vector<Edge> mEdges;
  std::vector<Cell> mCells;
  std::vector<uint32_t> mCellPolys;
  std::vector<uint32_t> mNearPolys;
  float mX0 = 0, mZ0 = 0, mCell = 1, mInvCell = 1, mMargin = 1e-3f;
  int mNx = 0, mNz = 0;
  float mNxF = 0, mNzF = 0;  // the same counts as floats; 0 for no grid, so every probe is off it
  unsigned mAllFlags = 0;
};
