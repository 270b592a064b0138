// The rig's per-frame behaviours: head tracking and gestures, the ground probe with the
// blob shadow, and blinking and talking.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BattleStatics.h"
#include "battle/presentation/GroundSurfaceDefination.h"
#include "battle/presentation/PawnExpression.h"
#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnGroundProbe.h"
#include "battle/presentation/PawnHeadIK.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PresentationFixture.h"
#include "battle/presentation/StillBattleMode.h"
#include "core/VisualRandom.h"
#include "platform/AnimationCurve.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/Material.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace pawn_rig_motion {

// A model standing at the origin: its root 1 up, the head 1.6 up looking along its +Y
// with the eye towards its +X, the chest 1.4 up.
const char* kModel = R"({"name": "Hero", "components": [
    {"type": "PawnGeneralInfo", "properties": {"radius": 0.5, "headTwistLimit": 50}}],
  "children": [
    {"name": "Bip01", "transform": {"position": [0, 1, 0]}, "children": [
      {"name": "Bip01 Neck", "transform": {"position": [0, 0.5, 0]}, "children": [
        {"name": "Bip01 Head", "transform": {"position": [0, 0.1, 0]}, "children": [
          {"name": "Bip01 HeadNub", "transform": {"position": [0.5, 0, 0]}}]}]},
      {"name": "Socket_Chest", "transform": {"position": [0, 0.4, 0]}},
      {"name": "Socket_Ground", "transform": {"position": [0, -1, 0]}}]}]})";

using IK = PawnModelLayout::HeadIKState;

float AngleBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

class PawnRigMotionTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    mModel = Template::Parse(kModel, "Hero");
    ASSERT_TRUE(mModel);
  }

  PawnModelLayout& Rig() {
    GameObject* object = Instantiate(*mModel);
    auto* rig = object->AddComponent<PawnModelLayout>();
    EXPECT_TRUE(rig->Setup(nullptr, nullptr));
    rig->EnterBattleState(false);
    return *rig;
  }
  static GameObject* Target(const glm::vec3& at) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(at);
    return target;
  }
  // Steps until the head state changes; the frames that took.
  int FramesUntilStateLeaves(const PawnModelLayout& rig, IK state) {
    int frames = 0;
    while (rig.headIKState() == state && frames < 1000) {
      Steps(1);
      ++frames;
    }
    return frames;
  }

  std::shared_ptr<const Template> mModel;
};

TEST_F(PawnRigMotionTest, HeadTurnBlendsInTracksAndBlendsOutToTheAnimatedPose) {
  PawnModelLayout& rig = Rig();
  GameObject* head = rig.headBone();
  ASSERT_TRUE(head);
  const glm::quat rest = head->transform().localRotation();
  // Off the head's look direction (its +Y) within the twist and pitch limits: from the
  // eye (0.3, 1.6, 0), 26.6 degrees of twist and 7.6 of pitch.
  GameObject* target = Target({0.6f, 3.6f, 1.0f});
  Steps(1);

  rig.StartHeadIK(target, false, 2.0f);
  EXPECT_EQ(rig.headIKState(), IK::Entering);
  // 0.3 s in, 2 - 0.6 = 1.4 s tracking, 0.3 s out, in frames of 1/16 s (a state
  // changes on the first frame its timer is below 0).
  EXPECT_EQ(FramesUntilStateLeaves(rig, IK::Entering), 5);
  EXPECT_EQ(rig.headIKState(), IK::Tracking);
  Steps(18);
  // Settled: the head looks from the eye at the target.
  const glm::vec3 eye = head->transform().TransformPoint(glm::vec3(0.3f, 0.0f, 0.0f));
  const glm::vec3 look = head->transform().TransformDirection(PawnHeadIK::localLookDirection);
  const glm::vec3 wanted = glm::normalize(target->transform().position() - eye);
  EXPECT_LT(glm::degrees(std::acos(std::min(1.0f, glm::dot(glm::normalize(look), wanted)))), 1.0f);
  EXPECT_GT(AngleBetween(rest, head->transform().localRotation()), 10.0f);

  EXPECT_EQ(FramesUntilStateLeaves(rig, IK::Tracking), 23 - 18);
  EXPECT_EQ(rig.headIKState(), IK::Exiting);
  EXPECT_EQ(FramesUntilStateLeaves(rig, IK::Exiting), 5);
  EXPECT_EQ(rig.headIKState(), IK::Nothing);
  // Back exactly at the pose nothing animates: the turns did not pile up.
  EXPECT_EQ(head->transform().localRotation(), rest);
}

