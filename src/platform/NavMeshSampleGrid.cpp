#include "platform/NavMeshSampleGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <DetourCommon.h>  // dtVlerp
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Cells per side at most; the grid aims at about one polygon per cell.
constexpr int kMaxCellsPerSide = 512;

}  // namespace

NavMeshSampleGrid::NavMeshSampleGrid(const dtNavMesh& mesh, const dtNavMeshQuery& query) {
  const dtMeshTile* tile = nullptr;
  for (int i = 0; i < mesh.getMaxTiles() && !tile; ++i)
    if (const dtMeshTile* t = mesh.getTile(i); t && t->header) tile = t;
  if (!tile) return;
  const dtMeshHeader& header = *tile->header;
  // A margin far wider than the rounding of coordinates of this size.
  const float extent = std::max(
      {std::fabs(header.bmin[0]), std::fabs(header.bmax[0]), std::fabs(header.bmin[2]), std::fabs(header.bmax[2])});
  mMargin = 1e-3f + 1e-5f * extent;

  const dtPolyRef base = mesh.getPolyRefBase(tile);
  mPolys.resize(static_cast<size_t>(header.polyCount));
  for (int ip = 0; ip < header.polyCount; ++ip) {
    const dtPoly& poly = tile->polys[ip];
    Poly& out = mPolys[static_cast<size_t>(ip)];
    out.ref = base | static_cast<dtPolyRef>(ip);
    out.mask = poly.getArea() < 16 ? 1 << poly.getArea() : 0;
    mAllFlags |= poly.flags;
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3) continue;
    const int nv = poly.vertCount;
    const float* v0 = &tile->verts[poly.verts[0] * 3];
    out.lo[0] = out.hi[0] = v0[0];
    out.lo[1] = out.hi[1] = v0[2];
    bool flat = true;
    float area2 = 0.0f, cx = 0.0f, cz = 0.0f;
    for (int k = 0; k < nv; ++k) {
      const float* a = &tile->verts[poly.verts[k] * 3];
      const float* b = &tile->verts[poly.verts[(k + 1) % nv] * 3];
      flat = flat && SameBits(a[1], v0[1]);
      out.lo[0] = std::min(out.lo[0], a[0]);
      out.hi[0] = std::max(out.hi[0], a[0]);
      out.lo[1] = std::min(out.lo[1], a[2]);
      out.hi[1] = std::max(out.hi[1], a[2]);
      area2 += a[0] * b[2] - b[0] * a[2];
      cx += a[0];
      cz += a[2];
    }
    const dtPolyDetail& pd = tile->detailMeshes[ip];
    for (int k = 0; k < pd.vertCount; ++k)
      flat = flat && SameBits(tile->detailVerts[(pd.vertBase + static_cast<unsigned>(k)) * 3 + 1], v0[1]);
    // Edge planes facing inwards, whatever the winding.
    out.firstPlane = static_cast<uint32_t>(mPlanes.size());
    const float side = area2 > 0.0f ? 1.0f : -1.0f;
    for (int k = 0; k < nv; ++k) {
      const float* a = &tile->verts[poly.verts[k] * 3];
      const float* b = &tile->verts[poly.verts[(k + 1) % nv] * 3];
      float nx = -(b[2] - a[2]) * side, nz = (b[0] - a[0]) * side;
      const float len = std::sqrt(nx * nx + nz * nz);
      if (!(len > 0.0f)) {
        flat = false;
        continue;
      }
      nx /= len;
      nz /= len;
      mPlanes.push_back(Plane{nx, nz, nx * a[0] + nz * a[2]});
    }
    out.planeCount = static_cast<uint32_t>(mPlanes.size()) - out.firstPlane;
    // The boundary edges of the detail triangles, in the order Detour visits them when
    // it clamps an outside probe to the polygon: triangle by triangle, edges 2-0, 0-1, 1-2.
    out.firstEdge = static_cast<uint32_t>(mEdges.size());
    for (int t = 0; t < pd.triCount; ++t) {
      const unsigned char* tri = &tile->detailTris[(pd.triBase + static_cast<unsigned>(t)) * 4];
      const float* v[3];
      for (int j = 0; j < 3; ++j)
        v[j] = tri[j] < poly.vertCount
                   ? &tile->verts[poly.verts[tri[j]] * 3]
                   : &tile->detailVerts[(pd.vertBase + static_cast<unsigned>(tri[j] - poly.vertCount)) * 3];
      for (int k = 0, j = 2; k < 3; j = k++) {
        if ((dtGetDetailTriEdgeFlags(tri[3], j) & DT_DETAIL_EDGE_BOUNDARY) == 0) continue;
        Edge edge;
        std::memcpy(edge.a, v[j], sizeof edge.a);
        std::memcpy(edge.b, v[k], sizeof edge.b);
        edge.abx = edge.b[0] - edge.a[0];
        edge.abz = edge.b[2] - edge.a[2];
        edge.lenSq = edge.abx * edge.abx + edge.abz * edge.abz;
        mEdges.push_back(edge);
      }
    }
    out.edgeCount = static_cast<uint32_t>(mEdges.size()) - out.firstEdge;
    // Detour's own height at the centre must be the vertices' height, to the bit.
    if (flat) {
      const float centre[3] = {cx / static_cast<float>(nv), v0[1], cz / static_cast<float>(nv)};
      float h = 0.0f;
      flat = dtStatusSucceed(query.getPolyHeight(base | static_cast<dtPolyRef>(ip), centre, &h)) &&
             SameBits(h, v0[1]) && std::fabs(area2) > 0.0f;
    }
    out.flat = flat;
    out.height = v0[1];
  }

  const float width = header.bmax[0] - header.bmin[0], depth = header.bmax[2] - header.bmin[2];
  if (!(width > 0.0f) || !(depth > 0.0f) || mPolys.empty()) return;
  // About one polygon per cell, and no coarser than a quarter metre: most cells then lie
  // inside one polygon or far from all, and few polygons lie within reach of a cell.
  float cell = std::min(std::sqrt(width * depth / static_cast<float>(mPolys.size())), 0.25f);
  cell = std::max({cell, width / kMaxCellsPerSide, depth / kMaxCellsPerSide, 0.05f});
  mCell = cell;
  mInvCell = 1.0f / cell;
  mX0 = header.bmin[0];
  mZ0 = header.bmin[2];
  mNx = std::clamp(static_cast<int>(std::ceil(width * mInvCell)), 1, kMaxCellsPerSide);
  mNz = std::clamp(static_cast<int>(std::ceil(depth * mInvCell)), 1, kMaxCellsPerSide);
  mCells.assign(static_cast<size_t>(mNx) * static_cast<size_t>(mNz), Cell{});
  mNxF = static_cast<float>(mNx);
  mNzF = static_cast<float>(mNz);

  auto range = [&](const Poly& p, float grow, int& x0, int& x1, int& z0, int& z1) {
    x0 = std::clamp(static_cast<int>(std::floor((p.lo[0] - grow - mX0) * mInvCell)), 0, mNx - 1);
    x1 = std::clamp(static_cast<int>(std::floor((p.hi[0] + grow - mX0) * mInvCell)), 0, mNx - 1);
    z0 = std::clamp(static_cast<int>(std::floor((p.lo[1] - grow - mZ0) * mInvCell)), 0, mNz - 1);
    z1 = std::clamp(static_cast<int>(std::floor((p.hi[1] + grow - mZ0) * mInvCell)), 0, mNz - 1);
  };
  // Flatness: every polygon within kMaxRadius of a cell (a margin more for points
  // rounded into it) is flat at the cell's one height.
  std::vector<uint8_t> seen(mCells.size(), 0), bad(mCells.size(), 0);
  for (const Poly& p : mPolys) {
    int x0, x1, z0, z1;
    range(p, kMaxRadius + mMargin, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const size_t c = static_cast<size_t>(z * mNx + x);
        if (!p.flat || (seen[c] && !SameBits(mCells[c].height, p.height))) bad[c] = 1;
        seen[c] = 1;
        mCells[c].height = p.height;
      }
  }
  // The polygons within reach of each cell, and how near the nearest one's bounds come.
  std::vector<std::vector<uint32_t>> near(mCells.size());
  for (auto& c : mCells) c.clear = std::numeric_limits<float>::infinity();
  for (uint32_t i = 0; i < mPolys.size(); ++i) {
    const Poly& p = mPolys[i];
    int x0, x1, z0, z1;
    range(p, kMaxRadius + 2.0f * mMargin, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) {
        const size_t c = static_cast<size_t>(z * mNx + x);
        near[c].push_back(i);
        const float cx0 = mX0 + static_cast<float>(x) * mCell, cz0 = mZ0 + static_cast<float>(z) * mCell;
        const float dx = std::max({0.0f, p.lo[0] - (cx0 + mCell), cx0 - p.hi[0]});
        const float dz = std::max({0.0f, p.lo[1] - (cz0 + mCell), cz0 - p.hi[1]});
        mCells[c].clear = std::min(mCells[c].clear, std::sqrt(dx * dx + dz * dz));
      }
  }
  for (size_t c = 0; c < mCells.size(); ++c) {
    mCells[c].nearFirst = static_cast<uint32_t>(mNearPolys.size());
    mCells[c].nearCount = static_cast<uint32_t>(near[c].size());
    mNearPolys.insert(mNearPolys.end(), near[c].begin(), near[c].end());
  }
  // The flat polygons that may hold a point of each cell, in polygon order.
  std::vector<std::vector<uint32_t>> lists(mCells.size());
  for (uint32_t i = 0; i < mPolys.size(); ++i) {
    if (!mPolys[i].flat) continue;
    int x0, x1, z0, z1;
    range(mPolys[i], mMargin, x0, x1, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) lists[static_cast<size_t>(z * mNx + x)].push_back(i);
  }
  for (size_t c = 0; c < mCells.size(); ++c) {
    Cell& cellOut = mCells[c];
    cellOut.flat = seen[c] && !bad[c] && !lists[c].empty();
    if (!cellOut.flat) continue;
    cellOut.first = static_cast<uint32_t>(mCellPolys.size());
    cellOut.count = static_cast<uint32_t>(lists[c].size());
    mCellPolys.insert(mCellPolys.end(), lists[c].begin(), lists[c].end());
    const int x = static_cast<int>(c % static_cast<size_t>(mNx)), z = static_cast<int>(c / static_cast<size_t>(mNx));
    const float cx0 = mX0 + static_cast<float>(x) * mCell, cz0 = mZ0 + static_cast<float>(z) * mCell;
    const float cx1 = cx0 + mCell, cz1 = cz0 + mCell;
    for (uint32_t i : lists[c]) {
      const Poly& p = mPolys[i];
      const float m = 2.0f * mMargin;
      if (Inside(p, cx0, cz0, m) && Inside(p, cx1, cz0, m) && Inside(p, cx0, cz1, m) && Inside(p, cx1, cz1, m)) {
        cellOut.interior = static_cast<int32_t>(i);
        break;
      }
    }
  }
}

