#pragma once
// Navigation meshes in the world and the queries on them (Detour underneath).
//
// Meshes are baked by NavMeshBuilder and added here; each belongs to an agent type
// (NavMeshBuildSettings::agentTypeID) and queries name the type through their filter
// (type 0 unless told). Areas: 0 walkable, 1 not walkable, others free; a mask has bit
// n for area n (areas 0..15 take part in masks).
//
// SamplePosition finds the nearest point of the type's meshes within maxDistance of a
// point: Detour's nearest polygon in the cube of half-size maxDistance, kept when its
// point lies within maxDistance. On a flat stretch of mesh a grid over the polygons
// answers directly (NavMeshData's fast path); the answer is the plain Detour query's
// to the bit, and SamplePositionUnaccelerated asks Detour alone.
// Users: battle (the AI's nearest point within 1.2 of a ground hit, over all areas;
// paths), mapmode, tools.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

class NavMeshData;

struct NavMeshHit {
  glm::vec3 position{0.0f};
  float distance = 0.0f;
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

struct NavMeshQueryFilter {
  int agentTypeID = 0;
  int areaMask = -1;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  std::vector<glm::vec3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

// Agent type settings: what a bake erodes and climbs, and the voxel grain.
struct NavMeshBuildSettings {
  int agentTypeID = 0;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentSlope = 45.0f;  // degrees
  float agentClimb = 0.4f;
  float voxelSize = 0.0f;      // 0: a third of the radius
  float minRegionArea = 2.0f;  // islands smaller than this (square metres) are dropped
};

// A handle of a mesh added to the world; 0 is none.
struct NavMeshDataInstance {
  int id = 0;
  bool valid() const;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  static constexpr int kWalkableArea = 0;
  static constexpr int kNotWalkableArea = 1;

  static NavMeshDataInstance AddNavMeshData(std::shared_ptr<NavMeshData> data);
  static void RemoveNavMeshData(NavMeshDataInstance instance);
  static void RemoveAllNavMeshData();
  // The meshes of an agent type, in the order added.
  static std::vector<std::shared_ptr<NavMeshData>> MeshesOf(int agentTypeID);
  // Changes whenever a mesh is added, removed or rebuilt (agents re-attach then).
  static uint64_t generation();
  // A mesh changed in place (NavMeshData::Replace calls it).
  static void NotifyRebuilt();

  static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
  static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             const NavMeshQueryFilter& filter);
  // SamplePosition(points[i], hits[i], maxDistance, areaMask) for each point, hits[i].hit
  // telling whether it found one; only as many points as hits has room for.
  static void SamplePositions(std::span<const glm::vec3> points, std::span<NavMeshHit> hits, float maxDistance,
                              int areaMask);
  // The same answer from Detour's query alone.
  static bool SamplePositionUnaccelerated(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                                          const NavMeshQueryFilter& filter);

  // A path between the points nearest source and target on one mesh: complete when it
  // reaches the target's polygon, partial when it stops short, invalid (false) when
  // either end is off every mesh.
  static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask, NavMeshPath& path);
  static bool CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavMeshQueryFilter& filter,
                            NavMeshPath& path);

  // The agent types a project starts with. The ordinary walker (type 0): a hero, a
  // pawn, a map walker, 0.5 wide each way and 2 tall. The large walker (type 1): a boss
  // or a large pawn, 2.4 wide each way and 4 tall. Both climb 0.4 and walk slopes to 45 degrees.
  static constexpr NavMeshBuildSettings kOrdinaryWalker{};
  static constexpr NavMeshBuildSettings kLargeWalker{.agentTypeID = 1, .agentRadius = 2.4f, .agentHeight = 4.0f};

  // Agent type settings by index (index 0: kOrdinaryWalker; index 1: kLargeWalker);
  // data may install its own.
  static int GetSettingsCount();
  static NavMeshBuildSettings GetSettingsByIndex(int index);  // index out of range: index 0's
  static NavMeshBuildSettings GetSettingsByID(int agentTypeID);
  static void SetSettings(std::vector<NavMeshBuildSettings> settings);
  static void ResetSettings();
};
