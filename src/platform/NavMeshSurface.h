#pragma once
// A navigation-mesh surface: bakes the box and mesh colliders under its object (itself
// included) on the layers of layerMask, for the agent type agentTypeID, when it starts,
// and keeps the mesh in the world while it is enabled and active. UpdateNavMesh bakes
// again from the geometry as it is now into the same mesh (agents on it re-attach);
// BuildNavMesh replaces the mesh with a new one. A bake that finds nothing walkable
// keeps what the surface had.
// Users: tools (the run-time rebuild tester).

#include <memory>

#include "platform/Component.h"
#include "platform/NavMesh.h"

class NavMeshData;

class NavMeshSurface final : public Component {
 public:
  int agentTypeID = 0;
  int layerMask = -1;  // every layer
  int defaultArea = NavMesh::kWalkableArea;

  static void Register();

  // False (the old mesh kept) when nothing walkable was found.
  bool BuildNavMesh();
  // Rebuilds the existing mesh in place; without one it builds.
  bool UpdateNavMesh();

  const std::shared_ptr<NavMeshData>& navMeshData() const { return mData; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AddToWorld();
  void RemoveFromWorld();

  std::shared_ptr<NavMeshData> mData;
  NavMeshDataInstance mInstance;
};
