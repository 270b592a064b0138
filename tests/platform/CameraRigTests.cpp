// The rig's growth around the brain: animation overlays added to the written camera,
// extensions called after each pipeline stage, the mixing camera's weights, noise
// profiles and blend settings read from data.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/CameraBlendSettings.h"
#include "platform/CameraBrain.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MixingCamera.h"
#include "platform/NoiseProfile.h"
#include "platform/PlatformComponents.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"

namespace camera_rig {

// One sixteenth is exact in binary floating point, so step times add up without rounding: eight
// steps are exactly 0.5 s.
constexpr float kFrame = 1.0f / 16.0f;

// Checks each axis with EXPECT, so one bad axis does not hide the others and the failure shows
// which one is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class FixedOverlay : public CameraAnimationOverlay {
 public:
  glm::vec3 shift{0.0f};
  glm::vec3 position() const override { return shift; }
};

// Records every stage it is called for and pushes the camera up after the noise stage.
class StageRecorder : public VirtualCameraExtension {
 public:
  // Filled in call order and never cleared, so it grows over the frames and its size tells whether
  // the extension was called again.
  std::vector<CameraStage> stages;
  void PostPipelineStage(VirtualCamera&, CameraStage stage, CameraPipelineState& state, float) override {
    stages.push_back(stage);
    if (stage == CameraStage::Noise) state.positionCorrection += glm::vec3(0.0f, 2.0f, 0.0f);
  }
};

// The engine is a member, so it exists before SetUp creates the first object. SetUp makes one
// tagged object with both the camera and the brain; tests add virtual cameras, step the engine and
// read the result back through Shown().
class CameraRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    GameObject* main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    mCamera = main->AddComponent<Camera>();
    mBrain = main->AddComponent<CameraBrain>();
  }
  // Makes a virtual camera that stays where it is put. With a parent given it becomes a child of
  // that object, which is how the mixing test hands cameras to its mixer.
  VirtualCamera* Still(const std::string& name, const glm::vec3& at, int priority, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetPosition(at);
    VirtualCamera* camera = o->AddComponent<VirtualCamera>();
    camera->priority = priority;
    return camera;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  glm::vec3 Shown() const { return mCamera->transform().position(); }

  Engine engine;
  Camera* mCamera = nullptr;
  CameraBrain* mBrain = nullptr;
};

TEST_F(CameraRigTest, OverlaysAreListedOnceAddedToTheWrittenCameraAndDroppedWhenDestroyed) {
  Still("Cam", {1.0f, 0.0f, 0.0f}, 10);
  auto* a = GameObject::Create("A")->AddComponent<FixedOverlay>();
  auto* b = GameObject::Create("B")->AddComponent<FixedOverlay>();
  a->shift = {0.0f, 1.0f, 0.0f};
  b->shift = {0.0f, 0.0f, 3.0f};
  mBrain->AddAnimationOverlay(a);
  mBrain->AddAnimationOverlay(a);  // already listed
  mBrain->AddAnimationOverlay(b);
  EXPECT_EQ(mBrain->animationOverlays().size(), 2u);
  Steps(1);
  // x comes from the virtual camera, y from a, z from b. Had the second add of a been listed, y
  // would be 2.
  ExpectNear(Shown(), {1.0f, 1.0f, 3.0f});
  // The blended state itself carries no overlay.
  ExpectNear(mBrain->currentCameraState().position, {1.0f, 0.0f, 0.0f});

  mBrain->RemoveAnimationOverlay(b);
  mBrain->RemoveAnimationOverlay(b);  // not listed: nothing
  mBrain->SetWorldOffset(true, {0.5f, 0.0f, 0.0f});
  Steps(1);
  // The world offset adds to the overlay instead of replacing it: 1 + 0.5 on x, 1 from a on y, and
  // z is back to 0 without b.
  ExpectNear(Shown(), {1.5f, 1.0f, 0.0f});

  Object::Destroy(&a->gameObject());  // at the end of the frame
  // Two steps are needed: a still exists during the first and goes away at its end, so the second
  // is the first frame written without it. The world offset stays on.
  Steps(2);
  EXPECT_TRUE(mBrain->animationOverlays().empty());
  ExpectNear(Shown(), {1.5f, 0.0f, 0.0f});
}

