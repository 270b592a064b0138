// The ambient particle field: its noise grid, sampling and wrap, the modifiers, the
// particle steps and quads, and its workers, inline (stepped with the engine) and on
// real threads.

#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include <glm/geometric.hpp>

#include "core/PerlinNoise.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Object.h"
#include "platform/RenderWorker.h"
#include "platform/SeededRandom.h"
#include "platform/Transform.h"
#include "render/VectorField.h"
#include "render/VectorFieldModifier.h"
#include "render/VectorFieldParticleEmitterInfo.h"

#include "FiniteVectors.h"

namespace {

using Emitter = VectorFieldParticleEmitterInfo;
using Particle = VectorField::Particle;

class VectorFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::Install(clock);
    PerlinNoise::Clear();
  }
  void TearDown() override {
    RenderWorker::SetMode(RenderWorker::Mode::Inline);
    PerlinNoise::Clear();
    Clock::InstallSystem();
  }

  GameObject* MakeCamera(const glm::vec3& position) {
    GameObject* o = GameObject::Create("Camera");
    o->SetTag("MainCamera");
    (void)o->AddComponent<Camera>();
    o->transform().SetPosition(position);
    return o;
  }

  // A field at the origin, set up by the next Start; the caller fills its settings.
  VectorField* MakeField(const glm::vec3& extents = glm::vec3(10.0f)) {
    GameObject* o = GameObject::Create("Field");
    o->SetTag("VectorField");
    VectorField* field = o->AddComponent<VectorField>();
    field->extents = extents;
    return field;
  }

  // Through Start, the grid and the particle set-up, in frames too short for a step.
  void Settle(int frames = 3) {
    for (int i = 0; i < frames; ++i) engine.Step(0.001f);
  }

  // A system of one slot born at the field's position, at rest, living long.
  static std::shared_ptr<Emitter> StillEmitter() {
    auto e = std::make_shared<Emitter>("still");
    e->maxParticles = 1;
    e->emitRate = 30.0f;
    e->method = ParticleEmitMethod::FixedLocation;
    e->lifetime = {100.0f, 100.0f};
    return e;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + 12345678);
  Engine engine;
};

TEST_F(VectorFieldTest, GridSizeIsTheFlooredExtentTimesFourFifthsAndNoCellIsRefused) {
  struct Case {
    float extent;
    int32_t cells;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c :
       {Case{10.0f, 8}, Case{11.0f, 8}, Case{1.25f, 1}, Case{1.2f, 0}, Case{0.0f, 0}, Case{-4.0f, 0}, Case{nan, 0}}) {
    EXPECT_EQ(VectorField::DimensionsFor(glm::vec3(c.extent, 10.0f, 10.0f))[0], c.cells) << c.extent;
  }

  // A box without a cell on one axis: one warning, no force, and its particles still
  // move by their other forces.
  LogCapture log;
  MakeCamera({0, 0, -10});
  VectorField* field = MakeField({10.0f, 1.0f, 10.0f});
  field->octaves = {{2, 1.0f}};
  auto e = StillEmitter();
  e->externalForce = {0.0f, 3.0f, 0.0f};
  field->emitters = {e};
  Settle();
  EXPECT_TRUE(field->fieldRefused());
  int warnings = 0;
  for (const LogCapture::Entry& entry : log.Entries()) warnings += entry.level >= LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.Contains("exerts no force"));
  EXPECT_EQ(field->SampleForce({0.3f, 0.2f, 0.1f}), glm::vec3(0.0f));
  field->StepParticlesNow();
  const Particle& p = field->particleSystems()[0]->mParticleWorker[0];
  ASSERT_TRUE(p.mActive);
  EXPECT_FLOAT_EQ(p.mVelocity.y, 3.0f / 30.0f);
}