TEST_F(PawnRigMotionTest, ATrackingHeadFollowsItsUnitAndItsBoneMovingUnderAStillTarget) {
  PawnModelLayout& rig = Rig();
  GameObject* head = rig.headBone();
  ASSERT_TRUE(head);
  GameObject* target = Target({0.6f, 3.6f, 1.0f});
  // Degrees between where the head looks and the target, seen from the eye.
  auto offAim = [&] {
    const glm::vec3 eye = head->transform().TransformPoint(glm::vec3(0.3f, 0.0f, 0.0f));
    const glm::vec3 look = glm::normalize(head->transform().TransformDirection(PawnHeadIK::localLookDirection));
    const glm::vec3 wanted = glm::normalize(target->transform().position() - eye);
    return glm::degrees(std::acos(std::min(1.0f, glm::dot(look, wanted))));
  };
  Steps(1);
  rig.StartHeadIK(target, glm::vec3(0.0f), 0.3f);
  Steps(30);
  EXPECT_LT(offAim(), 1.0f);
  // The unit moves (the head's parents with it) while the target stands.
  rig.gameObject().transform().SetPosition({0.0f, 0.0f, 1.0f});
  Steps(30);
  EXPECT_LT(offAim(), 1.0f);
  // The head bone itself moves on its parent.
  head->transform().SetLocalPosition(head->transform().localPosition() + glm::vec3(0.0f, 0.0f, 0.5f));
  Steps(30);
  EXPECT_LT(offAim(), 1.0f);
  // And the target moves again.
  target->transform().SetPosition({-0.4f, 3.6f, 1.0f});
  Steps(30);
  EXPECT_LT(offAim(), 1.0f);

  // A new eye offset on a still head aims afresh: it ends where a turn that had it from
  // the start ends.
  auto bone = [] {
    GameObject* neck = GameObject::Create("Neck");
    GameObject* b = GameObject::Create("Head");
    b->SetParent(neck, false);
    return b;
  };
  GameObject* first = bone();
  GameObject* second = bone();
  PawnHeadIK moved, fresh;
  moved.Start(target, glm::vec3(0.0f), 0.0f);
  fresh.Start(target, glm::vec3(0.0f), 0.0f);
  const glm::vec3 side(0.0f, 0.0f, 0.3f);
  moved.Apply(*first, glm::vec3(0.3f, 0.0f, 0.0f), 50.0f, true, kFrame);
  for (int i = 0; i < 60; ++i) {
    moved.Apply(*first, side, 50.0f, true, kFrame);
    fresh.Apply(*second, side, 50.0f, true, kFrame);
  }
  EXPECT_NEAR(moved.twist(), fresh.twist(), 1e-3f);
  EXPECT_NEAR(moved.pitch(), fresh.pitch(), 1e-3f);
}

TEST_F(PawnRigMotionTest, ImportantTurnsRestartFromTheLastRotationAndOthersWait) {
  PawnModelLayout& rig = Rig();
  GameObject* head = rig.headBone();
  GameObject* first = Target({1.5f, 1.6f, 2.0f});
  GameObject* second = Target({-1.5f, 1.6f, 2.0f});
  Steps(1);
  rig.StartHeadIK(first, false, 2.0f);
  Steps(10);

  rig.StartHeadIK(second, true, 2.0f);  // not important: ignored
  EXPECT_EQ(rig.headIKState(), IK::Tracking);
  EXPECT_EQ(rig.headIK().target(), first);

  const glm::quat before = head->transform().localRotation();
  rig.StartHeadIK(second, false, 2.0f);
  EXPECT_EQ(rig.headIKState(), IK::Entering);
  EXPECT_EQ(rig.headIK().target(), second);
  Steps(1);
  // One frame into the new blend the head has barely left where it was.
  const float moved = AngleBetween(before, head->transform().localRotation());
  Steps(4);
  const float total = AngleBetween(before, head->transform().localRotation());
  EXPECT_LT(moved, total * 0.5f);
  EXPECT_GT(total, 10.0f);
}

