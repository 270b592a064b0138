/*
 * Turns placed boxes and triangle meshes into a single-tile Detour mesh. Bake gathers the sources
 * into one triangle soup, moves it into the build frame if that is not the world's, fixes the
 * voxel grid, and looks the whole input up in a process-wide cache. On a miss it runs the Recast
 * stages in order, each fed by the one before, and keeps the tile bytes. Hit or miss, the caller
 * gets a mesh on its own copy of those bytes. Building and updating differ only in whether the
 * result goes into new or existing data, and both share the sample grid through the cache entry.
 */
#include "platform/NavMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/NavMeshData.h"
#include "platform/NavMeshSampleGrid.h"
#include "platform/VectorMath.h"

namespace {

// The geometry of every source in world space, as Recast takes it.
struct Soup {
  // Three floats per vertex, and three vertex indices per triangle in tris. Only Add and Triangle
  // grow the arrays, so tris stays exactly three times as long as areas.
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<int> areas;  // per triangle, the source's area

  // Returns the new vertex's index, counted in vertices and not floats: the first call leaves 3
  // floats and gives 3 / 3 - 1 = 0.
  int Add(const glm::vec3& v) {
    verts.insert(verts.end(), {v.x, v.y, v.z});
    return static_cast<int>(verts.size() / 3) - 1;
  }
  void Triangle(int a, int b, int c, int area) {
    tris.insert(tris.end(), {a, b, c});
    areas.push_back(area);
  }
};

glm::vec3 At(const Soup& s, int i) {
  return {s.verts[static_cast<size_t>(i) * 3], s.verts[static_cast<size_t>(i) * 3 + 1],
          s.verts[static_cast<size_t>(i) * 3 + 2]};
}

// Corner i takes its signs from its bits: x from bit 0, y from bit 1, z from bit 2. Corner 5
// (binary 101) is (+x, -y, +z), which is what the face table's indices refer to.
void AddBox(Soup& soup, const NavMeshBuildSource& src) {
  const glm::vec3 h = src.size * 0.5f;
  int v[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    v[i] = soup.Add(glm::vec3(src.transform * glm::vec4(local, 1.0f)));
  }
  // Winding is tested against the transformed centre because a mirroring matrix reverses it, and
  // Recast only takes triangles whose normal points up enough as walkable.
  const glm::vec3 centre(src.transform * glm::vec4(0, 0, 0, 1));
  // Faces by corner index; each is wound so its normal points away from the centre.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    const glm::vec3 a = At(soup, v[f[0]]), b = At(soup, v[f[1]]), c = At(soup, v[f[2]]);
    const glm::vec3 faceCentre = (a + c) * 0.5f;
    // For an unturned box the top face's first three corners 2, 3, 7 give a normal pointing down,
    // so the dot is negative and the other branch emits 2, 7, 3. A box of zero height gives 0 and
    // keeps the listed order, where face 0, 4, 5, 1 points up, so it still has a walkable side.
    const bool outward = glm::dot(glm::cross(b - a, c - a), faceCentre - centre) >= 0.0f;
    if (outward) {
      soup.Triangle(v[f[0]], v[f[1]], v[f[2]], src.area);
      soup.Triangle(v[f[0]], v[f[2]], v[f[3]], src.area);
    } else {
      soup.Triangle(v[f[0]], v[f[2]], v[f[1]], src.area);
      soup.Triangle(v[f[0]], v[f[3]], v[f[2]], src.area);
    }
  }
}

// On false the soup may already hold this source's vertices and some triangles, so the caller must
// give the soup up, as Bake does.
bool AddMesh(Soup& soup, const NavMeshBuildSource& src) {
  if (src.indices.size() % 3 != 0) return false;
  // Taken before the vertices go in: after one box (8 vertices) the mesh's index 0 becomes 8 in
  // the soup.
  const int base = static_cast<int>(soup.verts.size() / 3);
  for (const glm::vec3& v : src.vertices) soup.Add(glm::vec3(src.transform * glm::vec4(v, 1.0f)));
  const int count = static_cast<int>(src.vertices.size());
  for (size_t i = 0; i < src.indices.size(); i += 3) {
    const int a = src.indices[i], b = src.indices[i + 1], c = src.indices[i + 2];
    // Checked against this source's own vertices before the offset is added; otherwise a bad index
    // could silently pick another source's vertex.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) return false;
    soup.Triangle(base + a, base + b, base + c, src.area);
  }
  return true;
}