TEST_F(VectorFieldTest, EachForceAxisIsItsOwnNoiseChannelAtTheFrequencyOverTheZSize) {
  // Unequal axes show that every axis scales by the z size and that x is outermost.
  VectorField* field = MakeField({10.0f, 5.0f, 15.0f});
  field->octaves = {{3, 2.0f}, {5, 0.5f}};
  Settle();
  ASSERT_TRUE(field->vectorFieldSetupComplete());
  ASSERT_EQ(field->dimensions(), (std::array<int32_t, 3>{8, 4, 12}));
  for (const auto& [x, y, z] : {std::array<int32_t, 3>{1, 3, 10}, std::array<int32_t, 3>{7, 0, 2}}) {
    glm::vec3 expected(0.0f);
    for (const VectorField::Octave& o : field->octaves) {
      const double f = o.frequency / 12.0;
      for (int c = 0; c < 3; ++c)
        expected[c] += o.amplitude *
                       static_cast<float>(PerlinNoise::Sample((x - 4) * f, (y - 2) * f, (z - 6) * f, o.frequency, c));
    }
    const glm::vec3 got = field->cellForce(x, y, z);
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(got[c], expected[c]) << x << " " << y << " " << z << " axis " << c;
  }
  EXPECT_EQ(field->CellIndexToPosition(0, 3, 11), glm::vec3(-5.0f, 1.25f, 6.25f));
}

TEST_F(VectorFieldTest, WithoutOctavesTheFieldExertsNoForce) {
  VectorField* field = MakeField();
  Settle();
  ASSERT_TRUE(field->vectorFieldSetupComplete());
  for (const glm::vec3 p : {glm::vec3(0.0f), glm::vec3(3.3f, -1.7f, 4.9f), glm::vec3(-100.0f, 7.0f, 12.5f)})
    EXPECT_EQ(field->SampleForce(p), glm::vec3(0.0f));
}

TEST_F(VectorFieldTest, TheGridRepeatsEveryBoxAndItsLastCellInterpolatesWithItself) {
  VectorField* field = MakeField();
  field->octaves = {{2, 1.0f}, {4, 0.5f}};
  Settle();
  // The box holds 8 cells of 1.25: 10 units a repeat, from the lower corner at -5.
  const glm::vec3 p(1.1f, -2.35f, 3.7f);
  const glm::vec3 f = field->SampleForce(p);
  ASSERT_GT(glm::length(f), 0.0f);
  for (const glm::vec3 shift : {glm::vec3(10, 0, 0), glm::vec3(0, -10, 0), glm::vec3(0, 0, 20), glm::vec3(-30, 40, 10),
                                glm::vec3(1e5f, 0, -1e5f)}) {
    const glm::vec3 g = field->SampleForce(p + shift);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(g[c], f[c], 2e-3f) << shift.x << " " << shift.y << " " << shift.z;
  }
  // Grid x 7.5 is halfway through the last cell: its value, not a blend with cell 0.
  // Grid x 6.5 blends cells 6 and 7 evenly. (World = grid / 0.8 - 5.)
  const auto world = [](float gx, float gy, float gz) { return glm::vec3(gx, gy, gz) / 0.8f - glm::vec3(5.0f); };
  const glm::vec3 last = field->SampleForce(world(7.5f, 2.0f, 3.0f));
  const glm::vec3 middle = field->SampleForce(world(6.5f, 2.0f, 3.0f));
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(last[c], field->cellForce(7, 2, 3)[c], 1e-5f);
    EXPECT_NEAR(middle[c], (field->cellForce(6, 2, 3)[c] + field->cellForce(7, 2, 3)[c]) * 0.5f, 1e-5f);
  }
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(field->SampleForce({inf, 0.0f, 0.0f}), glm::vec3(0.0f));
  EXPECT_EQ(field->SampleForce({0.0f, std::nanf(""), 0.0f}), glm::vec3(0.0f));
}

TEST_F(VectorFieldTest, TheFieldSamplesCopiesOfTheNoiseThatLaterShufflesDoNotChange) {
  // An unshuffled channel is shuffled with the generator handed over, leaving the set one.
  SeededRandom a(77);
  SeededRandom b(77);
  auto copy = PerlinNoise::CopyPermutation(1, &a);
  ASSERT_TRUE(copy);
  const double before = PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 1);
  EXPECT_EQ(PerlinNoise::Sample(*copy, 1.3, 2.7, 0.4, 0), before);
  PerlinNoise::Clear();
  PerlinNoise::SetRandom(std::shared_ptr<SeededRandom>(std::shared_ptr<void>(), &b));
  PerlinNoise::Shuffle(1);
  EXPECT_EQ(PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 1), before) << "the same draws as a Shuffle from that generator";
  // A map mode reshuffling the channel leaves the copy as it was.
  PerlinNoise::Shuffle(1);
  EXPECT_NE(PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 1), before);
  EXPECT_EQ(PerlinNoise::Sample(*copy, 1.3, 2.7, 0.4, 0), before);
  PerlinNoise::SetRandom(nullptr);
  LogCapture log;
  EXPECT_EQ(PerlinNoise::CopyPermutation(4), nullptr);
  EXPECT_TRUE(log.Contains("no channel 4"));
}

