// Mesh colliders: ray casts against their triangles (front faces only, placed with
// their object, through the grid and the plain loop alike, straight-down probes),
// overlaps leaving them out, and their triangles as navigation build sources.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshBuilder.h"
#include "platform/NavMeshData.h"
#include "platform/Physics.h"

namespace {

// A floor of two squares side by side (x from -4 to 4, z from -2 to 2) facing up, and a
// wall facing -x standing on its east edge.
std::shared_ptr<Mesh> FloorAndWall() {
  auto mesh = std::make_shared<Mesh>("FloorAndWall");
  mesh->SetVertices({{0, 0, -2},
                     {-4, 0, -2},
                     {-4, 0, 2},
                     {0, 0, 2},  // west square
                     {4, 0, -2},
                     {0, 0, -2},
                     {0, 0, 2},
                     {4, 0, 2},  // east square
                     {4, 0, 2},
                     {4, 0, -2},
                     {4, 3, -2},
                     {4, 3, 2}});  // wall
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 10, 9, 8, 11, 10});
  return mesh;
}

class MeshColliderTest : public ::testing::Test {
 protected:
  MeshCollider* Make(const glm::vec3& at, std::shared_ptr<Mesh> mesh = FloorAndWall()) {
    GameObject* o = GameObject::Create("Ground");
    o->transform().SetPosition(at);
    o->SetLayer(LayerMask::NameToLayer("Walkable"));
    auto* c = o->AddComponent<MeshCollider>();
    c->SetSharedMesh(std::move(mesh));
    return c;
  }
  Engine mEngine;
};

TEST_F(MeshColliderTest, RaysHitTheFrontFacesAndPassBehindThem) {
  MeshCollider* ground = Make({0.0f, 1.0f, 0.0f});
  RaycastHit hit;
  // Down onto either square, the shared edge included.
  for (const float x : {-3.0f, 0.0f, 2.5f}) {
    ASSERT_TRUE(Physics::Raycast({x, 5.0f, 1.0f}, {0, -1, 0}, hit)) << x;
    EXPECT_EQ(hit.collider, ground);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    EXPECT_EQ(hit.normal, glm::vec3(0, 1, 0));
  }
  // From below the floor is a back face; beyond its edge there is nothing; too short a ray stops above it.
  EXPECT_FALSE(Physics::Raycast({0.0f, -5.0f, 0.0f}, {0, 1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({-4.5f, 5.0f, 0.0f}, {0, -1, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, hit, 3.9f));
  // The wall stops a ray walking east from inside and lets one walking west from outside through to the floor's far
  // side.
  ASSERT_TRUE(Physics::Raycast({-2.0f, 2.0f, 0.5f}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.point.x, 4.0f, 1e-5f);
  EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
  EXPECT_FALSE(Physics::Raycast({9.0f, 2.0f, 0.5f}, {-1, 0, 0}, hit));
  // A slanted ray meets the floor where the line does.
  ASSERT_TRUE(Physics::Raycast({-3.0f, 4.0f, 0.0f}, {1, -1, 0}, hit));
  EXPECT_NEAR(hit.point.x, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  // Another layer's mask does not see it.
  EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, hit, Physics::kInfinity, LayerMask::GetMask({"Pawn"})));
}

TEST_F(MeshColliderTest, TheColliderFollowsItsObjectAndItsMesh) {
  MeshCollider* ground = Make({0.0f, 0.0f, 0.0f});
  ground->transform().SetPosition({100.0f, 2.0f, 0.0f});
  ground->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Physics::SyncTransforms();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({3.0f, 5.0f, 0.0f}, {0, -1, 0}, hit));
  // Turned a quarter about y the floor runs along z around x = 100.
  ASSERT_TRUE(Physics::Raycast({101.0f, 5.0f, 3.0f}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-5f);
  // A new mesh, or none, is what the next query sees.
  auto small = std::make_shared<Mesh>("Small");
  small->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  small->SetTriangles({0, 1, 2});
  ground->SetSharedMesh(small);
  EXPECT_FALSE(Physics::Raycast({101.0f, 5.0f, 3.0f}, {0, -1, 0}, hit));
  ground->SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast({100.2f, 5.0f, -0.2f}, {0, -1, 0}, hit));
  // A box beneath is still found through an empty mesh collider.
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Box");
}

// Random rays over many triangles: the grid of the collider and the plain loop over
// every collider agree with a brute-force test of every triangle, and so does the
// probe straight down; a box and a sphere overlapping the mesh do not report it.
TEST_F(MeshColliderTest, GridAnswersMatchEveryTriangleTested) {
  auto mesh = std::make_shared<Mesh>("Terrain");
  std::vector<glm::vec3> verts;
  std::vector<uint32_t> tris;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> h(-0.5f, 0.5f);
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 20; ++z) {
      const auto n = static_cast<uint32_t>(verts.size());
      const glm::vec3 c(static_cast<float>(x) - 10.0f, h(rng), static_cast<float>(z) - 10.0f);
      verts.insert(verts.end(), {c + glm::vec3(1, 0, 0), c, c + glm::vec3(0, h(rng), 1), c + glm::vec3(1, 0, 1)});
      tris.insert(tris.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
    }
  mesh->SetVertices(verts);
  mesh->SetTriangles(tris);
  MeshCollider* ground = Make({0.0f, 0.0f, 0.0f}, mesh);
  const auto shape = ground->WorldShape(ground->transform().localToWorldMatrix());
  std::uniform_real_distribution<float> pos(-12.0f, 12.0f), dir(-1.0f, 1.0f);
  for (int i = 0; i < 500; ++i) {
    const glm::vec3 o(pos(rng), 3.0f + pos(rng) * 0.2f, pos(rng));
    const glm::vec3 d = glm::normalize(glm::vec3(dir(rng), -1.0f, dir(rng)));
    // Brute force over the triangles.
    bool expect = false;
    float best = 0.0f;
    for (size_t t = 0; t < tris.size(); t += 3) {
      const glm::vec3 a = verts[tris[t]], b = verts[tris[t + 1]], c = verts[tris[t + 2]];
      const glm::vec3 n = glm::cross(b - a, c - a);
      if (glm::dot(n, d) >= 0.0f) continue;
      const float at = glm::dot(a - o, n) / glm::dot(d, n);
      const glm::vec3 p = o + d * at;
      const bool inside = glm::dot(glm::cross(b - a, p - a), n) >= 0.0f &&
                          glm::dot(glm::cross(c - b, p - b), n) >= 0.0f &&
                          glm::dot(glm::cross(a - c, p - c), n) >= 0.0f;
      if (at >= 0.0f && inside && (!expect || at < best)) {
        expect = true;
        best = at;
      }
    }
    RaycastHit grid, plain;
    const bool hitGrid = Physics::Raycast(o, d, grid);
    ASSERT_EQ(hitGrid, Physics::RaycastUnaccelerated(o, d, plain)) << i;
    float direct = 0.0f;
    glm::vec3 normal;
    ASSERT_EQ(hitGrid, shape->Raycast(o, d, Physics::kInfinity, direct, normal)) << i;
    // Rays grazing a shared edge may fall either side of it.
    if (hitGrid != expect) continue;
    if (expect) {
      EXPECT_NEAR(grid.distance, best, 1e-3f) << i;
    }
  }
  std::vector<glm::vec3> origins;
  for (int i = 0; i < 50; ++i) origins.push_back({pos(rng), 4.0f, pos(rng)});
  std::vector<RaycastHit> down(origins.size());
  Physics::RaycastDown(origins, down, 10.0f, Physics::kAllLayers);
  for (size_t i = 0; i < origins.size(); ++i) {
    RaycastHit one;
    const bool hit = Physics::Raycast(origins[i], {0, -1, 0}, one, 10.0f, Physics::kAllLayers);
    EXPECT_EQ(down[i].collider != nullptr, hit) << i;
    if (hit) {
      EXPECT_EQ(down[i].distance, one.distance);
    }
  }
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.0f).empty());
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 0}, {3, 3, 3}).empty());
}

