// The camera behaviours and scene triggers of the render library: animated camera moves
// through the brain's overlays, letterboxing, hand-held noise, mixing weights from
// points of interest and decorations hidden while occluded.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/VisualRandom.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MixingCamera.h"
#include "platform/NoiseProfile.h"
#include "platform/PlatformComponents.h"
#include "platform/Random.h"
#include "platform/RenderSettings.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"
#include "render/CameraBlendOverride.h"
#include "render/CameraClearOverride.h"
#include "render/CameraLetterbox.h"
#include "render/CameraNoise.h"
#include "render/DisableWhenOccluded.h"
#include "render/MixingCameraInfluences.h"
#include "render/RenderComponents.h"
#include "render/SetAnimatorWhenEnterVolume.h"
#include "render/VirtualCameraAnimation.h"
#include "render/VirtualCameraAnimationExtension.h"
#include "render/VirtualCameraAnimationState.h"
#include "render/VirtualCameraAutoTarget.h"

namespace camera_behaviours {

// A sixteenth is exact in binary, so added steps carry no rounding: 8 steps are exactly 0.5 s and
// 16 exactly 1 s, which the tests below count on.
constexpr float kFrame = 1.0f / 16.0f;

// Compares axis by axis with an absolute tolerance, and a miss does not stop the test. A failure
// is reported at the lines in here, so look for the calling check by its values.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The engine is a member, so it is built before SetUp creates objects in it and outlives TearDown.
// The two pointers are borrowed from the main camera's object and are not freed here.
class CameraBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
    GameObject* main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    mCamera = main->AddComponent<Camera>();
    mBrain = main->AddComponent<CameraBrain>();
  }
  // Install sets a generator shared by the whole process, so it is cleared after each test.
  // Otherwise the seeded one from the noise test would carry over into whichever test runs next.
  void TearDown() override { VisualRandom::Install(nullptr); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }

  Engine engine;
  Camera* mCamera = nullptr;
  CameraBrain* mBrain = nullptr;
};

TEST(CameraLetterboxTest, FitsTheTargetAspectWithinTheViewport) {
  const glm::vec2 phone(9.0f, 16.0f);
  const glm::vec4 full(0.0f, 0.0f, 1.0f, 1.0f);
  struct Case {
    const char* what;
    glm::vec2 screen;
    // Each flag allows one kind of fitting: thinner for screens narrower than the target, which
    // lose height, and fatter for wider ones, which lose width. With its flag off, a screen keeps
    // the whole viewport.
    bool thinner, fatter;
    glm::vec4 viewport, expected;
  };
  // On 1080 x 2340 a 9:16 view is 1920 high: 1920 / 2340 = 0.82, which leaves a margin of about
  // 0.09 above and below.
  const float tall = 16.0f / 19.5f;                   // the share of a 9:19.5 screen's height a 9:16 view takes
  // On 1536 x 2048 a 9:16 view is 1152 wide: 1152 / 1536 = 0.75, which leaves 0.125 on either
  // side.
  const float wide = (4.0f / 3.0f) / (16.0f / 9.0f);  // the share of a 3:4 screen's width
  // Rectangles are x, y, width and height as shares of the screen. The shares come from the whole
  // screen's aspect and are then applied inside the viewport: the right half keeps a height of
  // 0.82, although its own 540 x 2340 shape would give 0.41. A screen of no size returns the
  // viewport unchanged.
  for (const Case& c : {
           Case{"9:16 phone", {1080, 1920}, true, true, full, full},
           Case{"9:19.5 phone", {1080, 2340}, true, true, full, {0.0f, (1.0f - tall) / 2.0f, 1.0f, tall}},
           Case{"3:4 tablet", {1536, 2048}, true, true, full, {(1.0f - wide) / 2.0f, 0.0f, wide, 1.0f}},
           Case{"thinner, switched off", {1080, 2340}, false, true, full, full},
           Case{"fatter, switched off", {1536, 2048}, true, false, full, full},
           Case{"within the right half",
                {1080, 2340},
                true,
                true,
                {0.5f, 0.0f, 0.5f, 1.0f},
                {0.5f, (1.0f - tall) / 2.0f, 0.5f, tall}},
           Case{"within a lower strip",
                {1536, 2048},
                true,
                true,
                {0.0f, 0.2f, 1.0f, 0.5f},
                {(1.0f - wide) / 2.0f, 0.2f, wide, 0.5f}},
           Case{"no screen", {0, 0}, true, true, full, full},
       }) {
    const glm::vec4 r = CameraLetterbox::Fit(c.screen, phone, c.thinner, c.fatter, c.viewport);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[i], c.expected[i], 1e-5f) << c.what << " [" << i << "]";
  }
  // A target of no size is a fault in the data: the viewport stays.
  EXPECT_EQ(CameraLetterbox::Fit({1536, 2048}, {0.0f, 16.0f}, true, true, full), full);
}