TEST_F(VectorFieldTest, ANinthModifierIsLeftOutUntilItIsEnabledAgain) {
  VectorField* field = MakeField();
  std::vector<VectorFieldModifier*> modifiers;
  for (int i = 0; i < 9; ++i) modifiers.push_back(GameObject::Create("Magnet")->AddComponent<VectorFieldModifier>());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(field->registeredModifier(i), modifiers[static_cast<size_t>(i)]);
  VectorFieldModifier* ninth = modifiers[8];
  modifiers[3]->SetEnabled(false);
  EXPECT_EQ(field->registeredModifier(3), nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_NE(field->registeredModifier(i), ninth) << "a freed slot does not call it back";
  ninth->SetEnabled(false);
  ninth->SetEnabled(true);
  EXPECT_EQ(field->registeredModifier(3), ninth);
}

TEST_F(VectorFieldTest, ModifiersPullAndPushParticlesFromTheirLastCopiedPlace) {
  struct Case {
    const char* name;
    VectorFieldModifier::Style style;
    glm::vec3 at;
    float range;
    float value;
    glm::vec3 position;  // after one step from rest at the origin
    glm::vec3 velocity;
  };
  const float s = 1.0f / 30.0f;
  const Case cases[] = {
      // A pull of value / max(q, 1) along the unit direction.
      {"magnet at 2", VectorFieldModifier::Style::Magnet, {2, 0, 0}, 5, 4, {4.0f / 4 / 1800, 0, 0}, {1.0f * s, 0, 0}},
      {"magnet closer than 1",
       VectorFieldModifier::Style::Magnet,
       {0, 0.5f, 0},
       5,
       2,
       {0, 2.0f / 1800, 0},
       {0, 2 * s, 0}},
      {"magnet out of range", VectorFieldModifier::Style::Magnet, {3, 0, 0}, 2.9f, 4, {0, 0, 0}, {0, 0, 0}},
      // A third of the way to the zone's surface on the particle's side: (-2, 0, 0).
      {"zone out", VectorFieldModifier::Style::ZoneOut, {1, 0, 0}, 3, 0, {-2.0f / 3, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VectorField* field = MakeField();
    field->emitters = {StillEmitter()};
    Settle();
    GameObject* o = GameObject::Create("Modifier");
    o->transform().SetPosition(c.at);
    VectorFieldModifier* m = o->AddComponent<VectorFieldModifier>();
    m->info->style = c.style;
    m->info->range = c.range;
    m->info->value = c.value;
    ASSERT_EQ(field->registeredModifier(0), m);
    // Registered, but the step reads the per-frame copy, which has not run yet.
    field->StepParticlesNow();
    const Particle& p = field->particleSystems()[0]->mParticleWorker[0];
    ASSERT_TRUE(p.mActive);
    EXPECT_EQ(p.mPosition, glm::vec3(0.0f));
    engine.Step(0.001f);  // the copy
    field->StepParticlesNow();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(p.mPosition[i], c.position[i], 1e-6f) << i;
      EXPECT_NEAR(p.mVelocity[i], c.velocity[i], 1e-6f) << i;
    }
    Object::DestroyImmediate(&field->gameObject());
    Object::DestroyImmediate(o);
  }

  // A slot freed after a copy keeps its stale place in the worker's records: unused.
  VectorField* field = MakeField();
  field->emitters = {StillEmitter()};
  Settle();
  GameObject* o = GameObject::Create("Magnet");
  o->transform().SetPosition({1, 0, 0});
  VectorFieldModifier* m = o->AddComponent<VectorFieldModifier>();
  m->info->range = 5;
  m->info->value = 3;
  engine.Step(0.001f);
  m->SetEnabled(false);
  engine.Step(0.001f);
  field->StepParticlesNow();
  EXPECT_EQ(field->particleSystems()[0]->mParticleWorker[0].mVelocity, glm::vec3(0.0f));
}

TEST_F(VectorFieldTest, BirthsCarryFractionsAndAFullPoolDropsWhatIsOwed) {
  struct Case {
    float rate;
    int32_t pool;
    int32_t perStepMin, perStepMax, total;  // over 30 steps
    int32_t droppedTotal;
  };
  for (const Case& c : {Case{10, 1000, 0, 1, 10, 0}, Case{45, 1000, 1, 2, 45, 0}, Case{300, 5, 0, 5, 5, 295}}) {
    SCOPED_TRACE(c.rate);
    VectorField* field = MakeField();
    auto e = StillEmitter();
    e->emitRate = c.rate;
    e->maxParticles = c.pool;
    field->emitters = {e};
    Settle();
    const auto& psi = *field->particleSystems()[0];
    int32_t total = 0;
    int32_t dropped = 0;
    for (int step = 0; step < 30; ++step) {
      field->StepParticlesNow();
      EXPECT_GE(psi.mBirths, c.perStepMin);
      EXPECT_LE(psi.mBirths, c.perStepMax);
      total += psi.mBirths;
      dropped += psi.mDropped;
    }
    EXPECT_NEAR(total, c.total, 1);
    EXPECT_NEAR(dropped, c.droppedTotal, 1);
    Object::DestroyImmediate(&field->gameObject());
  }
}

TEST_F(VectorFieldTest, QuadsFollowTheParticlesAndCollapseToWhiteAtTheOriginWhenInactive) {
  MakeCamera({0, 0, -10});
  VectorField* field = MakeField();
  auto still = StillEmitter();
  still->maxParticles = 8;
  still->emitRate = 90.0f;  // three a step
  still->tileX = 4;
  still->tileY = 2;
  still->startSize = {0.5f, 0.5f};
  still->color0 = still->color1 = Color32{255, 0, 255, 255};
  still->colorOverTime = Gradient({{glm::vec3(1.0f), 0.0f}}, {{0.5f, 0.0f}});
  auto instant = std::make_shared<Emitter>(*still);
  instant->lifetime = {0.0f, 0.0f};
  field->emitters = {still, instant};
  Settle();
  ASSERT_EQ(field->particleSystems().size(), 2u);
  field->StepParticlesNow();
  engine.Step(0.001f);  // the quads of that step

  const auto& kept = *field->particleSystems()[0];
  const Mesh& mesh = *kept.mMesh;
  ASSERT_EQ(mesh.vertices().size(), 32u);
  ASSERT_EQ(mesh.triangles().size(), 48u);
  EXPECT_EQ(std::vector<uint32_t>(mesh.triangles().begin() + 6, mesh.triangles().begin() + 12),
            (std::vector<uint32_t>{4, 5, 6, 4, 6, 7}));
  EXPECT_TRUE(mesh.dynamic());
  EXPECT_EQ(mesh.bounds().max - mesh.bounds().min, glm::vec3(999.0f));
  int active = 0;
  for (size_t k = 0; k < 8; ++k) {
    const Particle& p = kept.mParticleBuffer[k];
    const glm::vec3* v = &mesh.vertices()[4 * k];
    const Color32* c = &mesh.colors()[4 * k];
    const glm::vec2* uv = &mesh.uv()[4 * k];
    if (!p.mActive) {
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i], glm::vec3(0.0f));
        EXPECT_EQ(c[i], (Color32{255, 255, 255, 255}));
      }
      continue;
    }
    ++active;
    // A quad of the full size around the particle, tinted by start colour x gradient.
    EXPECT_NEAR(glm::distance(v[0], v[2]), 0.5f * std::sqrt(2.0f), 1e-5f);
    EXPECT_EQ((v[0] + v[2]) * 0.5f, p.mPosition);
    EXPECT_EQ(c[0], (Color32{255, 0, 255, 127}));
    // Its sprite sheet cell: columns of 1/4, rows of 1/2.
    const float u0 = static_cast<float>(p.mSheetIndex % 4) * 0.25f;
    const float v0 = static_cast<float>(p.mSheetIndex / 4) * 0.5f;
    EXPECT_EQ(uv[0], glm::vec2(u0, v0));
    EXPECT_EQ(uv[2], glm::vec2(u0 + 0.25f, v0 + 0.5f));
  }
  EXPECT_EQ(active, 3);

  // Born and dead in the same step: never drawn.
  const auto& gone = *field->particleSystems()[1];
  EXPECT_EQ(gone.mBirths, 3);
  EXPECT_EQ(gone.mDeaths, 3);
  for (const glm::vec3& v : gone.mMesh->vertices()) EXPECT_EQ(v, glm::vec3(0.0f));
  // Each system is drawn once a frame, in world space, on the field's layer.
  int draws = 0;
  for (const Graphics::SceneDraw& d : Graphics::lastFrameSceneDraws())
    if (d.mesh == kept.mMesh || d.mesh == gone.mMesh) {
      ++draws;
      EXPECT_EQ(d.matrix, glm::mat4(1.0f));
      EXPECT_EQ(d.layer, field->gameObject().layer());
    }
  EXPECT_EQ(draws, 2);
}

