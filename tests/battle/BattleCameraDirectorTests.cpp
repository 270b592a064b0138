// The battle camera director on a small field: which pawns it frames and how their
// weights fade, the gestures (slow motion, zoom, focus, nudges) on their time bases and
// tables, and the framing frozen on stand-ins once the battle's end is pending.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleWorldFixture.h"
#include "battle/presentation/BattleCameraDirector.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "platform/Camera.h"
#include "platform/CameraBrain.h"
#include "platform/CameraTargetGroup.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VirtualCamera.h"

namespace {

// A unit standing where its object stands.
class FramedUnit : public Component, public TestUnit {
 public:
  FramedUnit() : TestUnit(100.0f, 100.0f) {}
  glm::vec3 position() const override { return transform().position(); }
};

class BattleCameraDirectorTest : public BattleWorldFixture {
 protected:
  void SetUp() override {
    // The director takes the record's side as it wakes, before the fixture's set-up
    // resets the record: an earlier test's defensive chapter must not carry over.
    ResetBattleRecord();
    RegisterBattlePresentationComponents();
    GameObject* main = GameObject::Create("MainCamera");
    main->SetTag("MainCamera");
    mCamera = main->AddComponent<Camera>();
    mBrain = main->AddComponent<CameraBrain>();
    // The rig wakes before the battle's registry, which takes the director off it.
    GameObject* target = GameObject::Create("VirtualCameraTarget");
    target->SetTag("VirtualCameraTarget");
    mGroup = target->AddComponent<CameraTargetGroup>();
    mDirector = target->AddComponent<BattleCameraDirector>();
    mVirtual = GameObject::Create("VCam")->AddComponent<VirtualCamera>();
    mVirtual->follow = target;
    mVirtual->lookAt = target;
    mVirtual->fieldOfView = 40.0f;
    BattleWorldFixture::SetUp();
    mOrdinary->mIsBoss = false;
    mBoss->mIsBoss = true;
  }
  void TearDown() override {
    if (BattleSlowMotion* slow = BattleSlowMotion::instance()) Object::DestroyImmediate(&slow->gameObject());
    Time::SetTimeScale(1.0f);
    BattleWorldFixture::TearDown();
  }

  // team 1 is the player's; desc null makes an enemy hero.
  FramedUnit& Unit(int32_t id, int32_t team, const glm::vec3& at, bool target = true,
                   std::shared_ptr<DataStructure::BattlePawnProxyDesc> desc = nullptr) {
    FramedUnit* unit = GameObject::Create("Unit" + std::to_string(id))->AddComponent<FramedUnit>();
    unit->At(id, team, at);
    unit->transform().SetPosition(at);
    unit->mHasTarget = target;
    unit->mSharedDesc = desc;
    unit->mProxyDesc = desc.get();
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(unit));
    return *unit;
  }
  int SlotOf(const BattlePawnView& pawn) const {
    for (int i = 0; i < BattleCameraDirector::maxTargets; ++i)
      if (mDirector->targetPawn(i) == &pawn) return i;
    return -1;
  }
  void StepAt(float dt, int n = 1) {
    for (int i = 0; i < n; ++i) mEngine.Step(dt);
  }

  Camera* mCamera = nullptr;
  CameraBrain* mBrain = nullptr;
  CameraTargetGroup* mGroup = nullptr;
  BattleCameraDirector* mDirector = nullptr;
  VirtualCamera* mVirtual = nullptr;
  std::shared_ptr<DataStructure::BattlePawnProxyDesc> mOrdinary =
      std::make_shared<DataStructure::BattlePawnProxyDesc>();
  std::shared_ptr<DataStructure::BattlePawnProxyDesc> mBoss = std::make_shared<DataStructure::BattlePawnProxyDesc>();
};

TEST_F(BattleCameraDirectorTest, IsTheRegistrysDirectorUntilTheBattleGoes) {
  EXPECT_EQ(BattleStatics::director(), mDirector);
  EXPECT_EQ(mGroup->targetCount(), BattleCameraDirector::kEntries);
  EXPECT_TRUE(mDirector->activated());
  Object::DestroyImmediate(mBattle);
  EXPECT_EQ(BattleStatics::director(), nullptr) << "the handle goes with the battle's registry";
}

