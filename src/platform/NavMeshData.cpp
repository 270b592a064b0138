/*
 * Owns one Detour mesh with its query and answers nearest-point and path questions on it. Init
 * makes the query and, when none is handed in, the sample grid; Release frees them, and Replace
 * runs the two in turn to swap meshes within the same object. Batches go through the grid when the
 * area mask allows, with Detour behind it for the points it leaves open. Path searches use Detour
 * alone, and their node pool lives in the shared query, so const calls must not overlap across
 * threads.
 */
#include "platform/NavMeshData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/NavMeshSampleGrid.h"
#include "platform/VectorMath.h"

namespace {

constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolygons = 512;

dtQueryFilter FilterOf(int areaMask) {
  dtQueryFilter filter;
  // Detour compares these bits with polygon flags, not area numbers. Only the low 16 count: -1
  // becomes 0xffff, which passes every polygon having at least one flag set.
  filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace

NavMeshData::NavMeshData(const NavMeshBuildSettings& settings, dtNavMesh* mesh,
                         std::shared_ptr<const NavMeshSampleGrid> grid)
    : mSettings(settings) {
  Init(mesh, std::move(grid));
}

NavMeshData::~NavMeshData() { Release(); }

void NavMeshData::Init(dtNavMesh* mesh, std::shared_ptr<const NavMeshSampleGrid> grid) {
  mMesh = mesh;
  mQuery = dtAllocNavMeshQuery();
  mQuery->init(mMesh, kMaxSearchNodes);
  // Building a grid asks the query for polygon heights, so this must follow the query's init.
  mGrid = grid ? std::move(grid) : std::make_shared<const NavMeshSampleGrid>(*mMesh, *mQuery);
}

void NavMeshData::Release() {
  mGrid.reset();
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(mQuery);
  dtFreeNavMesh(mMesh);
  mQuery = nullptr;
  mMesh = nullptr;
}

void NavMeshData::Replace(const NavMeshBuildSettings& settings, dtNavMesh* mesh,
                          std::shared_ptr<const NavMeshSampleGrid> grid) {
  // Pointers and references taken from mesh() or query() die here.
  Release();
  mSettings = settings;
  Init(mesh, std::move(grid));
  // The crowds and agents made on the old mesh point into it: they re-attach.
  NavMesh::NotifyRebuilt();
}

int NavMeshData::polygonCount() const {
  int count = 0;
  const dtNavMesh& mesh = *mMesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* t = mesh.getTile(i); t && t->header) count += t->header->polyCount;
  return count;
}

float NavMeshData::flatCellShare() const { return mGrid->flatShare(); }

bool NavMeshData::SamplePositionUnaccelerated(const glm::vec3& position, float maxDistance, int areaMask,
                                              NavMeshHit& hit) const {
  // Written as a negation so that a NaN distance is refused too.
  if (!VectorMath::IsFinite(position) || !(maxDistance >= 0.0f)) return false;
  const dtQueryFilter filter = FilterOf(areaMask);
  const float centre[3] = {position.x, position.y, position.z};
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3] = {0, 0, 0};
  // Detour reports success with a zero ref when no polygon lies in the box, so both are tested.
  if (dtStatusFailed(mQuery->findNearestPoly(centre, extents, &filter, &ref, nearest)) || ref == 0) return false;
  const float distance = NavMeshProbeDistance(position, nearest[0], nearest[1], nearest[2]);
  // The search volume is a box, not a sphere: with maxDistance 1 its corner is about 1.73 away, so
  // a polygon found there can still be too far.
  if (!(distance <= maxDistance)) return false;
  unsigned char area = 0;
  mMesh->getPolyArea(ref, &area);
  hit.position = glm::vec3(nearest[0], nearest[1], nearest[2]);
  hit.distance = distance;
  // The mask comes from the area number, as in the grid: area 3 gives 8, and 16 or above gives 0.
  hit.mask = area < 16 ? 1 << area : 0;
  hit.hit = true;
  return true;
}

void NavMeshData::SamplePositions(std::span<const glm::vec3> points, std::span<NavMeshHit> hits, float maxDistance,
                                  int areaMask) const {
  struct Ask {
    const NavMeshData* data;
    float maxDistance;
    int areaMask;
  };
  const Ask ask{this, maxDistance, areaMask};
  // Captures nothing; its arguments travel through the context pointer to ask, which lives until
  // the batch ends. The result can be dropped because a miss leaves the cleared hit as it was.
  const NavMeshSampleGrid::Fallback detour = [](const void* context, const glm::vec3& p, NavMeshHit& hit) {
    const Ask& a = *static_cast<const Ask*>(context);
    a.data->SamplePositionUnaccelerated(p, a.maxDistance, a.areaMask, hit);
  };
  if (GridServes(areaMask)) {
    mGrid->SampleEach(points, hits, maxDistance, detour, &ask);
    return;
  }
  const size_t count = std::min(points.size(), hits.size());
  for (size_t k = 0; k < count; ++k) {
    hits[k] = NavMeshHit{};
    detour(&ask, points[k], hits[k]);
  }
}

bool NavMeshData::GridAnswers(const glm::vec3& position, float maxDistance) const {
  NavMeshHit hit;
  // A Miss counts as an answer too. No area mask is considered here.
  return mGrid->Sample(position, maxDistance, hit) != NavMeshSampleGrid::Answer::Unknown;
}

bool NavMeshData::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                                NavMeshPath& path) const {
  path.ClearCorners();
  if (!VectorMath::IsFinite(source) || !VectorMath::IsFinite(target)) return false;
  const dtQueryFilter filter = FilterOf(areaMask);
  // An agent radius of 0.3 still searches 1 to each side; 0.75 searches 1.5.
  const float reach = std::max(1.0f, 2.0f * mSettings.agentRadius);
  const float extents[3] = {reach, mSettings.agentHeight, reach};
  const float s[3] = {source.x, source.y, source.z}, t[3] = {target.x, target.y, target.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  if (dtStatusFailed(mQuery->findNearestPoly(s, extents, &filter, &startRef, start)) || !startRef) return false;
  if (dtStatusFailed(mQuery->findNearestPoly(t, extents, &filter, &endRef, end)) || !endRef) return false;
  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  if (dtStatusFailed(mQuery->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolygons)) ||
      count == 0)
    return false;
  // When the target can't be reached, or the search runs out of nodes or room, Detour still
  // succeeds with a corridor ending at another polygon.
  const bool complete = polys[count - 1] == endRef;
  // Pulls the end point onto the last polygon reached, so the corners stay within the corridor.
  if (!complete) mQuery->closestPointOnPoly(polys[count - 1], end, end, nullptr);
  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(mQuery->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount,
                                              kMaxPathPolygons)))
    return false;
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}