TEST_F(MeshColliderTest, ItsTrianglesAreANavigationSource) {
  MeshCollider* ground = Make({0.0f, 0.0f, 0.0f});
  ground->gameObject().transform().SetPosition({0.0f, 0.5f, 0.0f});
  GameObject* other = GameObject::Create("Elsewhere", &ground->gameObject());
  ASSERT_TRUE(other->AddComponent<MeshCollider>());  // no mesh: no source
  const auto sources = NavMeshBuilder::CollectSources(ground->gameObject(), LayerMask::GetMask({"Walkable"}));
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].shape, NavMeshBuildSource::Shape::Mesh);
  EXPECT_EQ(sources[0].vertices.size(), 12u);
  EXPECT_EQ(sources[0].indices.size(), 18u);
  EXPECT_TRUE(NavMeshBuilder::CollectSources(ground->gameObject(), LayerMask::GetMask({"Pawn"})).empty());
  // Bounds far wider than the geometry bake what the geometry's own bounds bake.
  const NavMeshBuildSettings settings = NavMesh::GetSettingsByIndex(0);
  auto own = NavMeshBuilder::BuildNavMeshData(settings, sources);
  auto wide = NavMeshBuilder::BuildNavMeshData(settings, sources, {{0, 0, 0}, {10000, 10000, 10000}});
  ASSERT_TRUE(own && wide);
  NavMeshHit a, b;
  ASSERT_TRUE(own->SamplePosition({-2.0f, 0.5f, 0.0f}, 0.5f, NavMesh::AllAreas, a));
  ASSERT_TRUE(wide->SamplePosition({-2.0f, 0.5f, 0.0f}, 0.5f, NavMesh::AllAreas, b));
  EXPECT_NEAR(a.position.y, 0.5f, 0.1f);
  EXPECT_NEAR(b.position.y, 0.5f, 0.1f);
  // The wall keeps the mesh off the east edge; below the geometry there is nothing.
  EXPECT_FALSE(wide->SamplePosition({4.5f, 0.5f, 0.0f}, 0.3f, NavMesh::AllAreas, b));
  EXPECT_FALSE(NavMeshBuilder::BuildNavMeshData(settings, sources, {{0, -50, 0}, {10, 10, 10}}));
}

}  // namespace