TEST_F(VectorFieldTest, AWholeSheetParticleAtRestFacesTheCameraWithoutANaN) {
  MakeCamera({0, 0, -10});
  VectorField* field = MakeField();
  auto e = StillEmitter();
  e->startSize = {1.0f, 1.0f};
  field->emitters = {e};
  Settle();
  field->StepParticlesNow();
  engine.Step(0.001f);
  const auto& psi = *field->particleSystems()[0];
  const Particle& p = psi.mParticleBuffer[0];
  ASSERT_TRUE(p.mActive);
  // No velocity to follow: the fallback up axis, across the view (+z).
  EXPECT_EQ(p.mSpriteUp, glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NEAR(glm::length(p.mSpriteRight), 1.0f, 1e-6f);
  EXPECT_NEAR(glm::dot(p.mSpriteRight, glm::vec3(0, 0, 1)), 0.0f, 1e-6f);
  const std::vector<glm::vec2> whole = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(psi.mMesh->uv(), whole);
  for (const glm::vec3& v : psi.mMesh->vertices()) EXPECT_TRUE(Finite(v));
}

TEST_F(VectorFieldTest, BirthsFillTheFrustumOfTheCameraThatDrawsTheFieldsLayer) {
  // A catch-all camera and a stage camera kept to layer 13, turned to look along -x.
  GameObject* all = GameObject::Create("Hall");
  (void)all->AddComponent<Camera>();
  all->transform().SetPosition({0, 0, -50});
  GameObject* stage = GameObject::Create("Stage");
  stage->AddComponent<Camera>()->SetCullingMask(1 << 13);
  stage->transform().SetPosition({9, 3, 2});
  stage->transform().SetRotation(Transform::EulerToQuat({0, -90, 0}));
  VectorField* field = MakeField();
  field->gameObject().SetLayer(13);
  auto e = StillEmitter();
  e->method = ParticleEmitMethod::FrustumBound;
  e->maxParticles = 200;
  e->emitRate = 6000;  // the pool fills in one step
  e->frustumMinDepth = 4;
  e->frustumMaxDepth = 8;
  field->emitters = {e};
  VectorField* plain = MakeField();  // layer 0: only the catch-all camera draws it
  plain->emitters = {std::make_shared<Emitter>(*e)};
  Settle();
  field->StepParticlesNow();
  plain->StepParticlesNow();
  const glm::vec3 eye = stage->transform().position();
  const glm::vec3 forward = stage->transform().forward();
  int born = 0;
  for (const Particle& p : field->particleSystems()[0]->mParticleWorker) {
    ASSERT_TRUE(p.mActive);
    ++born;
    const float depth = glm::distance(p.mPosition, eye);
    EXPECT_GE(depth, 4.0f - 1e-3f);
    EXPECT_LE(depth, 8.0f + 1e-3f);
    EXPECT_GT(glm::dot(p.mPosition - eye, forward), 0.0f) << "in front of the stage camera";
  }
  EXPECT_EQ(born, 200);
  for (const Particle& p : plain->particleSystems()[0]->mParticleWorker)
    EXPECT_LE(glm::distance(p.mPosition, all->transform().position()), 8.0f + 1e-3f);
}

TEST_F(VectorFieldTest, WithoutACameraNothingIsBornInTheFrustumAndWithoutEmittersNothingIsDrawn) {
  VectorField* field = MakeField();
  auto frustum = StillEmitter();
  frustum->method = ParticleEmitMethod::FrustumBound;
  field->emitters = {frustum, StillEmitter()};
  VectorField* empty = MakeField();
  Settle();
  ASSERT_FALSE(field->hasCamera());
  field->StepParticlesNow();
  EXPECT_EQ(field->particleSystems()[0]->mBirths, 0);
  EXPECT_EQ(field->particleSystems()[1]->mBirths, 1) << "born at the field's own place";
  EXPECT_EQ(field->particleSystems()[1]->mParticleWorker[0].mPosition, glm::vec3(0.0f));
  EXPECT_TRUE(empty->particleSetupComplete());
  EXPECT_TRUE(empty->particleSystems().empty());
  empty->StepParticlesNow();
}

TEST(VectorFieldEmitterInfoTest, ReadsItsSettingsBringsCountsIntoRangeAndRefusesMisshapenMembers) {
  auto e = Emitter::FromJson("motes", R"({"maxParticles": 300, "emitRate": 40, "method": "FixedLocation",
      "shape": 1, "lifetime": [4, 7], "color0": "#FF800040", "color1": [0, 1, 0, 1], "tileX": 0, "tileY": 3,
      "rotateAlongMovement": false, "externalForce": [0, 0.5, 0],
      "colorOverTime": {"colors": [{"color": "#FF0000", "time": 1}], "alphas": [{"alpha": 0, "time": 0}, {"alpha": 1, "time": 1}]},
      "particleMaterial": {"shader": "Particles/Additive"}})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->maxParticles, 300);
  EXPECT_EQ(e->method, ParticleEmitMethod::FixedLocation);
  EXPECT_EQ(e->shape, ParticleEmitShape::Cone);
  EXPECT_EQ(e->lifetime, glm::vec2(4, 7));
  EXPECT_EQ(e->color0, (Color32{255, 128, 0, 64}));
  EXPECT_EQ(e->color1, (Color32{0, 255, 0, 255}));
  EXPECT_EQ(e->tileX, 1) << "a sheet has at least one column";
  EXPECT_EQ(e->tileY, 3);
  EXPECT_FALSE(e->rotateAlongMovement);
  EXPECT_EQ(e->startRotation, glm::vec2(-180, 180)) << "left out: the default";
  EXPECT_EQ(e->colorOverTime.Evaluate(0.5f), glm::vec4(1, 0, 0, 0.5f));
  ASSERT_TRUE(e->particleMaterial);
  EXPECT_EQ(e->particleMaterial->shaderName(), "Particles/Additive");

  auto clamped = Emitter::FromJson("big", R"({"maxParticles": 2000000000, "emitRate": -5})");
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->maxParticles, Emitter::kMaxParticlesLimit);
  EXPECT_EQ(clamped->emitRate, 0.0f);

  struct Refused {
    const char* text;
    const char* member;
  };
  for (const Refused& r :
       {Refused{"[1, 2]", "expects a JSON object"}, Refused{R"({"lifetime": "long"})", "/lifetime"},
        Refused{R"({"method": "Sideways"})", "/method"}, Refused{R"({"maxParticles": 1.5})", "/maxParticles"},
        Refused{R"({"colorOverTime": {"alphas": 3}})", "/colorOverTime"},
        Refused{R"({"particleMaterial": 7})", "/particleMaterial"}}) {
    LogCapture log;
    EXPECT_EQ(Emitter::FromJson("bad", r.text), nullptr) << r.text;
    EXPECT_TRUE(log.Contains(r.member)) << r.text;
  }
}

