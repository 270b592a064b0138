// Virtual cameras, the target group and the camera brain: which camera wins, how long a
// blend takes on each time base, and the framing of a weighted group.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/CameraTargetGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "support/ViewportChecks.h"

namespace {

// A power of two, so sixteen frames add up to exactly one second and blends end on a predictable
// frame, also at half time scale.
constexpr float kFrame = 1.0f / 16.0f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Sets up one real camera, tagged MainCamera, with a CameraBrain on the same object. Tests add
// virtual cameras, step the engine and then read the real camera, since the brain writes the
// winning or blended view to it during a step. Changes to priority or enabled state therefore show
// only after the next Steps call.
class VirtualCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    GameObject* main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    mCamera = main->AddComponent<Camera>();
    mBrain = main->AddComponent<CameraBrain>();
  }
  // The time scale is static and outlives the fixture's engine, so it is put back for the next
  // test.
  void TearDown() override { Time::SetTimeScale(1.0f); }

  // A camera standing still at x with no follow target, facing +Z.
  VirtualCamera* Still(const std::string& name, float x, int priority, float fov = 60.0f) {
    GameObject* o = GameObject::Create(name);
    // With nothing to follow, the camera's own transform is its view, so x alone tells the tests
    // which camera is showing.
    o->transform().SetPosition({x, 0.0f, 0.0f});
    VirtualCamera* camera = o->AddComponent<VirtualCamera>();
    camera->priority = priority;
    camera->fieldOfView = fov;
    return camera;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  float CameraX() const { return mCamera->transform().position().x; }

  Engine engine;
  Camera* mCamera = nullptr;
  CameraBrain* mBrain = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityWinsAndTiesGoToTheLatestEnabled) {
  // Cutting makes the winner's position visible after a single step; a blend would still show the
  // old view.
  mBrain->defaultBlend = {CameraBlend::Style::Cut, 0.0f};
  VirtualCamera* a = Still("A", 1.0f, 10);
  VirtualCamera* b = Still("B", 2.0f, 10);
  VirtualCamera* low = Still("Low", 3.0f, 5);
  Steps(1);
  EXPECT_EQ(mBrain->activeCamera(), b) << "equal priority: the one enabled last";
  EXPECT_FLOAT_EQ(CameraX(), 2.0f);
  // Switching off and on between two steps is enough to move a camera to the front among equals,
  // although no frame ran while it was off.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(mBrain->activeCamera(), a) << "enabled again, so now the latest";
  a->priority = 4;
  // An inactive object takes its camera out of the running. That leaves A at 4 and Low at 5, so x
  // becomes 3.
  b->gameObject().SetActive(false);
  Steps(1);
  EXPECT_FLOAT_EQ(CameraX(), 3.0f) << "the priority 5 camera beats 4";
  Object::DestroyImmediate(&a->gameObject());
  Object::DestroyImmediate(&low->gameObject());
  // A and Low are gone and B is inactive. The real camera is moved by hand to a place no virtual
  // camera had, so a stale write from the brain would show.
  mCamera->transform().SetPosition({9.0f, 0.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(mBrain->activeCamera(), nullptr);
  EXPECT_FLOAT_EQ(CameraX(), 9.0f) << "no live camera leaves the real one alone";
}

TEST_F(VirtualCameraTest, BlendsLastTheirDurationOnTheChosenTimeBaseAndReplaceEachOther) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    // The blend lasts one second, which is 16 frames of 1/16 s. Half time scale stretches it to 32
    // frames unless the brain ignores the scale.
    int frames;  // frames until the new view is reached
  };
  for (const Case c : {Case{true, 0.5f, 16}, Case{false, 0.5f, 32}, Case{false, 1.0f, 16}}) {
    SCOPED_TRACE(testing::Message() << "unscaled " << c.ignoreTimeScale << " scale " << c.timeScale);
    mBrain->ignoreTimeScale = c.ignoreTimeScale;
    mBrain->defaultBlend = {CameraBlend::Style::Linear, 1.0f};
    VirtualCamera* from = Still("From", 0.0f, 10, 40.0f);
    Steps(1);
    EXPECT_FALSE(mBrain->isBlending()) << "the first camera cuts in";
    EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 40.0f);
    Time::SetTimeScale(c.timeScale);
    VirtualCamera* to = Still("To", 16.0f, 20, 60.0f);
    // This frame only starts the blend and counts nothing towards its duration, so the halves
    // below add up to exactly c.frames.
    Steps(1);
    EXPECT_TRUE(mBrain->isBlending());
    EXPECT_FLOAT_EQ(CameraX(), 0.0f) << "the frame a blend starts shows the old view";
    // Half of a linear blend: x is midway between 0 and 16, and the field of view midway between
    // 40 and 60.
    Steps(c.frames / 2);
    EXPECT_FLOAT_EQ(CameraX(), 8.0f);
    EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 50.0f);
    // Stops one frame short of the end, so the single step after it pins the exact frame on which
    // blending finishes.
    Steps(c.frames / 2 - 1);
    EXPECT_TRUE(mBrain->isBlending());
    Steps(1);
    EXPECT_FALSE(mBrain->isBlending());
    EXPECT_FLOAT_EQ(CameraX(), 16.0f);
    EXPECT_EQ(mBrain->activeCamera(), to);
    // Both cameras go before the next row. The step below then runs with no live camera, so the
    // next From cuts in instead of blending from this To.
    Object::DestroyImmediate(&from->gameObject());
    Object::DestroyImmediate(&to->gameObject());
    Time::SetTimeScale(1.0f);
    Steps(1);
  }

  // A blend under way is replaced from where it had got to; the ease runs 3t^2 - 2t^3.
  mBrain->ignoreTimeScale = true;
  mBrain->defaultBlend = {CameraBlend::Style::EaseInOut, 1.0f};
  Still("A", 0.0f, 10);
  Steps(1);
  VirtualCamera* b = Still("B", 16.0f, 20);
  // One frame to start and eight of sixteen to run: at t = 0.5 the ease gives 0.75 - 0.25 = 0.5,
  // so x is 8.
  Steps(1 + 8);
  EXPECT_FLOAT_EQ(CameraX(), 8.0f);
  Still("C", -8.0f, 30);
  Steps(1 + 4);  // a quarter: 0.15625 of the way from 8 to -8
  // At t = 0.25 the ease gives 0.1875 - 0.03125 = 0.15625, so x is 8 - 2.5 = 5.5. Starting from
  // B's own 16 instead of the blended 8 would give 12.25.
  EXPECT_FLOAT_EQ(CameraX(), 8.0f - 16.0f * 0.15625f);
  b->priority = 40;  // back to B, from mid-blend: a cut lookup makes it at once
  // The lookup's answer takes the place of defaultBlend, which is still a one second ease here.
  mBrain->SetBlendLookup([](const VirtualCamera*, const VirtualCamera&) {
    return CameraBlend{CameraBlend::Style::Cut, 0.0f};
  });
  Steps(1);
  EXPECT_FALSE(mBrain->isBlending());
  EXPECT_FLOAT_EQ(CameraX(), 16.0f);
}

