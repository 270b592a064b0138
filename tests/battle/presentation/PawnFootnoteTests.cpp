// The footnote ring's mesh and its per-frame health and highlight.

#include <cmath>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/BattlePawnInspector.h"
#include "battle/presentation/PawnFootnote.h"
#include "battle/presentation/PresentationFixture.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/Transform.h"
#include "platform/render/Renderer.h"
#include "support/BattleTestViews.h"

namespace pawn_footnote {

// The position comes from the object's transform, so a test moves the unit, and with it the ring,
// by moving the object.
class RingUnit : public Component, public TestUnit {
 public:
  RingUnit() : TestUnit(1240.0f, 1240.0f) {}
  glm::vec3 position() const override { return transform().position(); }
};

class PawnFootnoteTest : public PresentationFixture {
 protected:
  // The inspector's focus is static and would survive into the next test, still naming a unit of
  // this one. It is cleared before the fixture takes the scene down.
  void TearDown() override {
    BattlePawnInspector::TapInVain();
    PresentationFixture::TearDown();
  }
  RingUnit& Unit(int32_t team) {
    auto* unit = GameObject::Create("Unit")->AddComponent<RingUnit>();
    unit->mInfo.mTeam = team;
    return *unit;
  }
  // The filter and renderer are added before the footnote, and Setup fills the filter at once: the
  // mesh test reads it without stepping a frame.
  PawnFootnote& Ring(RingUnit& unit) {
    GameObject* object = GameObject::Create("Footnote");
    (void)object->AddComponent<MeshFilter>();
    (void)object->AddComponent<MeshRenderer>();
    auto* ring = object->AddComponent<PawnFootnote>();
    ring->Setup(unit);
    return *ring;
  }
  // atan2 answers between -180 and 180, so points past 180 degrees come out negative or wrapped.
  // The tests add 360 to these: the health arc's end at 165 + 210 = 375 reads as 15.
  static float Degrees(const glm::vec3& p) { return glm::degrees(std::atan2(p.z, p.x)); }
};

TEST_F(PawnFootnoteTest, TheMeshLaysOutItsFourArcs) {
  RingUnit& unit = Unit(1);
  PawnFootnote& ring = Ring(unit);
  ASSERT_TRUE(ring.mesh());
  EXPECT_EQ(ring.gameObject().GetComponent<MeshFilter>()->sharedMesh(), ring.mesh());
  const Mesh& mesh = *ring.mesh();
  // The vertices are 4 for the highlight, 32 pairs for health (4 to 67), 12 pairs for the border
  // (68 to 91) and 20 pairs for the outer arc (92 to 131). The quads are 1 + 31 + 11 + 15 = 58,
  // six indices each, which gives 348.
  ASSERT_EQ(mesh.vertices().size(), 132u);
  ASSERT_EQ(mesh.triangles().size(), 348u);
  const auto& v = mesh.vertices();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();

  // Health arc: 210 degrees from 165, radii 0.4 and 0.8; its texture spans 1240 / 400.
  EXPECT_NEAR(Degrees(v[4]), 165.0f, 1e-3f);
  EXPECT_NEAR(Degrees(v[67]) + 360.0f, 375.0f, 1e-3f);
  // In each pair the even vertex lies on the inner radius and the odd one on the outer.
  EXPECT_NEAR(glm::length(v[4]), 0.4f, 1e-5f);
  EXPECT_NEAR(glm::length(v[5]), 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(uv[66].x, 3.1f);
  EXPECT_FLOAT_EQ(uv[66].y, 0.5f);
  EXPECT_FLOAT_EQ(uv[67].y, 1.0f);
  EXPECT_EQ(c[4], PawnFootnote::allyColor);
  // Border arc: texture 0, 0.2, ... 0.3, 0.5 along it.
  EXPECT_NEAR(glm::length(v[68]), 0.38f, 1e-5f);
  EXPECT_NEAR(glm::length(v[69]), 0.82f, 1e-5f);
  EXPECT_FLOAT_EQ(uv[68].x, 0.0f);
  EXPECT_FLOAT_EQ(uv[70].x, 0.2f);
  EXPECT_NEAR(uv[88].x, 0.3f, 1e-6f);
  EXPECT_FLOAT_EQ(uv[90].x, 0.5f);
  EXPECT_EQ(c[68], PawnFootnote::allyBorderColor);
  // Outer arc: 150 degrees, blocks of four pairs, transparent.
  EXPECT_NEAR(Degrees(v[92]), 165.0f, 1e-3f);
  EXPECT_NEAR(Degrees(v[130]) + 360.0f, 315.0f, 1e-3f);
  // Pair 3 ends the first block with the texture at 1 and pair 4 starts the next at 0. They need
  // vertices of their own because one vertex cannot hold both coordinates.
  EXPECT_FLOAT_EQ(uv[92 + 2 * 3].x, 1.0f);
  EXPECT_FLOAT_EQ(uv[92 + 2 * 4].x, 0.0f);
  for (size_t i = 92; i < 132; ++i) EXPECT_EQ(c[i].a, 0) << i;
  // Highlight square, hidden.
  EXPECT_FLOAT_EQ(v[0].z, 1.6f);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c[i].a, 0);
  // Index order: highlight, 31 health quads, 11 border quads, then the outer ones, none
  // bridging two blocks (pairs 3 and 4 of the outer arc are never joined).
  const auto& t = mesh.triangles();
  EXPECT_EQ(t[6], 4u);
  EXPECT_EQ(t[7], 7u);
  EXPECT_EQ(t[8], 5u);
  EXPECT_EQ(t[6 + 31 * 6], 68u);
  for (size_t i = 6 + 42 * 6; i < t.size(); ++i) {
    const uint32_t pair = (t[i] - 92) / 2;
    EXPECT_GE(t[i], 92u);
    if (i % 3 == 0) {
      // Dividing a pair's number by four gives its block: pair 3 is in block 0 and pair 4 in block
      // 1, so an edge between them would make the two sides differ.
      const uint32_t other = (t[i + 1] - 92) / 2;
      EXPECT_EQ(pair / 4, other / 4) << i;
    }
  }
  // An enemy's colours.
  RingUnit& enemy = Unit(2);
  PawnFootnote& other = Ring(enemy);
  EXPECT_EQ(other.mesh()->colors()[4], PawnFootnote::enemyColor);
  EXPECT_EQ(other.mesh()->colors()[68], PawnFootnote::enemyBorderColor);
}

TEST_F(PawnFootnoteTest, HitPointsLightTheirShareOfPairs) {
  RingUnit& unit = Unit(1);
  PawnFootnote& ring = Ring(unit);
  struct Case {
    float hp;
    int lit;
  };
  // 32 x hp / 1240, halves to even.
  for (const Case c : {Case{620.0f, 16}, Case{1240.0f, 32}, Case{0.0f, 0}, Case{58.125f, 2}, Case{96.875f, 2},
                       Case{5000.0f, 32}, Case{-10.0f, 0}}) {
    // At 58.125 the share is 1.5 and rounds up to 2, while 96.875 gives 2.5 and rounds down to 2.
    // Values past either end are clamped: 5000 would be about 129 pairs and lights 32. One ring
    // serves all cases, so pairs must go dark as well as light up.
    unit.mHitpoints = c.hp;
    Steps(1);
    EXPECT_EQ(ring.litPairs(), c.lit) << c.hp;
    const auto& colors = ring.mesh()->colors();
    for (int k = 0; k < 32; ++k) {
      const uint8_t alpha = k < c.lit ? 220 : 0;
      // Pair k owns vertices 4 + 2k and 5 + 2k, after the highlight's four. With 16 lit, the last
      // lit pair is k = 15, vertices 34 and 35.
      EXPECT_EQ(colors[static_cast<size_t>(4 + 2 * k)].a, alpha);
      EXPECT_EQ(colors[static_cast<size_t>(5 + 2 * k)].a, alpha);
    }
  }
}

TEST_F(PawnFootnoteTest, TheFocusPawnGetsATurningHighlightAndTheRingGoesWithItsPawn) {
  RingUnit& unit = Unit(2);
  unit.transform().SetPosition({3.0f, 0.0f, 1.0f});
  PawnFootnote& ring = Ring(unit);
  Steps(1);
  EXPECT_EQ(ring.transform().position(), glm::vec3(3.0f, 0.0f, 1.0f));
  EXPECT_FALSE(ring.highlighted());

  BattlePawnInspector* tap = BattlePawnInspector::Create(unit);
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->gameObject().layer(), BattlePawnInspector::layer);
  // The tap makes the unit the shared focus; the ring is not told, and picks it up in its own
  // frame update.
  tap->OnTap();
  EXPECT_EQ(BattlePawnInspector::focus(), &unit);
  Steps(2);  // 1/8 s at 180 degrees a second: 22.5 degrees
  EXPECT_TRUE(ring.highlighted());
  const auto& v = ring.mesh()->vertices();
  EXPECT_EQ(ring.mesh()->colors()[0], PawnFootnote::enemyHighlightColor);
  EXPECT_NEAR(glm::degrees(std::atan2(v[0].x, v[0].z)), 22.5f, 1e-3f);  // +Z turned towards +X
  // The corner keeps its distance from the centre, so the square is turned and not stretched.
  EXPECT_NEAR(glm::length(v[0]), 1.6f, 1e-5f);