TEST_F(PawnRigMotionTest, EndHeadIKAndTheOpenEndedForm) {
  PawnModelLayout& rig = Rig();
  GameObject* head = rig.headBone();
  const glm::quat rest = head->transform().localRotation();
  GameObject* target = Target({1.0f, 1.0f, 1.0f});
  Steps(1);

  // The open-ended form tracks target + offset until told to end.
  rig.StartHeadIK(target, glm::vec3(0.0f, 1.0f, 0.0f), 0.5f);
  Steps(200);
  EXPECT_EQ(rig.headIKState(), IK::Tracking);
  EXPECT_GT(AngleBetween(rest, head->transform().localRotation()), 10.0f);

  // 0.5 s back: 8 frames bring the timer to 0, the 9th below it.
  rig.EndHeadIK(0.5f);
  EXPECT_EQ(FramesUntilStateLeaves(rig, IK::Exiting), 9);
  EXPECT_EQ(head->transform().localRotation(), rest);

  // A tracked object that is gone pauses the turn: the state stays, the pose rests.
  rig.StartHeadIK(target, false, 5.0f);
  Steps(8);
  Object::DestroyImmediate(target);
  Steps(3);
  EXPECT_EQ(rig.headIKState(), IK::Tracking);
  EXPECT_EQ(head->transform().localRotation(), rest);
}

