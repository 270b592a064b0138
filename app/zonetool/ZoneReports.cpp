/*
 * Turns a finished zone layout into reports: mesh counts and an elevation map as text, an OBJ
 * file, and a camera sweep over the ground layer. The environment is loaded first, because its
 * block sizes scale the meshes and its materials feed the terrain. Terrain then generates its
 * blocks with the layout's random generator, so constructing one needs a mutable layout, while the
 * printing and writing functions take the layout as const. Without an environment the meshes are
 * still built from default block sizes, and the parts that need terrain print a "none" line
 * instead.
 */
#include "ZoneReports.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "mapmode/BlockLayer.h"
#include "mapmode/MapZone.h"
#include "mapmode/RealmEnvironmentInfo.h"
#include "mapmode/ZoneLayout.h"
#include "platform/AssetBundle.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace ZoneReports {

Environment LoadEnvironment(const std::string& dataFolder, int32_t kind) {
  Environment e;
  e.name = RealmEnvironmentInfo::AssetName(kind);
  // The defaults go in first, so a caller gets usable block sizes even when the bundle or the
  // asset is missing; a successful read replaces both below.
  e.blockLength = MapZone::kDefaultBlockLength;
  e.blockHeight = MapZone::kDefaultBlockHeight;
  const std::filesystem::path path =
      std::filesystem::path(dataFolder) / "StreamingAssets" / std::string(RealmEnvironmentInfo::kBundle);
  std::error_code ec;
  // The error_code overload makes a missing or unreachable path answer false instead of throwing.
  if (std::filesystem::is_regular_file(path, ec)) e.bundle = AssetBundle::LoadFromFile(path);
  // One test covers both a file that is absent and a load that gave nothing, so both end in the
  // same note.
  if (!e.bundle) {
    e.note = fmt::format("no bundle {0}", path.string());
  } else {
    e.info = RealmEnvironmentInfo::Read(*e.bundle, e.name, &e.problems);
    if (!e.info) e.note = fmt::format("{0} is not in {1}", e.name, path.string());
  }
  if (e.info) {
    e.blockLength = e.info->blockLength;
    e.blockHeight = e.info->blockHeight;
  }
  return e;
}

ColliderCount CountCollider(const ZoneLayout& layout) {
  ColliderCount count;
  const Int2 size = layout.size();
  for (int32_t x = 0; x < size.x; ++x) {
    for (int32_t y = 0; y < size.y; ++y) {
      if (layout.IsWalkable(x, y)) {
        ++count.floors;
        continue;
      }
      // A blocked cell adds one wall for each walkable side, from 0 to 4. One walkable cell ringed
      // by blocked ones gives 1 floor and 4 walls, so quads() is 4 + 1 + 4 = 9. Cells on the rim
      // ask for neighbours at -1 or at size, so IsWalkable has to accept coordinates outside the
      // grid.
      count.walls += int64_t{layout.IsWalkable(x - 1, y)} + int64_t{layout.IsWalkable(x + 1, y)} +
                     int64_t{layout.IsWalkable(x, y - 1)} + int64_t{layout.IsWalkable(x, y + 1)};
    }
  }
  return count;
}

// The label is derived from the same two inputs that ZoneGeometry::Water receives, not from the
// finished mesh, so a change to the water's cases has to be repeated here.
const char* WaterCase(int32_t waterDepth, bool surroundings) {
  if (waterDepth > 0) return surroundings ? "sunken plane and four strips" : "sunken plane twice the zone";
  return surroundings ? "four strips" : "none";
}

bool SurroundsWithWater(const ZoneLayout& layout) {
  const ZoneLayout::ZoneBuilder* builder = ZoneLayout::ChooseBuilder(layout.zoneInfo());
  // No special builder means an ordinary zone, which is surrounded with water.
  return builder ? builder->surroundsWithWater() : true;
}

char ElevationChar(const BuildingBlock& block, float blockHeight) {
  if (!block.mVisible) return '~';
  if (!block.mRefBlock) return '_';
  // Rounds to the nearest whole step: with a block height of 0.5, an elevation of 1.5 is 3 steps
  // and prints '3', 5.0 is 10 steps and prints 'A', and -0.5 is -1 and prints 'a'. A height of
  // zero or less skips the division and reads as flat.
  const auto steps = static_cast<int64_t>(blockHeight > 0.0f ? std::lround(block.mElevation / blockHeight) : 0);
  if (steps == 0) return '.';
  if (steps > 0 && steps <= 9) return static_cast<char>('0' + steps);
  if (steps > 9 && steps <= 35) return static_cast<char>('A' + (steps - 10));
  if (steps < 0 && steps >= -26) return static_cast<char>('a' + (-steps - 1));
  return '#';
}

Terrain::Terrain(ZoneLayout& layout, const Environment& environment) {
  // Created before the early return, so the zone object exists even when no terrain is generated;
  // ground() is then what callers test.
  mZone = GameObject::Create("Zone");
  if (!environment.info) return;
  const RealmEnvironmentInfo& env = *environment.info;
  mTerrain.GenerateBlocks(layout, environment.info, {env.blockMaterial, env.propMaterial, env.propShadowMaterial},
                          layout.random(), *mZone);
}