bool NavMeshSampleGrid::Inside(const Poly& poly, float x, float z, float margin) const {
  for (uint32_t k = 0; k < poly.planeCount; ++k) {
    const Plane& e = mPlanes[poly.firstPlane + k];
    if (!(e.nx * x + e.nz * z - e.d > margin)) return false;
  }
  return true;
}

bool NavMeshSampleGrid::ClosestOnEdges(const Poly& poly, const float* pos, float* closest) const {
  // The first edge of least squared 2-D distance wins; the point is on it at Detour's
  // parameter, lerped as Detour lerps.
  float dmin = std::numeric_limits<float>::max(), tmin = 0.0f;
  const Edge* nearest = nullptr;
  for (uint32_t k = 0; k < poly.edgeCount; ++k) {
    const Edge& edge = mEdges[poly.firstEdge + k];
    // The x-z distance from pos to the segment, squared, and the parameter of its
    // nearest point: dtDistancePtSegSqr2D's operations in its order.
    float t = edge.abx * (pos[0] - edge.a[0]) + edge.abz * (pos[2] - edge.a[2]);
    if (edge.lenSq > 0.0f) t /= edge.lenSq;
    if (t < 0.0f) {
      t = 0.0f;
    } else if (t > 1.0f) {
      t = 1.0f;
    }
    const float dx = edge.a[0] + t * edge.abx - pos[0];
    const float dz = edge.a[2] + t * edge.abz - pos[2];
    const float d = dx * dx + dz * dz;
    if (d < dmin) {
      dmin = d;
      tmin = t;
      nearest = &edge;
    }
  }
  if (!nearest) return false;
  dtVlerp(closest, nearest->a, nearest->b, tmin);
  return true;
}

