// A zone's body: the collider's quads against the walkable grid (closed forms, faces
// turned to the walkable side, generated zones), the water's four cases, the hue matrix,
// the material swap of spawned objects, and the body a mode's Setup builds: ray casts on
// the collider, a walkable navigation mesh between rooms, replaced by a second Setup and
// gone with the zone, the tinted material copies kept tinted every frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/presentation/GroundSurfaceDefination.h"
#include "mapmode/ZoneCaches.h"
#include "mapmode/ZoneColor.h"
#include "mapmode/ZoneDescriptors.h"
#include "mapmode/ZoneGeometry.h"
#include "mapmode/ZoneLayout.h"
#include "mapmode/explore/ExploreZone.h"
#include "mapmode/maze/MazeZone.h"
#include "mapmode/realm/RealmZone.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshData.h"
#include "platform/Object.h"
#include "platform/Physics.h"

namespace {

constexpr float kL = 2.0f;  // block length
constexpr float kB = 1.0f;  // block height

// A layout drawn as rows, north first: '.' walkable, '#' blocked.
ZoneLayout Drawn(const std::vector<std::string>& rows) {
  ZoneLayout layout;
  layout.Prepare(Descriptor(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()), 1));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      if (rows[y][x] == '.')
        layout.FillWalkable(static_cast<int32_t>(x), static_cast<int32_t>(x) + 1, static_cast<int32_t>(y),
                            static_cast<int32_t>(y) + 1);
  return layout;
}

// Floors plus the sides where a blocked cell meets a walkable one, counted from the grid.
int InnerQuads(const ZoneLayout& layout) {
  int quads = 0;
  for (int32_t x = 0; x < layout.size().x; ++x)
    for (int32_t y = 0; y < layout.size().y; ++y) {
      if (layout.IsWalkable(x, y)) {
        ++quads;
        continue;
      }
      quads += layout.IsWalkable(x - 1, y) + layout.IsWalkable(x + 1, y) + layout.IsWalkable(x, y - 1) +
               layout.IsWalkable(x, y + 1);
    }
  return quads;
}

// The quads of a collider: each has two triangles (n, n+1, n+2) and (n, n+2, n+3);
// every floor faces up, and every inner wall faces the walkable cell on its side.
void ExpectQuadsFaceTheWalkableSide(const ZoneLayout& layout, const ZoneMeshData& mesh) {
  const glm::vec3* v = mesh.vertices.data();
  for (uint32_t q = 0; q < mesh.vertices.size() / 4; ++q) {
    const uint32_t n = 4 * q;
    const std::vector<uint32_t> expect = {n, n + 1, n + 2, n, n + 2, n + 3};
    ASSERT_EQ(std::vector<uint32_t>(mesh.indices.begin() + 6 * q, mesh.indices.begin() + 6 * q + 6), expect);
    if (q < 4) continue;  // the outer walls
    const glm::vec3 normal = glm::normalize(glm::cross(v[n + 1] - v[n], v[n + 2] - v[n]));
    if (normal.y > 0.5f) continue;  // a floor
    ASSERT_NEAR(normal.y, 0.0f, 1e-6f) << q;
    const glm::vec3 foot = (v[n] + v[n + 1]) * 0.5f + normal * (kL * 0.5f);
    const auto x = static_cast<int32_t>(std::floor(foot.x / kL + static_cast<float>(layout.size().x) * 0.5f));
    const auto y = static_cast<int32_t>(std::floor(static_cast<float>(layout.size().y) * 0.5f - foot.z / kL));
    EXPECT_TRUE(layout.IsWalkable(x, y)) << "quad " << q << " faces cell " << x << "," << y;
  }
}