TEST_F(CameraBehaviourTest, SceneSettingsReachTheMainCameraAtStart) {
  // Letterbox on creation, within the camera's viewport, from the screen's size.
  Screen::SetSize({1536.0f, 2048.0f});
  GameObject* side = GameObject::Create("Side");
  auto* sideCamera = side->AddComponent<Camera>();
  // A viewport other than the full one shows that the letterbox shrinks the rectangle it finds
  // instead of replacing it.
  sideCamera->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
  (void)side->AddComponent<CameraLetterbox>();
  // The size goes back before any step runs, so the checks below pass only if the fit was already
  // made while the component was being added.
  Screen::ResetSize();
  // The 0.75 share of a half-wide viewport gives a width of 0.375, and the 0.125 margin becomes
  // 0.0625. No target is set here, so this also pins the default aspect to 9:16.
  EXPECT_NEAR(sideCamera->rect().z, 0.5f * 0.75f, 1e-6f);
  EXPECT_NEAR(sideCamera->rect().x, 0.5f * 0.125f, 1e-6f);

  GameObject* settings = GameObject::Create("Settings");
  auto* clear = settings->AddComponent<CameraClearOverride>();
  clear->clearFlags = CameraClearFlags::Depth;
  clear->clearColor = {0.1f, 0.2f, 0.3f, 1.0f};
  clear->skybox = "Materials/NoSuchSky";  // missing: the sky stays as it is
  auto* blend = settings->AddComponent<CameraBlendOverride>();
  auto table = std::make_shared<CameraBlendSettings>();
  table->defaultBlend = {CameraBlend::Style::Cut, 0.0f};
  blend->blend = table;
  // The overrides are applied in this first step, so their fields must be filled in before it.
  Steps(1);
  EXPECT_EQ(mCamera->clearFlags(), CameraClearFlags::Depth);
  EXPECT_EQ(mCamera->backgroundColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  // The brain now cuts from one camera to the next.
  GameObject::Create("A")->AddComponent<VirtualCamera>()->priority = 1;
  // A has to be the live camera for a step before B appears. Without a camera to leave, the check
  // that no blend runs would prove nothing.
  Steps(1);
  GameObject* b = GameObject::Create("B");
  b->transform().SetPosition({3.0f, 0.0f, 0.0f});
  b->AddComponent<VirtualCamera>()->priority = 2;
  Steps(1);
  EXPECT_FALSE(mBrain->isBlending());
  EXPECT_NEAR(mCamera->transform().position().x, 3.0f, 1e-5f);
}

TEST_F(CameraBehaviourTest, AnimationOverlayBeginsOnceEndsAndIsGoneAfterDestruction) {
  GameObject* cam = GameObject::Create("Cam");
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
  (void)cam->AddComponent<VirtualCamera>();
  GameObject* rig = GameObject::Create("Rig");
  // The rig stands away from the origin so that local and world positions differ: the moving
  // object is at (5, 6, 5) in the world, but the overlay must report its local (0, 1, 0).
  rig->transform().SetPosition({5.0f, 5.0f, 5.0f});
  GameObject* moving = GameObject::Create("Move", rig);
  moving->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  auto* animation = moving->AddComponent<VirtualCameraAnimation>();
  Steps(1);
  EXPECT_EQ(animation->mBrain.Get(), mBrain);
  ExpectVec(animation->position(), {0.0f, 1.0f, 0.0f});

  animation->AnimationBegin();
  // A second begin must not add a second entry, or the camera would be moved twice. Begins are not
  // counted either: the single end below clears the overlay.
  animation->AnimationBegin();
  EXPECT_EQ(mBrain->animationOverlays().size(), 1u);
  EXPECT_TRUE(animation->mEffective);
  Steps(1);
  // The overlay is added to the virtual camera's place: (0, 0, -10) plus (0, 1, 0).
  ExpectVec(mCamera->transform().position(), {0.0f, 1.0f, -10.0f});
  animation->AnimationEnd();
  EXPECT_TRUE(mBrain->animationOverlays().empty());
  Steps(1);
  ExpectVec(mCamera->transform().position(), {0.0f, 0.0f, -10.0f});

  // Begun again and destroyed: it takes itself off the list.
  animation->AnimationBegin();
  Object::Destroy(moving);
  // The steps let the destruction be carried out and the brain place the camera again, now without
  // the overlay.
  Steps(2);
  EXPECT_TRUE(mBrain->animationOverlays().empty());
  ExpectVec(mCamera->transform().position(), {0.0f, 0.0f, -10.0f});
}

// Opens the trigger callback to the test, so a volume can be entered without staging a physics
// contact.
class TestVolume : public SetAnimatorWhenEnterVolume {
 public:
  void Enter(Collider& c) { OnTriggerEnter(c); }
};

TEST_F(CameraBehaviourTest, AVolumeStartsAnAnimatedCameraMoveForAsLongAsItsStatePlays) {
  // Idle until "Go"; "Sweep" plays 1 s and returns to Idle.
  auto controller = AnimatorController::Parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Sweep", "length": 1}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Sweep", "conditions": [{"parameter": "Go"}]}]},
      {"name": "Sweep", "clip": "Sweep", "transitions": [{"to": "Idle", "exitTime": 1}]}]}]})",
                                              "Sweep.json");
  ASSERT_TRUE(controller);
  GameObject* cam = GameObject::Create("Cam");
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
  (void)cam->AddComponent<VirtualCamera>();
  GameObject* rig = GameObject::Create("Rig");
  rig->AddComponent<Animator>()->SetController(controller);
  // The list is split at commas and the space after one is ignored. A name the controller lacks,
  // here "Other", must not keep "Sweep" from matching.
  rig->AddComponent<VirtualCameraAnimationState>()->states = "Other, Sweep";
  GameObject* moving = GameObject::Create("Move", rig);
  moving->transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
  auto* animation = moving->AddComponent<VirtualCameraAnimation>();
  auto* volume = GameObject::Create("Volume")->AddComponent<TestVolume>();
  volume->target = rig;
  volume->trigger = "Go";
  Steps(2);
  EXPECT_FALSE(animation->mEffective);  // Idle is not hooked

  volume->Enter(*GameObject::Create("Body")->AddComponent<BoxCollider>());
  Steps(2);
  EXPECT_TRUE(animation->mEffective);
  ExpectVec(mCamera->transform().position(), {0.0f, 2.0f, -10.0f});
  // With the two steps above this makes 18, or 1.125 s since the trigger: enough for the 1 s sweep
  // to run out and the return to Idle to end the overlay.
  Steps(16);
  EXPECT_FALSE(animation->mEffective);
  EXPECT_TRUE(mBrain->animationOverlays().empty());
  ExpectVec(mCamera->transform().position(), {0.0f, 0.0f, -10.0f});
}