Terrain::~Terrain() {
  // The blocks are cleared while the zone object they were generated with still exists. The
  // destructor of mTerrain runs only after this body, which would be too late.
  mTerrain.Clear();
  if (mZone) Object::DestroyImmediate(mZone);
}

void PrintGeometry(std::ostream& out, const ZoneLayout& layout, const Environment& environment,
                   const Terrain& terrain) {
  const float length = environment.blockLength;
  const float height = environment.blockHeight;
  if (environment.info)
    out << fmt::format("body environment {0}: block length {1}, block height {2}\n", environment.name, length, height);
  else
    out << fmt::format("body environment {0} missing ({1}): default block length {2}, block height {3}\n",
                       environment.name, environment.note, length, height);
  for (const std::string& problem : environment.problems) out << fmt::format("body environment problem {0}\n", problem);

  const ZoneMeshData collider = ZoneGeometry::Collider(layout, length, height);
  const ColliderCount count = CountCollider(layout);
  // A quad has 4 vertices and two triangles, hence 6 indices: 10 floors and 14 walls make 28
  // quads, 112 vertices and 168 indices. The printed formula shows the vertices only, but "ok"
  // needs the index count to agree as well.
  const bool formOk = collider.vertices.size() == static_cast<size_t>(4 * count.quads()) &&
                      collider.indices.size() == static_cast<size_t>(6 * count.quads());
  out << fmt::format("collider quads {0}, vertices {1}, indices {2}\n", collider.vertices.size() / 4,
                     collider.vertices.size(), collider.indices.size());
  out << fmt::format("collider closed form 4 x (4 + {0} floors + {1} walls) = {2} vertices: {3}\n", count.floors,
                     count.walls, 4 * count.quads(), formOk ? "ok" : "MISMATCH");

  const int32_t depth = layout.zoneInfo().mWaterDepth;
  const bool surroundings = SurroundsWithWater(layout);
  const ZoneMeshData water = ZoneGeometry::Water(layout.size(), depth, length, height, surroundings);
  out << fmt::format("water mesh {0} (depth {1}, surroundings {2}): quads {3}, vertices {4}, indices {5}\n",
                     WaterCase(depth, surroundings), depth, surroundings ? "yes" : "no", water.vertices.size() / 4,
                     water.vertices.size(), water.indices.size());

  const BlockLayer* ground = terrain.ground();
  if (!ground) {
    out << "elevation none (no environment, no terrain blocks)\n";
    return;
  }
  const Int2 size = ground->dimension();
  out << fmt::format(
      "elevation {0}x{1} (rows north to south; . flat, 1-9 A-Z raised, a-z lowered, ~ hidden, _ no block)\n", size.x,
      size.y);
  std::string row;
  // The row index is the outer loop because y grows southwards, which puts the north edge on the
  // first printed line.
  for (int32_t y = 0; y < size.y; ++y) {
    row.clear();
    for (int32_t x = 0; x < size.x; ++x) row += ElevationChar(ground->block(x, y), height);
    out << row << '\n';
  }
}

bool WriteObj(const std::string& path, const ZoneLayout& layout, const Environment& environment, int64_t& vertices,
              int64_t& faces) {
  const float length = environment.blockLength;
  const float height = environment.blockHeight;
  const ZoneMeshData collider = ZoneGeometry::Collider(layout, length, height);
  const ZoneMeshData water =
      ZoneGeometry::Water(layout.size(), layout.zoneInfo().mWaterDepth, length, height, SurroundsWithWater(layout));
  // Binary mode keeps the line ends as plain '\n' on Windows too.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << fmt::format("# zone {0}, {1}x{2}, block length {3}, block height {4}\n", layout.zoneInfo().mZoneId,
                      layout.size().x, layout.size().y, length, height);
  auto writeVertices = [&file](const ZoneMeshData& mesh) {
    for (const glm::vec3& v : mesh.vertices) file << fmt::format("v {0} {1} {2}\n", v.x, v.y, v.z);
  };
  file << "o collider\n";
  writeVertices(collider);
  // OBJ indices start at 1, hence the + 1. Testing i + 2 against the size, rather than i against
  // size - 2, keeps an empty mesh from wrapping the unsigned subtraction.
  for (size_t i = 0; i + 2 < collider.indices.size(); i += 3)
    file << fmt::format("f {0} {1} {2}\n", collider.indices[i] + 1, collider.indices[i + 1] + 1,
                        collider.indices[i + 2] + 1);
  // The water's vertices follow the collider's; its texture coordinates are the file's only ones.
  file << "o water\n";
  writeVertices(water);
  for (const glm::vec2& uv : water.uv) file << fmt::format("vt {0} {1}\n", uv.x, uv.y);
  // Position indices run on through the whole file, but texture indices start with the water.
  // After 112 collider vertices, water index 0 becomes "113/1". This relies on uv holding one
  // entry per water vertex in the same order.
  const size_t base = collider.vertices.size();
  for (size_t i = 0; i + 2 < water.indices.size(); i += 3) {
    const size_t a = water.indices[i] + 1, b = water.indices[i + 1] + 1, c = water.indices[i + 2] + 1;
    file << fmt::format("f {0}/{1} {2}/{3} {4}/{5}\n", base + a, a, base + b, b, base + c, c);
  }
  vertices = static_cast<int64_t>(collider.vertices.size() + water.vertices.size());
  faces = static_cast<int64_t>((collider.indices.size() + water.indices.size()) / 3);
  // Flushing before the test lets a late write error, such as a full disk, reach the result; the
  // destructor would drop it. The totals are already set by then, so they mean something only when
  // the result is true.
  file.flush();
  return static_cast<bool>(file);
}

