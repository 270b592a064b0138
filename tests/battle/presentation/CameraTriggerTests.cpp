// The battle's camera trigger volumes, points of interest and automatic camera: what
// waits for the end of a skirmish, the odds of each glance, and where the camera eases.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/presentation/AutoCameraMovement.h"
#include "battle/presentation/CameraTriggerVolume.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/presentation/PointOfInterest.h"
#include "battle/presentation/PresentationFixture.h"
#include "core/Events.h"
#include "core/VisualRandom.h"
#include "platform/BoxCollider.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"

namespace camera_triggers {

// The battle's state as the test sets it.
class TestVolume : public CameraTriggerVolume {
 public:
  bool combat = false;
  void Enter(Collider& c) { OnTriggerEnter(c); }
  void Exit(Collider& c) { OnTriggerExit(c); }

 protected:
  bool inRealCombat() const override { return combat; }
};

class TestPoint : public PointOfInterest {
 public:
  bool skirmish = false;
  std::vector<Hero> heroes;
  void Enter(Collider& c) { OnTriggerEnter(c); }
  void Exit(Collider& c) { OnTriggerExit(c); }

 protected:
  bool inSkirmish() const override { return skirmish; }
  std::vector<Hero> Heroes() const override { return heroes; }
};

class TestAutoCamera : public AutoCameraMovement {
 public:
  bool living = true;
  glm::vec3 team{0.0f};
  bool pathFound = true;
  glm::vec3 pathPoint{0.0f};
  glm::vec3 pathDirection{0.0f, 0.0f, 1.0f};
  float askedAhead = 0.0f;

 protected:
  bool TeamPosition(glm::vec3& position) const override {
    position = team;
    return living;
  }
  bool PathPointAhead(const glm::vec3&, float ahead, glm::vec3& point, glm::vec3& direction) const override {
    const_cast<TestAutoCamera*>(this)->askedAhead = ahead;
    point = pathPoint;
    direction = pathDirection;
    return pathFound;
  }
};

// Answers the given values in turn: the n-th word is value × 2^32, so a draw of a float
// in [0, 1] reads it back.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> values) : mValues(std::move(values)) {}
  uint32_t NextUInt32() override {
    const double v = mValues.empty() ? 0.0 : mValues[mNext++ % mValues.size()];
    return static_cast<uint32_t>(std::min(v * 4294967296.0, 4294967295.0));
  }

 private:
  std::vector<double> mValues;
  size_t mNext = 0;
};

class CameraTriggerTest : public PresentationFixture {
 protected:
  void TearDown() override {
    VisualRandom::Install(nullptr);
    Events::Clear();
    PresentationFixture::TearDown();
  }
  Collider& Body() {
    if (!mBody) mBody = GameObject::Create("Body")->AddComponent<BoxCollider>();
    return *mBody;
  }
  BoxCollider* mBody = nullptr;
};

TEST_F(CameraTriggerTest, VolumeSetsThePriorityOrDefersItUntilTheSkirmishEnds) {
  GameObject* volumeObject = GameObject::Create("Volume");
  auto* camera = GameObject::Create("Cam", volumeObject)->AddComponent<VirtualCamera>();
  camera->priority = 5;
  auto* volume = volumeObject->AddComponent<TestVolume>();
  Steps(1);
  ASSERT_EQ(volume->mVcam.Get(), camera);

  // Outside real combat: at once.
  volume->Enter(Body());
  EXPECT_EQ(camera->priority, 100);
  volume->Exit(Body());
  EXPECT_EQ(camera->priority, 0);

  // Entered and left in real combat: nothing until the skirmish ends, then the last (0).
  camera->priority = 7;
  volume->combat = true;
  volume->Enter(Body());
  volume->Exit(Body());
  EXPECT_EQ(camera->priority, 7);
  EXPECT_TRUE(volume->mDelayed);
  volume->combat = false;
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_EQ(camera->priority, 0);
  EXPECT_FALSE(volume->mDelayed);
  // Nothing deferred: the end of the next skirmish changes nothing.
  camera->priority = 9;
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_EQ(camera->priority, 9);

  // Entered in combat: applied at the end, and not at all once the camera is gone.
  volume->combat = true;
  volume->Enter(Body());
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_EQ(camera->priority, 100);
  volume->Enter(Body());
  Object::Destroy(&camera->gameObject());
  Steps(1);
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_FALSE(volume->mDelayed);
}

TEST_F(CameraTriggerTest, VolumeOnceIgnoresASecondEntryButNotTheExit) {
  GameObject* volumeObject = GameObject::Create("Volume");
  auto* camera = GameObject::Create("Cam", volumeObject)->AddComponent<VirtualCamera>();
  auto* volume = volumeObject->AddComponent<TestVolume>();
  volume->once = true;
  volume->priority = 40;
  Steps(1);
  volume->Enter(Body());
  EXPECT_EQ(camera->priority, 40);
  volume->Exit(Body());
  EXPECT_EQ(camera->priority, 0);
  volume->Enter(Body());
  EXPECT_EQ(camera->priority, 0);
  EXPECT_EQ(volume->mTriggerCount, 1);
  camera->priority = 12;
  volume->Exit(Body());
  EXPECT_EQ(camera->priority, 0);
}

