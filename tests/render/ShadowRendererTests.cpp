/*
 * Checks the leg shadows of a character from geometry to material values: two capsules built from
 * foot and thigh sockets, a copy of each stretched away from every light, and the screen position,
 * radius and alpha handed to the shader. The fixture builds ground, camera, lights and hero, and
 * one engine step then runs the whole chain; expected values are worked out again from the same
 * sockets. Later tests cover volumes coming and going with their lights, incomplete rigs,
 * degenerate legs and unusable settings. Root objects are kept as Refs so TearDown can destroy
 * those still alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LayerMask.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/PlatformComponents.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "render/RenderComponents.h"
#include "render/ShadowLight.h"
#include "render/ShadowRenderer.h"

namespace {

constexpr float kEps = 1e-4f;
// Foot and root radii differ so that swapped ends show up in the vertices.
constexpr float rF = 0.1f;
constexpr float rR = 0.2f;

// A NaN in either point makes the comparison false, so a broken vertex fails here instead of
// slipping through.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = kEps) { return glm::distance(a, b) <= eps; }

// A hero whose left leg runs straight up from (-0.2, footHeight, 0) to one unit above it
// and whose right leg from (0.2, footHeight, 0.1) to (0.2, footHeight + 1, 0), over a
// box of ground on "Default" with its top at y = 0, seen by a camera from the front.
class ShadowRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
    // The resource root is static; it is remembered here and put back in TearDown so other tests
    // find their own.
    mRoot = Resources::Root();
    Resources::SetRoot(std::filesystem::path(GAME_SOURCE_DIR) / "data" / "Resources");
  }
  void TearDown() override {
    // A test may have destroyed some of these itself, as with the torch; such a Ref yields null
    // and is skipped.
    for (const Ref<GameObject>& o : mMade)
      if (GameObject* live = o.Get()) Object::DestroyImmediate(live);
    Resources::SetRoot(mRoot);
  }

  GameObject* Made(const char* name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    // Only roots are recorded, since children go with their parent.
    if (!parent) mMade.emplace_back(o);
    return o;
  }
  void Ground() {
    GameObject* o = Made("Ground");
    o->SetLayer(LayerMask::NameToLayer("Default"));
    // A box one unit high centred at -0.5 has its top at y = 0, the height that the expected
    // landing points assume.
    o->transform().SetPosition({0.0f, -0.5f, 0.0f});
    o->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
  }
  Camera& FrontCamera() {
    GameObject* o = Made("Main Camera");
    o->SetTag("MainCamera");
    // Eight back and three up with a 20 degree downward pitch looks almost at the origin (3 / 8 is
    // the tangent of about 20.6 degrees), so the feet are near the middle of the view.
    o->transform().SetPosition({0.0f, 3.0f, -8.0f});
    o->transform().SetEulerAngles({20.0f, 0.0f, 0.0f});
    return *o->AddComponent<Camera>();
  }
  // A directional light is described by its angles and a point light by its position, so callers
  // leave the position out for the former.
  ShadowLight& Sun(const char* name, const glm::vec3& euler, LightType type = LightType::Directional,
                   const glm::vec3& position = glm::vec3(0.0f)) {
    GameObject* o = Made(name);
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(euler);
    o->AddComponent<Light>()->SetType(type);
    return *o->AddComponent<ShadowLight>();
  }
  // The hero and its rig; `without` names a socket left out of the rig.
  ShadowRenderer& Hero(float footHeight, const std::string& without = {}) {
    GameObject* hero = Made("Hero");
    hero->SetLayer(LayerMask::NameToLayer("Pawn"));
    // The socket object is created even when it is left out of the rig, so the hero has four
    // children either way and only the reference is empty. With the hero at the origin, world and
    // local positions agree.
    auto socket = [&](const char* name, const glm::vec3& at) {
      GameObject* o = Made(name, hero);
      o->transform().SetPosition(at);
      return without == name ? Ref<GameObject>() : Ref<GameObject>(o);
    };
    ShadowRig rig;
    rig.leftFootSocket = socket("Socket_Foot_L", {-0.2f, footHeight, 0.0f});
    rig.leftThigh = socket("Bip01 L Thigh", {-0.2f, footHeight + 1.0f, 0.0f});
    // The right foot is 0.1 forward of its thigh, which gives one slanted leg and so a rotation
    // that is not the identity.
    rig.rightFootSocket = socket("Socket_Foot_R", {0.2f, footHeight, 0.1f});
    rig.rightThigh = socket("Bip01 R Thigh", {0.2f, footHeight + 1.0f, 0.0f});
    rig.shadowRadiusAtFoot = rF;
    rig.shadowRadiusAtRoot = rR;
    rig.name = "Hero";
    ShadowRenderer& shadow = *hero->AddComponent<ShadowRenderer>();
    // Setup comes last because it checks the sockets and switches the component off if one is
    // missing.
    shadow.Setup(rig);
    mHero = hero;
    return shadow;
  }
  static const glm::vec4 Vector(const ShadowRenderer::PerLightInstance& instance, int leg, const char* name) {
    // The fallback of -1 tells a property that was never set from one that was set to zero.
    return instance.mMaterial[static_cast<size_t>(leg)]->GetColor(name, glm::vec4(-1.0f));
  }

  Engine engine;
  std::filesystem::path mRoot;
  std::vector<Ref<GameObject>> mMade;
  Ref<GameObject> mHero;
};

TEST_F(ShadowRendererTest, TheCapsulesFollowTheLegsAndShareOneTriangleList) {
  Ground();
  FrontCamera();
  ShadowRenderer& shadow = Hero(0.0f);
  ASSERT_TRUE(shadow.isSetUp());
  EXPECT_EQ(shadow.numVerticesPerLongitude(), 8);
  // Two poles plus six strips of eight: 2 + 6 x 8 = 50. Strip s starts at 2 + 8 * s, so strip 1
  // begins at 10 and the last at 42.
  EXPECT_EQ(shadow.numVerticesPerLeg(), 50);
  EXPECT_EQ(shadow.layerMask(), LayerMask::GetMask({"Default"})) << "no CastleScene layer in the table";
  const std::vector<uint32_t>& indices = shadow.indices();
  // Each strip has two cap triangles and two for each of its seven ring gaps: 16 triangles, 48
  // indices, and 6 x 48 = 288. The last strip therefore opens at 240.
  ASSERT_EQ(indices.size(), 288u);
  // Strip 0 opens with the foot cap, the thigh cap and the pair of rings 4 and 5.
  EXPECT_EQ((std::vector<uint32_t>(indices.begin(), indices.begin() + 12)),
            (std::vector<uint32_t>{0, 10, 2, 1, 9, 17, 4, 12, 5, 12, 13, 5}));
  // The last strip wraps onto the first.
  EXPECT_EQ((std::vector<uint32_t>(indices.begin() + 240, indices.begin() + 246)),
            (std::vector<uint32_t>{0, 2, 42, 1, 49, 9}));
  // Indices count within one leg, which lets both legs use the same list.
  for (uint32_t i : indices) EXPECT_LT(i, 50u);

  engine.Step(1.0f / 60.0f);
  const std::vector<glm::vec3>& v = shadow.vertices();
  // Both legs lie back to back, so vertex j of the right leg is element 50 + j.
  ASSERT_EQ(v.size(), 100u);
  const glm::vec3 A(-0.2f, 0.0f, 0.0f), B(-0.2f, 1.0f, 0.0f);
  // Flat end discs: the poles at sin 72 degrees of the radius.
  EXPECT_TRUE(Near(v[0], A + glm::vec3(0.0f, -0.95105654f * rF, 0.0f)));
  EXPECT_TRUE(Near(v[1], B + glm::vec3(0.0f, 0.95105654f * rR, 0.0f)));
  EXPECT_TRUE(Near(shadow.baseNormals()[0], {0.0f, -1.0f, 0.0f}));
  // Strip 0 faces +Z: ring 2 at -72 degrees round the foot, ring 9 at +72 round the root.
  const float c72 = std::cos(glm::radians(72.0f)), s72 = std::sin(glm::radians(72.0f));
  // The ring sits at the same height as the pole, sin 72 degrees of the radius, and that is what
  // makes the cap flat.
  EXPECT_TRUE(Near(v[2], A + glm::vec3(0.0f, -s72, c72) * rF));
  EXPECT_TRUE(Near(v[9], B + glm::vec3(0.0f, s72, c72) * rR));
  // The inserted rings: radius from the default curve, a third and two thirds up.
  EXPECT_NEAR(shadow.legCurve.Evaluate(1.0f / 3.0f), 0.162963f, 1e-5f);
  // The curve eases the radius from foot to root: 0.1 + 0.1 x 0.163 is about 0.116 a third of the
  // way up, where a straight taper would give 0.133.
  const float r5 = rF + (rR - rF) * shadow.legCurve.Evaluate(1.0f / 3.0f);
  const float r6 = rF + (rR - rF) * shadow.legCurve.Evaluate(2.0f / 3.0f);
  EXPECT_TRUE(Near(v[5], A + (B - A) / 3.0f + glm::vec3(0.0f, 0.0f, r5)));
  EXPECT_TRUE(Near(v[6], A + (B - A) * (2.0f / 3.0f) + glm::vec3(0.0f, 0.0f, r6)));
  // Strip 1 (60 degrees round) of ring 4 lies on the foot's equator.
  EXPECT_TRUE(Near(v[12], A + glm::vec3(std::sin(glm::radians(60.0f)), 0.0f, 0.5f) * rF));
  // Leg 1 is the right leg, element 50 + j; its slanted leg turns the shape.
  const glm::vec3 A1(0.2f, 0.0f, 0.1f), B1(0.2f, 1.0f, 0.0f);
  const glm::vec3 d1 = glm::normalize(B1 - A1);
  EXPECT_TRUE(Near(v[50], A1 - d1 * (0.95105654f * rF)));
  EXPECT_TRUE(Near(v[51], B1 + d1 * (0.95105654f * rR)));
  // The rotation carries the upright capsule's axis onto the direction from foot to thigh.
  EXPECT_TRUE(Near(shadow.legRotations()[1] * glm::vec3(0.0f, 1.0f, 0.0f), d1));
  // Ring offsets are turned with the leg, so the rings stay square to a slanted axis.
  EXPECT_TRUE(Near(v[50 + 5], A1 + (B1 - A1) / 3.0f + shadow.legRotations()[1] * glm::vec3(0.0f, 0.0f, r5)));
}

TEST_F(ShadowRendererTest, VerticesFacingAwayFromTheLightArePushedAlongIt) {
  Ground();
  FrontCamera();
  ShadowLight& sun = Sun("Sun", {60.0f, 30.0f, 0.0f});
  ShadowRenderer& shadow = Hero(0.5f);
  // Set apart from the reach of 5 that the other tests get by default, so the field is seen to be
  // used.
  shadow.volumeExtrusion = 3.0f;
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(shadow.perLightInstances().size(), 1u);
  const ShadowRenderer::PerLightInstance& instance = shadow.perLightInstances()[0];
  const glm::vec3 dir = sun.transform().forward();
  int pushed = 0, kept = 0;
  for (int leg = 0; leg < 2; ++leg) {
    const auto& out = instance.mVertices[static_cast<size_t>(leg)];
    ASSERT_EQ(out.size(), 50u);
    const glm::quat R = shadow.legRotations()[static_cast<size_t>(leg)];
    for (size_t j = 0; j < 50; ++j) {
      const glm::vec3 base = shadow.vertices()[static_cast<size_t>(leg) * 50 + j];
      // Base normals belong to the upright capsule and have to be turned with the leg before they
      // are compared with the light. An exact right angle counts as facing the light.
      const bool away = glm::dot(R * shadow.baseNormals()[j], dir) > 0.0f;
      // A vertex is pushed by the full reach or not at all; the angle does not scale it.
      EXPECT_TRUE(Near(out[j], away ? base + dir * 3.0f : base)) << leg << " " << j;
      (away ? pushed : kept) += 1;
    }
    // The mesh the volume object draws holds the same list.
    EXPECT_EQ(instance.mMesh[static_cast<size_t>(leg)]->vertices(), out);
    // Stretching moves vertices and leaves the triangles alone, so the shared index list still
    // fits.
    EXPECT_EQ(instance.mMesh[static_cast<size_t>(leg)]->triangles(), shadow.indices());
    EXPECT_TRUE(instance.mMesh[static_cast<size_t>(leg)]->dynamic());
  }
  // The loop would also agree if every vertex fell on one side; these two make sure both cases
  // were met.
  EXPECT_GT(pushed, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(ShadowRendererTest, ShadowEndsFadeWithTheirHeightAboveTheGround) {
  struct Case {
    float footHeight;
    bool ground;
    float footAlpha, rootAlpha;
  };
  // Alpha falls by half for each unit between a leg end and its landing point, and stops at 0. A
  // foot at 1 gives 1 - 0.5 = 0.5 while its root at 2 gives 0; a foot at 2 has its root at 3,
  // which would be -0.5 without the clamp.
  const Case cases[] = {
      {0.0001f, true, 1.0f, 0.5f},  // standing: the root one unit up
      {1.0f, true, 0.5f, 0.0f},
      {2.0f, true, 0.0f, 0.0f},
      {0.5f, false, 0.0f, 0.0f},  // nothing under the legs
  };
  for (const Case& c : cases) {
    if (c.ground) Ground();
    Camera& camera = FrontCamera();
    Sun("Sun", {90.0f, 0.0f, 0.0f});
    ShadowRenderer& shadow = Hero(c.footHeight);
    GameObject* footMarker = Made("FootMarker");
    // Four slots, of which only the first, the left foot, gets a marker; empty ones have to be
    // tolerated.
    shadow.debugObj = {Ref<GameObject>(), Ref<GameObject>(), Ref<GameObject>(), Ref<GameObject>()};
    shadow.debugObj[0] = footMarker;
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(shadow.perLightInstances().size(), 1u);
    const auto& instance = shadow.perLightInstances()[0];
    // x and y hold the foot and root radius on screen, z and w their alphas.
    const glm::vec4 ra = Vector(instance, 0, "_RadiusAndAlpha");
    EXPECT_NEAR(ra.z, c.footAlpha, 1e-3f) << c.footHeight << c.ground;
    EXPECT_NEAR(ra.w, c.rootAlpha, 1e-3f) << c.footHeight << c.ground;
    // Straight down, both ends fall on one screen point: a round spot.
    const glm::vec3 landing = c.ground ? glm::vec3(-0.2f, 0.0f, 0.0f) : glm::vec3(-0.2f, c.footHeight - 5.0f, 0.0f);
    const glm::vec3 start = camera.WorldToViewportPoint(landing);
    const glm::vec4 s = Vector(instance, 0, "_Start");
    EXPECT_NEAR(s.x, start.x, 1e-4f);
    EXPECT_NEAR(s.y, start.y, 1e-4f);
    if (c.ground) {
      // With both ends on one point there is no direction to normalise, so unit x with zero length
      // is expected.
      EXPECT_EQ(Vector(instance, 0, "_DirAndLen"), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
      EXPECT_TRUE(Near(footMarker->transform().position(), landing, 1e-3f));
      // The foot's screen radius: its radius along the camera's right, on screen.
      const glm::vec3 side = camera.WorldToViewportPoint(landing + camera.transform().right() * rF);
      EXPECT_NEAR(ra.x, glm::distance(glm::vec2(side), glm::vec2(start)), 1e-5f);
      EXPECT_GT(ra.y, ra.x) << "the wider root";
    } else {
      EXPECT_TRUE(Near(footMarker->transform().position(), glm::vec3(0.0f))) << "a marker moves only to a hit";
    }
    // The fixture's cycle is run by hand to give each case a scene of its own. Otherwise the
    // ground of an earlier case would still be there for the one that needs none.
    TearDown();
    mMade.clear();
    SetUp();
  }
}

TEST_F(ShadowRendererTest, APointLightShinesFromItsPlaceOntoEachPoint) {
  Ground();
  FrontCamera();
  const glm::vec3 lamp(1.0f, 4.0f, -1.0f);
  // The angles play no part for a point light: the expected directions come from its position
  // alone.
  Sun("Lamp", {90.0f, 0.0f, 0.0f}, LightType::Point, lamp);
  ShadowRenderer& shadow = Hero(0.5f);
  GameObject* marker = Made("Marker");
  // A list shorter than four is accepted as well.
  shadow.debugObj = {Ref<GameObject>(marker)};
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(shadow.perLightInstances().size(), 1u);
  const auto& instance = shadow.perLightInstances()[0];
  // The foot's ray runs from the lamp through the foot down to y = 0.
  const glm::vec3 foot(-0.2f, 0.5f, 0.0f);
  const glm::vec3 d = glm::normalize(foot - lamp);
  // The foot is 0.5 above the ground, so the ray has 0.5 / -d.y left to travel. From the lamp, d.y
  // is about -0.913, which gives 0.548 units and an alpha of 1 - 0.274 = 0.726.
  EXPECT_TRUE(Near(marker->transform().position(), foot + d * (0.5f / -d.y), 1e-3f));
  EXPECT_NEAR(Vector(instance, 0, "_RadiusAndAlpha").z, 1.0f - 0.5f * (0.5f / -d.y), 1e-3f);
  for (size_t j = 0; j < 50; ++j) {
    const glm::vec3 base = shadow.vertices()[j];
    // Each vertex has its own direction, so the volume widens away from the lamp. The left leg is
    // upright, so its base normals need no turning.
    const glm::vec3 dj = glm::normalize(base - lamp);
    const bool away = glm::dot(shadow.baseNormals()[j], dj) > 0.0f;
    EXPECT_TRUE(Near(instance.mVertices[0][j], away ? base + dj * 5.0f : base)) << j;
  }
}

TEST_F(ShadowRendererTest, EachLightHasItsOwnVolumesUntilItGoesOut) {
  Ground();
  FrontCamera();
  ShadowLight& sun = Sun("Sun", {60.0f, 30.0f, 0.0f});
  ShadowLight& moon = Sun("Moon", {50.0f, -40.0f, 0.0f});
  ShadowLight& torch = Sun("Torch", {50.0f, 0.0f, 0.0f});
  ShadowRenderer& shadow = Hero(0.0f);
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(shadow.perLightInstances().size(), 3u);
  GameObject* hero = mHero.Get();
  // Volumes are named after the light's object and the leg index, and hang under the hero, so two
  // lights of the same name would clash in this lookup.
  for (const char* name : {"_Volume_Sun_0", "_Volume_Sun_1", "_Volume_Moon_0", "_Volume_Moon_1"}) {
    GameObject* volume = hero->Find(name);
    ASSERT_NE(volume, nullptr) << name;
    EXPECT_EQ(volume->layer(), hero->layer());
    EXPECT_TRUE(Near(volume->transform().localPosition(), glm::vec3(0.0f)));
  }
  const auto& first = shadow.perLightInstances()[0];
  EXPECT_EQ(first.mSource.Get(), &sun);
  EXPECT_NE(first.mMaterial[0], first.mMaterial[1]) << "each leg its own copy";
  EXPECT_EQ(first.mMaterial[0]->shaderName(), "Effects/CharacterShadow");

  // Switched off, disabled, destroyed: gone at the end of the next frame; the rest keep
  // their order.
  moon.refLight()->SetEnabled(false);
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(shadow.perLightInstances().size(), 2u);
  // The torch moves from index 2 to 1 when the moon's entry goes.
  EXPECT_EQ(shadow.perLightInstances()[1].mSource.Get(), &torch);
  EXPECT_EQ(hero->Find("_Volume_Moon_0"), nullptr);
  sun.SetEnabled(false);
  Object::Destroy(&torch.gameObject());
  engine.Step(1.0f / 60.0f);
  // A second frame, because Destroy, unlike DestroyImmediate, does not end the torch at the call
  // itself.
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(shadow.perLightInstances().empty());
  EXPECT_EQ(hero->childCount(), 4) << "only the sockets stay";
  // Back on: a fresh pair.
  sun.SetEnabled(true);
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(shadow.perLightInstances().size(), 1u);
  EXPECT_NE(hero->Find("_Volume_Sun_1"), nullptr);

  shadow.SetEnabled(false);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(hero->childCount(), 4) << "a disabled shadow shows nothing";
  shadow.SetEnabled(true);
  engine.Step(1.0f / 60.0f);
  // Four sockets and two volumes for the sun, the one light still shining.
  EXPECT_EQ(hero->childCount(), 6);
  // Destroys the component and not the hero, so the volumes do not simply vanish with their
  // parent; the component has to remove them itself.
  Object::Destroy(&shadow);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(hero->childCount(), 4) << "the component's end takes its volumes";
}

TEST_F(ShadowRendererTest, ARigWithoutALegSocketCastsNothing) {
  Ground();
  FrontCamera();
  Sun("Sun", {60.0f, 30.0f, 0.0f});
  // The capture has to exist before Hero, because the error is logged during Setup.
  LogCapture log;
  ShadowRenderer& shadow = Hero(0.0f, "Bip01 R Thigh");
  EXPECT_TRUE(log.Contains("ShadowRenderer(Setup): missing required socket from model layout. Hero"));
  EXPECT_FALSE(shadow.enabled());
  shadow.SetEnabled(true);  // for good: enabling it again does not start it
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(shadow.perLightInstances().empty());
  EXPECT_EQ(mHero.Get()->childCount(), 4);
}

TEST_F(ShadowRendererTest, AFootOnItsThighRootIsARoundBlob) {
  Ground();
  FrontCamera();
  Sun("Sun", {60.0f, 30.0f, 0.0f});
  ShadowRenderer& shadow = Hero(0.0f);
  GameObject* hero = mHero.Get();
  // Foot and thigh now coincide, so the leg has no direction. The rotation has to fall back to the
  // identity, since normalising a zero vector would put NaN in every vertex.
  hero->Find("Bip01 L Thigh")->transform().SetPosition({-0.2f, 0.0f, 0.0f});
  engine.Step(1.0f / 60.0f);
  const glm::quat& R = shadow.legRotations()[0];
  EXPECT_EQ(R, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  for (size_t j = 0; j < 50; ++j) {
    const glm::vec3 v = shadow.perLightInstances()[0].mVertices[0][j];
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << j;
  }
  // A leg pointing straight down turns half a round, without NaN.
  hero->Find("Bip01 L Thigh")->transform().SetPosition({-0.2f, -1.0f, 0.0f});
  engine.Step(1.0f / 60.0f);
  // Straight down is opposite to the capsule's own axis, where the cross product that would give a
  // turning axis is zero. Only the turned axis is checked, as any horizontal axis makes a correct
  // half turn.
  EXPECT_TRUE(Near(shadow.legRotations()[0] * glm::vec3(0.0f, 1.0f, 0.0f), {0.0f, -1.0f, 0.0f}));
}

TEST_F(ShadowRendererTest, ABrokenReachFromDataCastsNothingAndStaysFinite) {
  Ground();
  FrontCamera();
  Sun("Sun", {60.0f, 30.0f, 0.0f});
  ShadowRenderer& shadow = Hero(0.5f);
  // NaN is listed apart from the negative reach because it compares false with everything, so a
  // plain test for less than zero would let it pass.
  for (float reach : {-3.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
    shadow.volumeExtrusion = reach;
    engine.Step(1.0f / 60.0f);
    ASSERT_EQ(shadow.perLightInstances().size(), 1u);
    const auto& instance = shadow.perLightInstances()[0];
    // The foot is close enough to the ground that a usable reach would give an alpha of about
    // 0.71, so the 0 comes from the reach and not from the height.
    EXPECT_EQ(Vector(instance, 0, "_RadiusAndAlpha").z, 0.0f) << reach;
    for (size_t j = 0; j < 50; ++j) EXPECT_TRUE(Near(instance.mVertices[0][j], shadow.vertices()[j])) << reach;
  }
}

}  // namespace

TEST_F(ShadowRendererTest, TemplateMarkersAreNamedByPathAndUnsetOnesStayEmpty) {
  // The number at the end of each property is the slot it fills, and the value names an object
  // under the template's root.
  const char* text = R"({
    "name": "Model",
    "components": [{"type": "ShadowRenderer", "properties": {"debugObj0": "FootMark", "debugObj3": "ThighMark"}}],
    "children": [{"name": "FootMark"}, {"name": "ThighMark"}]})";
  auto tpl = Template::Parse(text, "Model.json");
  ASSERT_TRUE(tpl);
  GameObject* root = Instantiate(*tpl);
  // Instantiate bypasses Made, so the root is recorded here for TearDown to destroy.
  mMade.emplace_back(root);
  const auto* shadow = root->GetComponent<ShadowRenderer>();
  ASSERT_NE(shadow, nullptr);
  // Slots left out still take their place as empty Refs, which keeps the fourth marker at index 3.
  ASSERT_EQ(shadow->debugObj.size(), 4u);
  EXPECT_EQ(shadow->debugObj[0].Get(), root->Find("FootMark"));
  EXPECT_EQ(shadow->debugObj[1].Get(), nullptr);
  EXPECT_EQ(shadow->debugObj[2].Get(), nullptr);
  EXPECT_EQ(shadow->debugObj[3].Get(), root->Find("ThighMark"));
}
