#pragma once
// The zone tool's reports on a zone's body and look: the collider and water meshes with
// the closed-form check, the terrain's elevation map, the meshes as a Wavefront OBJ and a
// camera sweep over the streamed ground layer. Everything is built the way the zone
// builds it (ZoneGeometry, ZoneTerrain over the built layout, drawing on from the
// layout's generator) from the environment read out of the packed bundle "realmenv".

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "mapmode/ZoneGeometry.h"
#include "mapmode/ZoneTerrain.h"

class AssetBundle;
class Camera;
class GameObject;
class RealmEnvironmentInfo;
class ZoneLayout;

namespace ZoneReports {

// The zone's environment kind read from DIR/StreamingAssets/realmenv; null (with the
// reason in note) when the bundle or the asset cannot be had. What the reader could not
// read goes to problems.
struct Environment {
  std::shared_ptr<AssetBundle> bundle;
  std::shared_ptr<const RealmEnvironmentInfo> info;
  std::string name;
  std::string note;
  std::vector<std::string> problems;
  float blockLength = 0.0f;
  float blockHeight = 0.0f;
};
Environment LoadEnvironment(const std::string& dataFolder, int32_t kind);

// The collider's closed form: floors (walkable cells) and walls (sides of blocked cells
// that touch a walkable one), counted from the grid itself.
struct ColliderCount {
  int64_t floors = 0;
  int64_t walls = 0;
  int64_t quads() const { return 4 + floors + walls; }
};
ColliderCount CountCollider(const ZoneLayout& layout);

// The four shapes the water takes.
const char* WaterCase(int32_t waterDepth, bool surroundings);
bool SurroundsWithWater(const ZoneLayout& layout);

// The elevation map's character for a block: '.' flat, '1'-'9' then 'A'-'Z' raised by
// that many steps, 'a'-'z' lowered by 1 to 26, '#' beyond, '~' hidden under the water,
// '_' a cell without a block kind.
char ElevationChar(const BuildingBlock& block, float blockHeight);

// The zone's terrain over the built layout, ready to tick (empty without an environment).
class Terrain {
 public:
  Terrain(ZoneLayout& layout, const Environment& environment);
  ~Terrain();
  Terrain(const Terrain&) = delete;
  Terrain& operator=(const Terrain&) = delete;
  BlockLayer* ground() const { return mTerrain.groundLayer(); }
  ZoneTerrain& terrain() { return mTerrain; }

 private:
  GameObject* mZone = nullptr;
  ZoneTerrain mTerrain;
};

// Prints the geometry block: sizes, collider counts and check, water case and counts,
// the elevation map.
void PrintGeometry(std::ostream& out, const ZoneLayout& layout, const Environment& environment, const Terrain& terrain);
// Writes the collider and the water as two OBJ objects; false when the file cannot be
// written. vertices and faces receive the totals written.
bool WriteObj(const std::string& path, const ZoneLayout& layout, const Environment& environment, int64_t& vertices,
              int64_t& faces);

// The sweep's camera at step i of steps: a perspective camera (60 degrees high, 16:9)
// kSweepHeight above the ground, pitched kSweepPitchDegrees down and looking north at a
// point moving in a straight line from the south-west corner cell's centre to the north-
// east one's (one step: the zone's centre).
constexpr float kSweepHeight = 12.0f;
constexpr float kSweepPitchDegrees = 60.0f;
glm::vec3 SweepTarget(const ZoneLayout& layout, float blockLength, int32_t step, int32_t steps);

// What one tick did to the pool.
struct SweepStep {
  int32_t inUse = 0;
  int32_t assigned = 0;
  int32_t released = 0;
  int32_t frustumTests = 0;
};
// Ticks the ground layer with the camera and counts what changed.
SweepStep TickAndCount(BlockLayer& ground, const Camera& camera);

// Prints a line per step and the summary.
void PrintSweep(std::ostream& out, const ZoneLayout& layout, const Environment& environment, Terrain& terrain,
                int32_t steps);

}  // namespace ZoneReports