bool NavMeshSampleGrid::ClosestPointOutside(size_t index, const float* pos, float* closest) const {
  return index < mPolys.size() && ClosestOnEdges(mPolys[index], pos, closest);
}

bool NavMeshSampleGrid::FlatPolygonUnder(const glm::vec3& p, uint32_t& ref, float& height) const {
  const float gx = (p.x - mX0) * mInvCell, gz = (p.z - mZ0) * mInvCell;
  if (!(gx >= 0.0f && gx < mNxF && gz >= 0.0f && gz < mNzF)) return false;
  const Cell& cell = mCells[static_cast<size_t>(static_cast<int>(gz)) * static_cast<size_t>(mNx) +
                            static_cast<size_t>(static_cast<int>(gx))];
  if (!cell.flat) return false;
  const Poly* holder = cell.interior >= 0 ? &mPolys[static_cast<size_t>(cell.interior)] : nullptr;
  for (uint32_t k = 0; !holder && k < cell.count; ++k) {
    const Poly& poly = mPolys[mCellPolys[cell.first + k]];
    if (Inside(poly, p.x, p.z, mMargin)) holder = &poly;
  }
  if (!holder) return false;
  ref = holder->ref;
  height = cell.height;
  return true;
}

NavMeshSampleGrid::Answer NavMeshSampleGrid::SampleOutside(const Cell& cell, const glm::vec3& p, float maxDistance,
                                                           NavMeshHit& hit) const {
  const float centre[3] = {p.x, p.y, p.z};
  float best = std::numeric_limits<float>::infinity();
  float point[3] = {0, 0, 0};
  const Poly* winner = nullptr;
  bool tie = false;
  for (uint32_t k = 0; k < cell.nearCount; ++k) {
    const Poly& poly = mPolys[mNearPolys[cell.nearFirst + k]];
    // Bounds beyond the radius: this polygon cannot give a point within it.
    const float dx = std::max({0.0f, poly.lo[0] - p.x, p.x - poly.hi[0]});
    const float dz = std::max({0.0f, poly.lo[1] - p.z, p.z - poly.hi[1]});
    const float boundsSq = dx * dx + dz * dz;
    if (boundsSq > (maxDistance + mMargin) * (maxDistance + mMargin)) continue;
    // Bounds more than the margin away and beyond the best so far by more than the
    // margin: the polygon neither holds the probe nor wins nor ties.
    if (winner && boundsSq > best) {
      const float gap = std::sqrt(boundsSq) - mMargin;
      if (gap > 0.0f && gap * gap > best) continue;
    }
    // How far outside its farthest edge line the probe lies: the polygon is at least
    // that far away, so beyond the radius, or short of the best so far by more than
    // the margin, it can neither win nor tie. One edge line beyond the radius is enough.
    float outside = -std::numeric_limits<float>::infinity();
    bool beyond = false;
    for (uint32_t e = 0; e < poly.planeCount; ++e) {
      const Plane& edge = mPlanes[poly.firstPlane + e];
      const float v = edge.d - (edge.nx * p.x + edge.nz * p.z);
      if (v - mMargin > maxDistance) {
        beyond = true;
        break;
      }
      outside = std::max(outside, v);
    }
    if (beyond) continue;
    if (!(outside > mMargin)) return Answer::Unknown;  // inside, or too near an edge
    const float reach = outside - mMargin;
    if (reach > maxDistance || (winner && reach * reach > best)) continue;
    // Outside by the margin, Detour's point-in-polygon test fails too, so its nearest
    // point is the one on the boundary edges.
    float closest[3];
    if (!ClosestOnEdges(poly, centre, closest)) return Answer::Unknown;
    // The squared distance as Detour measures it, so equal values compare equal.
    const float ex = centre[0] - closest[0], ey = centre[1] - closest[1], ez = centre[2] - closest[2];
    const float d = ex * ex + ey * ey + ez * ez;
    if (d < best) {
      best = d;
      std::memcpy(point, closest, sizeof point);
      winner = &poly;
      tie = false;
    } else if (d == best && std::memcmp(point, closest, sizeof point) != 0) {
      tie = true;
    }
  }
  if (!winner) return Answer::Miss;
  if (tie) return Answer::Unknown;
  const float distance = NavMeshProbeDistance(p, point[0], point[1], point[2]);
  if (!(distance <= maxDistance)) return Answer::Miss;
  hit.position = glm::vec3(point[0], point[1], point[2]);
  hit.distance = distance;
  hit.mask = winner->mask;
  hit.hit = true;
  return Answer::Hit;
}

