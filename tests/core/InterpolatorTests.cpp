// The scalar envelope and the 3-vector chaser, stepped by hand as their owners step them.

#include "core/Interpolator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/Interpolatable3.h"

namespace {

using EnvState = Interpolator::State;

TEST(InterpolatorTest, EnvelopeRisesHoldsAndFallsBackToTheBlend) {
  // Arrive 0 s, plateau 0.75 s, decay 5 s, stepped at 1/8 s (exact in binary).
  constexpr float dt = 0.125f;
  Interpolator envelope;
  envelope.PushState(2.0f, 0.75f, 0.0f, 5.0f);
  envelope.Tick(dt, 0.5f);
  EXPECT_FLOAT_EQ(envelope.value(), 2.0f) << "a ramp of no length lands at once";
  EXPECT_EQ(envelope.state(), EnvState::Plateau);
  int plateauTicks = 0;
  while (envelope.state() == EnvState::Plateau && plateauTicks < 100) {
    envelope.Tick(dt, 0.5f);
    EXPECT_FLOAT_EQ(envelope.value(), 2.0f);
    ++plateauTicks;
  }
  EXPECT_EQ(plateauTicks, 6) << "held 0.75 s";
  // Halfway through the decay the smoothstep is at one half.
  for (int i = 0; i < 20; ++i) envelope.Tick(dt, 0.5f);
  EXPECT_FLOAT_EQ(envelope.value(), 1.25f);
  for (int i = 0; i < 20; ++i) envelope.Tick(dt, 0.5f);
  EXPECT_EQ(envelope.state(), EnvState::Decay) << "a timer at exactly 0 still falls";
  envelope.Tick(dt, 0.5f);
  EXPECT_EQ(envelope.state(), EnvState::End);
  envelope.Tick(0.1f, 0.7f);
  EXPECT_FALSE(envelope.active());
  EXPECT_FLOAT_EQ(envelope.value(), 0.7f);
}

TEST(InterpolatorTest, IdleFollowsTheBlendAndPushRestartsFromTheCurrentValue) {
  Interpolator envelope;
  for (const float blend : {0.25f, -3.0f, 8.0f}) {
    envelope.Tick(0.1f, blend);
    EXPECT_FLOAT_EQ(envelope.value(), blend);
  }
  envelope.SkipAhead();
  EXPECT_FALSE(envelope.active()) << "SkipAhead outside the plateau changes nothing";
  envelope.PushState(10.0f, 1.0f, 1.0f, 1.0f);
  envelope.Tick(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(envelope.value(), 9.0f) << "8 + (10 - 8) * smoothstep(0.5)";
  envelope.SkipAhead();
  EXPECT_EQ(envelope.state(), EnvState::Arrive) << "still rising";
  envelope.PushState(0.0f, 1.0f, 1.0f, 1.0f);  // restarted from 9
  envelope.Tick(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(envelope.value(), 4.5f);
  envelope.Tick(0.6f, 0.0f);
  envelope.Tick(0.1f, 0.0f);
  ASSERT_EQ(envelope.state(), EnvState::Plateau);
  envelope.SkipAhead();
  EXPECT_EQ(envelope.state(), EnvState::Decay);
}

TEST(Interpolatable3Test, ChasesWithLimitedSpeedAndStopsNearTheTarget) {
  Interpolatable3 pivot(1.5f, 10.0f, 3.0f, 6.0f);
  const glm::vec3 target(10.0f, 0.0f, 0.0f);
  float fastest = 0.0f;
  for (int i = 0; i < 1800; ++i) {
    pivot.Interpolate(target, 1.0f / 60.0f);
    fastest = std::max(fastest, glm::length(pivot.mVelocity));
    ASSERT_LE(pivot.mValue.x, target.x) << "never past the target";
  }
  EXPECT_LE(fastest, 1.5f + 10.0f / 60.0f) << "steered toward at most the top speed";
  EXPECT_LT(glm::length(target - pivot.mValue), 0.05f);

  // Within 0.01 of the target nothing moves, and the velocity is kept for later.
  Interpolatable3 still(1.5f, 10.0f, 3.0f, 6.0f);
  still.mValue = glm::vec3(1.0f, 2.0f, 3.0f);
  still.mVelocity = glm::vec3(0.4f, 0.0f, 0.0f);
  still.Interpolate(glm::vec3(1.005f, 2.0f, 3.0f), 0.1f);
  EXPECT_EQ(still.mValue, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(still.mVelocity, glm::vec3(0.4f, 0.0f, 0.0f));

  // A step that would pass the target lands on it, keeping its velocity.
  Interpolatable3 fast(100.0f, 1000.0f, 0.0f, 0.0f);
  fast.mVelocity = glm::vec3(50.0f, 0.0f, 0.0f);
  fast.Interpolate(glm::vec3(1.0f, 0.0f, 0.0f), 0.1f);
  EXPECT_EQ(fast.mValue, glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_GT(fast.mVelocity.x, 50.0f);
}

}  // namespace