// Writes the head bone every update, as an animation does before the late update.
class HeadAnimation : public Component {
 public:
  Ref<GameObject> head;
  glm::quat pose{1.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void Update() override {
    if (GameObject* h = head.Get()) h->transform().SetLocalRotation(pose);
  }
};

TEST_F(PawnRigMotionTest, TheTurnAddsToAnAnimatedHead) {
  PawnModelLayout& rig = Rig();
  GameObject* head = rig.headBone();
  auto* animation = rig.gameObject().AddComponent<HeadAnimation>();
  animation->head = head;
  animation->pose = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  GameObject* target = Target({0.0f, 1.6f, 3.0f});
  Steps(1);
  rig.StartHeadIK(target, false, 1.0f);
  Steps(5);
  EXPECT_GT(AngleBetween(animation->pose, head->transform().localRotation()), 5.0f);
  // The animation moves on while the turn ends: the head follows it, with no trace of
  // the turn.
  animation->pose = glm::angleAxis(glm::radians(-10.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  Steps(20);
  EXPECT_EQ(rig.headIKState(), IK::Nothing);
  EXPECT_EQ(head->transform().localRotation(), animation->pose);
}

TEST_F(PawnRigMotionTest, ARestingHeadFollowsEveryChangeToTheBoneOrTheGesture) {
  GameObject* bone = GameObject::Create("Head");
  const glm::quat animated = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  const glm::quat gesture = glm::angleAxis(glm::radians(-7.0f), glm::vec3(0.0f, 0.0f, -1.0f));
  bone->transform().SetLocalRotation(animated);
  PawnHeadIK head;
  auto apply = [&] { head.Apply(*bone, glm::vec3(0.0f), 50.0f, true, 0.02f); };
  EXPECT_FALSE(head.Holds(*bone, true));  // never posed
  apply();
  EXPECT_TRUE(head.Holds(*bone, true));
  apply();
  EXPECT_EQ(bone->transform().localRotation(), animated);
  // A new gesture on a resting head, and its end.
  head.SetGestureRotation(gesture);
  EXPECT_FALSE(head.Holds(*bone, true));
  apply();
  EXPECT_EQ(bone->transform().localRotation(), animated * gesture);
  apply();
  EXPECT_EQ(bone->transform().localRotation(), animated * gesture);
  head.SetGestureRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  apply();
  EXPECT_EQ(bone->transform().localRotation(), animated);
  // The animation writes the bone: that is the new animated pose.
  const glm::quat next = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0.0f, 0.0f, 1.0f));
  bone->transform().SetLocalRotation(next);
  EXPECT_FALSE(head.Holds(*bone, true));
  head.SetGestureRotation(gesture);
  apply();
  EXPECT_EQ(bone->transform().localRotation(), next * gesture);
  // A turn that ended leaves the animated pose, not its last turned one.
  GameObject* target = Target({3.0f, 0.0f, 0.0f});
  head.SetGestureRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  apply();
  head.Start(target, false, 0.7f);
  EXPECT_FALSE(head.Holds(*bone, true));
  EXPECT_TRUE(head.Holds(*bone, false));  // a rig in no state applies no turn
  apply();
  EXPECT_NE(bone->transform().localRotation(), next);
  Object::DestroyImmediate(target);
  EXPECT_FALSE(head.Holds(*bone, true));  // the last pose carried a turn
  apply();
  EXPECT_EQ(bone->transform().localRotation(), next);
}

// A resting head sits out the frames; every change that turns or gestures it wakes it.
TEST_F(PawnRigMotionTest, ARestingRigTakesEveryHeadChangeAfterLongRests) {
  GameObject* object = Instantiate(*mModel);
  auto* rig = object->AddComponent<PawnModelLayout>();
  ASSERT_TRUE(rig->Setup(nullptr, nullptr));
  GameObject* head = rig->headBone();
  const glm::quat rest = head->transform().localRotation();
  GameObject* target = Target({0.6f, 3.6f, 1.0f});
  Steps(5);

  // A rig in no state applies no turn; entering a state starts the one waiting.
  rig->StartHeadIK(target, false, 2.0f);
  Steps(5);
  EXPECT_EQ(head->transform().localRotation(), rest);
  rig->EnterBattleState(false);
  Steps(1);
  EXPECT_GT(AngleBetween(rest, head->transform().localRotation()), 1.0f);
  rig->EndHeadIK(0.0f);
  Steps(5);
  EXPECT_EQ(rig->headIKState(), IK::Nothing);
  EXPECT_EQ(head->transform().localRotation(), rest);

  // A gesture after a rest, and its end.
  const glm::quat gesture = glm::angleAxis(glm::radians(-7.0f), glm::vec3(0.0f, 0.0f, -1.0f));
  rig->SetHeadGestureRotation(gesture);
  Steps(1);
  EXPECT_EQ(head->transform().localRotation(), rest * gesture);
  Steps(5);
  rig->SetHeadGestureRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_EQ(head->transform().localRotation(), rest);

  // A turn after a rest, in the open-ended form, and hiding the model mid-gesture.
  Steps(5);
  rig->StartHeadIK(target, glm::vec3(0.0f), 0.0f);
  Steps(1);
  EXPECT_GT(AngleBetween(rest, head->transform().localRotation()), 1.0f);
  rig->EndHeadIK(0.0f);
  Steps(5);
  rig->SetHeadGestureRotation(gesture);
  Steps(1);
  rig->SetVisible(false);
  rig->SetVisible(true);
  Steps(1);
  EXPECT_EQ(rig->headIK().gestureRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(head->transform().localRotation(), rest);
}

TEST_F(PawnRigMotionTest, GesturesPlayTheirCurveOnceAndOnlyWhileVisible) {
  PawnModelLayout& rig = Rig();
  GameObject* head = rig.headBone();
  const glm::quat rest = head->transform().localRotation();
  Steps(1);
  const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);

  rig.StartHeadGesture(PawnModelLayout::HeadGesture::Wave);  // no wave gesture
  Steps(2);
  EXPECT_EQ(rig.headIK().gestureRotation(), identity);

  // Bob: the first step runs at once with this frame's time (1/16 s on the curve).
  const AnimationCurve bob = AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.08f, -22.0f}, {0.2f, 22.0f}, {0.4f, 0.0f}});
  rig.StartHeadGesture(PawnModelLayout::HeadGesture::Bob);
  const glm::quat expected = glm::angleAxis(glm::radians(bob.Evaluate(kFrame)), glm::vec3(0.0f, 0.0f, -1.0f));
  EXPECT_LT(AngleBetween(rig.headIK().gestureRotation(), expected), 0.01f);
  Steps(1);  // the late update applies it to the head
  EXPECT_GT(AngleBetween(rest, head->transform().localRotation()), 5.0f);
  Steps(6);  // 7/16 s > 0.4 s
  EXPECT_EQ(rig.headIK().gestureRotation(), identity);
  EXPECT_EQ(head->transform().localRotation(), rest);

  // Nod on a hidden model does nothing.
  rig.SetVisible(false);
  rig.StartHeadGesture(PawnModelLayout::HeadGesture::Nod);
  EXPECT_EQ(rig.headIK().gestureRotation(), identity);
  rig.SetVisible(true);
  rig.StartHeadGesture(PawnModelLayout::HeadGesture::Nod);
  Steps(8);  // half a second: the nod is at its 7 degree peak around now
  EXPECT_GT(AngleBetween(identity, rig.headIK().gestureRotation()), 3.0f);
  Steps(9);
  EXPECT_EQ(rig.headIK().gestureRotation(), identity);
}