NavMeshSampleGrid::Probe NavMeshSampleGrid::ProbeFor(float maxDistance) const {
  return Probe{mX0,           mZ0,          mInvCell, mNxF, mNzF, static_cast<size_t>(mNx), maxDistance + mMargin,
               mCells.data(), mPolys.data()};
}

inline NavMeshSampleGrid::Answer NavMeshSampleGrid::SampleWithin(const Probe& probe, const glm::vec3& p,
                                                                 float maxDistance, NavMeshHit& hit) const {
  const float gx = (p.x - probe.x0) * probe.invCell, gz = (p.z - probe.z0) * probe.invCell;
  if (!(gx >= 0.0f && gx < probe.nxF && gz >= 0.0f && gz < probe.nzF)) return Answer::Unknown;
  if (!std::isfinite(p.y)) return Answer::Unknown;
  const Cell& cell =
      probe.cells[static_cast<size_t>(static_cast<int>(gz)) * probe.nx + static_cast<size_t>(static_cast<int>(gx))];
  if (probe.reach < cell.clear) return Answer::Miss;
  // Most probes fall in a cell inside one polygon; the rest take the slower paths.
  if (cell.interior < 0) return SampleNearEdges(cell, p, maxDistance, hit);
  return HitBelow(cell, probe.polys[static_cast<size_t>(cell.interior)], p, maxDistance, hit);
}