TEST_F(BattleCameraDirectorTest, FramedPawnsFadeInAtAnyFrameRateAndFadeOutWhenTheyStopQualifying) {
  // At 120 frames a second an enemy's first step (0.25 / 120) is far below the leave
  // threshold; it must stay and grow.
  constexpr float dt = 1.0f / 120.0f;
  FramedUnit& hero = Unit(1, 1, {0, 0, 0});
  FramedUnit& enemy = Unit(2, 2, {0, 0, 10}, true, mOrdinary);
  FramedUnit& idle = Unit(3, 2, {0, 0, 20}, false, mOrdinary);  // no target: not framed
  StepAt(dt);
  const int heroSlot = SlotOf(hero);
  const int enemySlot = SlotOf(enemy);
  ASSERT_EQ(heroSlot, 0);
  ASSERT_EQ(enemySlot, 1);
  EXPECT_EQ(SlotOf(idle), -1);
  EXPECT_FLOAT_EQ(mDirector->entryWeight(heroSlot), 1.0f * dt);
  EXPECT_FLOAT_EQ(mDirector->entryWeight(enemySlot), 0.25f * dt);
  EXPECT_EQ(mDirector->entryObject(enemySlot), &enemy.gameObject());
  StepAt(dt, 239);  // two seconds: 1 - (1 - dt)^240 of the goal
  EXPECT_NEAR(mDirector->entryWeight(enemySlot), 0.25f * (1.0f - std::pow(1.0f - dt, 240.0f)), 1e-4f);

  // Dead: the goal drops to 0 and the weight falls by dt of itself each frame until it
  // is below 0.01, when the slot empties.
  enemy.TestUnit::mAlive = false;
  float expected = mDirector->entryWeight(enemySlot);
  int frames = 0;
  while (mDirector->targetPawn(enemySlot) && frames < 10000) {
    StepAt(dt);
    expected -= expected * dt;
    ++frames;
    if (mDirector->targetPawn(enemySlot)) {
      EXPECT_NEAR(mDirector->entryWeight(enemySlot), expected, 1e-5f);
    }
  }
  EXPECT_LT(expected, BattleCameraDirector::kLeaveWeight);
  EXPECT_GE(expected / (1.0f - dt), BattleCameraDirector::kLeaveWeight) << "left on the first frame below";
  EXPECT_EQ(mDirector->entryObject(enemySlot), nullptr);
  EXPECT_EQ(mDirector->entryWeight(enemySlot), 0.0f);
  EXPECT_EQ(SlotOf(hero), heroSlot);

  // The group's centre is the weighted mean of what is framed.
  idle.mHasTarget = true;
  StepAt(dt);
  const float wh = mDirector->entryWeight(heroSlot);
  const float wi = mDirector->entryWeight(SlotOf(idle));
  EXPECT_NEAR(mGroup->framing().centre.z, (20.0f * wi) / (wh + wi), 1e-4f);

  // A hitch of three seconds lands on the goal rather than past it.
  FramedUnit& late = Unit(4, 2, {0, 0, 30}, true, mOrdinary);
  StepAt(3.0f);
  EXPECT_FLOAT_EQ(mDirector->entryWeight(SlotOf(late)), 0.25f);
  EXPECT_FLOAT_EQ(mDirector->entryWeight(heroSlot), 1.0f);
}

