/*
 * Drives a simulated engine frame by frame to check how a scene's wind reaches shader globals and
 * cloth, and how wind trails are started, moved and retired. Each test builds its objects through
 * the fixture helpers, advances time with engine.Step and then reads back component state. The
 * trail fixture extends the wind fixture with a main camera and pins the random draws, so path
 * positions and lifetimes can be worked out by hand. Objects have to be configured before the step
 * in which their components start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Camera.h"
#include "platform/Cloth.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"
#include "render/RenderComponents.h"
#include "render/SceneWindInfo.h"
#include "render/WindControlledCloth.h"
#include "render/WindTrailFormSheet.h"
#include "render/WindTrails.h"

namespace {

// Compares by distance rather than per component, leaving 1e-4 of room for the rounding that
// rotations and matrix products bring. The label and both vectors are printed on failure.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-4f)
      << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class WindTest : public ::testing::Test {
 protected:
  // Registration comes before any test body adds a component.
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
  }

  // The node sits off the world origin so that a matrix that ignored its position would be
  // noticed.
  SceneWindInfo& Wind(float intensity, const glm::vec3& euler = glm::vec3(0.0f),
                      const glm::vec3& scale = glm::vec3(1.0f)) {
    GameObject* o = GameObject::Create("Wind");
    o->transform().SetPosition({1.0f, 2.0f, 3.0f});
    o->transform().SetEulerAngles(euler);
    o->transform().SetLocalScale(scale);
    SceneWindInfo& wind = *o->AddComponent<SceneWindInfo>();
    wind.SetIntensity(intensity);
    return wind;
  }
  WindControlledCloth& Flag(const char* name) {
    GameObject* o = GameObject::Create(name);
    Cloth* cloth = o->AddComponent<Cloth>();
    // These starting values differ from anything the wind writes in these tests, so a cloth that
    // was overwritten can be told from one left alone.
    cloth->externalAcceleration = {0.5f, 0.0f, 0.0f};
    cloth->randomAcceleration = {0.25f, 0.25f, 0.25f};
    return *o->AddComponent<WindControlledCloth>();
  }

  // A new fixture is built for each test, so the engine exists before SetUp runs and is not shared
  // between tests.
  Engine engine;
};

TEST_F(WindTest, StartPublishesTheWindToShadersAndHandsItToEveryClothEarlyOrLate) {
  // Turned to blow towards +X, scaled by 2: the shaders get the unit direction, the cloth
  // the scaled one.
  SceneWindInfo& wind = Wind(1.5f, {0.0f, 90.0f, 0.0f}, glm::vec3(2.0f));
  WindControlledCloth& early = Flag("Early");
  engine.Step(0.1f);
  const glm::vec4 vec = Graphics::GetGlobalVector("_WindVec");
  ExpectNear(glm::vec3(vec), {1.0f, 0.0f, 0.0f}, "_WindVec");
  EXPECT_EQ(vec.w, 0.0f);
  EXPECT_EQ(Graphics::GetGlobalFloat("_WindIntensity"), 1.5f);
  EXPECT_EQ(Graphics::GetGlobalMatrix("_WorldToWind"), wind.transform().worldToLocalMatrix());
  const glm::vec4 origin = Graphics::GetGlobalMatrix("_WorldToWind") * glm::vec4(1.0f, 2.0f, 3.0f, 1.0f);
  ExpectNear(glm::vec3(origin), glm::vec3(0.0f), "the wind's node is its origin");

  ASSERT_EQ(early.windInfo(), &wind);
  // The external push is scale 2 times intensity 1.5 times 5, which is 15 along the wind. The
  // random part leaves the scale out and is 1.5 times 5, or 7.5 on each axis.
  ExpectNear(early.cloth()->externalAcceleration, glm::vec3(2.0f * 1.5f * 5.0f, 0.0f, 0.0f), "external");
  EXPECT_EQ(early.cloth()->randomAcceleration, glm::vec3(1.5f * 5.0f));

  // One that starts later gets the wind on subscription, after the first.
  engine.Step(0.1f);
  WindControlledCloth& late = Flag("Late");
  engine.Step(0.1f);
  ExpectNear(late.cloth()->externalAcceleration, glm::vec3(15.0f, 0.0f, 0.0f), "late external");
  EXPECT_EQ(late.cloth()->randomAcceleration, glm::vec3(7.5f));
  ASSERT_EQ(wind.controlledCloth().size(), 2u);
  EXPECT_EQ(wind.controlledCloth()[0].Get(), &early);
  EXPECT_EQ(wind.controlledCloth()[1].Get(), &late);
}

TEST_F(WindTest, ClothWithoutAWindKeepsItsSettingsAndAClothlessObjectOnlyWarns) {
  WindControlledCloth& flag = Flag("Flag");
  // The capture has to exist before the step, because the warning is logged while the component
  // starts.
  LogCapture log;
  GameObject* bare = GameObject::Create("Pole");
  WindControlledCloth& clothless = *bare->AddComponent<WindControlledCloth>();
  engine.Step(0.1f);
  EXPECT_EQ(flag.windInfo(), nullptr);
  EXPECT_EQ(flag.cloth()->externalAcceleration, glm::vec3(0.5f, 0.0f, 0.0f));
  EXPECT_EQ(flag.cloth()->randomAcceleration, glm::vec3(0.25f));
  EXPECT_TRUE(log.Contains("WindControlledCloth on Pole: no Cloth on the object"));
  // A wind that arrives afterwards hands nothing to the clothless one.
  SceneWindInfo& wind = Wind(1.0f);
  engine.Step(0.1f);
  EXPECT_EQ(clothless.cloth(), nullptr);
  // The empty list covers the flag with a cloth as well: it started while there was no wind, and a
  // wind that arrives later does not pick it up.
  EXPECT_TRUE(wind.controlledCloth().empty());
}

// Trails around a camera at the origin looking along +Z, the wind blowing along +Z (its
// right +X); the trails' node sits away from the origin, so world paths must be turned
// into its local space.
class WindTrailsTest : public WindTest {
 protected:
  // The base SetUp runs first because it registers the component types that the camera needs.
  void SetUp() override {
    WindTest::SetUp();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    (void)cam->AddComponent<Camera>();
  }
  // Builds a complete trail setup with its own wind and overwrites mWind, so after a second call
  // mWind refers to the newer wind only.
  WindTrails& Trails(float rate, std::shared_ptr<WindTrailFormSheet> sheet) {
    mWind = &Wind(1.0f);
    mWind->transform().SetPosition(glm::vec3(0.0f));
    GameObject* o = GameObject::Create("Trails");
    // The node stays inactive until every field is set, so the component cannot start with its
    // defaults.
    o->SetActive(false);
    o->transform().SetPosition({100.0f, -4.0f, 7.0f});
    GameObject* streak = GameObject::Create("Streak", o);
    streak->SetActive(false);
    (void)streak->AddComponent<TrailRenderer>();
    WindTrails& trails = *o->AddComponent<WindTrails>();
    trails.rate = rate;
    trails.trailTemplate = streak;
    trails.windInfo = mWind;
    trails.formSheet = std::move(sheet);
    // Equal minimum and maximum make length, speed and distortion independent of the draws. Life
    // is 6 / (intensity 1 * multiplier 2) = 3 s.
    trails.trailLengthMin = trails.trailLengthMax = 6.0f;
    trails.speedMultiplierMin = trails.speedMultiplierMax = 2.0f;  // 3 s a path
    trails.distortionMin = trails.distortionMax = 1.5f;
    // Every draw the middle of its range.
    trails.SetRandomSource(ScriptedRandom::FromFractions(std::vector<double>(64, 0.5)));
    o->SetActive(true);
    return trails;
  }
  // One form rising from 0 to 1, so the sideways bend is progress times distortion, for example
  // 0.5 * 1.5 = 0.75 halfway.
  static std::shared_ptr<WindTrailFormSheet> RisingSheet() {
    auto sheet = std::make_shared<WindTrailFormSheet>("Forms");
    sheet->forms.push_back(AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}}));
    return sheet;
  }
  static int Running(const WindTrails& trails) {
    int n = 0;
    for (const WindTrails::Trail& t : trails.trails()) n += t.mActive ? 1 : 0;
    return n;
  }
  // Reads the world position, since the clone hangs under a displaced node. The slot must already
  // have its clone, as the handle is dereferenced directly.
  static glm::vec3 WorldOf(const WindTrails::Trail& t) { return t.mTransform.Get()->transform().position(); }

  SceneWindInfo* mWind = nullptr;
};

TEST_F(WindTrailsTest, TrailsStartAtTheRateAndALongFrameStartsSeveralUpToThePool) {
  WindTrails& trails = Trails(0.5f, RisingSheet());
  // A step of 0.25 is exact in binary, so the sum lands precisely on the 2 s boundary. The next
  // step gives 2.25 * 0.5 = 1.125, which starts one trail and leaves 2.25 - 2 = 0.25 s on the
  // timer.
  for (int i = 0; i < 8; ++i) engine.Step(0.25f);
  EXPECT_EQ(Running(trails), 0) << "2 s at 0.5 a second makes exactly 1, not more than 1";
  engine.Step(0.25f);
  EXPECT_EQ(Running(trails), 1);
  EXPECT_FLOAT_EQ(trails.timer(), 0.25f);
  // Running trails advance before new ones start: the first reaches 4.25 s, frees slot 0, and a
  // new trail takes it with its timer at 0.
  engine.Step(4.25f);  // 4.5 s owed: two more, and the first one's 3 s are over
  EXPECT_EQ(Running(trails), 2);
  EXPECT_FLOAT_EQ(trails.trails()[0].mTimer, 0.0f) << "its slot is the first free one again";

  WindTrails& busy = Trails(10.0f, RisingSheet());
  engine.Step(1.0f);  // ten owed, six slots
  EXPECT_EQ(Running(busy), WindTrails::maxNumTrails);
  // Six starts account for 0.6 s of the second. The other 0.4 s is discarded once the pool is
  // full.
  EXPECT_FLOAT_EQ(busy.timer(), 0.0f) << "the dropped starts are not owed later";
  for (const WindTrails::Trail& t : busy.trails()) {
    ASSERT_NE(t.mTransform.Get(), nullptr);
    EXPECT_EQ(t.mTransform.Get()->parent(), &busy.gameObject());
    EXPECT_NE(t.mTrail.Get(), nullptr);
  }
  EXPECT_FALSE(busy.gameObject().Find("Streak")->activeSelf()) << "only the clones draw";
}

TEST_F(WindTrailsTest, ATrailRunsItsCurvedPathWithItsRibbonOffOnTheJump) {
  // A rate of 0 starts nothing by itself, so the only trail is the one emitted by hand.
  WindTrails& trails = Trails(0.0f, RisingSheet());
  engine.Step(0.25f);
  trails.Emit();
  const WindTrails::Trail& t = trails.trails()[0];
  ASSERT_TRUE(t.mActive);
  // The drawn point (0, 0, 10) centres a path of 6 along +Z.
  ExpectNear(t.mStartLocation, {0.0f, 0.0f, 7.0f}, "start");
  ExpectNear(WorldOf(t), {0.0f, 0.0f, 7.0f}, "placed at its start");
  EXPECT_FLOAT_EQ(t.mLife, 3.0f);
  // A ribbon left on during the jump would draw a streak from the clone's previous position to the
  // new start.
  TrailRenderer& ribbon = *t.mTrail.Get();
  EXPECT_FALSE(ribbon.emitting) << "off while it jumps";
  engine.Step(0.25f);
  EXPECT_TRUE(ribbon.emitting);
  for (int i = 0; i < 5; ++i) engine.Step(0.25f);  // t = 0.5
  ExpectNear(WorldOf(t), {0.75f, 0.0f, 10.0f}, "halfway, bent by half its distortion");
  for (int i = 0; i < 6; ++i) engine.Step(0.25f);  // t = 1
  ExpectNear(WorldOf(t), {1.5f, 0.0f, 13.0f}, "the end: full length downwind, the curve's end sideways");
  // The timer now equals the life of 3 s, and a trail is retired only when it goes beyond it, so
  // one more step is needed.
  EXPECT_TRUE(t.mActive);
  engine.Step(0.25f);
  EXPECT_FALSE(t.mActive) << "past its life the slot is free";
  EXPECT_FALSE(ribbon.emitting);
}

TEST_F(WindTrailsTest, NoWindOrNoSpeedKeepsATrailAtItsStartAndNoFormsRunStraight) {
  WindTrails& calm = Trails(0.0f, std::make_shared<WindTrailFormSheet>("Empty"));
  // Set after Trails, which creates its wind at intensity 1. Zero speed makes the life infinite,
  // so progress stays 0 however many steps run.
  mWind->SetIntensity(0.0f);
  engine.Step(0.25f);
  calm.Emit();
  for (int i = 0; i < 40; ++i) engine.Step(0.25f);
  const WindTrails::Trail& still = calm.trails()[0];
  EXPECT_TRUE(still.mActive) << "an endless life keeps its slot";
  EXPECT_TRUE(std::isinf(still.mLife));
  ExpectNear(WorldOf(still), {0.0f, 0.0f, 7.0f}, "at its start");

  // This call brings a new wind at intensity 1, so the calm set above does not hold this trail
  // back.
  WindTrails& straight = Trails(0.0f, nullptr);  // no sheet at all
  engine.Step(0.25f);
  straight.Emit();
  EXPECT_EQ(straight.trails()[0].mFormIndex, 0);
  for (int i = 0; i < 6; ++i) engine.Step(0.25f);
  ExpectNear(WorldOf(straight.trails()[0]), {0.0f, 0.0f, 10.0f}, "halfway, not bent");
}

TEST_F(WindTrailsTest, WithoutAMainCameraOrAUsableTemplateTheTrailsDisableThemselves) {
  // A template that holds the trails' own node would be copied into itself.
  WindTrails& nested = Trails(10.0f, RisingSheet());
  // The template can still be swapped here because it is checked during a step, not on activation.
  nested.trailTemplate = &nested.gameObject();
  LogCapture log;
  engine.Step(1.0f);
  EXPECT_FALSE(nested.enabled());
  EXPECT_TRUE(log.Contains("WindTrails on Trails: no trail template"));
  EXPECT_EQ(nested.gameObject().childCount(), 1) << "only the template child it had";

  // The camera goes before the second set is built. That set has a usable template, so the missing
  // camera alone disables it.
  Object::DestroyImmediate(Camera::main());
  WindTrails& trails = Trails(10.0f, RisingSheet());
  engine.Step(1.0f);
  EXPECT_FALSE(trails.enabled());
  EXPECT_EQ(Running(trails), 0);
}

}  // namespace