// The motes of a scene: 10,000 particles in a turbulent field for 10 s of fixed steps.
TEST_F(VectorFieldTest, TenThousandParticlesStayFiniteNearTheCameraAndEveryBirthIsAccountedFor) {
  GameObject* camera = MakeCamera({0, 2, -10});
  VectorField* field = MakeField({20, 10, 20});
  field->octaves = {{2, 3.0f}, {4, 1.0f}};
  field->vectorFieldMoveSpeed = {0.5f, 0.0f, 0.0f};
  auto e = std::make_shared<Emitter>("motes");
  e->maxParticles = 10000;
  e->emitRate = 3000;
  e->frustumMinDepth = 1;
  e->frustumMaxDepth = 20;
  e->lifetime = {2, 4};
  e->startSize = {0.1f, 0.3f};
  e->startSpeed = {0, 1};
  e->acceleration = {0.5f, 1.5f};
  e->drag = 0.5f;
  e->externalForce = {0, 0.2f, 0};
  e->startAngularSpeed = {-90, 90};
  e->negateAngularSpeedRandomly = true;
  e->tileX = 2;
  e->tileY = 2;
  e->colorOverTime = Gradient({}, {{0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 1.0f}});
  field->emitters = {e};
  Settle(2);
  ASSERT_TRUE(field->particleSetupComplete());
  const auto& psi = *field->particleSystems()[0];
  int64_t births = 0;
  int64_t deaths = 0;
  int64_t last = field->stepCount();
  int32_t most = 0;
  // 10 s at 60 frames a second; the worker steps every other frame.
  for (int frame = 0; frame < 600; ++frame) {
    camera->transform().SetRotation(Transform::EulerToQuat({0.0f, frame * 0.3f, 0.0f}));
    engine.Step(1.0f / 60.0f);
    if (field->stepCount() != last) {
      last = field->stepCount();
      births += psi.mBirths;
      deaths += psi.mDeaths;
    }
    int32_t alive = 0;
    for (const Particle& p : psi.mParticleWorker) alive += p.mActive ? 1 : 0;
    most = std::max(most, alive);
    ASSERT_EQ(births - deaths, alive) << "frame " << frame;
  }
  EXPECT_NEAR(static_cast<double>(field->stepCount()), 300.0, 2.0);
  EXPECT_GT(most, 5000);
  EXPECT_GT(deaths, 10000);
  // Born within 20 of the camera, living at most 4 s at speeds the drag keeps near
  // (force at most about 4 a unit of mass, 1.5 units): well inside 100.
  for (const Particle& p : psi.mParticleBuffer) {
    if (!p.mActive) continue;
    ASSERT_TRUE(Finite(p.mPosition) && Finite(p.mVelocity) && Finite(p.mSpriteUp) && Finite(p.mSpriteRight));
    EXPECT_LT(glm::distance(p.mPosition, camera->transform().position()), 100.0f);
    EXPECT_NEAR(glm::length(p.mSpriteUp), 1.0f, 1e-3f);
  }
  for (const glm::vec3& v : psi.mMesh->vertices()) ASSERT_TRUE(Finite(v));
  EXPECT_NEAR(field->center().x, 0.5f * (600 + 2) / 60.0f, 0.05f) << "the field drifted with the frames";
}