class PawnGroundProbeTest : public PawnRigMotionTest {
 protected:
  void SetUp() override {
    PawnRigMotionTest::SetUp();
    GameObject* camera = GameObject::Create("Main Camera");
    mCamera = camera;
    camera->SetTag("MainCamera");
    (void)camera->AddComponent<Camera>();
    camera->transform().SetPosition({0.0f, 8.0f, -10.0f});
    camera->transform().SetRotation(glm::angleAxis(glm::radians(35.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  }
  // A ground slab turned by tilt degrees about +Z, its top through the origin.
  static GameObject* Ground(float tilt, int surface) {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0.0f, 0.0f, 1.0f)));
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize({20.0f, 1.0f, 20.0f});
    box->SetCenter({0.0f, -0.5f, 0.0f});
    ground->AddComponent<GroundSurfaceDefination>()->surface = static_cast<GroundSurfaceType>(surface);
    return ground;
  }

  GameObject* mCamera = nullptr;
};

TEST_F(PawnGroundProbeTest, ProbesEveryIntervalAndAlignsWithTheSmoothedNormal) {
  GameObject* ground = Ground(20.0f, static_cast<int>(GroundSurfaceType::Grass));
  PawnModelLayout& rig = Rig();
  rig.SetEvaluateGroundAnyway(true);
  GameObject* shadow = rig.AddBlobShadow(&rig.gameObject(), 1.0f);
  ASSERT_TRUE(shadow);
  const glm::vec3 slope = glm::angleAxis(glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f)) * glm::vec3(0, 1, 0);

  Steps(1);
  EXPECT_TRUE(rig.isGrounded());
  EXPECT_EQ(rig.groundSurface(), GroundSurfaceType::Grass);
  // Smoothed: a fifth of a second's share of the turn per frame, not all of it at once.
  const float first = glm::degrees(std::acos(glm::dot(glm::normalize(rig.groundNormal()), slope)));
  EXPECT_GT(first, 10.0f);
  EXPECT_LT(first, 20.0f);
  Steps(80);
  EXPECT_LT(glm::length(rig.groundNormal() - slope), 1e-3f);
  // The rotation stands on the normal, faces away from the camera along the ground,
  // and the shadow takes it.
  const glm::quat r = rig.groundRotation();
  EXPECT_LT(glm::length(r * glm::vec3(0, 1, 0) - slope), 1e-3f);
  EXPECT_NEAR((r * glm::vec3(0, 0, 1)).x, 0.0f, 1e-3f);  // no sideways part: the camera looks along +Z
  EXPECT_GT((r * glm::vec3(0, 0, 1)).z, 0.9f);
  EXPECT_LT(AngleBetween(shadow->transform().rotation(), r), 0.01f);

  // The ground goes: the model stays grounded until the next probe, then keeps the last
  // normal and surface.
  Object::DestroyImmediate(ground);
  Steps(1);
  EXPECT_TRUE(rig.isGrounded());
  Steps(5);  // 0.375 s: past one interval
  EXPECT_FALSE(rig.isGrounded());
  EXPECT_EQ(rig.groundSurface(), GroundSurfaceType::Grass);
  EXPECT_LT(glm::length(rig.groundNormal() - slope), 1e-3f);
}