TEST_F(CameraRigTest, ExtensionsRunAfterEachStageAndMoveTheCameraByTheirCorrection) {
  VirtualCamera* camera = Still("Cam", {0.0f, 0.0f, -5.0f}, 10);
  auto* recorder = camera->gameObject().AddComponent<StageRecorder>();
  Steps(1);
  // One step gives one call per stage, in this order. The recorder's correction at the last stage
  // still reaches the shown position.
  EXPECT_EQ(recorder->stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise}));
  ExpectNear(Shown(), {0.0f, 2.0f, -5.0f});
  recorder->SetEnabled(false);
  Steps(1);
  // A disabled extension gets no calls, and the camera drops back to y = 0, so the correction of
  // the earlier frame was not carried over.
  EXPECT_EQ(recorder->stages.size(), 3u);
  ExpectNear(Shown(), {0.0f, 0.0f, -5.0f});
}

TEST_F(CameraRigTest, MixingCameraBlendsItsChildrenByWeightAndKeepsThemFromTheBrain) {
  MixingCamera* mixing = GameObject::Create("Mix")->AddComponent<MixingCamera>();
  mixing->priority = 5;
  // The children outrank the mixing camera, yet only it is ever picked.
  Still("Left", {-2.0f, 0.0f, 0.0f}, 50, &mixing->gameObject());
  Still("Right", {2.0f, 0.0f, 0.0f}, 50, &mixing->gameObject());
  struct Case {
    float left, right, x;
  };
  // The expected x is the weighted mean (-2 * left + 2 * right) / (left + right): weights 3 and 1
  // give (-6 + 2) / 4 = -1. A negative or NaN weight counts as 0, which leaves the right child
  // alone at 2.
  for (const Case& c : {Case{1.0f, 1.0f, 0.0f}, Case{3.0f, 1.0f, -1.0f}, Case{0.0f, 2.0f, 2.0f},
                        Case{-1.0f, 1.0f, 2.0f}, Case{NAN, 1.0f, 2.0f}}) {
    mixing->SetWeight(0, c.left);
    mixing->SetWeight(1, c.right);
    Steps(1);
    EXPECT_EQ(VirtualCamera::highestLive(), mixing);
    EXPECT_NEAR(Shown().x, c.x, 1e-4f) << c.left << " " << c.right;
  }
  // No weight above 0: its own pose.
  mixing->transform().SetPosition({0.0f, 7.0f, 0.0f});
  mixing->SetWeight(0, 0.0f);
  mixing->SetWeight(1, 0.0f);
  Steps(1);
  // Both children are at y = 0, so 7 can only come from the mixing camera's own transform.
  ExpectNear(Shown(), {0.0f, 7.0f, 0.0f});
  mixing->SetWeight(8, 1.0f);  // out of range: ignored
  EXPECT_EQ(mixing->GetWeight(8), 0.0f);
}