TEST_F(BattleCameraDirectorTest, AtMostFourOrdinaryEnemiesAreFramedButBossesAndEnemyHeroesAlwaysAre) {
  Unit(1, 1, {0, 0, 0});
  std::vector<FramedUnit*> enemies;
  for (int i = 0; i < 5; ++i) enemies.push_back(&Unit(10 + i, 2, {float(i), 0, 10}, true, mOrdinary));
  Steps(1);
  for (int i = 0; i < 4; ++i) EXPECT_GE(SlotOf(*enemies[i]), 0) << i;
  EXPECT_EQ(SlotOf(*enemies[4]), -1) << "the fifth waits";

  enemies[0]->TestUnit::mAlive = false;
  Steps(1);
  EXPECT_EQ(SlotOf(*enemies[4]), -1) << "a fading enemy still holds its slot";
  int frames = 0;
  while (SlotOf(*enemies[0]) >= 0 && frames++ < 200) Steps(1);
  Steps(1);
  EXPECT_GE(SlotOf(*enemies[4]), 0) << "framed once a slot freed";

  FramedUnit& boss = Unit(20, 2, {0, 0, 12}, true, mBoss);
  FramedUnit& enemyHero = Unit(21, 2, {0, 0, 14}, true, nullptr);
  Steps(1);
  EXPECT_GE(SlotOf(boss), 0) << "beside four ordinary enemies";
  EXPECT_GE(SlotOf(enemyHero), 0);

  // A Defensive battle frames no ordinary enemy, a boss still.
  mDirector->End();
  ChapterLayoutTable().Load("8000001 100 bundle stage layout path camera 2\n", false);
  BattlePersistentInfo::SetBattleInfo(BattleMode::Arena, 8000001);
  ASSERT_EQ(BattlePersistentInfo::offensiveOrDefensive(), OffensiveOrDefensive::Defensive);
  mDirector->Reset();
  Steps(1);
  for (FramedUnit* enemy : enemies) EXPECT_EQ(SlotOf(*enemy), -1);
  EXPECT_GE(SlotOf(boss), 0);
  EXPECT_GE(SlotOf(enemyHero), 0);
}

TEST_F(BattleCameraDirectorTest, ZoomAndFocusRunOnUnscaledTimeNudgesOnScaledTimeAndFullTablesDrop) {
  FramedUnit& hero = Unit(1, 1, {0, 0, 0});
  Steps(1);
  Time::SetTimeScale(0.5f);

  // Each arrives over 0.25 s: four frames of 1/16 s in real time, eight at half scale.
  mDirector->Zoom(-10.0f, 0.5f, 0.25f, 0.25f);
  mDirector->Focus(&hero.transform(), 2.0f, 0.5f, 0.25f);
  mDirector->Offset({1.0f, 0.0f, 0.0f}, 2.0f, 0.5f, 0.25f);
  Steps(4);
  EXPECT_FLOAT_EQ(mDirector->fieldOfViewOffset(), -10.0f);
  EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 30.0f) << "the state's field of view plus the zoom";
  EXPECT_FLOAT_EQ(mDirector->entryWeight(BattleCameraDirector::maxTargets), 2.0f);
  EXPECT_EQ(mDirector->entryObject(BattleCameraDirector::maxTargets), &hero.gameObject());
  EXPECT_FLOAT_EQ(mDirector->offset().x, 1.0f) << "halfway on scaled time";
  EXPECT_TRUE(mBrain->worldOffsetOn());
  Steps(4);
  EXPECT_FLOAT_EQ(mDirector->offset().x, 2.0f);
  EXPECT_NEAR(mBrain->worldOffset().x, 2.0f, 1e-6f);
  // The zoom ends after 5 + 8 + 5 frames of arrive, hold and fall, and one to rest.
  Steps(10);
  EXPECT_TRUE(mDirector->zooming());
  Steps(1);
  EXPECT_FALSE(mDirector->zooming());
  EXPECT_FALSE(mBrain->fieldOfViewOverride());
  EXPECT_FLOAT_EQ(mCamera->fieldOfView(), 40.0f);

  // Four focus slots and sixteen nudges: the next is dropped.
  mDirector->Reset();
  for (int i = 0; i < 4; ++i) mDirector->Focus(&hero.transform(), 1.0f + float(i), 1.0f, 0.0f);
  FramedUnit& other = Unit(2, 1, {5, 0, 0});
  mDirector->Focus(&other.transform(), 9.0f, 1.0f, 0.0f);
  mDirector->Offset(glm::normalize(glm::vec3(0.0f)), 1.0f, 10.0f, 0.0f);  // two units at one place: none
  for (int i = 0; i < 15; ++i) mDirector->Offset({0.0f, 1.0f, 0.0f}, 1.0f, 10.0f, 0.0f);
  mDirector->Offset({0.0f, 0.0f, 2.0f}, 1.0f, 10.0f, 0.0f);  // the sixteenth
  mDirector->Offset({0.0f, 0.0f, 1.0f}, 1.0f, 10.0f, 0.0f);  // the seventeenth
  Steps(1);
  for (int i = 0; i < BattleCameraDirector::maxFocuses; ++i) {
    EXPECT_EQ(mDirector->entryObject(BattleCameraDirector::maxTargets + i), &hero.gameObject());
    EXPECT_FLOAT_EQ(mDirector->entryWeight(BattleCameraDirector::maxTargets + i), 1.0f + float(i));
  }
  EXPECT_FLOAT_EQ(mDirector->offset().y, 15.0f);
  EXPECT_FLOAT_EQ(mDirector->offset().z, 2.0f);
  EXPECT_EQ(mDirector->TraceLine(),
            "camera 0:0.0625 1:0.0625 16:1.0000 17:2.0000 18:3.0000 19:4.0000 fov 0.000 nudge 0.000 15.000 2.000");

  // Slow motion goes to the time-scale owner with the rate and the duration in order.
  Time::SetTimeScale(1.0f);
  mDirector->DoSlowMotion(0.2f, 0.4f, 0.12f, 1.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  ASSERT_NE(BattleSlowMotion::instance(), nullptr);
  EXPECT_FLOAT_EQ(BattleSlowMotion::instance()->motions()[0].mDuration, 0.4f);
}