TEST(ZoneGeometryTest, TheColliderHasFloorsUnderWalkableCellsAndWallsWhereTheyMeetBlockedOnes) {
  struct Case {
    std::vector<std::string> rows;
    int innerQuads;
  };
  const Case cases[] = {
      {{"..", ".."}, 4},               // 4 floors
      {{"...", ".#.", "..."}, 12},     // 8 floors, the blocked centre faces all four
      {{".#."}, 4},                    // 2 floors, two walls on the blocked cell
      {{"##", "##", "##"}, 0},         // only the outer walls
      {{"#..#", "....", "#..#"}, 16},  // odd and even sides, corners facing two ways
  };
  for (const Case& c : cases) {
    const ZoneLayout layout = Drawn(c.rows);
    const ZoneMeshData mesh = ZoneGeometry::Collider(layout, kL, kB);
    ASSERT_EQ(InnerQuads(layout), c.innerQuads) << c.rows[0];
    EXPECT_EQ(mesh.vertices.size(), 4u * static_cast<size_t>(4 + c.innerQuads)) << c.rows[0];
    EXPECT_EQ(mesh.indices.size(), 6u * static_cast<size_t>(4 + c.innerQuads)) << c.rows[0];
    EXPECT_TRUE(mesh.uv.empty());
    ExpectQuadsFaceTheWalkableSide(layout, mesh);
  }
  // 2 by 2: the west wall first, from the north-west corner down the side, 3 blocks tall;
  // the first floor is the north-west cell's, from its south-east corner.
  const ZoneMeshData two = ZoneGeometry::Collider(Drawn({"..", ".."}), kL, kB);
  EXPECT_EQ(two.vertices[0], glm::vec3(-2, 0, 2));
  EXPECT_EQ(two.vertices[2], glm::vec3(-2, 3, -2));
  EXPECT_EQ(two.vertices[16], glm::vec3(0, 0, 0));
  EXPECT_EQ(two.vertices[18], glm::vec3(-2, 0, 2));
  // A blocked cell between two walkable ones: the west wall before the east one.
  const ZoneMeshData between = ZoneGeometry::Collider(Drawn({".#."}), kL, kB);
  EXPECT_EQ(between.vertices[20], glm::vec3(-1, 0, -1));  // after 4 outer walls and the west floor
  EXPECT_EQ(between.vertices[24], glm::vec3(1, 0, 1));
}

TEST(ZoneGeometryTest, GeneratedZonesCountTheirQuadsFromTheGrid) {
  for (const auto& [w, h, seed] : {std::tuple{40, 36, 3}, std::tuple{41, 37, 5}, std::tuple{55, 47, 9}}) {
    ZoneLayout layout;
    ASSERT_TRUE(layout.Build(Descriptor(w, h, seed))) << w;
    const ZoneMeshData mesh = ZoneGeometry::Collider(layout, kL, kB);
    EXPECT_EQ(mesh.vertices.size(), 4u * static_cast<size_t>(4 + InnerQuads(layout))) << w;
    ExpectQuadsFaceTheWalkableSide(layout, mesh);
  }
}

TEST(ZoneGeometryTest, WaterTakesTheSunkenPlaneAndTheStripsAsAsked) {
  const Int2 size{10, 6};  // X = 10, Z = 6
  struct Case {
    bool surroundings;
    int32_t depth;
    size_t vertices;
  };
  for (const Case c : {Case{true, 0, 16}, Case{true, 2, 20}, Case{false, 0, 0}, Case{false, 1, 4}}) {
    const ZoneMeshData water = ZoneGeometry::Water(size, c.depth, kL, kB, c.surroundings);
    ASSERT_EQ(water.vertices.size(), c.vertices);
    EXPECT_EQ(water.uv.size(), c.vertices);
    EXPECT_EQ(water.indices.size(), c.vertices / 4 * 6);
    if (c.depth > 0) {
      // The plane comes first, under the zone (twice its size without surroundings).
      const float s = c.surroundings ? 1.0f : 2.0f;
      const float y = -static_cast<float>(c.depth) * kB - 0.4f;
      EXPECT_EQ(water.vertices[0], glm::vec3(-10 * s, y, -6 * s));
      EXPECT_EQ(water.vertices[2], glm::vec3(10 * s, y, 6 * s));
      for (int i = 0; i < 4; ++i) EXPECT_EQ(water.uv[i], glm::vec2(0.70710677f, 0.70710677f));
    }
    if (!c.surroundings) continue;
    // The strips frame the zone without overlap: their areas sum to the ring's.
    const size_t first = c.depth > 0 ? 4 : 0;
    float area = 0.0f;
    for (size_t q = first; q < water.vertices.size(); q += 4) {
      const glm::vec3 lo = glm::min(water.vertices[q], water.vertices[q + 2]);
      const glm::vec3 hi = glm::max(water.vertices[q], water.vertices[q + 2]);
      EXPECT_FLOAT_EQ(water.vertices[q].y, -0.4f - kB);
      area += (hi.x - lo.x) * (hi.z - lo.z);
    }
    EXPECT_FLOAT_EQ(area, (20.0f + 60.0f) * (12.0f + 60.0f) - 20.0f * 12.0f);
    EXPECT_EQ(water.uv[first], glm::vec2(0, 1));       // west
    EXPECT_EQ(water.uv[first + 4], glm::vec2(1, 0));   // south
    EXPECT_EQ(water.uv[first + 8], glm::vec2(0, 1));   // east
    EXPECT_EQ(water.uv[first + 12], glm::vec2(1, 0));  // north
    EXPECT_EQ(water.vertices[first], glm::vec3(-40, -1.4f, -36));
  }
}