TEST_F(PawnGroundProbeTest, OutsideABattleOnlyTheMapModesProbe) {
  Ground(0.0f, static_cast<int>(GroundSurfaceType::Wood));
  PawnModelLayout& rig = Rig();  // battle state, a camera, but no battle running
  Steps(3);
  EXPECT_FALSE(rig.isGrounded());
  EXPECT_EQ(rig.groundSurface(), GroundSurfaceType::Nothing);
  rig.SetEvaluateGroundAnyway(true);
  Steps(1);
  EXPECT_TRUE(rig.isGrounded());
  EXPECT_EQ(rig.groundSurface(), GroundSurfaceType::Wood);
  // Entering a state counts as off the ground until the next probe.
  rig.EnterDialogueState(PawnModelLayout::DialogueStatePosture::Stand);
  EXPECT_FALSE(rig.isGrounded());
}

TEST_F(PawnGroundProbeTest, InARunningBattleOnlyTheBattleStateProbes) {
  BattleStatics::Clear();
  (void)GameObject::Create("Battle")->AddComponent<StillBattleMode>();
  Ground(0.0f, static_cast<int>(GroundSurfaceType::Dirt));
  // The battle's camera comes after the rig started: the probe waits for it.
  mCamera->SetActive(false);
  PawnModelLayout& rig = Rig();
  Steps(8);
  EXPECT_FALSE(rig.isGrounded());
  mCamera->SetActive(true);
  Steps(1);
  EXPECT_TRUE(rig.isGrounded());
  EXPECT_EQ(rig.groundSurface(), GroundSurfaceType::Dirt);
  rig.EnterDialogueState(PawnModelLayout::DialogueStatePosture::Stand);
  Steps(10);
  EXPECT_FALSE(rig.isGrounded());
  rig.EnterBattleState(false);
  Steps(5);  // the next probe, within an interval
  EXPECT_TRUE(rig.isGrounded());
  BattleStatics::Clear();
}