TEST_F(CameraBehaviourTest, AnimationExtensionMovesItsCameraAlongItsOwnAxes) {
  GameObject* target = GameObject::Create("Target");
  target->SetTag(VirtualCameraAutoTarget::kCameraTargetTag);
  GameObject* cam = GameObject::Create("Cam");
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cam->AddComponent<VirtualCamera>();
  (void)cam->AddComponent<VirtualCameraAutoTarget>();
  auto* extension = cam->AddComponent<VirtualCameraAnimationExtension>();
  camera->followOffset = {10.0f, 0.0f, 0.0f};  // on +X, looking back along -X
  // The offset turns with the camera: forward is -X here, so two forward takes x from 10 to 8.
  // Applied along the world's axes it would give (10, 0, 2).
  extension->position = {0.0f, 0.0f, 2.0f};    // two forward
  Steps(1);
  // The test sets neither follow nor lookAt; the auto target component fills both with the object
  // carrying the tag.
  EXPECT_EQ(camera->follow.Get(), target);
  EXPECT_EQ(camera->lookAt.Get(), target);
  ExpectVec(mCamera->transform().position(), {8.0f, 0.0f, 0.0f});
}

TEST_F(CameraBehaviourTest, NoiseDrawsItsOffsetsOnceAndRunsItsOwnClock) {
  // A fixed seed gives the same offsets in every run. Both noise components draw from this one
  // generator, so they get different ones.
  VisualRandom::Install(std::make_shared<XorShiftRandom>(42));
  auto profile = std::make_shared<NoiseProfile>();
  profile->position.push_back({glm::vec3(0.3f, 0.5f, 0.7f), glm::vec3(1.0f, 2.0f, 3.0f)});
  profile->orientation.push_back({glm::vec3(0.2f), glm::vec3(5.0f, 0.0f, 0.0f)});
  GameObject* parent = GameObject::Create("Parent");
  // The parent is off the origin, so noise written to the world position instead of the local one
  // would fail the check below.
  parent->transform().SetPosition({1.0f, 1.0f, 1.0f});
  GameObject* shaker = GameObject::Create("Shaker", parent);
  auto* noise = shaker->AddComponent<CameraNoise>();
  auto* other = GameObject::Create("Other")->AddComponent<CameraNoise>();
  noise->noiseProfile = profile;
  noise->amplitudeScale = 0.5f;
  noise->frequencyScale = 2.0f;
  Steps(1);
  ASSERT_TRUE(noise->mInitialized);
  // This is a copy, so the later comparisons are against the first draw even if the component
  // draws again.
  const glm::vec3 offsets = noise->mNoiseOffsets;
  for (int a = 0; a < 3; ++a) EXPECT_LE(std::fabs(offsets[a]), CameraNoise::kOffsetRange);
  EXPECT_NE(offsets, other->mNoiseOffsets);
  Steps(3);
  EXPECT_EQ(noise->mNoiseOffsets, offsets);
  // One step and then three, at 1/16 s and doubled by the frequency scale, make 0.5. The first
  // step already counts.
  EXPECT_FLOAT_EQ(noise->mNoiseTime, 4.0f * kFrame * 2.0f);
  ExpectVec(shaker->transform().localPosition(), profile->EvaluatePosition(noise->mNoiseTime, offsets) * 0.5f);
  const glm::vec3 euler = profile->EvaluateOrientation(noise->mNoiseTime, offsets) * 0.5f;
  GameObject* probe = GameObject::Create("Probe");
  probe->transform().SetLocalEulerAngles(euler);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::fabs(glm::dot(shaker->transform().localRotation(), probe->transform().localRotation())), 1.0f,
              1e-5f);

  // Initialize starts the clock again with new offsets.
  noise->Initialize();
  EXPECT_EQ(noise->mNoiseTime, 0.0f);
  EXPECT_NE(noise->mNoiseOffsets, offsets);
}

