/*
 * Steps an Engine through short frames of known length and compares the transforms that the
 * animation components leave behind with values worked out by hand. The fixture registers the
 * component types before a test creates objects, then a test sets public fields on a component,
 * advances time and reads the transform back. Most expectations rest on speed or rate times the
 * frame length, so changing the step of 1/8 s changes the numbers throughout. The flock tests add
 * a parent with one child per bird and look at the animator's own list of instances as well as at
 * the objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/VisualRandom.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Template.h"
#include "platform/Transform.h"
#include "render/ConstantRotation.h"
#include "render/FlockAnimator.h"
#include "render/MoveAlongMainCamera.h"
#include "render/Mover.h"
#include "render/NoisyPosition.h"
#include "render/RenderComponents.h"
#include "render/ScalePingPongComponent.h"

namespace {

// The angle in degrees of the turn from one rotation to the other. The absolute value is needed
// because q and -q are the same rotation, and the cap at 1 because rounding can push the dot
// product of equal rotations just above 1, where acos gives NaN.
float TurnBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::fmin(1.0f, std::fabs(glm::dot(a, b)))));
}
glm::quat TurnAboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)); }

class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
    VisualRandom::Install(nullptr);
  }
  // Steps of 1/8 s, exact in binary.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.125f);
  }

  // GoogleTest builds a new fixture for each test, so objects and time do not carry over through
  // this engine from one test to the next.
  Engine engine;
};

TEST_F(MotionTest, MoverStaysUntilGivenADestinationThenEasesEachAxisByItsSpring) {
  GameObject* o = GameObject::Create("Banner");
  o->transform().SetLocalPosition({1.0f, 1.0f, 1.0f});
  Mover* mover = o->AddComponent<Mover>();
  mover->spring = {4.0f, 8.0f, 0.0f};  // half, all and none of the way per 1/8 s
  Steps(4);
  // Springs alone must not move anything: without a destination the object may not drift towards
  // some default point.
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(mover->activated());

  mover->SetDestination({3.0f, 5.0f, 9.0f});
  Steps(1);
  // Spring × dt is the fraction of the way covered: x goes 1 + (3 - 1) × 0.5 = 2, y arrives at
  // once, z stays at 1. These values are exact in binary, so the vectors can be compared with ==.
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(2.0f, 5.0f, 1.0f));
  Steps(1);
  // The fraction applies to what is left, not to the whole way: x goes 2 + (3 - 2) × 0.5 = 2.5.
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(2.5f, 5.0f, 1.0f));
}

TEST_F(MotionTest, MoveAlongMainCameraRidesWithTheCameraAndStaysWhenItIsGone) {
  GameObject* eye = GameObject::Create("Eye");
  eye->SetTag("MainCamera");
  ASSERT_NE(eye->AddComponent<Camera>(), nullptr);
  GameObject* dome = GameObject::Create("Dome");
  dome->AddComponent<MoveAlongMainCamera>()->offset = {0.0f, -1.0f, 0.0f};
  eye->transform().SetPosition({3.0f, 4.0f, 5.0f});
  Steps(1);
  // The camera's position plus the offset: y is 4 - 1 = 3.
  EXPECT_EQ(dome->transform().position(), glm::vec3(3.0f, 3.0f, 5.0f));
  Object::DestroyImmediate(eye);
  Steps(1);
  // With the camera destroyed the dome keeps its last place instead of jumping to the bare offset
  // or to the origin.
  EXPECT_EQ(dome->transform().position(), glm::vec3(3.0f, 3.0f, 5.0f));
}

TEST_F(MotionTest, NoisyPositionWobblesProfiledAxesOnlyAndRandomOffsetsPutCopiesOutOfPhase) {
  // The profile for z is a string on purpose: the template must still load, with that axis left
  // without noise. The random offset is off so that the timer starts at the given 0.25.
  auto source = Template::Parse(R"({"name": "Lantern", "components": [
      {"type": "NoisyPosition", "properties": {"randomOffset": false, "offset": 0.25,
        "profileY": {"octaves": [{"amplitude": 2, "frequency": 1}]}, "amplitudeScale": [1, 0.5, 1],
        "profileZ": "not a profile"}}]})",
                                "Lantern");
  ASSERT_TRUE(source);
  GameObject* lantern = Instantiate(source);
  ASSERT_NE(lantern, nullptr);
  const NoisyPosition* noise = lantern->GetComponent<NoisyPosition>();
  ASSERT_NE(noise, nullptr);
  EXPECT_FALSE(noise->profileX.has_value());
  EXPECT_FALSE(noise->profileZ.has_value()) << "a bad profile is none";
  // Timer 0.25 at once: y = 2 sin(pi / 2) × 0.5.
  EXPECT_NEAR(lantern->transform().localPosition().y, 1.0f, 1e-5f);
  Steps(2);  // timer 0.5: sin(pi) = 0
  EXPECT_NEAR(lantern->transform().localPosition().y, 0.0f, 1e-5f);
  EXPECT_EQ(lantern->transform().localPosition().x, 0.0f);
  EXPECT_EQ(lantern->transform().localPosition().z, 0.0f);
  // Hidden and shown again (a flock's bird): the base stays, never a wobbled place.
  Steps(1);
  // Timer 0.625 gives 2 sin(1.25 pi) × 0.5, about -0.71. The object must be visibly off its base
  // here, or the checks after hiding it would prove nothing.
  EXPECT_GT(std::fabs(lantern->transform().localPosition().y), 0.1f);
  lantern->SetActive(false);
  // Hiding puts the object back on its base, so a base taken again on showing is not shifted by
  // the last wobble.
  EXPECT_EQ(lantern->transform().localPosition(), glm::vec3(0.0f));
  lantern->SetActive(true);
  EXPECT_EQ(noise->basePosition(), glm::vec3(0.0f));

  // Without profiles: the base, whatever the time.
  GameObject* still = GameObject::Create("Still");
  still->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  ASSERT_NE(still->AddComponent<NoisyPosition>(), nullptr);
  Steps(3);
  EXPECT_EQ(still->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));

  // Two copies with random offsets start from different timers and stay apart.
  std::vector<GameObject*> pair;
  for (const char* name : {"A", "B"}) {
    GameObject* o = GameObject::Create(name);
    auto* n = o->AddComponent<NoisyPosition>();
    n->profileX = SinNoiseProfile{};
    pair.push_back(o);
  }
  // Read before any step, so the difference comes from the random offsets and not from elapsed
  // time.
  const float gap = pair[0]->GetComponent<NoisyPosition>()->timer() - pair[1]->GetComponent<NoisyPosition>()->timer();
  EXPECT_GT(std::fabs(gap), 1e-3f);
  int apart = 0;
  for (int i = 0; i < 4; ++i) {
    Steps(1);
    apart += std::fabs(pair[0]->transform().localPosition().x - pair[1]->transform().localPosition().x) > 1e-4f;
  }
  // One frame of the four may fail, because two waves out of phase can still cross near a sampled
  // moment.
  EXPECT_GE(apart, 3);
}

TEST_F(MotionTest, SteppedRotationHoldsALittleOverTwoSecondsThenTurnsExactlyOneStep) {
  GameObject* hand = GameObject::Create("Hand");
  auto* spin = hand->AddComponent<ConstantRotation>();
  spin->speed = 45.0f;
  spin->step = 90.0f;
  int frame = 0;
  // The limit of 100 frames ends the loop if the object never turns; the frame count below then
  // fails instead of the test hanging.
  while (TurnBetween(hand->transform().localRotation(), TurnAboutZ(0.0f)) < 1.0f && frame < 100) {
    Steps(1);
    ++frame;
  }
  // 45°/s passes 90° only after 2 s: on the 17th frame of 1/8 s (2.125 s).
  EXPECT_EQ(frame, 17);
  EXPECT_NEAR(TurnBetween(hand->transform().localRotation(), TurnAboutZ(90.0f)), 0.0f, 0.1f);
  // The part beyond the step is carried over: 17 × 5.625 = 95.625, less 90 leaves 5.625 towards
  // the next step.
  EXPECT_NEAR(spin->angle(), 45.0f * 2.125f - 90.0f, 1e-4f);

  // A burst of time still takes one step a frame.
  engine.Step(10.0f);
  // 10 s add 450 degrees, enough for several steps, yet the shown angle goes only from 90 to 180.
  EXPECT_EQ(spin->actualAngle(), 180.0f);
}

TEST_F(MotionTest, ContinuousRotationAndAddRotationZGoOnFromTheStartingAngle) {
  GameObject* sail = GameObject::Create("Sail");
  sail->transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
  auto* spin = sail->AddComponent<ConstantRotation>();
  spin->axis = {0.0f, 0.0f, 2.0f};  // any length
  spin->speed = 80.0f;
  Steps(1);
  // The turn stands on the right of the starting tilt, so it is about the object's own axis. It
  // measures 80 × 0.125 = 10 degrees; an axis of length 2 must not double it.
  const glm::quat expected = glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)) * TurnAboutZ(10.0f);
  EXPECT_NEAR(TurnBetween(sail->transform().localRotation(), expected), 0.0f, 0.1f);

  // Already turned 40° about z: the first frame turns on by speed × dt from there.
  GameObject* wheel = GameObject::Create("Wheel");
  wheel->transform().SetLocalEulerAngles({0.0f, 20.0f, 40.0f});
  const glm::quat start = wheel->transform().localRotation();
  ConstantRotation* added = ConstantRotation::AddRotationZ(wheel, -16.0f);
  ASSERT_NE(added, nullptr);
  // A second call hands back the component already there, so two rotations do not add up on one
  // object.
  EXPECT_EQ(ConstantRotation::AddRotationZ(wheel, -16.0f), added);
  // The angle is taken from the z Euler angle of the object, which keeps it from snapping to zero
  // on the first frame.
  EXPECT_NEAR(added->angle(), 40.0f, 1e-3f);
  Steps(1);
  EXPECT_NEAR(TurnBetween(wheel->transform().localRotation(), start * TurnAboutZ(-2.0f)), 0.0f, 0.1f);
  EXPECT_EQ(ConstantRotation::AddRotationZ(nullptr, 1.0f), nullptr);
}

TEST_F(MotionTest, ScalePingPongWithDefaultsGrowsTurnsBackNearTheTopAndRepeats) {
  GameObject* marker = GameObject::Create("Marker");
  auto* pulse = marker->AddComponent<ScalePingPongComponent>();
  std::vector<float> turns;  // the scales at which the direction flipped
  float previous = 0.75f;
  int direct = 1;
  for (int i = 0; i < 200; ++i) {
    engine.Step(1.0f / 30.0f);
    const float s = marker->transform().localScale().x;
    EXPECT_EQ(marker->transform().localScale(), glm::vec3(s));
    EXPECT_GE(s, 0.75f - 1e-5f);
    EXPECT_LE(s, 1.1f + 1e-5f);
    if (i == 0) {
      EXPECT_GT(s, previous) << "grows first";
    }
    if (pulse->direct != direct) {
      direct = pulse->direct;
      turns.push_back(s);
    }
    previous = s;
  }
  // Four turns within 200 frames of 1/30 s show that the movement repeats and does not stop after
  // one round trip.
  ASSERT_GE(turns.size(), 4u);
  for (size_t i = 0; i < turns.size(); ++i) {
    // The scale grows first, so turns with an even index belong to the top and odd ones to the
    // bottom.
    const float end = i % 2 == 0 ? 1.1f : 0.75f;
    EXPECT_LT(std::fabs(turns[i] - end), 0.01f) << "turn " << i;
  }
  EXPECT_EQ(pulse->fromScale, 0.75f);
  EXPECT_EQ(pulse->toScale, 1.1f);
  EXPECT_EQ(pulse->scaleSpeed, 4.0f);
}

class FlockTest : public MotionTest {
 protected:
  // The children are created before the animator is added, so it finds one object for each bird.
  // The flock's object owns the animator; the reference is good only while that object lives.
  FlockAnimator& Flock(int birds) {
    GameObject* flock = GameObject::Create("Flock");
    for (int i = 0; i < birds; ++i) GameObject::Create("Bird", flock);
    return *flock->AddComponent<FlockAnimator>();
  }
};

TEST_F(FlockTest, AtMostOneBirdPerChildFliesAndAFullTickStillResetsTheCounter) {
  FlockAnimator& flock = Flock(3);
  // Far longer than the birds can fly in these few frames, so none retires and the count can only
  // grow to 3.
  flock.length = 1000.0f;
  flock.emitRate = 16.0f;  // two ticks a frame's worth: one launch per 1/8 s frame
  flock.emitShape = {4.0f, 2.0f};
  Steps(1);  // started: all hidden, the first tick launches one
  for (int i = 0; i < 10; ++i) {
    EXPECT_LE(flock.activeCount(), 3);
    Steps(1);
  }
  EXPECT_EQ(flock.activeCount(), 3);
  EXPECT_EQ(flock.emitCounter(), 0.0f) << "the tick with all in flight launched nothing and reset";
  for (const FlockAnimator::Instance& bird : flock.instances()) {
    EXPECT_TRUE(bird.mObject->activeSelf());
    EXPECT_LE(std::fabs(bird.mDirection.x), std::sin(glm::radians(1.0f)) + 1e-5f);
    EXPECT_GE(bird.mSpeed, 4.0f);
    EXPECT_LE(bird.mSpeed, 6.0f);
    // Flying straight from the emit rectangle, facing its way.
    const glm::vec3 start = bird.mPosition - bird.mDirection * bird.mTraveledDistance;
    // Going back along the direction by the distance travelled gives the launch point. The
    // rectangle of 4 by 2 is centred on the flock, hence the limits 2 and 1.
    EXPECT_LE(std::fabs(start.x), 2.0f + 1e-3f);
    EXPECT_LE(std::fabs(start.y), 1.0f + 1e-3f);
    EXPECT_NEAR(start.z, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(bird.mObject->transform().forward(), bird.mDirection), 0.0f, 1e-4f);
  }
}

TEST_F(FlockTest, BirdsRetireAtTheEndOfTheirFlightAndAZeroLengthRetiresThemAtOnce) {
  FlockAnimator& flock = Flock(2);
  flock.length = 1.0f;
  flock.startSpeed = {4.0f, 4.0f};  // half a unit per frame
  // 6 × 0.125 = 0.75 per frame, so the counter first passes 1 on the second frame.
  flock.emitRate = 6.0f;            // a launch every second frame
  Steps(2);
  ASSERT_EQ(flock.activeCount(), 1);
  // This bird is watched rather than the count, since another launch falls due during the next two
  // frames.
  const FlockAnimator::Instance& first = flock.instances()[0];
  Steps(2);  // travelled 1.5 > 1: hidden again
  EXPECT_FALSE(first.mActive);
  EXPECT_FALSE(first.mObject->activeSelf());

  FlockAnimator& none = Flock(2);
  none.length = 0.0f;
  none.emitRate = 16.0f;
  for (int i = 0; i < 6; ++i) {
    Steps(1);
    EXPECT_EQ(none.activeCount(), 0);
  }
  // A child destroyed is skipped, not flown.
  Object::DestroyImmediate(none.instances()[0].mObject.Get());
  none.length = 100.0f;
  Steps(3);
  EXPECT_EQ(none.activeCount(), 1);
  // A destroyed child keeps its entry in the list, so the surviving bird is still found at index
  // 1.
  EXPECT_TRUE(none.instances()[1].mActive);
}

}  // namespace
