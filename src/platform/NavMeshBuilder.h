#pragma once
// Bakes navigation meshes at run time (Recast) from walkable geometry: triangle meshes
// and boxes placed by a matrix, each with an area (0 walkable; 1 not walkable, which
// blocks like any geometry but is never walked on). The bake keeps what an agent of
// the settings' radius, height, slope and climb can stand on inside the bounds.
// Users: battle (stages bake their walkable geometry when their scene loads), mapmode,
// tools (rebuild).

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/NavMesh.h"

class GameObject;

struct NavMeshBuildSource {
  enum class Shape { Mesh, Box };
  Shape shape = Shape::Box;
  glm::mat4 transform{1.0f};
  glm::vec3 size{1.0f};             // box: full size in its local space
  std::vector<glm::vec3> vertices;  // mesh: local vertices
  // Mesh triangles; cross(b - a, c - a) points out of the side that can be walked on.
  std::vector<int> indices;
  int area = NavMesh::kWalkableArea;

  static NavMeshBuildSource Box(const glm::vec3& center, const glm::vec3& size, int area = NavMesh::kWalkableArea);
};

// Axis-aligned bounds by centre and size, in the bake's frame. The voxel grid takes
// their corner and extends no further than the geometry inside them.
struct NavMeshBounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};  // all zero: the sources' own bounds
};

// Where the bake lays its voxel grid: the geometry is voxelised as seen from this frame
// (placed at position, turned by rotation) and the bounds are given in it. The mesh baked
// lies in world space over the geometry whatever the frame; moving or turning the frame
// only changes how the voxels fall over it (a grid turned off the geometry's axes keeps
// walls along those axes off voxel borders). Turn it about the vertical axis only: the
// frame's up is what the slope limit measures against.
struct NavMeshBuildFrame {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class NavMeshBuilder {
 public:
  // Null (and a logged warning) when nothing walkable results or the input is bad.
  static std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                       const std::vector<NavMeshBuildSource>& sources,
                                                       const NavMeshBounds& bounds = {},
                                                       const NavMeshBuildFrame& frame = {});
  // Rebuilds a mesh in place; agents on it re-attach at their positions. False (the
  // old mesh kept) when the bake fails.
  static bool UpdateNavMeshData(NavMeshData& data, const NavMeshBuildSettings& settings,
                                const std::vector<NavMeshBuildSource>& sources, const NavMeshBounds& bounds = {},
                                const NavMeshBuildFrame& frame = {});
  // Bakes are kept (the last few, by their whole input) and reused by later bakes of the
  // same input, byte for byte, sharing one sample grid. Clear forgets them; hits counts
  // reuses since then.
  static void ClearBakeCache();
  static int bakeCacheHits();
  // Box and mesh colliders under root (itself included, inactive ones skipped) on the
  // mask's layers, as sources of the given area, depth-first; a mesh collider gives its
  // mesh's triangles (every sub-mesh) placed by its object.
  static std::vector<NavMeshBuildSource> CollectSources(const GameObject& root, int includedLayerMask,
                                                        int defaultArea = NavMesh::kWalkableArea);
};