TEST_F(CameraBehaviourTest, MixingInfluenceGrowsAsTheTargetNearsAPointWithinItsRadius) {
  GameObject* target = GameObject::Create("Target");
  target->SetTag(VirtualCameraAutoTarget::kCameraTargetTag);
  GameObject* mixObject = GameObject::Create("Mix");
  auto* mixing = mixObject->AddComponent<MixingCamera>();
  auto* child = GameObject::Create("Child", mixObject)->AddComponent<VirtualCamera>();
  auto* influences = mixObject->AddComponent<MixingCameraInfluences>();
  GameObject* point = GameObject::Create("Point");
  point->transform().SetPosition({4.0f, 0.0f, 0.0f});
  influences->baseInfluence[0] = 0.5f;
  influences->influenceRatio[0] = 2.0f;
  influences->influenceRadius[0] = 4.0f;
  influences->influenceTransform[0] = point;
  // A radius of 0 adds nothing, however near the target.
  influences->baseInfluence[1] = 0.25f;
  // At x = 4 both the distance and the radius of this slot are 0, a division that must not reach
  // the weight.
  influences->influenceRatio[1] = 9.0f;
  influences->influenceTransform[1] = point;
  struct Case {
    float x, weight;
  };
  // The weights fit base + ratio * (1 - distance / radius) squared: at x = 2 the distance is 2 of
  // 4, so 0.5 + 2 * 0.25 = 1. At x = -3 the distance of 7 lies outside the radius; without a
  // cut-off there, squaring the negative share would raise the weight again to 1.625.
  for (const Case& c : {Case{4.0f, 2.5f}, Case{2.0f, 0.5f + 0.25f * 2.0f}, Case{0.0f, 0.5f}, Case{-3.0f, 0.5f}}) {
    target->transform().SetPosition({c.x, 0.0f, 0.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(mixing->GetWeight(0), c.weight) << c.x;
    // Only one child exists, yet the second weight is still kept: weights belong to slots, not to
    // children.
    EXPECT_FLOAT_EQ(mixing->GetWeight(1), 0.25f) << c.x;
    EXPECT_FLOAT_EQ(mixing->GetWeight(2), 0.0f) << c.x;
  }
  // The component also hands the tagged target to the mixing camera's child, which the test leaves
  // unset.
  EXPECT_EQ(child->lookAt.Get(), target);
  EXPECT_EQ(child->follow.Get(), target);

  // Without a mixing camera the component turns itself off.
  auto* lone = GameObject::Create("Lone")->AddComponent<MixingCameraInfluences>();
  Steps(1);
  EXPECT_FALSE(lone->enabled());
}

TEST_F(CameraBehaviourTest, OcclusionIsCheckedFirstThenEveryHalfSecondAndSwitchesChildrenOnChange) {
  mCamera->transform().SetPosition({0.0f, 0.0f, -20.0f});
  GameObject* decoration = GameObject::Create("Decoration");
  GameObject* a = GameObject::Create("A", decoration);
  GameObject* b = GameObject::Create("B", decoration);
  auto* hide = decoration->AddComponent<DisableWhenOccluded>();
  GameObject* wall = GameObject::Create("Wall");
  // The wall lies between the camera at z = -20 and the decoration at the origin, so it blocks the
  // line between them.
  wall->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* box = wall->AddComponent<BoxCollider>();
  box->SetSize({4.0f, 4.0f, 1.0f});
  // A wall behind the camera hides nothing.
  GameObject* behind = GameObject::Create("Behind");
  behind->transform().SetPosition({0.0f, 0.0f, -30.0f});
  behind->AddComponent<BoxCollider>()->SetSize({4.0f, 4.0f, 1.0f});

  Steps(1);  // the first frame checks
  EXPECT_TRUE(hide->mOccluded);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());

  wall->SetActive(false);
  Steps(7);  // 7/16 s: not yet
  EXPECT_TRUE(hide->mOccluded);
  // Nine steps since the wall went are 0.5625 s, just past the half-second interval.
  Steps(2);
  EXPECT_FALSE(hide->mOccluded);
  EXPECT_TRUE(a->activeSelf());

  // Hidden by other code: stays hidden while the answer holds.
  b->SetActive(false);
  // A full second covers further checks, but their answer is the same, so the children are left
  // alone.
  Steps(16);
  EXPECT_FALSE(b->activeSelf());
  wall->SetActive(true);
  // Nine steps are longer than the interval, so at least one check falls in each phase and sees
  // the answer change.
  Steps(9);
  wall->SetActive(false);
  Steps(9);
  // Only a change of the answer switches the children, and it switches all of them: that other
  // code had hidden B is not remembered.
  EXPECT_TRUE(b->activeSelf());
}

}  // namespace camera_behaviours