TEST_F(VirtualCameraTest, TheOverrideAndTheWorldOffsetApplyOnTopOfTheBlendedState) {
  Still("A", 1.0f, 10, 45.0f);
  mBrain->SetFieldOfViewOverride(true, 33.0f);
  mBrain->SetWorldOffset(true, {0.0f, 2.0f, 0.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 33.0f);
  ExpectNear(mCamera->transform().position(), {1.0f, 2.0f, 0.0f});
  EXPECT_FLOAT_EQ(mBrain->currentCameraState().fieldOfView, 45.0f) << "the state is before the override";
  ExpectNear(mBrain->currentCameraState().position, {1.0f, 0.0f, 0.0f});
  // Both settings stay switched on but hold a value that is not a number. A single bad component
  // drops the whole offset, and the earlier 33 and 2 must not linger either.
  mBrain->SetFieldOfViewOverride(true, std::nanf(""));
  mBrain->SetWorldOffset(true, {std::nanf(""), 0.0f, 0.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 45.0f) << "not a number: left out";
  ExpectNear(mCamera->transform().position(), {1.0f, 0.0f, 0.0f});
  mBrain->SetFieldOfViewOverride(false);
  mBrain->SetWorldOffset(false);
  Steps(1);
  EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 45.0f);
  ExpectNear(mCamera->transform().position(), {1.0f, 0.0f, 0.0f});
}

// A fixed group and a camera following it: centre, enclosing radius, distance and
// turn are plain functions of the entries, pinned here.
TEST_F(VirtualCameraTest, TargetGroupFramingGolden) {
  GameObject* rig = GameObject::Create("Rig");
  CameraTargetGroup* group = rig->AddComponent<CameraTargetGroup>();
  // The slots have to exist before they are written by index below. Those left untouched hold no
  // object and do not count.
  group->SetTargetCount(CameraTargetGroup::kMaxTargets);
  struct Member {
    glm::vec3 position;
    float weight;
    float radius;
  };
  const Member members[] = {{{0, 0, 0}, 1.0f, 0.5f}, {{4, 0, 0}, 1.0f, 0.5f}, {{0, 0, 8}, 0.5f, 0.0f}};
  for (size_t i = 0; i < 3; ++i) {
    GameObject* o = GameObject::Create("M" + std::to_string(i));
    o->transform().SetPosition(members[i].position);
    group->targets()[i] = {o, members[i].weight, members[i].radius};
  }
  // An entry without weight, without an object, with an inactive one or one at no real
  // position does not count.
  group->targets()[5] = {GameObject::Create("Weightless"), 0.0f, 9.0f};
  group->targets()[6] = {nullptr, 3.0f, 9.0f};
  // Hidden has weight and a real position, so only its inactive object can keep it out. At x = 50
  // it would pull the centre far away if it counted.
  GameObject* hidden = GameObject::Create("Hidden");
  hidden->transform().SetPosition({50.0f, 0.0f, 0.0f});
  hidden->SetActive(false);
  group->targets()[7] = {hidden, 1.0f, 0.0f};
  GameObject* lost = GameObject::Create("Lost");
  // One member that is not a number would spoil the whole weighted sum, so it has to be skipped
  // before adding.
  lost->transform().SetPosition({std::nanf(""), 0.0f, 0.0f});
  group->targets()[8] = {lost, 1.0f, 0.0f};

  const CameraTargetGroup::Framing f = group->ComputeFraming();
  ASSERT_TRUE(f.valid);
  // The weighted mean: x is (0 + 4 + 0) / 2.5 = 1.6 and z is 0.5 * 8 / 2.5 = 1.6.
  ExpectNear(f.centre, {1.6f, 0.0f, 1.6f});
  // Only 1 + 1 + 0.5 count. The entry without an object has weight 3 and would show up here at
  // once.
  EXPECT_FLOAT_EQ(f.totalWeight, 2.5f);
  // Members 0 and 1 reach |(1.6,0,1.6)| + 0.5 and |(2.4,0,-1.6)| + 0.5; member 2 reaches
  // |(-1.6,0,6.4)| at half weight.
  EXPECT_NEAR(f.radius, std::max({std::sqrt(5.12f) + 0.5f, std::sqrt(8.32f) + 0.5f, 0.5f * std::sqrt(43.52f)}), 1e-5f);

  VirtualCamera* camera = GameObject::Create("VCam")->AddComponent<VirtualCamera>();
  camera->follow = rig;
  camera->lookAt = rig;
  camera->followOffset = {0.0f, 6.0f, -8.0f};  // length 10, behind and above
  camera->fieldOfView = 40.0f;
  camera->groupFramingSize = 0.5f;
  camera->minDistance = 5.0f;
  camera->maxDistance = 30.0f;
  // A quarter turn about Y takes the offset (0, 6, -8) to (-8, 6, 0), whose direction is the
  // (-0.8, 0.6, 0) used below.
  rig->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // offset turns to -X
  Steps(1);
  // The step also moves the group's own object to the computed centre, which is what the camera
  // follows and looks at.
  ExpectNear(rig->transform().position(), f.centre);
  // Half the field of view is 20 degrees and the group is to fill half the frame. Member 1 reaches
  // farthest, so the radius is about 3.384 and the distance 3.384 / 0.182, about 18.6. That lies
  // between the 5 and 30 limits, so neither of them hides a wrong formula.
  const float distance = f.radius / (0.5f * std::tan(glm::radians(20.0f)));
  const glm::vec3 expected = f.centre + glm::vec3(-0.8f, 0.6f, 0.0f) * distance;
  ExpectNear(mCamera->transform().position(), expected, 1e-3f);
  ExpectNear(mCamera->transform().rotation() * glm::vec3(0, 0, 1), glm::normalize(f.centre - expected));
  // The right axis stays level, so the camera looks down at the group without rolling.
  ExpectNear(mCamera->transform().rotation() * glm::vec3(1, 0, 0), {0.0f, 0.0f, -1.0f}, 1e-4f);
  EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 40.0f);

  // One member at a tiny weight barely widens the frame; alone, the distance is the least.
  for (size_t i = 1; i < 3; ++i) group->targets()[i].weight = 0.001f;
  // Reach is scaled by weight, so a member at 0.001 adds almost nothing although it stands units
  // away. The tolerance also covers the slight shift of the centre.
  EXPECT_NEAR(group->ComputeFraming().radius, 0.5f + 0.001f * 1.0f, 0.01f);
  for (size_t i = 1; i < 3; ++i) group->targets()[i] = {};
  Steps(1);
  // Member 0 alone has radius 0.5, which asks for a distance of about 2.75. The minimum of 5 takes
  // over, and five times (-0.8, 0.6, 0) is (-4, 3, 0).
  ExpectNear(mCamera->transform().position(), glm::vec3(-4.0f, 3.0f, 0.0f), 1e-3f);
}