NavMeshSampleGrid::Answer NavMeshSampleGrid::Sample(const glm::vec3& p, float maxDistance, NavMeshHit& hit) const {
  if (!(maxDistance >= 0.0f && maxDistance <= kMaxRadius)) return Answer::Unknown;
  return SampleWithin(ProbeFor(maxDistance), p, maxDistance, hit);
}

void NavMeshSampleGrid::SampleEach(std::span<const glm::vec3> points, std::span<NavMeshHit> hits, float maxDistance,
                                   Fallback fallback, const void* context) const {
  const size_t count = std::min(points.size(), hits.size());
  const bool gridRadius = maxDistance >= 0.0f && maxDistance <= kMaxRadius;
  const Probe probe = ProbeFor(maxDistance);
  for (size_t k = 0; k < count; ++k) {
    const glm::vec3 p = points[k];
    NavMeshHit& hit = hits[k];
    hit = NavMeshHit{};
    if (!gridRadius || SampleWithin(probe, p, maxDistance, hit) == Answer::Unknown) fallback(context, p, hit);
  }
}

NavMeshSampleGrid::Answer NavMeshSampleGrid::HitBelow(const Cell& cell, const Poly& poly, const glm::vec3& p,
                                                      float maxDistance, NavMeshHit& hit) {
  const float distance = NavMeshProbeDistance(p, p.x, cell.height, p.z);
  if (!(distance <= maxDistance)) return Answer::Miss;
  hit.position = glm::vec3(p.x, cell.height, p.z);
  hit.distance = distance;
  hit.mask = poly.mask;
  hit.hit = true;
  return Answer::Hit;
}

[[gnu::noinline]] NavMeshSampleGrid::Answer NavMeshSampleGrid::SampleNearEdges(const Cell& cell, const glm::vec3& p,
                                                                               float maxDistance,
                                                                               NavMeshHit& hit) const {
  if (cell.flat)
    for (uint32_t k = 0; k < cell.count; ++k) {
      const Poly& poly = mPolys[mCellPolys[cell.first + k]];
      if (Inside(poly, p.x, p.z, mMargin)) return HitBelow(cell, poly, p, maxDistance, hit);
    }
  return SampleOutside(cell, p, maxDistance, hit);
}

float NavMeshSampleGrid::flatShare() const {
  if (mCells.empty()) return 0.0f;
  size_t flat = 0;
  for (const Cell& c : mCells) flat += c.flat ? 1 : 0;
  return static_cast<float>(flat) / static_cast<float>(mCells.size());
}
