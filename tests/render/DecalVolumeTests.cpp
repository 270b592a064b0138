/*
 * Checks the meshes that the decal volumes build: vertex and index counts, key corners, winding,
 * and when a mesh is rewritten or replaced. Volumes are made by the fixture and have no mesh until
 * engine.Step; steps of 0 s are enough because only the frame matters. Shape fields are set
 * directly on the component between steps, and the next step picks them up. Expected counts follow
 * from the resolution n: a cylinder has 2n + 2 vertices, a shell 4n, and a fan 4n with its open
 * ends closed by caps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/PlatformComponents.h"
#include "platform/Template.h"
#include "render/DecalVolumeCylinder.h"
#include "render/DecalVolumeCylinderShell.h"
#include "render/DecalVolumeFanShell.h"
#include "render/RenderComponents.h"

namespace {

void DecalNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-5f)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// Angles are measured in the xz plane from +x towards +z, so 90 degrees is (0, 0, 1).
glm::vec3 FanDirection(float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(a), 0.0f, std::sin(a)};
}

// The mesh is closed and faces out, which the decal's stencil count needs: every edge is
// crossed once each way by its two triangles, and the volume enclosed by the faces'
// winding (front faces clockwise from outside, so cross(b - a, c - a) points out) is
// positive.
void ExpectClosedAndFacingOut(const Mesh& mesh, const char* what) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  // Counts directed edges: triangle (a, b, c) adds ab, bc and ca. In a closed, evenly wound mesh
  // the neighbour adds the same edge reversed, so a count of 2 means a flipped or doubled face.
  // Edges are matched by index, so corners that coincide but are not shared count as open.
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  float volume = 0.0f;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    ASSERT_LT(std::max({t[i], t[i + 1], t[i + 2]}), v.size()) << what;
    for (size_t k = 0; k < 3; ++k) ++edges[{t[i + k], t[i + (k + 1) % 3]}];
    // Signed volume of the tetrahedron from the origin to this face. Single terms may be negative,
    // as for a shell whose inner wall faces the origin, but over a closed mesh the sum is the
    // enclosed volume.
    volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]])) / 6.0f;
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << what << ": edge " << edge.first << "-" << edge.second;
    EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << what << ": open edge " << edge.first << "-" << edge.second;
  }
  EXPECT_GT(volume, 0.0f) << what << ": faces point in";
}

class DecalVolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
  }

  template <class T>
  T& Volume(const char* name = "Decal") {
    GameObject* o = GameObject::Create(name);
    (void)o->AddComponent<MeshRenderer>();
    return *o->AddComponent<T>();
  }

  Engine engine;
};

TEST_F(DecalVolumeTest, DefaultShapesHaveTheirCountsCornersAndFaceOut) {
  auto& cylinder = Volume<DecalVolumeCylinder>("Cylinder");
  auto& shell = Volume<DecalVolumeCylinderShell>("Shell");
  auto& fan = Volume<DecalVolumeFanShell>("Fan");
  EXPECT_EQ(cylinder.mesh(), nullptr) << "no mesh before the first frame";
  engine.Step(0.0f);

  ASSERT_NE(cylinder.mesh(), nullptr);
  const Mesh& c = *cylinder.mesh();
  // Resolution 16: 2 centres and 16 × 2 rim vertices make 34. Each segment has one bottom, one top
  // and two side triangles, so 16 × 4 × 3 = 192 indexes.
  EXPECT_EQ(c.vertices().size(), 34u);
  EXPECT_EQ(c.triangles().size(), 192u);
  EXPECT_TRUE(c.colors().empty());
  DecalNear(c.vertices()[0], {0.0f, -0.5f, 0.0f}, "cylinder bottom centre");
  DecalNear(c.vertices()[1], {0.0f, 0.5f, 0.0f}, "cylinder top centre");
  DecalNear(c.vertices()[2], {0.5f, -0.5f, 0.0f}, "cylinder vertex 2");
  DecalNear(c.vertices()[3], {0.5f, 0.5f, 0.0f}, "cylinder vertex 3");
  ExpectClosedAndFacingOut(c, "cylinder");

  ASSERT_NE(shell.mesh(), nullptr);
  const Mesh& s = *shell.mesh();
  // Four vertices for each of 16 directions. A segment has four walls of two triangles, 24
  // indexes, and 16 × 24 = 384.
  EXPECT_EQ(s.vertices().size(), 64u);
  EXPECT_EQ(s.triangles().size(), 384u);
  DecalNear(s.vertices()[0], {1.0f, -0.5f, 0.0f}, "shell vertex 0");
  DecalNear(s.vertices()[1], {0.5f, -0.5f, 0.0f}, "shell vertex 1");
  DecalNear(s.vertices()[2], {1.0f, 0.5f, 0.0f}, "shell vertex 2");
  DecalNear(s.vertices()[3], {0.5f, 0.5f, 0.0f}, "shell vertex 3");
  // The last segment closes onto the first: its triangles use 60..63 and 0..3 only.
  const std::vector<uint32_t> last(s.triangles().end() - 24, s.triangles().end());
  for (uint32_t i : last) EXPECT_TRUE(i >= 60 || i <= 3) << i;
  EXPECT_NE(std::find(last.begin(), last.end(), 0u), last.end());
  EXPECT_NE(std::find(last.begin(), last.end(), 3u), last.end());
  ASSERT_EQ(s.colors().size(), 64u);
  EXPECT_EQ(s.colors()[63], (Color32{255, 255, 255, 255}));
  ExpectClosedAndFacingOut(s, "shell");

  ASSERT_NE(fan.mesh(), nullptr);
  const Mesh& f = *fan.mesh();
  // The 16 directions bound only 15 segments: 15 × 24 = 360, plus two end caps of two triangles,
  // gives 372.
  EXPECT_EQ(f.vertices().size(), 64u);
  EXPECT_EQ(f.triangles().size(), 372u);
  EXPECT_TRUE(f.colors().empty());
  ASSERT_EQ(fan.directions().size(), 16u);
  // The default fan spans 120 degrees centred on +z, from 30 to 150, with 15 gaps of 8 degrees.
  DecalNear(fan.directions()[0], FanDirection(30.0f), "fan direction 0");
  DecalNear(fan.directions()[15], FanDirection(150.0f), "fan direction 15");
  DecalNear(f.vertices()[0], FanDirection(30.0f) + glm::vec3(0.0f, -0.5f, 0.0f), "fan vertex 0");
  // The caps come last. The two quads are wound opposite ways, since the ends of the fan face
  // opposite sides.
  const std::vector<uint32_t> caps(f.triangles().end() - 12, f.triangles().end());
  EXPECT_EQ(caps, (std::vector<uint32_t>{0, 3, 2, 0, 1, 3, 60, 63, 61, 60, 62, 63}));
  ExpectClosedAndFacingOut(f, "fan");

  for (const DecalVolume* v :
       {static_cast<DecalVolume*>(&cylinder), static_cast<DecalVolume*>(&shell), static_cast<DecalVolume*>(&fan)}) {
    const Mesh& m = *v->mesh();
    EXPECT_TRUE(m.dynamic());
    EXPECT_EQ(m.bounds().center(), glm::vec3(0.0f));
    // The bounds are a fixed 999 cube, whatever the shape; extents are half sizes.
    EXPECT_EQ(m.bounds().extents() * 2.0f, glm::vec3(999.0f));
    EXPECT_EQ(v->gameObject().GetComponent<MeshFilter>()->sharedMesh(), v->mesh());
  }
}

TEST_F(DecalVolumeTest, ShapeChangesMoveVerticesAndResolutionReplacesTheMesh) {
  auto& shell = Volume<DecalVolumeCylinderShell>();
  engine.Step(0.0f);
  // Pointer identity tells an in-place rewrite from a new mesh, and the version number shows
  // whether the mesh was written at all.
  const Mesh* first = shell.mesh().get();
  const uint64_t version = first->version();

  // Float noise and a colour alone rebuild nothing.
  shell.outerRadius = 1.0f + 1e-8f;
  // The colour lives in the vertices, so a change of colour alone stays unseen until something
  // else rebuilds them.
  shell.color = {1.0f, 0.0f, 0.0f, 1.0f};
  engine.Step(0.0f);
  EXPECT_EQ(shell.mesh()->version(), version);
  EXPECT_EQ(shell.mesh()->colors()[0], (Color32{255, 255, 255, 255}));

  // A new height moves the vertices in the same mesh and takes the colour.
  shell.height = 2.0f;
  engine.Step(0.0f);
  EXPECT_EQ(shell.mesh().get(), first);
  EXPECT_GT(shell.mesh()->version(), version);
  DecalNear(shell.mesh()->vertices()[0], {1.0f, -1.0f, 0.0f}, "moved");
  EXPECT_EQ(shell.mesh()->colors()[0], (Color32{255, 0, 0, 255}));

  // A new resolution makes a new mesh of the new size, given to the filter.
  shell.resolution = 8;
  engine.Step(0.0f);
  ASSERT_NE(shell.mesh(), nullptr);
  EXPECT_EQ(shell.mesh()->vertices().size(), 32u);
  EXPECT_EQ(shell.mesh()->triangles().size(), 192u);
  EXPECT_EQ(shell.gameObject().GetComponent<MeshFilter>()->sharedMesh(), shell.mesh());
}

TEST_F(DecalVolumeTest, FanDirectionsFollowTheAngleAndAFreshResolution) {
  auto& fan = Volume<DecalVolumeFanShell>();
  engine.Step(0.0f);
  fan.fanAngle = 90.0f;
  engine.Step(0.0f);
  DecalNear(fan.directions()[0], FanDirection(45.0f), "turned to the new angle");
  DecalNear(fan.directions()[15], FanDirection(135.0f), "turned to the new angle");
  DecalNear(fan.mesh()->vertices()[60], FanDirection(135.0f) + glm::vec3(0.0f, -0.5f, 0.0f), "last outer-bottom");

  // Same angle, new resolution: the new table spans the fan again.
  fan.resolution = 3;
  engine.Step(0.0f);
  ASSERT_EQ(fan.directions().size(), 3u);
  DecalNear(fan.directions()[0], FanDirection(45.0f), "edge");
  DecalNear(fan.directions()[1], FanDirection(90.0f), "middle");
  DecalNear(fan.directions()[2], FanDirection(135.0f), "edge");
  EXPECT_EQ(fan.mesh()->triangles().size(), 24u * 3u - 12u);
}

TEST_F(DecalVolumeTest, ResolutionOutOfRangeIsClampedWithOneWarning) {
  struct Case {
    int resolution;
    bool fan;
    size_t vertices;
  };
  // The lower limit is one direction for the shell (4 vertices) and two for the fan (8), since a
  // fan needs two edges. The huge value comes back as kMaximumResolution.
  for (const Case c : {Case{0, false, 4}, Case{-3, false, 4}, Case{1, true, 8}, Case{0, true, 8},
                       Case{100000000, false, 4 * DecalVolume::kMaximumResolution}}) {
    SCOPED_TRACE(testing::Message() << c.resolution << (c.fan ? " fan" : " shell"));
    LogCapture log;
    DecalVolume& v = c.fan ? static_cast<DecalVolume&>(Volume<DecalVolumeFanShell>())
                           : static_cast<DecalVolume&>(Volume<DecalVolumeCylinderShell>());
    v.resolution = c.resolution;
    engine.Step(0.0f);
    // The second frame would repeat the warning if the clamping were reported each time.
    engine.Step(0.0f);
    ASSERT_NE(v.mesh(), nullptr);
    EXPECT_EQ(v.mesh()->vertices().size(), c.vertices);
    // A fan with a single direction would have zero gaps to divide its angle by, which is where a
    // NaN could come from.
    for (const glm::vec3& p : v.mesh()->vertices()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    int warnings = 0;
    for (const auto& e : log.Entries()) warnings += e.message.find("resolution") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    Object::DestroyImmediate(&v.gameObject());
  }
}

TEST_F(DecalVolumeTest, TemplatePropertiesReachTheShapeAndTheMeshDiesWithTheComponent) {
  const auto tpl = Template::Parse(R"({"name": "Ring", "components": [
      {"type": "MeshRenderer"},
      {"type": "DecalVolumeCylinderShell", "properties": {"resolution": 12, "height": 0.4, "innerRadius": 1.2,
       "outerRadius": 1.5, "color": [1, 0.5, 0, 1]}}]})",
                                   "Ring.json");
  ASSERT_NE(tpl, nullptr);
  GameObject* o = Instantiate(tpl);
  ASSERT_NE(o, nullptr);
  auto* shell = o->GetComponent<DecalVolumeCylinderShell>();
  ASSERT_NE(shell, nullptr);
  engine.Step(0.0f);
  ASSERT_NE(shell->mesh(), nullptr);
  EXPECT_EQ(shell->mesh()->vertices().size(), 48u);
  DecalNear(shell->mesh()->vertices()[0], {1.5f, -0.2f, 0.0f}, "outer bottom");
  // 0.5 × 255 = 127.5 is cut to 127, not rounded up.
  EXPECT_EQ(shell->mesh()->colors()[0], (Color32{255, 127, 0, 255}));

  // A weak pointer does not keep the mesh alive, so it expires only when both the component and
  // the filter have let go.
  std::weak_ptr<Mesh> mesh = shell->mesh();
  Object::DestroyImmediate(shell);
  EXPECT_TRUE(mesh.expired()) << "the filter lets the mesh go with its builder";
  EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
}

}  // namespace