  BattlePawnInspector::TapInVain();
  Steps(1);
  EXPECT_FALSE(ring.highlighted());
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ring.mesh()->colors()[i].a, 0);

  // The ring removes itself on the frame after its unit dies, though the unit's object still
  // exists. The handle then tests false, while the plain reference must not be used any more.
  Ref<PawnFootnote> handle(&ring);
  unit.TestUnit::mAlive = false;
  Steps(1);
  EXPECT_FALSE(handle);
}

// Drawn off-screen from above: the lit half of the health arc shows the side's colour,
// the dark half the ground, and the border only its edges.
TEST_F(PawnFootnoteTest, TheRingDrawsItsLitShareOverTheGround) {
  std::string error;
  render::RendererOptions options;
  options.width = 320;
  options.height = 320;
  auto renderer = render::Renderer::Create(options, &error);
  ASSERT_TRUE(renderer) << error;
  // The renderer has to be attached before the engine steps, or there would be no drawn frame to
  // read back.
  renderer->Attach(engine);
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0.0f, 4.0f, 0.0f});
  // Looking straight down, the usual +Y up would be parallel to the view, so +Z serves as the top
  // of the picture.
  eye->transform().SetRotation(glm::quatLookAtLH(glm::vec3(0.0f, -1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
  auto* camera = eye->AddComponent<Camera>();
  // A black background makes whatever is not drawn read as near zero, which the darkness checks
  // below rely on.
  camera->SetBackgroundColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

  RingUnit& unit = Unit(1);
  PawnFootnote& ring = Ring(unit);
  unit.mHitpoints = 620.0f;  // 16 of 32 pairs: from 165 to about 270 degrees
  engine.Step(kFrame);
  std::vector<uint8_t> frame;
  ASSERT_TRUE(renderer->ReadPixels(frame));
  auto pixel = [&](float degrees, float radius) {
    const glm::vec3 p = camera->WorldToScreenPoint(
        glm::vec3(radius * std::cos(glm::radians(degrees)), 0.0f, radius * std::sin(glm::radians(degrees))));
    // Four bytes per pixel, row by row: the point (160, 160) starts at (160 x 320 + 160) x 4 =
    // 205440.
    const size_t i = (static_cast<size_t>(p.y) * 320 + static_cast<size_t>(p.x)) * 4;
    return Color32{frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
  };
  // Radius 0.6 is the middle of the health band. 200 degrees falls in the lit part, which ends
  // near 270, and 330 in the dark part, which runs on to 375.
  const Color32 lit = pixel(200.0f, 0.6f);
  const Color32 dark = pixel(330.0f, 0.6f);
  EXPECT_GT(lit.b, 150) << "the ally blue on the lit half";
  EXPECT_LT(dark.r + dark.g + dark.b, 30) << "the ground through the dark half";
  const Color32 borderEdge = pixel(330.0f, 0.77f);
  EXPECT_GT(borderEdge.b, 100) << "the border's outer edge, also over the dark half";
  EXPECT_LT(pixel(100.0f, 0.6f).b, 30) << "nothing outside the arc";
  (void)ring;
}

}  // namespace pawn_footnote