// Safe-area framing: every counting target, feet to head, lands inside the area, tall
// or spread, through the lens the brain shows (a zoom on top included).
TEST_F(VirtualCameraTest, SafeAreaFramingKeepsFeetAndHeadsInsideTheArea) {
  struct Member {
    glm::vec3 position;
    float height;
  };
  struct Case {
    const char* name;
    std::vector<Member> members;
    // A narrower lens than the camera's own 40 degrees shows less, so a distance worked out for 40
    // would push feet or heads outside the area. The framing has to use the lens that is really
    // shown.
    float zoomedLens;  // 0: no override
  };
  const Case cases[] = {
      {"one unit", {{{0, 0, 0}, 2.0f}}, 0.0f},
      {"a tall boss behind the party", {{{-2, 0, 0}, 2.0f}, {{2, 0, 0}, 2.0f}, {{0, 0, 7}, 6.0f}}, 0.0f},
      {"spread wide", {{{-6, 0, -2}, 2.0f}, {{6, 0, -2}, 2.0f}, {{0, 0, 5}, 3.0f}}, 0.0f},
      {"zoomed in", {{{-2, 0, 0}, 2.0f}, {{0, 0, 6}, 5.0f}}, 32.0f},
  };
  // The y and w parts are the lower and upper edges in viewport fractions, as the check on the
  // middle below uses them.
  const glm::vec4 area(0.05f, 0.2f, 0.95f, 0.8f);
  mBrain->defaultBlend.style = CameraBlend::Style::Cut;  // each case's camera at once
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* rig = GameObject::Create("Rig");
    CameraTargetGroup* group = rig->AddComponent<CameraTargetGroup>();
    group->SetTargetCount(CameraTargetGroup::kMaxTargets);
    for (size_t i = 0; i < c.members.size(); ++i) {
      GameObject* o = GameObject::Create("M" + std::to_string(i));
      o->transform().SetPosition(c.members[i].position);
      group->targets()[i] = {o, 1.0f, 0.0f, c.members[i].height};
    }
    VirtualCamera* camera = GameObject::Create("VCam")->AddComponent<VirtualCamera>();
    camera->follow = rig;
    camera->lookAt = rig;
    camera->followOffset = {0.0f, 8.5f, -10.5f};
    camera->fieldOfView = 40.0f;
    camera->groupFramingSize = 1.0f;
    camera->frameInSafeArea = true;
    camera->safeArea = area;
    camera->minDistance = 8.0f;
    camera->maxDistance = 60.0f;
    // Zero switches the override off, so one call serves the rows with and without a zoom.
    mBrain->SetFieldOfViewOverride(c.zoomedLens > 0.0f, c.zoomedLens);
    Steps(2);
    // Both start at the opposite end of the viewport, so the first point seen inside the area
    // replaces them.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (const Member& m : c.members) {
      // Feet and head are checked apart, because a tall member can stand with its feet in view and
      // its head cut off.
      for (const glm::vec3& point : {m.position, m.position + glm::vec3(0, m.height, 0)}) {
        const glm::vec3 seen = viewport::ExpectInside(*mCamera, point, area);
        lowest = std::min(lowest, seen.y);
        highest = std::max(highest, seen.y);
      }
    }
    // The group sits in the middle of the area, up and down.
    EXPECT_NEAR(0.5f * (lowest + highest), 0.5f * (area.y + area.w), 0.02f);
    // The override belongs to the brain, which all rows share, so it is cleared along with the
    // row's camera and rig.
    mBrain->SetFieldOfViewOverride(false);
    Object::DestroyImmediate(&camera->gameObject());
    Object::DestroyImmediate(rig);
  }
}