// Real threads, as an interactive run has them: the main thread draws while the
// worker steps, and the field is destroyed while a step is under way. Clean under
// ThreadSanitizer; nothing waits on time, only on the workers' events.
TEST_F(VectorFieldTest, ThreadedFieldDestroyedMidStepEndsItsWorkersFirst) {
  RenderWorker::SetMode(RenderWorker::Mode::Threaded);
  MakeCamera({0, 0, -10});
  VectorField* field = MakeField();
  field->octaves = {{2, 1.0f}};
  auto e = std::make_shared<Emitter>("threaded");
  e->maxParticles = 2000;
  e->emitRate = 600;
  e->frustumMinDepth = 1;
  e->frustumMaxDepth = 10;
  e->lifetime = {1, 2};
  e->acceleration = {1, 1};
  field->emitters = {e};
  GameObject* magnet = GameObject::Create("Magnet");
  VectorFieldModifier* m = magnet->AddComponent<VectorFieldModifier>();
  m->info->range = 4;
  m->info->value = 2;

  std::mutex mutex;
  std::condition_variable changed;
  bool built = false;
  int steps = 0;
  std::atomic<bool> stepAfterEnd{false};
  field->workerObserver = [&, field](VectorField::WorkerEvent event) {
    if (field->workHasEnded()) stepAfterEnd = true;
    {
      std::lock_guard lock(mutex);
      if (event == VectorField::WorkerEvent::FieldBuilt) built = true;
      else ++steps;
    }
    changed.notify_all();
    // The third step holds on until destruction has begun: the destroy meets it mid-step.
    if (event == VectorField::WorkerEvent::ParticlesMoved && steps == 3) field->WaitUntilWorkHasEnded();
  };
  engine.Step(1.0f / 60.0f);  // Start: the set-up thread
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return built; });
  }
  engine.Step(1.0f / 60.0f);  // the systems and the particle thread
  ASSERT_TRUE(field->particleSetupComplete());
  for (;;) {
    // The main thread's share, against a running worker.
    engine.Step(1.0f / 60.0f);
    magnet->transform().SetPosition({static_cast<float>(steps % 3), 0.0f, 0.0f});
    std::unique_lock lock(mutex);
    if (changed.wait_for(lock, std::chrono::milliseconds(0), [&] { return steps >= 3; })) break;
    changed.wait(lock, [&, seen = steps] { return steps != seen; });
  }
  Object::DestroyImmediate(&field->gameObject());
  EXPECT_FALSE(stepAfterEnd.load()) << "no step began after the destruction";
  engine.Step(1.0f / 60.0f);
}

}  // namespace