void ExpectNear(const glm::mat4& a, const glm::mat4& b, float tolerance) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], tolerance) << c << "," << r;
}

TEST(ZoneColorTest, TheHueMatrixTurnsAboutGreyAndScalesSaturation) {
  ExpectNear(ZoneColor::CalculateColorMatrix(0.0f, 1.0f), glm::mat4(1.0f), 1e-6f);
  ExpectNear(ZoneColor::CalculateColorMatrix(360.0f, 1.0f), glm::mat4(1.0f), 1e-5f);
  // Saturation 0: every colour row is the luma weights.
  const glm::mat4 grey = ZoneColor::CalculateColorMatrix(75.0f, 0.0f);
  for (int row = 0; row < 3; ++row) {
    EXPECT_FLOAT_EQ(grey[0][row], 0.299f);
    EXPECT_FLOAT_EQ(grey[1][row], 0.587f);
    EXPECT_FLOAT_EQ(grey[2][row], 0.114f);
    EXPECT_FLOAT_EQ(grey[3][row], 0.0f);
  }
  EXPECT_EQ(grey[3][3], 1.0f);
  // Pure red turned by 120 degrees: (0.299 + 0.701c + 0.168s, 0.299 - 0.299c - 0.328s,
  // 0.299 - 0.299c + 1.25s), c = -1/2, s = sqrt(3)/2, toward blue; turned by -120, toward green.
  const glm::vec4 red(1, 0, 0, 1);
  const glm::vec4 plus = ZoneColor::CalculateColorMatrix(120.0f, 1.0f) * red;
  EXPECT_NEAR(plus.x, 0.0937f, 1e-3f);
  EXPECT_NEAR(plus.y, 0.1645f, 1e-3f);
  EXPECT_NEAR(plus.z, 1.5308f, 1e-3f);
  EXPECT_EQ(plus.w, 1.0f);
  const glm::vec4 minus = ZoneColor::CalculateColorMatrix(-120.0f, 1.0f) * red;
  EXPECT_GT(minus.y, 0.7f);
  EXPECT_LT(minus.x, 0.0f);
  // Grey stays grey under any turn.
  const glm::vec4 g = ZoneColor::CalculateColorMatrix(200.0f, 1.0f) * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_NEAR(g.x, 0.5f, 1e-3f);
  EXPECT_NEAR(g.y, 0.5f, 1e-3f);
  EXPECT_NEAR(g.z, 0.5f, 1e-3f);
}

class ZoneBodyTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearMapModeCaches();
    mRoot = GameObject::Create("Zone");
    mAssets.blockLength = kL;
    mAssets.blockHeight = kB;
    mAssets.blockMaterial = std::make_shared<Material>("M_Block", "Map/Block");
    mAssets.propMaterial = std::make_shared<Material>("M_Prop", "Map/Prop");
    mAssets.propShadowMaterial = std::make_shared<Material>("M_PropShadow", "Map/Shadow");
    mAssets.waterMaterial = std::make_shared<Material>("M_Water", "Map/Water");
  }
  void TearDown() override {
    if (mRoot) Object::DestroyImmediate(mRoot);
    NavMesh::RemoveAllNavMeshData();
    ClearMapModeCaches();
  }
  template <class Zone>
  Zone* Make(GameObject* at) {
    Zone* zone = at->AddComponent<Zone>();
    zone->SetBodyAssets(mAssets);
    return zone;
  }
  static int Children(const GameObject& o, const std::string& name) {
    int n = 0;
    for (int i = 0; i < o.childCount(); ++i) n += o.GetChild(i)->name() == name;
    return n;
  }

  LogCapture mLog;
  Engine mEngine;
  GameObject* mRoot = nullptr;
  MapZone::BodyAssets mAssets;
};

TEST_F(ZoneBodyTest, SetupBuildsAColliderToStandOnAndANavigationMeshBetweenTheRooms) {
  RealmZone* zone = Make<RealmZone>(mRoot);
  ASSERT_TRUE(zone->Setup(nullptr, Descriptor(40, 36, 3)));
  GameObject* collider = zone->colliderObject();
  ASSERT_TRUE(collider);
  EXPECT_EQ(collider->parent(), mRoot);
  EXPECT_EQ(collider->layer(), mRoot->layer());
  ASSERT_TRUE(collider->GetComponent<MeshCollider>());
  EXPECT_EQ(collider->GetComponent<MeshCollider>()->sharedMesh(), zone->colliderMesh());
  ASSERT_TRUE(collider->GetComponent<GroundSurfaceDefination>());
  EXPECT_EQ(collider->GetComponent<GroundSurfaceDefination>()->surface, GroundSurfaceType::Dirt);
  EXPECT_EQ(zone->colliderMesh()->vertices().size(), 4u * static_cast<size_t>(4 + InnerQuads(zone->layout())));

  // A ray down onto a walkable cell stands on the floor; onto a blocked one it finds nothing.
  int floors = 0, holes = 0;
  for (int32_t x = 0; x < 40; x += 3)
    for (int32_t y = 0; y < 36; y += 3) {
      RaycastHit hit;
      const bool found = Physics::Raycast(zone->CellCenter(x, y) + glm::vec3(0.0f, 10.0f, 0.0f), {0, -1, 0}, hit);
      if (zone->IsWalkable(x, y)) {
        ASSERT_TRUE(found) << x << "," << y;
        EXPECT_EQ(&hit.collider->gameObject(), collider);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
        ++floors;
      } else {
        EXPECT_FALSE(found) << x << "," << y;
        ++holes;
      }
    }
  EXPECT_GT(floors, 0);
  EXPECT_GT(holes, 0);

  // The ordinary walker's mesh joins the rooms.
  ASSERT_TRUE(zone->navMesh().valid());
  ASSERT_EQ(NavMesh::MeshesOf(0).size(), 1u);
  ASSERT_GE(zone->roomList().size(), 2u);
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(zone->GetRoomCenter(0), zone->GetRoomCenter(1), NavMesh::AllAreas, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  EXPECT_LT(glm::length(path.corners.back() - zone->GetRoomCenter(1)), 0.5f);
  // The large walker's mesh stands in the rooms too.
  ASSERT_TRUE(zone->navMeshBig().valid());
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition(zone->GetRoomCenter(0), hit, 1.0f, NavMeshQueryFilter{1, NavMesh::AllAreas}));
}