TEST(PointOfInterestOddsTest, GlancesHalveTheOddsForEachLivingHeroVisited) {
  VisualRandom::Install(std::make_shared<XorShiftRandom>(20270104));
  // Dead heroes between the living ones: skipped, the odds untouched.
  const std::vector<bool> alive{true, false, true, true, false, true};
  constexpr int kRuns = 40000;
  std::vector<int> looks(4, 0);
  std::vector<int> firstVisited(alive.size(), 0);
  for (int run = 0; run < kRuns; ++run) {
    const std::vector<PointOfInterest::Glance> glances = PointOfInterest::PlanGlances(alive);
    ASSERT_EQ(glances.size(), 4u);
    ++firstVisited[glances[0].hero];
    for (size_t k = 0; k < glances.size(); ++k) {
      EXPECT_TRUE(alive[glances[k].hero]);
      if (glances[k].looks) ++looks[k];
    }
  }
  const double expected[] = {0.8, 0.4, 0.2, 0.1};
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(looks[k] / double(kRuns), expected[k], 0.01) << "visit " << k;
  // The order is random: each living hero comes first about a quarter of the time.
  for (size_t i = 0; i < alive.size(); ++i)
    EXPECT_NEAR(firstVisited[i] / double(kRuns), alive[i] ? 0.25 : 0.0, 0.015) << "hero " << i;
  VisualRandom::Install(nullptr);
}

TEST_F(CameraTriggerTest, PointOfInterestWaitsForTheSkirmishAndKeepsATrackedTarget) {
  // Every draw reads 0: every living hero looks.
  VisualRandom::Install(std::make_shared<ScriptedRandom>(std::vector<double>{0.0}));
  PawnModelLayout* first = GameObject::Create("HeroA")->AddComponent<PawnModelLayout>();
  PawnModelLayout* busy = GameObject::Create("HeroB")->AddComponent<PawnModelLayout>();
  PawnModelLayout* dead = GameObject::Create("HeroC")->AddComponent<PawnModelLayout>();
  GameObject* other = GameObject::Create("Other");
  auto* point = GameObject::Create("Shrine")->AddComponent<TestPoint>();
  point->heroes = {{true, first}, {true, busy}, {false, dead}};
  Steps(1);
  busy->StartHeadIK(other, false, 10.0f);

  // Entered and left within a skirmish: no heads turn, even after it.
  point->skirmish = true;
  point->Enter(Body());
  EXPECT_TRUE(point->mPending);
  point->Exit(Body());
  point->skirmish = false;
  Steps(1);
  EXPECT_EQ(first->headIK().target(), nullptr);

  // Entered within a skirmish and still inside: heads turn once it ends.
  point->skirmish = true;
  point->Enter(Body());
  Steps(2);
  EXPECT_EQ(first->headIK().target(), nullptr);
  point->skirmish = false;
  Steps(1);
  EXPECT_FALSE(point->mPending);
  EXPECT_EQ(first->headIK().target(), &point->gameObject());
  EXPECT_EQ(busy->headIK().target(), other);  // already tracking: keeps it
  EXPECT_EQ(dead->headIK().target(), nullptr);

  // Outside a skirmish, or told not to wait: at once.
  first->EndHeadIK(0.0f);
  Steps(2);
  point->skirmish = true;
  point->ignoreWhenInSkirmish = false;
  point->Enter(Body());
  EXPECT_FALSE(point->mPending);
  EXPECT_EQ(first->headIK().target(), &point->gameObject());
}

TEST_F(CameraTriggerTest, AutoCameraAimsAheadOfTheTeamAndEasesTowardIt) {
  GameObject* rig = GameObject::Create("AutoCamera");
  auto* autoCamera = rig->AddComponent<TestAutoCamera>();
  autoCamera->onCurve = false;
  autoCamera->offset = {0.0f, 10.0f, 0.0f};
  autoCamera->team = {2.0f, 0.0f, 4.0f};
  Steps(1);
  EXPECT_EQ(autoCamera->mTargetPosition, glm::vec3(2.0f, 0.0f, 12.0f));
  const float k = kFrame * 10.0f;  // 0.625 of the way a frame
  EXPECT_NEAR(glm::distance(autoCamera->mPosition, glm::vec3(2.0f, 0.0f, 12.0f) * k), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(rig->transform().localPosition(), autoCamera->mPosition + glm::vec3(0.0f, 10.0f, 0.0f)),
              0.0f, 1e-5f);

  // On the curve: the path point 8 on, looking straight down with the path ahead as up.
  autoCamera->onCurve = true;
  autoCamera->pathPoint = {0.0f, 0.0f, 20.0f};
  autoCamera->pathDirection = {1.0f, 0.0f, 0.0f};
  const glm::vec3 before = autoCamera->mPosition;
  Steps(1);
  EXPECT_EQ(autoCamera->askedAhead, 8.0f);
  EXPECT_EQ(autoCamera->mTargetPosition, glm::vec3(0.0f, 0.0f, 20.0f));
  EXPECT_NEAR(glm::distance(autoCamera->mPosition, glm::mix(before, glm::vec3(0.0f, 0.0f, 20.0f), k)), 0.0f, 1e-5f);
  const glm::quat target = autoCamera->mTargetRotation;
  EXPECT_NEAR(glm::distance(target * glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(target * glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-5f);
  // The rotation turned 3 × dt of the way.
  const glm::quat expected = glm::slerp(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), target, kFrame * 3.0f);
  EXPECT_NEAR(std::fabs(glm::dot(autoCamera->mRotation, expected)), 1.0f, 1e-5f);

  // The path query fails: the targets stay.
  autoCamera->pathFound = false;
  autoCamera->team = {50.0f, 0.0f, 0.0f};
  Steps(1);
  EXPECT_EQ(autoCamera->mTargetPosition, glm::vec3(0.0f, 0.0f, 20.0f));

  // No living hero: it keeps easing toward the last targets.
  autoCamera->pathFound = true;
  autoCamera->living = false;
  Steps(40);
  EXPECT_NEAR(glm::distance(autoCamera->mPosition, glm::vec3(0.0f, 0.0f, 20.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(std::fabs(glm::dot(autoCamera->mRotation, target)), 1.0f, 1e-4f);
}

}  // namespace camera_triggers
