// The interface's small effects: picture particles prewarm, emit at their rate whatever
// the frame length and drop emissions when the pool is full; the text gradient
// recolours a mesh along its span; the card shows the side facing the viewer; the
// fly-out refuses what it cannot fly and stops with its object.

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Color32.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/VertexHelper.h"
#include "ui/framework/UICardEffect.h"
#include "ui/framework/UIParticleSimple.h"
#include "ui/framework/UIResourceEffect.h"
#include "ui/framework/UITextGradient.h"

namespace {

class UIEffectTest : public ::testing::Test {
 protected:
  UIEffectTest() { RegisterPlatformComponents(); }

  // An emitter with its picture template; the defaults unless changed before the first step.
  UIParticleSimple* AddEmitter() {
    GameObject* root = GameObject::Create("Sparkles");
    (void)root->AddComponent<RectTransform>();
    GameObject* t = GameObject::Create("Template", root);
    (void)t->AddComponent<RectTransform>();
    (void)t->AddComponent<Image>();
    return root->AddComponent<UIParticleSimple>();
  }

  Engine engine;
};

TEST_F(UIEffectTest, ParticlesPrewarmEmitAtTheirRateAndDropEmissionsWhenThePoolIsFull) {
  UIParticleSimple* sparkles = AddEmitter();
  engine.Step(0.0f);
  // 5 per second for 1.5 s on average: 7.5 goes to the even 8, at random ages.
  EXPECT_EQ(sparkles->particles().size(), 20u);
  EXPECT_EQ(sparkles->activeCount(), 8);
  EXPECT_FALSE(sparkles->gameObject().Find("Template")->activeSelf());
  int enabledPictures = 0;
  for (const auto& p : sparkles->particles()) {
    ASSERT_TRUE(p.mImage.Get());
    enabledPictures += p.mImage.Get()->enabled() ? 1 : 0;
    if (p.mActive) {
      EXPECT_GE(p.mLifetime, 1.0f);
      EXPECT_LE(p.mLifetime, 2.0f);
      EXPECT_LE(std::abs(p.mPosition.x), 50.0f);
    }
  }
  EXPECT_EQ(enabledPictures, 8);

  // Emissions over three seconds at two frame rates: about fifteen either way. The
  // emitted ones live long; the prewarmed ones (1 to 2 s) are gone by then.
  for (float dt : {0.1f, 0.025f}) {
    UIParticleSimple* e = AddEmitter();
    e->numParticles = 500;
    engine.Step(0.0f);
    e->lifetime = {100.0f, 100.0f};
    for (int i = 0; i < static_cast<int>(3.0f / dt + 0.5f); ++i) engine.Step(dt);
    EXPECT_NEAR(e->activeCount(), 15, 1) << dt;
  }

  // A pool of three with long lives stays at three.
  UIParticleSimple* small = AddEmitter();
  small->numParticles = 3;
  small->lifetime = {100.0f, 100.0f};
  engine.Step(0.0f);
  for (int i = 0; i < 20; ++i) engine.Step(0.1f);
  EXPECT_EQ(small->activeCount(), 3);

  // Short lives: particles die and their pictures hide.
  UIParticleSimple* brief = AddEmitter();
  brief->emitSpeed = 0.0f;
  brief->lifetime = {0.2f, 0.2f};
  brief->numParticles = 4;
  engine.Step(0.0f);
  engine.Step(0.5f);
  EXPECT_EQ(brief->activeCount(), 0);
  for (const auto& p : brief->particles()) EXPECT_FALSE(p.mImage.Get()->enabled());
}

TEST_F(UIEffectTest, TheTextGradientRecoloursTheMeshAlongItsSpan) {
  GameObject* o = GameObject::Create("Label");
  auto* rect = o->AddComponent<RectTransform>();
  rect->SetSizeDelta({200.0f, 50.0f});
  auto* image = o->AddComponent<Image>();
  auto* gradient = o->AddComponent<UITextGradient>();
  VertexHelper vh;
  auto colourAt = [&](float x) {
    image->BuildMesh(vh);
    for (const UIVertex& v : vh.vertices())
      if (std::abs(v.position.x - x) < 1e-3f) return v.color;
    ADD_FAILURE() << "no vertex at x " << x;
    return Color32{};
  };
  const float left = -100.0f, right = 100.0f;
  struct Case {
    const char* what;
    UITextGradient::Blend blend;
    float offset;
    Color32 atLeft, atRight;
  } cases[] = {
      {"multiply, black to white", UITextGradient::Blend::Multiply, 0.0f, {0, 0, 0, 255}, {255, 255, 255, 255}},
      {"shifted by a half", UITextGradient::Blend::Multiply, 0.5f, {0, 0, 0, 255}, {127, 127, 127, 255}},
      {"add saturates", UITextGradient::Blend::Add, 0.0f, {255, 255, 255, 255}, {255, 255, 255, 255}},
      {"override", UITextGradient::Blend::Override, 0.0f, {0, 0, 0, 255}, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    gradient->SetBlendMode(c.blend);
    gradient->SetOffset(c.offset);
    EXPECT_EQ(colourAt(left), c.atLeft) << c.what;
    EXPECT_EQ(colourAt(right), c.atRight) << c.what;
  }

  // Vertical, and a zero span (every vertex on one height): position 0 of the gradient.
  gradient->SetOffset(0.0f);
  gradient->SetBlendMode(UITextGradient::Blend::Override);
  gradient->SetGradientType(UITextGradient::Type::Vertical);
  gradient->SetEffectGradient(Gradient::Between({1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}));
  image->BuildMesh(vh);
  for (const UIVertex& v : vh.vertices())
    EXPECT_EQ(v.color, v.position.y < 0.0f ? (Color32{255, 0, 0, 255}) : (Color32{0, 0, 255, 255}));
  rect->SetSizeDelta({200.0f, 0.0f});
  image->BuildMesh(vh);
  for (const UIVertex& v : vh.vertices()) EXPECT_EQ(v.color, (Color32{255, 0, 0, 255}));

  // Disabled, it leaves the graphic's colour.
  gradient->SetEnabled(false);
  image->BuildMesh(vh);
  for (const UIVertex& v : vh.vertices()) EXPECT_EQ(v.color, (Color32{255, 255, 255, 255}));
}

TEST_F(UIEffectTest, TheCardShowsTheSideFacingTheViewerAndPassesOnTheFlip) {
  GameObject* card = GameObject::Create("Card");
  GameObject* front = GameObject::Create("Front", card);
  GameObject* back = GameObject::Create("Back", card);
  auto* effect = card->AddComponent<UICardEffect>();
  effect->Front = front;
  effect->Back = back;
  engine.Step(0.1f);
  EXPECT_EQ(effect->state(), UICardEffect::State::Up);
  EXPECT_TRUE(front->activeSelf());
  EXPECT_FALSE(back->activeSelf());
  card->transform().SetLocalRotation(glm::angleAxis(glm::radians(100.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  engine.Step(0.1f);
  EXPECT_EQ(effect->state(), UICardEffect::State::Down);
  EXPECT_FALSE(front->activeSelf());
  EXPECT_TRUE(back->activeSelf());

  int flips = 0;
  effect->AlmostCardFlip();  // no callback yet: nothing happens
  effect->SetCallback([&] { ++flips; });
  effect->AlmostCardFlip();
  EXPECT_EQ(flips, 1);
}

TEST_F(UIEffectTest, TheFlyOutRefusesUnknownTypesReportsOnceAndStopsWithItsObject) {
  GameObject* root = GameObject::Create("Effect");
  (void)root->AddComponent<RectTransform>();
  auto* effect = root->AddComponent<UIResourceEffect>();
  GameObject* pool = GameObject::Create("Pool", root);
  GameObject* icon = GameObject::Create("Icon", root);
  (void)icon->AddComponent<RectTransform>();
  effect->Init(pool, {icon});
  std::vector<int> stages;
  auto record = [&](int stage) { stages.push_back(stage); };

  // A type without a template: refused, nothing reported, nothing flies.
  LogCapture log;
  effect->Play(3, {0, 0}, {100, 0}, 4, 1.0f, record);
  effect->Play(-1, {0, 0}, {100, 0}, 4, 1.0f, record);
  engine.Step(0.1f);
  EXPECT_TRUE(stages.empty());
  EXPECT_EQ(effect->inFlight(), 0);
  EXPECT_TRUE(log.Contains("no icon template for resource type 3"));

  // No icons: the last arrival only, at once.
  effect->Play(0, {0, 0}, {100, 0}, 0, 1.0f, record);
  EXPECT_EQ(stages, (std::vector<int>{1}));

  // Long frames: many icons land together, the first arrival still reported once.
  stages.clear();
  effect->Play(0, {0, 0}, {100, 0}, 10, 0.2f, record);
  for (int i = 0; i < 40 && (stages.empty() || stages.back() != 1); ++i) engine.Step(0.5f);
  EXPECT_EQ(stages, (std::vector<int>{0, 1}));

  // Destroyed mid-flight: the routine ends with it and reports nothing more.
  stages.clear();
  effect->Play(0, {0, 0}, {100, 0}, 10, 1.0f, record);
  engine.Step(0.1f);
  Object::Destroy(root);
  for (int i = 0; i < 60; ++i) engine.Step(0.1f);
  EXPECT_TRUE(stages.empty());
}

}  // namespace