TEST_F(BattleCameraDirectorTest, OnceTheEndIsPendingTheFramingHoldsOnStandInsUntilEnd) {
  FramedUnit& hero = Unit(1, 1, {1, 0, 2});
  FramedUnit& enemy = Unit(2, 2, {3, 0, 8}, true, mOrdinary);
  Steps(4);
  const int heroSlot = SlotOf(hero);
  const int enemySlot = SlotOf(enemy);
  mDirector->Zoom(-5.0f, 10.0f, 0.1f, 1.0f);
  mMode->mState = BattleState::EndPending;
  Steps(1);
  ASSERT_TRUE(mDirector->battleEnded());
  ASSERT_EQ(mDirector->standIns().size(), 2u);
  const float enemyWeight = mDirector->entryWeight(enemySlot);
  GameObject* heroStandIn = mDirector->entryObject(heroSlot);
  ASSERT_NE(heroStandIn, nullptr);
  EXPECT_EQ(heroStandIn->name(), "_Standin_" + std::to_string(heroSlot));
  EXPECT_EQ(heroStandIn->transform().position(), glm::vec3(1, 0, 2));

  // The enemy dies and vanishes, the hero walks off: the framing does not change.
  enemy.TestUnit::mAlive = false;
  Object::DestroyImmediate(&enemy.gameObject());
  hero.transform().SetPosition({50, 0, 50});
  Steps(20);
  EXPECT_EQ(mDirector->entryObject(heroSlot), heroStandIn);
  ASSERT_NE(mDirector->entryObject(enemySlot), nullptr);
  EXPECT_EQ(mDirector->entryObject(enemySlot)->transform().position(), glm::vec3(3, 0, 8));
  EXPECT_FLOAT_EQ(mDirector->entryWeight(enemySlot), enemyWeight);
  EXPECT_TRUE(mBrain->fieldOfViewOverride());

  const Ref<GameObject> standIn = heroStandIn;
  mDirector->End();
  EXPECT_FALSE(standIn) << "destroyed at once";
  EXPECT_TRUE(mDirector->standIns().empty());
  EXPECT_FALSE(mBrain->fieldOfViewOverride());
  for (int i = 0; i < BattleCameraDirector::kEntries; ++i) {
    EXPECT_EQ(mDirector->entryObject(i), nullptr);
    EXPECT_EQ(mDirector->entryWeight(i), 0.0f);
  }
  Steps(1);
  EXPECT_FALSE(mDirector->activated());
  EXPECT_EQ(mDirector->entryObject(heroSlot), nullptr) << "nothing frames after End";
}

}  // namespace