TEST(NoiseProfileTest, ChannelsAreSumsOfSinesShiftedByTheOffsets) {
  std::string error;
  // A single number stands for all three axes, so the second wave adds 0.5 * sin(pi/2) = 0.5 to
  // each. With an offset of 2 the x waves are taken at 3 s, where sin(1.5 pi) = -1 gives -1 - 0.5
  // = -1.5. An offset of 10000 s is 2500 whole turns at 0.25 Hz, so the result must equal that of
  // offset 0.
  auto profile = NoiseProfile::FromJson(nlohmann::ordered_json::parse(R"({
      "position": [{"frequency": [0.25, 0.5, 1.0], "amplitude": [1.0, 2.0, 3.0]},
                   {"frequency": 0.25, "amplitude": 0.5}],
      "orientation": [{"frequency": 0.25, "amplitude": [10, 0, 0]}]})"),
                                        error);
  ASSERT_TRUE(profile) << error;
  // At t = 1 with no offsets: sin(pi/2), sin(pi), sin(2 pi) per axis, plus the second wave.
  ExpectNear(profile->EvaluatePosition(1.0f, glm::vec3(0.0f)), {1.5f, 0.5f, 0.5f});
  // An offset of 2 s on x turns the quarter-hertz wave half a cycle.
  ExpectNear(profile->EvaluatePosition(1.0f, {2.0f, 0.0f, 0.0f}), {-1.5f, 0.5f, 0.5f});
  ExpectNear(profile->EvaluateOrientation(1.0f, glm::vec3(0.0f)), {10.0f, 0.0f, 0.0f});
  // Large offsets keep their precision.
  ExpectNear(profile->EvaluatePosition(1.0f, {10000.0f, 0.0f, 0.0f}), {1.5f, 0.5f, 0.5f}, 1e-3f);

  for (const char* bad : {R"([1])", R"({"position": 3})", R"({"position": [{"frequency": [1, 2]}]})",
                          R"({"orientation": [{"frequency": 1, "amplitude": "x"}]})"}) {
    // Cleared on each round, so a message left by the previous bad input cannot satisfy the check
    // below.
    error.clear();
    EXPECT_FALSE(NoiseProfile::FromJson(nlohmann::ordered_json::parse(bad), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(CameraRigTest, BlendSettingsPickByCameraNamesAndInstallOnTheBrain) {
  std::string error;
  auto settings = CameraBlendSettings::FromJson(nlohmann::ordered_json::parse(R"({
      "default": {"style": "Linear", "time": 2},
      "blends": [{"from": "A", "to": "B", "style": "Cut"},
                 {"from": "A", "to": "*", "time": 0.25},
                 {"from": "*", "to": "C", "style": "EaseInOut", "time": -1}]})"),
                                                error);
  ASSERT_TRUE(settings) << error;
  struct Case {
    const char* from;
    const char* to;
    CameraBlend::Style style;
    float time;
  };
  // A to B gives no time and gets 0.5, not the 2 of "default"; A to C likewise gets EaseInOut, not
  // Linear. Both wildcard entries match A to C, and the 0.25 shows that the one naming A is taken.
  // The time of -1 becomes 0, and B to A matches no entry and falls to the default.
  for (const Case& c :
       {Case{"A", "B", CameraBlend::Style::Cut, 0.5f}, Case{"A", "C", CameraBlend::Style::EaseInOut, 0.25f},
        Case{"B", "C", CameraBlend::Style::EaseInOut, 0.0f}, Case{"B", "A", CameraBlend::Style::Linear, 2.0f}}) {
    const CameraBlend b = settings->Find(c.from, c.to);
    EXPECT_EQ(b.style, c.style) << c.from << " -> " << c.to;
    EXPECT_EQ(b.duration, c.time) << c.from << " -> " << c.to;
  }
  // In turn: an unknown style, an entry without "to", and "blends" as an object instead of an
  // array.
  for (const char* bad : {R"({"default": {"style": "Wipe"}})", R"({"blends": [{"from": "A"}]})", R"({"blends": {}})"}) {
    error.clear();
    EXPECT_FALSE(CameraBlendSettings::FromJson(nlohmann::ordered_json::parse(bad), error)) << bad;
  }

  // Installed: from A to B cuts at once.
  CameraBlendSettings::Install(*mBrain, settings);
  Still("A", {0.0f, 0.0f, 0.0f}, 10);
  Steps(1);
  VirtualCamera* b = Still("B", {4.0f, 0.0f, 0.0f}, 20);
  Steps(1);
  EXPECT_FALSE(mBrain->isBlending());
  EXPECT_NEAR(Shown().x, 4.0f, 1e-4f);
  // From B to A: the default, a linear blend of 2 s, a quarter done after 0.5 s.
  b->priority = 0;
  // The first of the nine steps starts the blend with no time elapsed and the other eight add 0.5
  // s. A quarter of the way from 4 to 0 is 3.
  Steps(9);
  EXPECT_TRUE(mBrain->isBlending());
  EXPECT_NEAR(Shown().x, 3.0f, 1e-3f);
}

}  // namespace camera_rig
