#pragma once
// The sample stage of the navigation and physics tests and benchmark: a flat 40 x 40
// arena (floor top at y = 0) with a wall across the middle and four pillars.

#include <vector>

#include <glm/vec3.hpp>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshBuilder.h"

namespace sample_arena {

struct Box {
  glm::vec3 center;
  glm::vec3 size;
};

inline const Box kFloor{{0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}};

// The wall stands between x = -1 and 1 for |z| <= 6.
inline const std::vector<Box>& Obstacles() {
  static const std::vector<Box> boxes = {{{0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 12.0f}},
                                         {{-12.0f, 1.0f, -12.0f}, {3.0f, 2.0f, 3.0f}},
                                         {{12.0f, 1.0f, -12.0f}, {3.0f, 2.0f, 3.0f}},
                                         {{-12.0f, 1.0f, 12.0f}, {3.0f, 2.0f, 3.0f}},
                                         {{12.0f, 1.0f, 12.0f}, {3.0f, 2.0f, 3.0f}}};
  return boxes;
}

// Bake sources; the obstacles block and are walked on only with obstacleArea 0.
inline std::vector<NavMeshBuildSource> Sources(int obstacleArea = NavMesh::kNotWalkableArea) {
  std::vector<NavMeshBuildSource> sources = {NavMeshBuildSource::Box(kFloor.center, kFloor.size)};
  for (const Box& b : Obstacles()) sources.push_back(NavMeshBuildSource::Box(b.center, b.size, obstacleArea));
  return sources;
}

// The arena as colliders under one root: the floor on "Walkable", obstacles on
// "Obstacle".
inline GameObject* BuildColliders() {
  GameObject* root = GameObject::Create("Arena");
  auto add = [&](const char* name, const Box& b, const char* layer) {
    GameObject* o = GameObject::Create(name, root);
    o->SetLayer(LayerMask::NameToLayer(layer));
    o->transform().SetPosition(b.center);
    o->AddComponent<BoxCollider>()->SetSize(b.size);
  };
  add("Floor", kFloor, "Walkable");
  for (const Box& b : Obstacles()) add("Obstacle", b, "Obstacle");
  return root;
}

}  // namespace sample_arena
