/*
 * Drives the spring components frame by frame through a real Engine and compares the motion they
 * write with worked numbers. Begin starts a spring, or restarts the one already on the object;
 * Step then moves it by unscaled time, and playing turns false once it has snapped to its target.
 * The unit spring writes into mApplied, which Trace records after each step. Loops carry a frame
 * budget, so a spring that does not settle fails its test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Time.h"
#include "ui/framework/BounceGeneric.h"
#include "ui/framework/BouncePosition.h"
#include "ui/framework/BounceRotationZ.h"
#include "ui/framework/BounceScale.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/UIFrameworkComponents.h"

namespace {

class SpringTest : public ::testing::Test {
 protected:
  // The time scale is shared by the process. Resetting it here also covers a test that an
  // assertion ends early.
  void TearDown() override { Time::SetTimeScale(1.0f); }

  // Steps until the spring stops (or the frame budget runs out); returns the x
  // value written at each frame, including the final snap.
  std::vector<float> Trace(BounceGeneric* spring, float dt, int maxFrames = 400) {
    // The values come from mApplied, so this suits springs made by StartUnitSpring. The length of
    // the trace is the number of frames played; a spring that has already stopped gives an empty
    // one.
    std::vector<float> trace;
    for (int i = 0; i < maxFrames && spring->playing(); ++i) {
      engine.Step(dt);
      trace.push_back(mApplied.x);
    }
    return trace;
  }

  // A one-dimensional spring from 0 toward 1 through the generic callbacks.
  BounceGeneric* StartUnitSpring(GameObject& object) {
    // Must come before Begin, which reads its starting value through the getter below.
    mApplied = glm::vec3(0.0f);
    return BounceGeneric::Begin(
        object, glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f), [this](const glm::vec3& v) { mApplied = v; },
        [this] { return mApplied; });
  }

  Engine engine;
  glm::vec3 mApplied{0.0f};
};

TEST_F(SpringTest, LargeFrameTimeIsCappedAndTraceMatchesTheIntegrator) {
  GameObject* object = GameObject::Create("Spring");
  int ends = 0;

  BounceGeneric* spring = StartUnitSpring(*object);
  EXPECT_FLOAT_EQ(spring->strength(), 580.0f);
  EXPECT_FLOAT_EQ(spring->tightness(), 50.0f);
  spring->SetOnEnd([&] { ++ends; });
  // The spring cuts this half second down to its largest slice, which the numbers below put at
  // 0.031 s.
  std::vector<float> big = Trace(spring, 0.5f);

  // First two steps worked by hand at dt = 0.031: a = 580, x = 0.5 a dt^2 = 0.278690,
  // v = 17.98; then a = 580 (1 - 0.27869) - 50 (17.98) = -480.6402, x = 0.605122.
  ASSERT_GE(big.size(), 3u);
  EXPECT_NEAR(big[0], 0.278690f, 1e-5f);
  EXPECT_NEAR(big[1], 0.605122f, 1e-5f);
  EXPECT_NEAR(spring->value().x, 1.0f, 0.0f);
  EXPECT_EQ(big.back(), 1.0f);  // snapped to rest
  EXPECT_EQ(ends, 1);
  for (float v : big) EXPECT_TRUE(std::isfinite(v));
  EXPECT_LT(big.size(), 60u);

  // A half-second frame moves exactly as a frame of MaxTimeSlice: slower, not further.
  spring = StartUnitSpring(*object);
  EXPECT_EQ(Trace(spring, Bouncer::MaxTimeSlice), big);

  // At 1/60 the first step is 0.5 x 580 / 3600, and the value stays within the
  // analytic envelope of the damped motion (it overshoots 1 by less than 10 %).
  spring = StartUnitSpring(*object);
  std::vector<float> fine = Trace(spring, 1.0f / 60.0f);
  ASSERT_GE(fine.size(), 2u);
  EXPECT_NEAR(fine[0], 0.0805556f, 1e-6f);
  EXPECT_GT(fine.size(), big.size());
  for (float v : fine) EXPECT_LT(v, 1.1f);
  EXPECT_EQ(fine.back(), 1.0f);
  // SetOnEnd was called once for three runs: the callback survives a restart by Begin, unlike a
  // finish flag set before it.
  EXPECT_EQ(ends, 3);

  // A double-precision reference of the same integrator agrees frame by frame.
  double x = 0.0, vel = 0.0;
  const double dt = 1.0 / 60.0;
  // Stops one short, because the last frame is the snap to 1 and not a step of the integrator. The
  // acceleration is taken first and x moves with the old velocity; updating vel before x would
  // give other values.
  for (size_t i = 0; i + 1 < fine.size(); ++i) {
    double a = 580.0 * (1.0 - x) - 50.0 * vel;
    x += vel * dt + a * dt * dt * 0.5;
    vel += a * dt;
    EXPECT_NEAR(fine[i], x, 1e-4) << "frame " << i;
  }
}

TEST_F(SpringTest, BeginAtRestEndsOnFirstUpdateAndAppliesFlagsSetAfterStart) {
  GameObject* object = GameObject::Create("AtRest");
  object->transform().SetLocalScale(glm::vec3(1.0f));
  // Set before the starter: cleared by it.
  object->AddComponent<BounceScale>()->DestroyWhenFinished();
  // The target equals the current scale and the velocity is zero, yet the spring ends in its first
  // update and not inside Begin. That leaves time to set the callback and flags afterwards. The
  // component already on the object is reused, hence the count of one.
  BounceScale* spring = BounceScale::Begin(*object, glm::vec3(1.0f), glm::vec3(0.0f));
  EXPECT_EQ(object->GetComponents<BounceScale>().size(), 1u);
  bool ended = false;
  spring->SetOnEnd([&] { ended = true; });
  spring->SetInactiveWhenFinished();
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(spring->playing());
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(object->IsAlive());
  // One more step gives a delayed destruction time to show, had the earlier flag survived.
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(object->IsAlive());
}

TEST_F(SpringTest, DestroyWhenFinishedAfterBeginDestroysTheObject) {
  GameObject* object = GameObject::Create("Doomed");
  // Turns false when the object dies, so the loop can watch for that without touching the raw
  // pointer.
  Ref<GameObject> ref(object);
  BouncePosition::Begin(*object, glm::vec3(0.2f, 0.0f, 0.0f), glm::vec3(0.0f))->DestroyWhenFinished();
  for (int i = 0; i < 200 && ref; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(ref);
}

TEST_F(SpringTest, RunsOnUnscaledTimeAtTimeScaleZero) {
  GameObject* object = GameObject::Create("Paused");
  Time::SetTimeScale(0.0f);
  BouncePosition* spring = BouncePosition::Begin(*object, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(0.0f));
  engine.Step(1.0f / 60.0f);
  EXPECT_GT(object->transform().localPosition().x, 0.0f);
  for (int i = 0; i < 300 && spring->playing(); ++i) engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(spring->playing());
  EXPECT_EQ(object->transform().localPosition(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(SpringTest, RestartContinuesFromCurrentValueWithNewVelocityAndKeepsTuning) {
  GameObject* object = GameObject::Create("Restart");
  BouncePosition* spring = BouncePosition::Begin(*object, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(0.0f));
  spring->SetStrength(300.0f);
  spring->SetTightness(20.0f);
  for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);
  const glm::vec3 reached = object->transform().localPosition();
  // Makes sure the spring is still in motion; at rest, the checks on the new velocity and the
  // midway value would prove little.
  ASSERT_GT(spring->velocity().x, 1.0f);

  // The restart replaces target and velocity: the old speed along x is dropped, not added to.
  // Strength and tightness stay, so a caller who wants the defaults back has to set them.
  BouncePosition* again = BouncePosition::Begin(*object, glm::vec3(-5.0f, 0.0f, 0.0f), glm::vec3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(again, spring);
  EXPECT_EQ(again->value(), reached);
  EXPECT_EQ(again->velocity(), glm::vec3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(again->GetTarget(), glm::vec3(-5.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(again->strength(), 300.0f);
  EXPECT_FLOAT_EQ(again->tightness(), 20.0f);
}

TEST_F(SpringTest, RotationFrom350TowardZeroTurnsBackThrough180) {
  GameObject* object = GameObject::Create("Wheel");
  object->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 350.0f));
  // The angle is treated as a plain number: from 350 to 0 it goes down by 350 degrees, not up by
  // 10, so it has to cross 180.
  BounceRotationZ* spring = BounceRotationZ::Begin(*object, 0.0f, 0.0f);
  EXPECT_NEAR(spring->value().x, 350.0f, 1e-3f);
  bool above = false, below = false;
  float highest = 0.0f;
  for (int i = 0; i < 400 && spring->playing(); ++i) {
    engine.Step(1.0f / 60.0f);
    above |= spring->value().x > 180.0f;
    below |= above && spring->value().x < 180.0f;
    highest = std::max(highest, spring->value().x);
  }
  EXPECT_TRUE(above && below);
  EXPECT_LE(highest, 350.0f);  // never on toward 360
  EXPECT_NEAR(object->transform().localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(SpringTest, AlphaDrivesCanvasGroupOverGraphicAndToleratesNeither) {
  GameObject* both = GameObject::Create("Both");
  auto* group = both->AddComponent<CanvasGroup>();
  auto* image = both->AddComponent<Image>();
  group->SetAlpha(0.0f);
  BounceUIAlpha* spring = BounceUIAlpha::Begin(*both, 1.0f, 0.0f);
  for (int i = 0; i < 300 && spring->playing(); ++i) engine.Step(1.0f / 60.0f);
  // With both present the group is driven and the image keeps its white. Exact comparison works
  // because the last frame writes the target itself.
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(image->color(), glm::vec4(1.0f));

  GameObject* graphicOnly = GameObject::Create("Graphic");
  auto* tinted = graphicOnly->AddComponent<Image>();
  tinted->SetColor(glm::vec4(0.2f, 0.3f, 0.4f, 1.0f));
  spring = BounceUIAlpha::Begin(*graphicOnly, 0.0f, 0.0f);
  for (int i = 0; i < 300 && spring->playing(); ++i) engine.Step(1.0f / 60.0f);
  // The alpha alone moves; red, green and blue keep the tint.
  EXPECT_EQ(tinted->color(), glm::vec4(0.2f, 0.3f, 0.4f, 0.0f));

  GameObject* bare = GameObject::Create("Bare");
  spring = BounceUIAlpha::Begin(*bare, 1.0f, 0.0f);
  EXPECT_EQ(spring->value(), glm::vec3(0.0f));
  for (int i = 0; i < 300 && spring->playing(); ++i) engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(spring->playing());

  // The generic variant without callbacks reads zero and writes nothing.
  BounceGeneric* generic = BounceGeneric::Begin(*bare, glm::vec3(1.0f), glm::vec3(0.0f), {}, {});
  EXPECT_EQ(generic->value(), glm::vec3(0.0f));
  for (int i = 0; i < 300 && generic->playing(); ++i) engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(generic->playing());
}

TEST_F(SpringTest, NonStopNeverEndsUntilCleared) {
  GameObject* object = GameObject::Create("NonStop");
  // A new object sits at zero, so this spring is at rest and would end in its first update; the
  // non-stop flag is what keeps it playing.
  BouncePosition* spring = BouncePosition::Begin(*object, glm::vec3(0.0f), glm::vec3(0.0f));
  spring->SetNonStop(true);
  int ends = 0;
  spring->SetOnEnd([&] { ++ends; });
  for (int i = 0; i < 100; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(spring->playing());
  EXPECT_EQ(ends, 0);
  // Clearing the flag lets the next update end the spring, and that update calls the callback.
  spring->SetNonStop(false);
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(spring->playing());
  EXPECT_EQ(ends, 1);

  // After an end, SetNonStop(true) alone sets it playing again.
  spring->SetNonStop(true);
  EXPECT_TRUE(spring->playing());
}

TEST_F(SpringTest, DeactivatingFreezesAndReactivatingDoesNotResume) {
  GameObject* object = GameObject::Create("Frozen");
  BouncePosition* spring = BouncePosition::Begin(*object, glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(0.0f));
  for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
  const glm::vec3 frozen = object->transform().localPosition();
  // Clears playing at once, before another step, so later frames have nothing to advance and the
  // position stays midway.
  object->SetActive(false);
  EXPECT_FALSE(spring->playing());
  engine.Step(1.0f / 60.0f);
  object->SetActive(true);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(object->transform().localPosition(), frozen);
  EXPECT_FALSE(spring->playing());

  // Snap to rest as a panel taking over does.
  spring->SetValue(spring->GetTarget());
  // SetValue writes through to the transform at once, though the spring is stopped and no step
  // follows.
  EXPECT_EQ(object->transform().localPosition(), glm::vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(SpringTest, RegisteredTypesAreCreatedByName) {
  // The names have to be registered before the registry can create components from them.
  RegisterUIFrameworkComponents();
  GameObject* object = GameObject::Create("Data");
  for (const char* name :
       {"BouncePosition", "BounceScale", "BounceRotationZ", "BounceUIAlpha", "BounceGeneric", "TweenFloat", "TweenInt",
        "TweenVector2", "TweenVector3", "UIDynamicAlpha", "UIDynamicScale", "TweenerHost"})
    EXPECT_NE(ComponentRegistry::Add(*object, name), nullptr) << name;
  EXPECT_NE(object->GetComponent<BounceRotationZ>(), nullptr);
}

}  // namespace