TEST_F(VirtualCameraTest, DampingClosesOnTheGoalAndNoiseShakesAlikeEveryRun) {
  GameObject* target = GameObject::Create("Target");
  VirtualCamera* camera = GameObject::Create("VCam")->AddComponent<VirtualCamera>();
  camera->follow = target;
  camera->followOffset = {0.0f, 0.0f, -10.0f};
  camera->damping = 0.5f;
  Steps(1);
  ExpectNear(mCamera->transform().position(), {0.0f, 0.0f, -10.0f});  // placed at once when it goes live
  target->transform().SetPosition({4.0f, 0.0f, 0.0f});
  Steps(8);  // half a second: 1 - e^-1 of the way
  // The gap shrinks by e^(-time / damping). Eight frames are 0.5 s, equal to the damping, so 63.2
  // percent of the 4 units is covered and x is about 2.53.
  EXPECT_NEAR(CameraX(), 4.0f * (1.0f - std::exp(-1.0f)), 1e-4f);

  // Without damping the camera sits right on its goal at x = 4, so whatever CameraX() differs by
  // is the shake alone.
  camera->damping = 0.0f;
  camera->noiseAmplitude = {0.2f, 0.1f, 0.0f};
  camera->noiseFrequency = 2.0f;
  std::vector<float> shake;
  for (int i = 0; i < 8; ++i) {
    Steps(1);
    shake.push_back(CameraX() - 4.0f);
    // The shake is the sum of two sines, each at half the amplitude, so it can reach 0.2 but not
    // pass it.
    EXPECT_LE(std::fabs(shake.back()), 0.2f + 1e-6f);
  }
  EXPECT_NE(shake.front(), shake.back());
  // The clock has run since the camera went live: 1 + 8 damped frames and 8 shaken ones, 17/16 s
  // in all. Adding or removing a Steps call above changes this sum.
  const float t = static_cast<float>(9 * kFrame + 8 * kFrame);  // the camera's own clock at the last frame
  const float w = 2.0f * 3.14159265f * 2.0f;
  // The second sine runs 2.31 times as fast as the first. Both depend on the clock alone, with no
  // random part, so the same frame gives the same shake in each run.
  EXPECT_NEAR(shake.back(), 0.1f * (std::sin(w * t) + std::sin(w * 2.31f * t)), 1e-3f);
}