// Lets a unique_ptr release a Recast object through Recast's own free function, so each early
// return in Bake gives back whatever was built so far.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Recast and Detour give the same tile bytes for the same input, and a bake is costly
// (most of a stage's loading): the last few bakes are kept, keyed by everything the
// bake reads, so a stage entered again, or the next battle on it, starts from a copy,
// and shares the read-only sample grid worked out for the first. Only bakes that
// succeeded are kept. Guarded, since loads may run on other threads.
struct KeptBake {
  explicit KeptBake(std::vector<unsigned char> bytes) : tile(std::move(bytes)) {}
  // Never changes after construction, so it is read without the lock; only the grid needs the
  // mutex.
  const std::vector<unsigned char> tile;  // as Detour made it, before a mesh linked it

  // Null until the first KeepGrid.
  std::shared_ptr<const NavMeshSampleGrid> Grid() {
    std::lock_guard lock(mMutex);
    return mGrid;
  }
  // The first grid offered stays. Two loads that reuse the same bake at once may each bring one,
  // and later reuses all share the earlier.
  void KeepGrid(const std::shared_ptr<const NavMeshSampleGrid>& grid) {
    std::lock_guard lock(mMutex);
    if (!mGrid) mGrid = grid;
  }

 private:
  std::mutex mMutex;
  std::shared_ptr<const NavMeshSampleGrid> mGrid;
};

// Entries run from most to least recently used. A lookup compares whole keys one by one, which is
// cheap enough for so few entries.
class BakeCache {
 public:
  static constexpr size_t kCapacity = 8;

  std::shared_ptr<KeptBake> Find(std::string_view key) {
    std::lock_guard lock(mMutex);
    for (size_t i = 0; i < mEntries.size(); ++i) {
      if (mEntries[i].first != key) continue;
      // The shared pointer keeps the bake alive for the caller even if the entry is evicted or
      // cleared right after the lock is released.
      auto kept = mEntries[i].second;
      // Moves entry i to the front and shifts those before it back by one: with A B C D and a hit
      // on C (i = 2) the order becomes C A B D.
      std::rotate(mEntries.begin(), mEntries.begin() + static_cast<std::ptrdiff_t>(i),
                  mEntries.begin() + static_cast<std::ptrdiff_t>(i) + 1);  // most recent first
      ++mHits;
      return kept;
    }
    return nullptr;
  }
  // Drops the least recently used entry when full. Keys are not checked for duplicates: two
  // threads that miss on the same input both add one, Find then uses the front one, and the other
  // drifts to the back.
  void Keep(std::string key, std::shared_ptr<KeptBake> kept) {
    std::lock_guard lock(mMutex);
    if (mEntries.size() == kCapacity) mEntries.pop_back();
    mEntries.emplace(mEntries.begin(), std::move(key), std::move(kept));
  }
  void Clear() {
    std::lock_guard lock(mMutex);
    mEntries.clear();
    mHits = 0;
  }
  int hits() {
    std::lock_guard lock(mMutex);
    return mHits;
  }

 private:
  std::mutex mMutex;
  std::vector<std::pair<std::string, std::shared_ptr<KeptBake>>> mEntries;
  int mHits = 0;
};

// Built on first use; the language guarantees that threads arriving together construct it once.
BakeCache& Cache() {
  static BakeCache cache;
  return cache;
}

// Adds the raw bytes, so T must be a plain value without pointers. The key only has meaning inside
// the running process.
template <class T>
void Append(std::string& key, const T* data, size_t count) {
  key.append(reinterpret_cast<const char*>(data), sizeof(T) * count);
}