glm::vec3 SweepTarget(const ZoneLayout& layout, float blockLength, int32_t step, int32_t steps) {
  const Int2 size = layout.size();
  const glm::vec3 southWest = ZoneGeometry::CellCenter(size, blockLength, 0, size.y - 1);
  const glm::vec3 northEast = ZoneGeometry::CellCenter(size, blockLength, size.x - 1, 0);
  // Dividing by steps - 1 puts the first step at 0 and the last at 1: five steps give 0, 0.25,
  // 0.5, 0.75 and 1. A single step would divide by zero, so it takes the midpoint.
  const float t = steps > 1 ? static_cast<float>(step) / static_cast<float>(steps - 1) : 0.5f;
  return southWest + (northEast - southWest) * t;
}

SweepStep TickAndCount(BlockLayer& ground, const Camera& camera) {
  const Int2 size = ground.dimension();
  std::vector<int32_t> before(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
  size_t i = 0;
  // The snapshot is flat, and the loop after the tick must visit x and y in this same order for i
  // to pair each block with its earlier index.
  for (int32_t x = 0; x < size.x; ++x)
    for (int32_t y = 0; y < size.y; ++y) before[i++] = ground.block(x, y).mInstanceIndex;
  ground.Tick(&camera);
  SweepStep step;
  i = 0;
  for (int32_t x = 0; x < size.x; ++x) {
    for (int32_t y = 0; y < size.y; ++y) {
      const int32_t was = before[i++];
      const int32_t now = ground.block(x, y).mInstanceIndex;
      // A negative index means that the block holds no pool instance. A block that moves from one
      // instance to another within a tick counts as neither assigned nor released.
      if (was < 0 && now >= 0) ++step.assigned;
      if (was >= 0 && now < 0) ++step.released;
    }
  }
  step.inUse = static_cast<int32_t>(std::count(ground.poolAvailable().begin(), ground.poolAvailable().end(), false));
  step.frustumTests = ground.frustumTestsLastTick();
  return step;
}

void PrintSweep(std::ostream& out, const ZoneLayout& layout, const Environment& environment, Terrain& terrain,
                int32_t steps) {
  BlockLayer* ground = terrain.ground();
  out << fmt::format("sweep camera {0} steps: height {1}, pitch {2} degrees, south-west to north-east\n", steps,
                     kSweepHeight, kSweepPitchDegrees);
  if (!ground) {
    out << "sweep none (no environment, no terrain blocks)\n";
    return;
  }
  GameObject* object = GameObject::Create("SweepCamera");
  Camera* camera = object->AddComponent<Camera>();
  object->transform().SetRotation(glm::angleAxis(glm::radians(kSweepPitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
  // Back south from the target so that the view's centre falls on it.
  const glm::vec3 back(0.0f, kSweepHeight, -kSweepHeight / std::tan(glm::radians(kSweepPitchDegrees)));
  int32_t maxInUse = 0;
  int64_t assigned = 0, released = 0;
  SweepStep last;
  for (int32_t i = 0; i < steps; ++i) {
    const glm::vec3 target = SweepTarget(layout, environment.blockLength, i, steps);
    object->transform().SetPosition(target + back);
    // The camera has to be moved before the tick. The pool carries over between steps, so each
    // line's assigned and released counts depend on the steps before it.
    last = TickAndCount(*ground, *camera);
    maxInUse = std::max(maxInUse, last.inUse);
    assigned += last.assigned;
    released += last.released;
    out << fmt::format("step {0} at ({1:.1f}, {2:.1f}): pool {3}/{4}, assigned {5}, released {6}, tests {7}\n", i,
                       target.x, target.z, last.inUse, BlockLayer::maxOnScreen, last.assigned, last.released,
                       last.frustumTests);
  }
  out << fmt::format("sweep max pool {0}/{1}, assigned {2}, released {3}, in use at the end {4}\n", maxInUse,
                     BlockLayer::maxOnScreen, assigned, released, last.inUse);
  Object::DestroyImmediate(object);
}

}  // namespace ZoneReports