TEST_F(VirtualCameraTest, ARigFromATemplateFollowsItsGroupByPath) {
  // The follow and lookAt entries are names looked up inside the rig, so the camera finds its
  // sibling Target in the new instance.
  const char* json = R"({
    "name": "Rig",
    "children": [
      {"name": "Target", "components": [{"type": "CameraTargetGroup"}]},
      {"name": "VCam", "components": [{"type": "VirtualCamera", "properties": {
        "priority": 7, "follow": "Target", "lookAt": "Target", "followOffset": [0, 0, -5],
        "fieldOfView": 35, "minDistance": 5, "maxDistance": 5}}]}
    ]})";
  GameObject* rig = Instantiate(Template::Parse(json, "rig.json"));
  ASSERT_NE(rig, nullptr);
  VirtualCamera* camera = rig->Find("VCam")->GetComponent<VirtualCamera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->priority, 7);
  EXPECT_EQ(camera->follow.Get(), rig->Find("Target"));
  auto* group = rig->Find("Target")->GetComponent<CameraTargetGroup>();
  // The template gives the group no entries, so it needs a slot before the member can be written
  // to it.
  group->SetTargetCount(1);
  GameObject* member = GameObject::Create("Member");
  member->transform().SetPosition({2.0f, 0.0f, 3.0f});
  group->targets()[0] = {member, 1.0f, 0.0f};
  Steps(1);
  // Equal minimum and maximum fix the distance at 5 whatever the group's size, so z is 3 - 5 = -2.
  ExpectNear(mCamera->transform().position(), {2.0f, 0.0f, -2.0f});
  EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 35.0f);
}

}  // namespace