// Everything the Recast and Detour steps read: the configuration (zero-filled, then
// set), the agent sizes Detour keeps, and the world-space geometry with its areas.
std::string BakeKey(const rcConfig& cfg, const NavMeshBuildSettings& settings, const Soup& soup,
                    const NavMeshBuildFrame& frame) {
  std::string key;
  // 10 floats are the 7 of the pose and the 3 agent sizes, 24 bytes are the three 64-bit counts,
  // and each soup element takes 4 bytes.
  key.reserve(sizeof cfg + 10 * sizeof(float) + (soup.verts.size() + soup.tris.size() + soup.areas.size()) * 4 + 24);
  Append(key, &cfg, 1);
  // The soup is already in the frame's space here, so the same local geometry under another pose
  // gives equal soup bytes but a tile that lies elsewhere; the pose keeps the two apart.
  const float pose[7] = {frame.position.x, frame.position.y, frame.position.z, frame.rotation.x,
                         frame.rotation.y, frame.rotation.z, frame.rotation.w};
  Append(key, pose, 7);
  const float agent[3] = {settings.agentHeight, settings.agentRadius, settings.agentClimb};
  Append(key, agent, 3);
  // The counts fix where each array ends, so that two soups split differently cannot run together
  // into the same bytes.
  const uint64_t sizes[3] = {soup.verts.size(), soup.tris.size(), soup.areas.size()};
  Append(key, sizes, 3);
  Append(key, soup.verts.data(), soup.verts.size());
  Append(key, soup.tris.data(), soup.tris.size());
  Append(key, soup.areas.data(), soup.areas.size());
  return key;
}

// A Detour mesh on a copy of the tile's bytes; null when Detour refuses them.
dtNavMesh* MeshOf(const std::vector<unsigned char>& tile) {
  // Must come from Detour's allocator: with DT_TILE_FREE_DATA the mesh frees the bytes itself,
  // using dtFree.
  auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::memcpy(data, tile.data(), tile.size());
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    // A failed init has not taken the bytes over, so they are freed here; dtFreeNavMesh accepts
    // null.
    dtFree(data);
    dtFreeNavMesh(mesh);
    return nullptr;
  }
  return mesh;
}

