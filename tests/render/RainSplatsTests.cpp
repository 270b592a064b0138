/*
 * Follows rain splashes from the emission counter through the ray into the scene to the quad in
 * the mesh. The random source is scripted so that rays pass through the middle of the view, which
 * makes hit points and sizes predictable. Tests set up a camera, a floor and the rain, then step
 * the engine and read the particle slots, the vertex data and the draws recorded for the frame. A
 * splash is emitted in one step and first drawn in the next, so most tests need at least two
 * steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/LayerMask.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "render/RainSplats.h"
#include "render/RenderComponents.h"

namespace {

// A camera looking straight down from `height` over a walkable floor whose top is y = 0,
// and the rain, every ray drawn through the centre of the view.
class RainSplatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
    // The fraction 0.5 is the middle in both directions of the view. The script also counts what
    // was taken, which shows whether a ray was attempted at all.
    mScript = ScriptedRandom::FromFractions(std::vector<double>(64, 0.5));
  }

  // Destroys what the helpers made and scripts the draws again: a fresh scene for the
  // next case of a table.
  void NextCase() {
    // Refs are kept instead of raw pointers, so an object already destroyed gives null here and is
    // not destroyed twice.
    for (const Ref<GameObject>& o : mMade)
      if (GameObject* live = o.Get()) Object::DestroyImmediate(live);
    mMade.clear();
    // A new script, so that neither the position nor the count of draws from the case before
    // carries over.
    mScript = ScriptedRandom::FromFractions(std::vector<double>(64, 0.5));
  }
  Camera& LookDown(float height) {
    GameObject* o = Made("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetPosition({0.0f, height, 0.0f});
    o->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    return *o->AddComponent<Camera>();
  }
  BoxCollider& Floor(const char* layer, const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject* o = Made("Floor");
    o->SetLayer(LayerMask::NameToLayer(layer));
    // The box is 1 thick, so its centre at -0.5 puts the top at y = 0. Tilting turns it about that
    // centre, and a ray straight down at x = 0 still hits it.
    o->transform().SetPosition({0.0f, -0.5f, 0.0f});
    o->transform().SetEulerAngles(euler);
    BoxCollider& box = *o->AddComponent<BoxCollider>();
    box.SetSize({200.0f, 1.0f, 200.0f});
    return box;
  }
  RainSplats& Rain(float rate, glm::vec2 lifetime = {1.0f, 1.0f}) {
    GameObject* o = Made("Rain");
    o->SetLayer(4);
    // Kept inactive until the fields and the random source are in place, so the rain cannot start
    // with its defaults.
    o->SetActive(false);
    RainSplats& rain = *o->AddComponent<RainSplats>();
    rain.rate = rate;
    // Ranges with equal ends give a fixed value whatever is drawn, here and for the size and
    // alpha.
    rain.lifetime = lifetime;
    rain.startSize = {2.0f, 2.0f};
    rain.alpha = {0.5f, 0.5f};
    rain.tileX = 4;
    rain.tileY = 2;
    rain.SetRandomSource(mScript);  // every ray through the centre of the view
    o->SetActive(true);
    return rain;
  }
  // Helpers create objects through this function so that NextCase can find them again.
  GameObject* Made(const char* name) {
    GameObject* o = GameObject::Create(name);
    mMade.emplace_back(o);
    return o;
  }
  static int Active(const RainSplats& rain) {
    int n = 0;
    // The list holds free slots too, so its size says nothing about the number of live splashes.
    for (const RainSplats::Particle& p : rain.particles()) n += p.mActive ? 1 : 0;
    return n;
  }

  // Members are destroyed in reverse order, so the refs and the script go before the engine.
  Engine engine;
  std::shared_ptr<ScriptedRandom> mScript;
  std::vector<Ref<GameObject>> mMade;
};

TEST_F(RainSplatsTest, AttemptsComeOnlyOnceTheAccumulatorPassesOneAndASplashIsDrawnTheFrameAfter) {
  LookDown(10.0f);
  Floor("Walkable");
  RainSplats& rain = Rain(1.0f);
  engine.Step(0.5f);
  engine.Step(0.5f);  // exactly 1 owed: not yet
  EXPECT_EQ(Active(rain), 0);
  EXPECT_EQ(mScript->Consumed(), 0u);
  engine.Step(0.5f);
  // 1.5 is now owed, the first amount above 1, and it gives one splash.
  ASSERT_EQ(Active(rain), 1);
  const RainSplats::Particle& p = rain.particles()[0];
  EXPECT_FLOAT_EQ(p.mRemainingLifetime, 1.0f);
  EXPECT_NEAR(glm::distance(p.mPosition, glm::vec3(0.0f, 0.1f, 0.0f)), 0.0f, 1e-4f) << "0.1 above the hit";
  // Alpha 0.5 × 255 = 127.5 is cut down to 127, not rounded up.
  EXPECT_EQ(p.mColor, (Color32{255, 255, 255, 127}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rain.vertices()[i], glm::vec3(0.0f)) << "not drawn in its own frame";

  engine.Step(0.25f);
  EXPECT_FLOAT_EQ(p.mRemainingLifetime, 0.75f) << "aged by the next frame's time";
  // Seen from above, right is +X and up +Z: a quad around the splash.
  const float h = p.mHalfSize;
  // Corner 0 is the lower left and corner 2 the upper right, as the camera sees them.
  EXPECT_NEAR(glm::distance(rain.vertices()[0], glm::vec3(-h, 0.1f, -h)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(rain.vertices()[2], glm::vec3(h, 0.1f, h)), 0.0f, 1e-4f);
  EXPECT_EQ(rain.colors()[3], p.mColor);
  // The whole mesh, in world space, on the rain's layer, recorded for the frame.
  const auto& draws = Graphics::lastFrameSceneDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].mesh, rain.mesh());
  EXPECT_EQ(draws[0].matrix, glm::mat4(1.0f));
  EXPECT_EQ(draws[0].layer, 4);
  // The mesh has room for 30 slots whether they are used or not: 30 × 4 = 120 vertices and 30 × 6
  // = 180 indices.
  EXPECT_EQ(draws[0].mesh->vertices().size(), 120u);
  EXPECT_EQ(draws[0].mesh->triangles().size(), 180u);
  EXPECT_TRUE(draws[0].mesh->dynamic());
  // Far wider than the one quad, so the bounds are not fitted to the live splashes.
  EXPECT_EQ(draws[0].mesh->bounds().extents(), glm::vec3(499.5f));
  EXPECT_EQ(draws[0].mesh->vertices()[1], rain.vertices()[1]);
}

TEST_F(RainSplatsTest, FarSplashesAreDrawnLargerBetweenTheCaps) {
  struct Case {
    float height;  // the ray starts at the near plane, 0.3 below the camera
    float halfSize;
  };
  // Less the 0.3 to the near plane, the rays are 4.7, 39.7 and 17.5 long. The first two end at the
  // lower and upper cap, the third midway between them.
  for (const Case& c : {Case{5.0f, 0.1f}, Case{40.0f, 1.1f}, Case{17.8f, 0.6f}}) {
    NextCase();
    LookDown(c.height);
    // On the Default layer here, so rain lands there as well as on Walkable.
    Floor("Default");
    RainSplats& rain = Rain(3.0f);
    // 3 × 0.5 = 1.5 owed gives exactly one splash.
    engine.Step(0.5f);
    ASSERT_EQ(Active(rain), 1) << c.height;
    EXPECT_NEAR(rain.particles()[0].mHalfSize, c.halfSize, 1e-4f) << c.height;
  }
}

TEST_F(RainSplatsTest, AMissOrASteepSurfaceGivesNoSplashAndLeavesTheSlotFree) {
  Camera& camera = LookDown(10.0f);
  Floor("Walkable", {0.0f, 0.0f, 45.0f});
  // 2.5 × 0.5 = 1.25 a step; even with the remainders carried on, three steps reach 1.25, 1.5 and
  // 1.75 and so hold one attempt each.
  RainSplats& rain = Rain(2.5f);  // one attempt a step of 0.5 s
  rain.dependOnNormal = true;
  engine.Step(0.5f);  // one attempt, on the 45-degree slope
  EXPECT_EQ(Active(rain), 0);
  EXPECT_EQ(mScript->Consumed(), 2u) << "the ray's two draws, nothing after";
  rain.dependOnNormal = false;
  engine.Step(0.5f);
  EXPECT_EQ(Active(rain), 1) << "without the normal rule the slope takes it";

  camera.transform().SetEulerAngles({-90.0f, 0.0f, 0.0f});  // into the sky
  engine.Step(0.5f);
  // The splash from the slope has lived 0.5 s of its 1 s and still counts; the miss added none.
  EXPECT_EQ(Active(rain), 1);
  EXPECT_FALSE(rain.particles()[1].mActive);
}

TEST_F(RainSplatsTest, WithEverySlotTakenTheOwedAttemptsAreDropped) {
  LookDown(10.0f);
  Floor("Walkable");
  // A life of 10 s keeps slots from being freed during the test.
  RainSplats& rain = Rain(100.0f, {10.0f, 10.0f});
  engine.Step(0.5f);  // 50 owed, 30 slots
  EXPECT_EQ(Active(rain), RainSplats::maxParticles);
  const size_t consumed = mScript->Consumed();
  engine.Step(0.5f);
  EXPECT_EQ(mScript->Consumed(), consumed) << "no ray is cast for a splash with no room";
  // The surplus is thrown away, so no burst follows when slots become free again.
  EXPECT_FLOAT_EQ(rain.emitCount(), 0.0f);
}

TEST_F(RainSplatsTest, TheSheetRunsLeftToRightFromTheTopRow) {
  struct Case {
    int tileX, tileY;
    float age;  // of a life of 1 s
    glm::vec2 corner;
    glm::vec2 cell;
  };
  // The frame is age × cells, cut to a whole number: 0.7 × 8 = 5.6 gives 5, which is column 1 of
  // the second row. Rows count from the top but v from the bottom, so the second of two rows
  // starts at v = 0. An age of 2 would give 16 and is held at the last frame, 7.
  const Case cases[] = {
      {4, 2, 0.05f, {0.0f, 0.5f}, {0.25f, 0.5f}},  // frame 0: top left
      {4, 2, 0.7f, {0.25f, 0.0f}, {0.25f, 0.5f}},  // frame 5: column 1, lower row
      {4, 2, 2.0f, {0.75f, 0.0f}, {0.25f, 0.5f}},  // past its life: the last cell
      {1, 1, 0.7f, {0.0f, 0.0f}, {1.0f, 1.0f}},    // one cell: the whole texture
      {0, -3, 0.7f, {0.0f, 0.0f}, {1.0f, 1.0f}},   // no cells: as one
  };
  for (const Case& c : cases) {
    NextCase();
    LookDown(10.0f);
    Floor("Walkable");
    // Capturing has to begin before the rain exists, or a warning given on its start would be
    // missed.
    LogCapture log;
    RainSplats& rain = Rain(0.0f, {1.0f, 1.0f});
    rain.tileX = c.tileX;
    rain.tileY = c.tileY;
    // A step of no time at rate 0 lets the rain start with this row's tiles without emitting or
    // ageing anything.
    engine.Step(0.0f);
    rain.rate = 3.0f;
    engine.Step(0.5f);  // emits
    ASSERT_EQ(Active(rain), 1);
    // Stops further splashes, so the next step does nothing but age and draw the one in slot 0.
    rain.rate = 0.0f;
    engine.Step(c.age);
    const std::vector<glm::vec2>& uv = rain.uvs();
    const std::string what = std::to_string(c.tileX) + "x" + std::to_string(c.tileY) + " at " + std::to_string(c.age);
    EXPECT_EQ(uv[0], c.corner) << what;
    EXPECT_EQ(uv[1], c.corner + glm::vec2(c.cell.x, 0.0f)) << what;
    EXPECT_EQ(uv[2], c.corner + c.cell) << what;
    EXPECT_EQ(uv[3], c.corner + glm::vec2(0.0f, c.cell.y)) << what;
    EXPECT_EQ(log.Contains("drawn as at least 1 x 1"), c.tileX < 1) << what;
    if (c.age > 1.0f) {
      EXPECT_FALSE(rain.particles()[0].mActive) << "drawn a last time, then freed";
      EXPECT_NE(rain.vertices()[0], glm::vec3(0.0f));
    }
  }
}

TEST_F(RainSplatsTest, ASplashOfNoLifeIsDrawnOnceAndFreed) {
  LookDown(10.0f);
  Floor("Walkable");
  RainSplats& rain = Rain(3.0f, {0.0f, 0.0f});
  engine.Step(0.5f);
  ASSERT_EQ(Active(rain), 1);
  rain.rate = 0.0f;
  engine.Step(0.1f);
  EXPECT_FALSE(rain.particles()[0].mActive);
  EXPECT_EQ(rain.uvs()[0], glm::vec2(0.75f, 0.0f)) << "its last cell, no division by zero";
  // One more frame is needed to clear the quad; its corners fall together at the origin and cover
  // nothing.
  engine.Step(0.1f);
  EXPECT_EQ(rain.vertices()[0], glm::vec3(0.0f));
}

// Splashes are cosmetic: the engine's generator, whose sequence also picks battle targets,
// gives them nothing, whatever they draw.
TEST_F(RainSplatsTest, SplashesNeverDrawFromTheEngineGenerator) {
  // Installed before the rain is made, so a draw from the engine's generator at any point of its
  // life would be counted.
  auto engineWords = ScriptedRandom::FromFractions({0.5});
  Random::Install(engineWords);
  LookDown(10.0f);
  Floor("Walkable");
  // Built by hand because the Rain helper gives it a scripted source, and this test needs the one
  // the component uses by itself.
  GameObject* o = Made("Clock Rain");
  RainSplats& rain = *o->AddComponent<RainSplats>();
  rain.rate = 20.0f;
  rain.lifetime = {1.0f, 1.0f};
  for (int i = 0; i < 10; ++i) engine.Step(0.25f);
  EXPECT_GT(Active(rain), 0);
  EXPECT_EQ(engineWords->Consumed(), 0u);
  // The fixture has no TearDown, so the test takes its generator out itself. The checks above are
  // EXPECTs, which do not return, so this line runs even when one fails.
  Random::Install(nullptr);
}

TEST_F(RainSplatsTest, WithoutACameraTheRainWarnsAndStops) {
  Floor("Walkable");
  LogCapture log;
  RainSplats& rain = Rain(100.0f);
  engine.Step(0.5f);
  // The component switches itself off, so it does not repeat the search and the warning on later
  // frames.
  EXPECT_FALSE(rain.enabled());
  EXPECT_TRUE(log.Contains("RainSplats on Rain: no camera"));
  EXPECT_TRUE(Graphics::lastFrameSceneDraws().empty());
}

}  // namespace