TEST_F(ZoneBodyTest, ASecondSetupReplacesTheBodyAndTheZoneTakesItAwayWhenDestroyed) {
  MazeZone* zone = Make<MazeZone>(mRoot);
  ASSERT_TRUE(zone->Setup(nullptr, Descriptor(40, 36, 3)));
  const NavMeshDataInstance first = zone->navMesh();
  const std::shared_ptr<Mesh> firstMesh = zone->colliderMesh();
  ASSERT_TRUE(zone->Setup(nullptr, Descriptor(30, 30, 8, RoomSize::Small, RoomSize::Medium, RoomSize::Large, 1, 2, 3,
                                              60, 15, RealmZoneFlags::Treasure)));
  EXPECT_EQ(Children(*mRoot, "_Collider"), 1);
  EXPECT_EQ(Children(*mRoot, "_Water"), 1);
  EXPECT_NE(zone->colliderMesh(), firstMesh);
  EXPECT_FALSE(first.valid());
  EXPECT_EQ(NavMesh::MeshesOf(0).size(), 1u);
  EXPECT_LE(NavMesh::MeshesOf(1).size(), 1u);
  // A treasure zone has no surroundings: with no water depth, an empty water mesh.
  ASSERT_TRUE(zone->waterObject());
  EXPECT_TRUE(zone->waterMesh()->vertices().empty());

  // A descriptor that cannot be laid out takes the old body down with the layout.
  ASSERT_FALSE(zone->Setup(nullptr, Descriptor(0, 0, 1)));
  EXPECT_EQ(Children(*mRoot, "_Collider"), 0);
  EXPECT_TRUE(NavMesh::MeshesOf(0).empty());
  ASSERT_TRUE(zone->Setup(nullptr, Descriptor(40, 36, 3)));

  std::weak_ptr<Mesh> collider = zone->colliderMesh();
  std::weak_ptr<Material> block = zone->blockMaterial();
  Object::DestroyImmediate(mRoot);
  mRoot = nullptr;
  mEngine.Step(1.0f / 30.0f);  // the destroyed objects are released
  EXPECT_TRUE(NavMesh::MeshesOf(0).empty());
  EXPECT_TRUE(NavMesh::MeshesOf(1).empty());
  EXPECT_TRUE(collider.expired());
  EXPECT_TRUE(block.expired());
}

TEST_F(ZoneBodyTest, OrdinaryZonesAreRingedWithWaterAndEveryModeBuildsTheSameBody) {
  RealmZoneInfo info = Descriptor(40, 36, 3);
  info.mWaterDepth = 2;
  RealmZone* realm = Make<RealmZone>(mRoot);
  ASSERT_TRUE(realm->Setup(nullptr, info));
  EXPECT_EQ(realm->waterMesh()->vertices().size(), 20u);
  EXPECT_EQ(realm->waterMesh()->uv().size(), 20u);
  const auto* renderer = realm->waterObject()->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer);
  ASSERT_EQ(renderer->materials().size(), 1u);
  EXPECT_EQ(renderer->materials()[0], mAssets.waterMaterial);  // shared, not copied
  EXPECT_EQ(realm->waterObject()->GetComponent<MeshFilter>()->sharedMesh(), realm->waterMesh());

  GameObject* mazeRoot = GameObject::Create("Maze", mRoot);
  GameObject* exploreRoot = GameObject::Create("Explore", mRoot);
  mazeRoot->transform().SetLocalPosition({1000.0f, 0.0f, 0.0f});
  exploreRoot->transform().SetLocalPosition({-1000.0f, 0.0f, 0.0f});
  MazeZone* maze = Make<MazeZone>(mazeRoot);
  ExploreZone* explore = Make<ExploreZone>(exploreRoot);
  ASSERT_TRUE(maze->Setup(nullptr, info));
  ASSERT_TRUE(explore->Setup(nullptr, info));
  EXPECT_EQ(maze->colliderMesh()->vertices(), realm->colliderMesh()->vertices());
  EXPECT_EQ(explore->colliderMesh()->vertices(), realm->colliderMesh()->vertices());
  EXPECT_EQ(explore->waterMesh()->vertices(), realm->waterMesh()->vertices());
  EXPECT_EQ(maze->colorShiftMatrix(), realm->colorShiftMatrix());
}

