// The battle's time scale: slow-motion requests against the manual play rate, request
// slots and their ends on unscaled time, and the host's life.

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

// RateModifier is static and survives the host, so a test that sets it to 10 would multiply the
// play rates of later tests.
class BattleSlowMotionTest : public PresentationFixture {
 protected:
  void TearDown() override {
    BattleSlowMotion::RateModifier = 1.0f;
    PresentationFixture::TearDown();
  }
};

TEST_F(BattleSlowMotionTest, ScaleIsTheSmallestRequestTimesTheRateSoftenedAboveTwoPointOne) {
  struct Case {
    float rate;
    float scale;
    float expected;
  };
  // Up to a rate of 2.1 the scale is a plain product: 2.1 x 0.2 = 0.42. At 3 only a fifth of the
  // slowdown counts: (1 - 0.8 x 0.2) x 3 = 2.52. A request above 1 never speeds time up, so 1.5
  // acts as 1.
  for (const Case c : {Case{1.0f, 0.2f, 0.2f}, Case{2.0f, 0.2f, 0.4f}, Case{2.1f, 0.2f, 0.42f}, Case{3.0f, 0.2f, 2.52f},
                       Case{1.0f, 1.5f, 1.0f}, Case{2.0f, 1.5f, 2.0f}}) {
    BattleSlowMotion::SetPlayRate(c.rate);
    BattleSlowMotion::Begin(10.0f, c.scale);
    EXPECT_NEAR(Time::timeScale(), c.expected, 1e-5f) << c.rate << " " << c.scale;
    // Dropping the host also drops its ten-second request, which would otherwise still count in
    // the next case.
    GameObject::DestroyImmediate(&BattleSlowMotion::instance()->gameObject());
    EXPECT_EQ(Time::timeScale(), 1.0f);
  }
}

TEST_F(BattleSlowMotionTest, RequestsEndOnUnscaledTimeAndANinthIsDropped) {
  BattleSlowMotion::Begin(0.5f, 0.5f);  // ends first in real time, though it slows less
  BattleSlowMotion::Begin(0.25f, 0.2f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  // On scaled time these five frames would add up to only 0.0625 s at a scale of 0.2, and the
  // request would still be running.
  Steps(5);  // 0.3125 s: the 0.2 request is over
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  Steps(4);  // 0.5625 s
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  // The scales run from 0.9 down to 0.2 and fill all eight slots, including those the two ended
  // requests had used. Had the ninth been taken, the time scale would read 0.05.
  for (int i = 0; i < 8; ++i) BattleSlowMotion::Begin(1.0f, 0.9f - 0.1f * static_cast<float>(i));
  BattleSlowMotion::Begin(1.0f, 0.05f);  // no slot left
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
  for (const auto& motion : BattleSlowMotion::instance()->motions()) EXPECT_TRUE(motion.mActive);
}

TEST_F(BattleSlowMotionTest, TheHostKeepsTheManualRateUntilItGoesOrTheBattleReverts) {
  EXPECT_EQ(BattleSlowMotion::playRate(), 1.0f);
  BattleSlowMotion::Revert();
  EXPECT_EQ(BattleSlowMotion::instance(), nullptr) << "reading and reverting make no host";

  BattleSlowMotion::RateModifier = 10.0f;
  BattleSlowMotion::SetPlayRate(2.0f);
  EXPECT_EQ(BattleSlowMotion::playRate(), 20.0f);
  EXPECT_EQ(BattleSlowMotion::instance()->gameObject().name(), "_SlowMo");
  BattleSlowMotion::SetPlayRate(BattleSlowMotion::playRate());  // read and written back: multiplied again
  EXPECT_EQ(BattleSlowMotion::playRate(), 200.0f);
  // Reverting sets the rate back to 1 times the modifier, hence 10 and not 1.
  BattleSlowMotion::Revert();
  EXPECT_EQ(BattleSlowMotion::playRate(), 10.0f);

  BattleSlowMotion::SetPlayRate(0.2f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
  // Destroy takes effect during the next frame, unlike DestroyImmediate, so a step comes before
  // the checks. With no host the rate reads a plain 1, although the modifier is still 10.
  Object::Destroy(&BattleSlowMotion::instance()->gameObject());
  Steps(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(BattleSlowMotion::playRate(), 1.0f);
}

TEST_F(BattleSlowMotionTest, LeavingTheSceneThatHoldsTheHostPutsTimeBackToOne) {
  (void)SceneManager::LoadSceneFromText("Stage", R"({"roots": []})", LoadSceneMode::Single);
  Steps(1);
  ASSERT_NE(SceneManager::GetSceneByName("Stage"), nullptr);
  BattleSlowMotion::SetPlayRate(3.0f);
  BattleSlowMotion::Begin(5.0f, 0.5f);
  ASSERT_FLOAT_EQ(Time::timeScale(), 2.7f);  // (1 - 0.5 x 0.2) x 3
  (void)SceneManager::LoadSceneFromText("Castle", R"({"roots": []})", LoadSceneMode::Single);
  // The host lives in the Stage scene, and the single-mode load replaces that scene within this
  // frame.
  Steps(1);
  EXPECT_EQ(BattleSlowMotion::instance(), nullptr);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(BattleSlowMotion::playRate(), 1.0f) << "the manual rate went with the host";
  BattleSlowMotion::Begin(5.0f, 0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f) << "a new host starts at the rate 1";
  SceneManager::Clear();
}