TEST_F(PawnGroundProbeTest, BlobShadowStaysUnderTheRootAndShrinksWithElevation) {
  PawnModelLayout& rig = Rig();
  GameObject* shadow = rig.AddBlobShadow(&rig.gameObject(), 2.0f);
  ASSERT_TRUE(shadow);
  const float base = shadow->transform().localScale().x;
  GameObject* root = rig.modelRoot();
  struct Case {
    float rise;
    float scale;  // of the base
  };
  for (const Case c : {Case{0.0f, 1.0f}, Case{2.0f, 0.5f}, Case{4.0f, 0.0f}, Case{6.0f, 0.0f}}) {
    root->transform().SetLocalPosition({0.5f, 1.0f + c.rise, -0.25f});
    Steps(1);
    EXPECT_FLOAT_EQ(shadow->transform().localScale().x, base * c.scale) << c.rise;
    EXPECT_FLOAT_EQ(shadow->transform().position().x, 0.5f);
    EXPECT_FLOAT_EQ(shadow->transform().position().z, -0.25f);
    EXPECT_FLOAT_EQ(shadow->transform().position().y, 0.0f);
  }
  // It follows the rig's object moving the root along, and comes back under the root
  // after something else moved it.
  rig.gameObject().transform().SetPosition({3.0f, 0.0f, 1.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(shadow->transform().position().x, 3.5f);
  EXPECT_FLOAT_EQ(shadow->transform().position().z, 0.75f);
  shadow->transform().SetPosition({9.0f, 0.0f, 9.0f});
  Steps(1);
  EXPECT_FLOAT_EQ(shadow->transform().position().x, 3.5f);
  EXPECT_FLOAT_EQ(shadow->transform().position().z, 0.75f);
}

// The placement lands where setting the world position from the root and the shadow's
// own world height lands, to the bit: whether the shadow's position was last derived or
// its parent moved since, under no parent, a turned and scaled one and a chain of two.
TEST_F(PawnGroundProbeTest, TheShadowsPlacementMatchesThePlainOneToTheBit) {
  struct Case {
    int depth;   // parents above the shadow
    bool fresh;  // its position read after the last move
  };
  for (const Case c : {Case{0, true}, Case{0, false}, Case{1, true}, Case{1, false}, Case{2, true}, Case{2, false}}) {
    GameObject* shadows[2];
    GameObject* roots[2];
    for (int k = 0; k < 2; ++k) {
      GameObject* parent = nullptr;
      for (int d = 0; d < c.depth; ++d) {
        GameObject* node = GameObject::Create("Parent");
        if (parent) node->SetParent(parent, false);
        node->transform().SetLocalPosition({2.1f + static_cast<float>(d), 0.7f, -3.3f});
        node->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(37.0f), glm::normalize(glm::vec3(0.2f, 1.0f, 0.1f))));
        node->transform().SetLocalScale(glm::vec3(1.3f));
        parent = node;
      }
      shadows[k] = GameObject::Create("Shadow");
      roots[k] = GameObject::Create("Root");
      if (parent) {
        shadows[k]->SetParent(parent, false);
        roots[k]->SetParent(parent, false);
      }
      shadows[k]->transform().SetLocalPosition({0.3f, 0.11f, -0.7f});
      roots[k]->transform().SetLocalPosition({0.45f, 1.9f, 0.35f});
      (void)shadows[k]->transform().position();
      if (!c.fresh && parent) parent->transform().SetLocalPosition({-1.7f, 0.3f, 4.9f});
      if (!c.fresh && !parent) shadows[k]->transform().SetLocalPosition({-1.7f, 0.3f, 4.9f});
    }
    Transform& plain = shadows[0]->transform();
    const glm::vec3 root = roots[0]->transform().position();
    plain.SetPosition(glm::vec3(root.x, plain.position().y, root.z));
    PawnGroundProbe::PlaceBlobShadow(*shadows[1], *roots[1], 1.0f, 2.0f);
    const glm::vec3 a = plain.localPosition();
    const glm::vec3 b = shadows[1]->transform().localPosition();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << c.depth << c.fresh;
    const glm::vec3 wa = plain.position();
    const glm::vec3 wb = shadows[1]->transform().position();
    EXPECT_EQ(std::memcmp(&wa, &wb, sizeof wa), 0) << c.depth << c.fresh;
    EXPECT_EQ(shadows[1]->transform().localScale(), glm::vec3(2.0f * (1.0f - 0.9f * 0.25f)));
  }
}

// A talking model: its body carries the eye material whose offsets the rig moves.
const char* kFaceModel = R"({"name": "Face", "components": [
    {"type": "PawnGeneralInfo", "properties": {"blinkTendencyPerSecond": 0.1, "doubleBlinkTendency": 0.5,
      "blinkEyeCloseDuration": 0.125, "talkMouthOpenDuration": [0.25, 0.25], "talkMouthCloseDuration": [0.5, 0.5]}}],
  "children": [{"name": "Bip01"}, {"name": "Face_Body", "components": [{"type": "SkinnedMeshRenderer",
      "properties": {"materials": [{"name": "M_Face_Eye", "shader": "Pawn/Eye"}]}}]}]})";