TEST_F(ZoneBodyTest, TheZoneTintsItsOwnMaterialCopiesEveryFrame) {
  RealmZoneInfo info = Descriptor(40, 36, 3);
  info.mHueShift = 90.0f;
  RealmZone* zone = Make<RealmZone>(mRoot);
  ASSERT_TRUE(zone->Setup(nullptr, info));
  const glm::mat4 tint = ZoneColor::CalculateColorMatrix(90.0f, 1.0f);
  EXPECT_EQ(zone->colorShiftMatrix(), tint);
  ASSERT_TRUE(zone->blockMaterial() && zone->propMaterial() && zone->propShadowMaterial());
  EXPECT_NE(zone->blockMaterial(), mAssets.blockMaterial);
  EXPECT_EQ(zone->propMaterial()->name(), "M_Prop");
  EXPECT_EQ(zone->propMaterial()->shaderName(), "Map/Prop");
  EXPECT_EQ(zone->blockMaterial()->GetMatrix("_ColorShift"), tint);
  EXPECT_EQ(zone->propMaterial()->GetMatrix("_ColorShift"), tint);
  EXPECT_FALSE(zone->propShadowMaterial()->HasMatrix("_ColorShift"));
  EXPECT_FALSE(mAssets.blockMaterial->HasMatrix("_ColorShift"));
  EXPECT_FALSE(mAssets.propMaterial->HasMatrix("_ColorShift"));

  zone->blockMaterial()->SetMatrix("_ColorShift", glm::mat4(0.0f));
  zone->propMaterial()->SetMatrix("_ColorShift", glm::mat4(0.0f));
  mEngine.Step(1.0f / 30.0f);
  EXPECT_EQ(zone->blockMaterial()->GetMatrix("_ColorShift"), tint);
  EXPECT_EQ(zone->propMaterial()->GetMatrix("_ColorShift"), tint);
}

TEST_F(ZoneBodyTest, SpawnedObjectsTakeTheZonesPropAndShadowCopies) {
  auto renderer = [](GameObject* o, std::vector<std::string> names) {
    std::vector<std::shared_ptr<Material>> materials;
    for (const std::string& n : names) materials.push_back(n.empty() ? nullptr : std::make_shared<Material>(n));
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMaterials(std::move(materials));
    return r;
  };
  RealmZone* zone = Make<RealmZone>(mRoot);
  // Before a Setup the zone has no copies: nothing is swapped.
  GameObject* chest = GameObject::Create("Chest", mRoot);
  MeshRenderer* body = renderer(chest, {"M_Prop_Chest", "M_Prop_Lid"});
  zone->ReplacePropMaterial(*chest);
  EXPECT_EQ(body->materials()[0]->name(), "M_Prop_Chest");
  ASSERT_TRUE(zone->Setup(nullptr, Descriptor(40, 36, 3)));

  MeshRenderer* shadow = renderer(GameObject::Create("Shadow", chest), {"M_Chest_Shadow"});
  MeshRenderer* propShadow = renderer(GameObject::Create("Both", chest), {"M_Prop_Shadow"});
  MeshRenderer* other = renderer(GameObject::Create("Other", chest), {"m_prop_lower"});
  MeshRenderer* none = renderer(GameObject::Create("None", chest), {""});
  // A built model's blob shadow is known by its node: it carries no material of its own.
  MeshRenderer* blob = renderer(GameObject::Create("Shadow", GameObject::Create("Model", chest)), {""});
  GameObject* hidden = GameObject::Create("Hidden", chest);
  MeshRenderer* deep = renderer(GameObject::Create("Deep", hidden), {"M_Prop_Gem"});
  hidden->SetActive(false);
  zone->ReplacePropMaterial(*chest);
  // Only the first material of a renderer is looked at.
  EXPECT_EQ(body->materials()[0], zone->propMaterial());
  EXPECT_EQ(body->materials()[1]->name(), "M_Prop_Lid");
  EXPECT_EQ(shadow->materials()[0], zone->propShadowMaterial());
  // "_Prop" is swapped first; the copy's own name holds no "_Shadow".
  EXPECT_EQ(propShadow->materials()[0], zone->propMaterial());
  EXPECT_EQ(other->materials()[0]->name(), "m_prop_lower");
  EXPECT_EQ(none->materials()[0], nullptr);
  EXPECT_EQ(blob->materials()[0], zone->propShadowMaterial());
  EXPECT_EQ(deep->materials()[0], zone->propMaterial());
}

}  // namespace
