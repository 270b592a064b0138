/*
 * Hangs a small square banner from a node and runs the engine frame by frame to see how its cloth
 * moves. The fixture builds the node inactive, adds the filter, renderer and cloth, applies the
 * test's settings and then activates it, so the cloth starts with its settings in place. A step of
 * zero seconds starts the cloth without simulating, and later steps move the vertices that are not
 * pinned. Results are read from the cloth's world positions, pin weights, edges and step count,
 * and from the mesh copy it hands to the filter. Repeated runs also check that seeded gusts give
 * identical positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/Cloth.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/PlatformComponents.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace {

constexpr int kClothSide = 5;  // vertices along each edge of the test banner
// A power of two, so the rest positions are exact floats and the tests may compare them with
// equality.
constexpr float kClothSpacing = 0.25f;

// A banner of kClothSide x kClothSide vertices in the XY plane, row 0 at the top (y = 0), rows
// going down.
std::shared_ptr<Mesh> ClothBanner() {
  auto mesh = std::make_shared<Mesh>("Banner");
  std::vector<glm::vec3> vertices;
  // Vertex r * kClothSide + c is row r, column c. The tests rely on this: indices 0 to 4 are the
  // top row and 24 is the bottom right corner at (1, -1, 0).
  for (int r = 0; r < kClothSide; ++r)
    for (int c = 0; c < kClothSide; ++c) vertices.emplace_back(c * kClothSpacing, -r * kClothSpacing, 0.0f);
  std::vector<uint32_t> triangles;
  for (uint32_t r = 0; r + 1 < kClothSide; ++r)
    for (uint32_t c = 0; c + 1 < kClothSide; ++c) {
      // The cell's corners are a and b above, d and e below. Both triangles share the side a-e,
      // which is why a cell adds exactly one diagonal to the cloth's edges.
      const uint32_t a = r * kClothSide + c, b = a + 1, d = a + kClothSide, e = d + 1;
      triangles.insert(triangles.end(), {a, b, e, a, e, d});
    }
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  return mesh;
}

class ClothTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPlatformComponents(); }

  // A banner hanging from a node at `at`, its cloth set up by `setup` before it starts.
  template <class Setup>
  Cloth& Hang(const glm::vec3& at, Setup setup) {
    GameObject* o = GameObject::Create("Banner");
    // The node stays inactive until its mesh and settings are in place, as activating it earlier
    // would let the cloth start without them. The returned reference is good until the node is
    // destroyed.
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>()->SetSharedMesh(mShared);
    (void)o->AddComponent<MeshRenderer>();
    Cloth& cloth = *o->AddComponent<Cloth>();
    setup(cloth);
    o->SetActive(true);
    return cloth;
  }
  Cloth& Hang(const glm::vec3& at) {
    return Hang(at, [](Cloth&) {});
  }
  void Seconds(float s) {
    // Rounded to whole frames, so a product a hair under a whole number does not lose one: 3
    // seconds is 180 steps.
    for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i) engine.Step(1.0f / 60.0f);
  }
  // The mean position of the vertices below the top row.
  static glm::vec3 FreeCentre(const Cloth& cloth) {
    glm::vec3 sum(0.0f);
    int n = 0;
    // Starts past the top row, which is pinned by default and would pull the mean towards rest.
    // The mesh needs more than one row, or this divides by zero.
    for (size_t i = kClothSide; i < cloth.positions().size(); ++i, ++n) sum += cloth.positions()[i];
    return sum / static_cast<float>(n);
  }

  Engine engine;
  std::shared_ptr<Mesh> mShared = ClothBanner();
};

TEST_F(ClothTest, TheTopRowStaysWhileTheRestSwingsAndEdgesKeepTheirLengths) {
  Cloth& cloth = Hang({1.0f, 5.0f, 0.0f}, [](Cloth& c) { c.externalAcceleration = {0.0f, 0.0f, 3.0f}; });
  engine.Step(0.0f);  // starts it
  ASSERT_EQ(cloth.positions().size(), static_cast<size_t>(kClothSide * kClothSide));
  // Without a list the top row is pinned, nothing else.
  for (size_t i = 0; i < cloth.pinWeights().size(); ++i)
    EXPECT_EQ(cloth.pinWeights()[i], i < kClothSide ? 1.0f : 0.0f) << i;
  // 5 x 5 vertices: 4 x 5 rows, 5 x 4 columns and one diagonal a cell.
  EXPECT_EQ(cloth.edges().size(), 56u);

  Seconds(3.0f);
  // Exact equality, because a pinned vertex must not drift even by rounding.
  for (size_t i = 0; i < kClothSide; ++i)
    EXPECT_EQ(cloth.positions()[i], glm::vec3(1.0f + i * kClothSpacing, 5.0f, 0.0f)) << "pinned vertex " << i;
  EXPECT_GT(FreeCentre(cloth).z, 0.2f) << "the wind swings the free rows out";
  for (const Cloth::Edge& e : cloth.edges()) {
    const float length = glm::distance(cloth.positions()[e.a], cloth.positions()[e.b]);
    EXPECT_NEAR(length, e.rest, e.rest * 0.05f) << e.a << "-" << e.b;
  }
  // The filter draws the cloth's own copy, in the node's space; the shared mesh is as it was.
  const MeshFilter& filter = *cloth.gameObject().GetComponent<MeshFilter>();
  ASSERT_EQ(filter.sharedMesh(), cloth.mesh());
  EXPECT_NE(cloth.mesh(), mShared);
  EXPECT_TRUE(cloth.mesh()->dynamic());
  EXPECT_EQ(mShared->vertices()[kClothSide * kClothSide - 1], glm::vec3(1.0f, -1.0f, 0.0f));
  // Mesh vertices are in the node's space and positions() is in world space. The node is neither
  // turned nor scaled, so adding its position converts one to the other.
  const glm::vec3 local = cloth.mesh()->vertices()[kClothSide * kClothSide - 1];
  EXPECT_NEAR(glm::distance(local + glm::vec3(1.0f, 5.0f, 0.0f), cloth.positions()[kClothSide * kClothSide - 1]), 0.0f,
              1e-4f);
}

TEST_F(ClothTest, WindPushesTheClothDownwindAndRandomGustsAreTheSameEveryRun) {
  auto run = [&](glm::vec3 wind) {
    Cloth& cloth = Hang({0.0f, 0.0f, 0.0f}, [&](Cloth& c) {
      c.externalAcceleration = wind;
      c.randomAcceleration = {2.0f, 2.0f, 2.0f};
      c.seed = 7;
    });
    Seconds(2.0f);
    // A copy, since the cloth that owns the positions is destroyed on the next line.
    const std::vector<glm::vec3> positions = cloth.positions();
    Object::DestroyImmediate(&cloth.gameObject());
    engine.Step(0.0f);
    return positions;
  };
  const std::vector<glm::vec3> east = run({10.0f, 0.0f, 0.0f});
  const std::vector<glm::vec3> north = run({0.0f, 0.0f, 10.0f});
  float eastX = 0.0f, northZ = 0.0f;
  for (size_t i = kClothSide; i < east.size(); ++i) {
    // The node sits at the origin, so the shared mesh's x is the rest x. Rest z is 0, so below z
    // is already the displacement.
    eastX += east[i].x - mShared->vertices()[i].x;
    northZ += north[i].z;
  }
  EXPECT_GT(eastX / (east.size() - kClothSide), 0.1f) << "blown towards +X";
  EXPECT_GT(northZ / (north.size() - kClothSide), 0.1f) << "blown towards +Z";
  // Compares floats for equality, so the repeat must match exactly, not merely come close.
  EXPECT_EQ(run({10.0f, 0.0f, 0.0f}), east) << "the same seed, the same gusts";
}

TEST_F(ClothTest, AZeroDeltaChangesNothingAndALongFrameRunsAFewSubsteps) {
  Cloth& cloth = Hang({0.0f, 2.0f, 0.0f});
  for (int i = 0; i < 5; ++i) engine.Step(0.0f);
  EXPECT_EQ(cloth.steps(), 0u);
  ASSERT_NE(cloth.mesh(), nullptr);
  EXPECT_EQ(cloth.mesh()->vertices(), mShared->vertices());
  for (size_t i = 0; i < cloth.positions().size(); ++i)
    EXPECT_EQ(cloth.positions()[i], mShared->vertices()[i] + glm::vec3(0.0f, 2.0f, 0.0f));
  // Ten seconds would take far more substeps than one frame may run. The rest is dropped, as the
  // following normal frame adds a single step instead of catching up.
  engine.Step(10.0f);
  EXPECT_EQ(cloth.steps(), static_cast<uint64_t>(Cloth::kMaxSubstepsPerFrame));
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(cloth.steps(), static_cast<uint64_t>(Cloth::kMaxSubstepsPerFrame + 1)) << "the long frame is not owed";
}

TEST_F(ClothTest, TemplatesListPinnedVerticesAndABadListIsRefused) {
  // 0 and 4 are the two top corners. Giving a list replaces the default, so vertices 1 to 3 come
  // loose.
  const nlohmann::ordered_json pinned = {0, 4, 99};
  Cloth& cloth = Hang({0.0f, 0.0f, 0.0f}, [&](Cloth& c) {
    const ComponentProperty* p = ComponentRegistry::FindFor(c)->FindProperty("pinned");
    ASSERT_NE(p, nullptr);
    std::string error;
    ASSERT_TRUE(p->fromJson(&c, pinned, error)) << error;
    LogCapture log;
    // A bad value still returns true: it is logged and skipped, not reported as an error. The
    // earlier list stays in force, as the weights below show.
    ASSERT_TRUE(p->fromJson(&c, nlohmann::ordered_json{"top"}, error));
    EXPECT_TRUE(log.Contains("pinned is not a list of vertex indices"));
  });
  engine.Step(1.0f / 60.0f);
  std::vector<float> expected(kClothSide * kClothSide, 0.0f);
  expected[0] = expected[4] = 1.0f;  // 99 is past the mesh: ignored
  EXPECT_EQ(cloth.pinWeights(), expected);
}

TEST_F(ClothTest, AnObjectWithoutAMeshWarnsAndStaysStill) {
  // Must exist before the step, since the warning is logged when the cloth starts.
  LogCapture log;
  GameObject* o = GameObject::Create("Flag");
  Cloth& cloth = *o->AddComponent<Cloth>();
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("Cloth on Flag: no mesh to move"));
  EXPECT_TRUE(cloth.positions().empty());
  EXPECT_EQ(cloth.steps(), 0u);
}

}  // namespace