class PawnExpressionTest : public PawnRigMotionTest {
 protected:
  void SetUp() override {
    PawnRigMotionTest::SetUp();
    // Every draw reads 0.35.
    VisualRandom::Install(ScriptedRandom::FromFractions({0.35}));
    GameObject* object = Instantiate(*Template::Parse(kFaceModel, "Face"));
    mRig = object->AddComponent<PawnModelLayout>();
    ASSERT_TRUE(mRig->Setup(nullptr, nullptr));
    ASSERT_TRUE(mRig->expressionMaterial());
  }
  void TearDown() override {
    VisualRandom::Install(nullptr);
    PawnRigMotionTest::TearDown();
  }
  glm::vec4 Offset(const char* property) const { return mRig->expressionMaterial()->GetColor(property, glm::vec4(-1)); }

  PawnModelLayout* mRig = nullptr;
};

TEST_F(PawnExpressionTest, BlinkWeightRisesEachSecondUntilADoubleBlinkCloses) {
  mRig->EnterBattleState(false);
  Steps(200);  // no expressions in battle
  EXPECT_EQ(Offset(PawnExpression::kEyeOffset), glm::vec4(-1));
  EXPECT_FLOAT_EQ(mRig->expression().blinkWeight(), 0.0f);

  mRig->ForceExpression();
  Steps(17);  // the timer passes 1 s on the 17th frame
  EXPECT_FLOAT_EQ(mRig->expression().blinkWeight(), 0.1f);
  Steps(32);
  EXPECT_FLOAT_EQ(mRig->expression().blinkWeight(), 0.3f);
  EXPECT_EQ(mRig->expression().blinkCount(), 0);
  Steps(16);  // 0.4 > 0.35: a blink, and 0.35 < 0.5 makes it double
  EXPECT_EQ(mRig->expression().blinkCount(), 2);
  EXPECT_FLOAT_EQ(mRig->expression().blinkWeight(), 0.0f);

  const glm::vec4 closed(0.333f, 0.0f, 0.0f, 0.0f);
  const glm::vec4 open(0.0f);
  int closings = 0;
  int openings = 0;
  bool wasClosed = false;
  for (int i = 0; i < 16; ++i) {
    Steps(1);
    const bool isClosed = Offset(PawnExpression::kEyeOffset) == closed;
    if (isClosed && !wasClosed) ++closings;
    if (!isClosed && wasClosed) {
      ++openings;
      EXPECT_EQ(Offset(PawnExpression::kEyeOffset), open);
    }
    wasClosed = isClosed;
  }
  EXPECT_EQ(closings, 2);
  EXPECT_EQ(openings, 2);
  EXPECT_EQ(mRig->expression().blinkCount(), 0);
  EXPECT_FALSE(mRig->expression().eyesClosed());
}

TEST_F(PawnExpressionTest, TalkingOpensAtOnceAndAnOpenMouthStillCloses) {
  mRig->EnterDialogueState(PawnModelLayout::DialogueStatePosture::Stand);
  const glm::vec4 open(0.333f, 0.0f, 0.0f, 0.0f);
  const glm::vec4 closed(0.0f);
  Steps(3);
  EXPECT_EQ(Offset(PawnExpression::kMouthOffset), glm::vec4(-1));  // silent until talking

  mRig->SetTalking(true);
  Steps(1);
  EXPECT_EQ(Offset(PawnExpression::kMouthOffset), open);
  Steps(4);  // 0.25 s is not past the open interval
  EXPECT_TRUE(mRig->expression().mouthOpened());
  Steps(1);
  EXPECT_EQ(Offset(PawnExpression::kMouthOffset), closed);
  Steps(9);  // 0.5625 s: closed for its 0.5 s, open again
  EXPECT_EQ(Offset(PawnExpression::kMouthOffset), open);

  mRig->SetTalking(false);  // the next frame closes the open mouth, and it stays closed
  Steps(1);
  EXPECT_EQ(Offset(PawnExpression::kMouthOffset), closed);
  Steps(40);
  EXPECT_EQ(Offset(PawnExpression::kMouthOffset), closed);
  EXPECT_FALSE(mRig->expression().mouthOpened());
}

}  // namespace pawn_rig_motion