// Whether the frame is the world's own.
bool IsWorld(const NavMeshBuildFrame& frame) {
  // An exact comparison. The quaternion (-1, 0, 0, 0) is the same rotation but counts as a frame,
  // which still bakes correctly by the framed route.
  return frame.position == glm::vec3(0.0f) && frame.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Moves a tile baked in the frame (its bytes as Detour laid them out, without a bounding
// volume tree, whose boxes would not turn with it) into world space: the polygon and the
// detail vertices, and the tile's bounds.
void PlaceTile(unsigned char* data, const NavMeshBuildFrame& frame) {
  auto* header = reinterpret_cast<dtMeshHeader*>(data);
  const auto align4 = [](size_t n) { return (n + 3) & ~static_cast<size_t>(3); };
  // Walks Detour's block order: header, vertices, polygons, links, detail meshes, detail vertices.
  // Each block is padded to 4 bytes (5 becomes 8), so a wrong or missing step here would make the
  // code below overwrite unrelated data.
  unsigned char* at = data + align4(sizeof(dtMeshHeader));
  auto* verts = reinterpret_cast<float*>(at);
  at += align4(sizeof(float) * 3 * static_cast<size_t>(header->vertCount));
  at += align4(sizeof(dtPoly) * static_cast<size_t>(header->polyCount));
  at += align4(sizeof(dtLink) * static_cast<size_t>(header->maxLinkCount));
  at += align4(sizeof(dtPolyDetail) * static_cast<size_t>(header->detailMeshCount));
  auto* detailVerts = reinterpret_cast<float*>(at);
  // Start inside out so that the first vertex sets both; they then grow over both calls of place,
  // since detail vertices can lie above or below the polygons.
  glm::vec3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  const auto place = [&](float* v, int count) {
    for (int i = 0; i < count; ++i, v += 3) {
      // Undoes the move made in Bake: rotation first, then position.
      const glm::vec3 p = frame.rotation * glm::vec3(v[0], v[1], v[2]) + frame.position;
      v[0] = p.x;
      v[1] = p.y;
      v[2] = p.z;
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  };
  place(verts, header->vertCount);
  place(detailVerts, header->detailVertCount);
  // Detour takes the mesh's origin and tile size from these bounds at init, so they have to be in
  // world space before MeshOf runs.
  rcVcopy(header->bmin, &lo.x);
  rcVcopy(header->bmax, &hi.x);
}

struct Baked {
  // Null means the bake failed, and kept is then null too: test mesh before touching kept.
  dtNavMesh* mesh = nullptr;
  std::shared_ptr<KeptBake> kept;
};

// The whole bake; no mesh, with a warning naming the failing step, when it fails.
Baked Bake(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources,
           const NavMeshBounds& bounds, const NavMeshBuildFrame& frame) {
  auto fail = [](const char* what) -> Baked {
    Log::Warning("navigation mesh bake failed: {0}", what);
    return {};
  };
  // Written as negated comparisons so that NaN, for which every comparison is false, is refused as
  // well.
  if (!(settings.agentRadius >= 0.0f) || !(settings.agentHeight > 0.0f) || !(settings.agentClimb >= 0.0f) ||
      !(settings.agentSlope >= 0.0f && settings.agentSlope < 90.0f))
    return fail("bad agent settings");
  Soup soup;
  for (const NavMeshBuildSource& src : sources) {
    // The upper limit comes from the polygon flags, one bit per area in 16 bits: area 15 gives 1
    // << 15 = 32768, the last that fits.
    if (src.area < 0 || src.area > 15) return fail("area outside 0..15");
    if (src.shape == NavMeshBuildSource::Shape::Box) AddBox(soup, src);
    else if (!AddMesh(soup, src)) return fail("mesh source with bad indices");
  }
  if (soup.tris.empty()) return fail("no geometry");
  for (size_t i = 0; i < soup.verts.size(); ++i)
    if (!std::isfinite(soup.verts[i])) return fail("geometry not finite");
  const bool framed = !IsWorld(frame);
  if (framed) {
    if (!VectorMath::IsFinite(frame.position) || !std::isfinite(glm::length(frame.rotation)) ||
        !(glm::length(frame.rotation) > 0.0f))
      return fail("frame not finite");
    // The geometry as the frame sees it.
    const glm::quat toFrame = glm::inverse(glm::normalize(frame.rotation));
    // Subtracts the position, then turns by the inverse rotation; PlaceTile does the reverse. With
    // an unturned frame at x = 10, a vertex at x = 12 is voxelised at 2 and ends up at 12 again.
    for (size_t i = 0; i < soup.verts.size(); i += 3) {
      const glm::vec3 p = toFrame * (At(soup, static_cast<int>(i / 3)) - frame.position);
      soup.verts[i] = p.x;
      soup.verts[i + 1] = p.y;
      soup.verts[i + 2] = p.z;
    }
  }
  const NavMeshBuildFrame placed{frame.position, glm::normalize(frame.rotation)};

  rcConfig cfg{};
  // Without a given voxel size, three voxels span the agent's radius, but none is smaller than
  // 0.05: radius 0.6 gives 0.2, radius 0.09 would give 0.03 and is raised to 0.05.
  cfg.cs = settings.voxelSize > 0.0f ? settings.voxelSize : std::max(settings.agentRadius / 3.0f, 0.05f);
  cfg.ch = cfg.cs * 0.5f;
  cfg.walkableSlopeAngle = settings.agentSlope;
  // Recast wants voxel counts, rounded against the agent: height and radius up, climb down. With
  // voxels 0.4 wide and 0.2 high, height 1.9 becomes 10, climb 0.5 becomes 2 and radius 0.5
  // becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // From square world units to voxels: 2 units at voxel size 0.5 are 2 / 0.25 = 8. The merge size
  // below is a voxel count already, so the world area it covers changes with the voxel size.
  cfg.minRegionArea = static_cast<int>(std::ceil(std::max(settings.minRegionArea, 0.0f) / (cfg.cs * cfg.cs)));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const int nv = static_cast<int>(soup.verts.size() / 3), nt = static_cast<int>(soup.areas.size());
  // One positive component is enough to choose the given bounds; a zero on another axis then
  // leaves that axis empty and the bake fails below.
  if (bounds.size.x > 0.0f || bounds.size.y > 0.0f || bounds.size.z > 0.0f) {
    if (!VectorMath::IsFinite(bounds.center) || !VectorMath::IsFinite(bounds.size)) return fail("bounds not finite");
    const glm::vec3 lo = bounds.center - glm::abs(bounds.size) * 0.5f,
                    hi = bounds.center + glm::abs(bounds.size) * 0.5f;
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    // Voxels the geometry does not reach stay empty: the grid keeps the lattice of the
    // bounds but shrinks to whole voxels around the geometry, so that bounds far larger
    // than the geometry (a whole zone's "everything") cost nothing.
    float gmin[3], gmax[3];
    rcCalcBounds(soup.verts.data(), nv, gmin, gmax);
    for (int i = 0; i < 3; ++i) {
      // Whole steps keep the lattice. With step 0.5, a lower bound of 0 and geometry from 1.3,
      // floor(2.6) = 2 steps give 1.0; an upper bound of 10 with geometry up to 8.2 gives
      // floor(3.6) = 3 steps, so 8.5.
      const double step = i == 1 ? cfg.ch : cfg.cs;
      if (gmin[i] > cfg.bmin[i])
        cfg.bmin[i] = static_cast<float>(cfg.bmin[i] + std::floor((gmin[i] - cfg.bmin[i]) / step) * step);
      if (gmax[i] < cfg.bmax[i])
        cfg.bmax[i] = static_cast<float>(cfg.bmax[i] - std::floor((cfg.bmax[i] - gmax[i]) / step) * step);
      // Also catches geometry wholly outside: bounds ending at 10 and geometry starting at 12
      // leave the lower bound above the upper.
      if (!(cfg.bmin[i] < cfg.bmax[i])) return fail("no geometry inside the bounds");
    }
  } else {
    rcCalcBounds(soup.verts.data(), nv, cfg.bmin, cfg.bmax);
  }
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Width runs along x and height along z. The product is taken in 64 bits since two large ints
  // could overflow; the limit equals a grid of 4000 by 4000.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<int64_t>(cfg.width) * cfg.height > 16'000'000)
    return fail("bounds empty or too large for the voxel size");

  // Built once cfg is final, because cfg's bytes are part of the key. The bounds enter only as the
  // trimmed grid, so different bounds that trim to the same grid share a bake.
  std::string key = BakeKey(cfg, settings, soup, frame);
  if (auto kept = Cache().Find(key)) {
    if (dtNavMesh* mesh = MeshOf(kept->tile)) return {mesh, std::move(kept)};
    return fail("Detour mesh");
  }

  rcContext ctx(false);
  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("heightfield");
  // Walkable slopes of walkable areas carry area + 1 (0 is Recast's "none"); the
  // not-walkable area still blocks.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  // Only marks triangles within the slope limit; the others keep RC_NULL_AREA from the vector's
  // fill, which the loop below relies on.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(), nt, areas.data());
  for (int i = 0; i < nt; ++i) {
    const int area = soup.areas[static_cast<size_t>(i)];
    unsigned char& a = areas[static_cast<size_t>(i)];
    a = (a == RC_NULL_AREA || area == NavMesh::kNotWalkableArea) ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
  }
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return fail("rasterising");
  // This filter can make spans walkable again, such as low kerbs, so it runs before the two that
  // take ledges and spans without headroom away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compact heightfield");
  // The compact field now holds what the later stages need, so the memory goes back before they
  // allocate.
  solid.reset();
  // Pulls the walkable area in by the agent's radius, so a path can treat the agent as a point. It
  // has to precede the distance field and regions, which are computed from the shrunken area.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  // Border size 0, as this is a single tile with no neighbours to join.
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("contours");
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("polygons");
  PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("detail mesh");
  if (pmesh->npolys == 0) return fail("nothing walkable");

  std::vector<unsigned char> polyAreas(static_cast<size_t>(pmesh->npolys));
  std::vector<unsigned short> polyFlags(static_cast<size_t>(pmesh->npolys));
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Takes back the + 1 from rasterising and gives the polygon the flag bit of its area: a stored
    // 3 is area 2, flag 1 << 2 = 4. Query filters can therefore use their flags as an area mask.
    const int area = pmesh->areas[i] == RC_NULL_AREA ? 0 : pmesh->areas[i] - 1;
    polyAreas[static_cast<size_t>(i)] = static_cast<unsigned char>(area);
    polyFlags[static_cast<size_t>(i)] = static_cast<unsigned short>(1u << area);
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = polyAreas.data();
  params.polyFlags = polyFlags.data();
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // World units here, unlike the voxel counts in cfg.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = !framed;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("Detour data (too many vertices?)");
  // Done before the copy is taken, so the kept bytes are already in world space and a cache hit
  // needs no placing.
  if (framed) PlaceTile(data, placed);
  // Detour writes its links into the bytes it is given: the kept copy is taken first.
  auto kept = std::make_shared<KeptBake>(std::vector<unsigned char>(data, data + size));
  dtFree(data);
  dtNavMesh* mesh = MeshOf(kept->tile);
  if (!mesh) return fail("Detour mesh");
  // Kept only after Detour has accepted the bytes.
  Cache().Keep(std::move(key), kept);
  return {mesh, std::move(kept)};
}

}  // namespace

NavMeshBuildSource NavMeshBuildSource::Box(const glm::vec3& center, const glm::vec3& size, int area) {
  NavMeshBuildSource s;
  s.shape = Shape::Box;
  s.transform = glm::translate(glm::mat4(1.0f), center);
  s.size = size;
  s.area = area;
  return s;
}

std::shared_ptr<NavMeshData> NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                              const std::vector<NavMeshBuildSource>& sources,
                                                              const NavMeshBounds& bounds,
                                                              const NavMeshBuildFrame& frame) {
  Baked baked = Bake(settings, sources, bounds, frame);
  if (!baked.mesh) return nullptr;
  // The grid is null after a fresh bake and may be a shared one after a hit. The data's own grid
  // is then offered back to the entry, which ignores it if it already has one.
  auto data = std::make_shared<NavMeshData>(settings, baked.mesh, baked.kept->Grid());
  baked.kept->KeepGrid(data->grid());
  return data;
}

bool NavMeshBuilder::UpdateNavMeshData(NavMeshData& data, const NavMeshBuildSettings& settings,
                                       const std::vector<NavMeshBuildSource>& sources, const NavMeshBounds& bounds,
                                       const NavMeshBuildFrame& frame) {
  // Bakes before touching data, so a failure leaves the old mesh as it was.
  Baked baked = Bake(settings, sources, bounds, frame);
  if (!baked.mesh) return false;
  data.Replace(settings, baked.mesh, baked.kept->Grid());
  baked.kept->KeepGrid(data.grid());
  return true;
}

void NavMeshBuilder::ClearBakeCache() { Cache().Clear(); }

int NavMeshBuilder::bakeCacheHits() { return Cache().hits(); }

std::vector<NavMeshBuildSource> NavMeshBuilder::CollectSources(const GameObject& root, int includedLayerMask,
                                                               int defaultArea) {
  std::vector<NavMeshBuildSource> out;
  for (Collider* collider : root.GetComponentsInChildren<Collider>(false)) {
    // The search leaves out inactive objects, but a disabled collider on an active object still
    // turns up and is dropped here.
    if (!collider->enabled() || !LayerMask::Contains(includedLayerMask, collider->gameObject().layer())) continue;
    NavMeshBuildSource s;
    s.area = defaultArea;
    if (collider->shape() == ColliderShape::Box) {
      const auto* box = static_cast<const BoxCollider*>(collider);
      s.shape = NavMeshBuildSource::Shape::Box;
      // The collider's centre offset is applied in local space, then the object's matrix: centre
      // (0, 1, 0) on an object at (5, 0, 0) with scale 2 lands at (5, 2, 0). The size stays local,
      // as the matrix scales it.
      s.transform = box->transform().localToWorldMatrix() * glm::translate(glm::mat4(1.0f), box->center());
      s.size = box->size();
    } else if (collider->shape() == ColliderShape::Mesh) {
      const auto* meshCollider = static_cast<const MeshCollider*>(collider);
      const Mesh* mesh = meshCollider->sharedMesh().get();
      if (!mesh) continue;
      s.shape = NavMeshBuildSource::Shape::Mesh;
      s.transform = meshCollider->transform().localToWorldMatrix();
      s.vertices = mesh->vertices();
      // Every sub-mesh; triangles reaching past the vertices are left out, as a reader does.
      for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const std::vector<uint32_t>& tris = mesh->triangles(sub);
        // An incomplete group at the end is ignored: 7 indices give two triangles.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
          // Filtered here because AddMesh refuses a source with any index out of range, which
          // would fail the whole bake over one triangle.
          if (tris[i] >= s.vertices.size() || tris[i + 1] >= s.vertices.size() || tris[i + 2] >= s.vertices.size())
            continue;
          s.indices.insert(s.indices.end(),
                           {static_cast<int>(tris[i]), static_cast<int>(tris[i + 1]), static_cast<int>(tris[i + 2])});
        }
      }
    } else {
      continue;  // spheres and character controllers are not walkable geometry
    }
    out.push_back(std::move(s));
  }
  return out;
}
