/*
 * Checks how fast an object held by a rotational constraint turns after its target as the engine
 * steps. Step time times spring gives the share t of the remaining turn that a frame closes, and
 * both tests read the result back as a yaw angle. One builds the constraint in code, the other
 * from a JSON template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/RotationalConstraint.h"
#include "platform/Template.h"
#include "platform/Transform.h"

namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }
// Holds for turns about the y axis alone: Yaw(80) has y = sin 40° and w = cos 40°, so atan2 gives
// 40° and doubling gives 80. A quaternion and its negation are the same turn but read 360° apart.
float YawOf(const glm::quat& q) { return glm::degrees(2.0f * std::atan2(q.y, q.w)); }

class RotationalConstraintTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPlatformComponents(); }
  Engine engine;
};

TEST_F(RotationalConstraintTest, RateOneClosesTheFrameShareOfTheGapAndNeverOvershoots) {
  GameObject* model = GameObject::Create("Model");
  GameObject* shell = GameObject::Create("Shell");
  RotationalConstraint* turn = RotationalConstraint::Add(shell, model);
  ASSERT_NE(turn, nullptr);
  turn->spring = 1.0f;  // as the barrier visual sets it
  model->transform().SetRotation(Yaw(80.0f));
  // Normalised linear interpolation by t = dt × 1 of the remaining turn each frame.
  const auto nlerped = [](float gap, float t) {
    const float h = glm::radians(gap) * 0.5f;
    // The blend needs no normalising here, as atan2 depends on the ratio alone. For a gap of 80°
    // and t = 0.125, h is 40°, which gives atan2(0.0803, 0.9708), about 4.73°: the first frame
    // turns 9.46°, not the 10° of a linear blend.
    return glm::degrees(2.0f * std::atan2(t * std::sin(h), (1.0f - t) + t * std::cos(h)));
  };
  float expected = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    engine.Step(0.125f);
    expected += nlerped(80.0f - expected, 0.125f);
    const float yaw = YawOf(shell->transform().rotation());
    EXPECT_NEAR(yaw, expected, 0.02f) << "frame " << frame;
    EXPECT_LE(yaw, 80.0f + 1e-3f) << "frame " << frame;
  }
  EXPECT_GT(YawOf(shell->transform().rotation()), 79.0f);
  // A hero turning on: the follower lags behind, still on the near side.
  model->transform().SetRotation(Yaw(-100.0f));
  // The follower stopped just short of 80°, so the gap to -100° is slightly under 180° and the
  // shorter way leads back through 0.
  engine.Step(0.125f);
  const float yaw = YawOf(shell->transform().rotation());
  EXPECT_LT(yaw, 80.0f);
  EXPECT_GT(yaw, -100.0f);
}

TEST_F(RotationalConstraintTest, AConstraintAuthoredWithATargetTakesItsConstraintSpring) {
  auto source =
      Template::Parse(R"({"name": "Aura", "children": [{"name": "Model", "transform": {"rotation": [0, 90, 0]}}],
      "components": [{"type": "RotationalConstraint", "properties": {"target": "Model", "constraintSpring": 4,
                                                                     "spring": 1}}]})",
                      "Aura");
  ASSERT_TRUE(source);
  GameObject* aura = Instantiate(source);
  ASSERT_NE(aura, nullptr);
  GameObject* holder = GameObject::Create("Holder");
  GameObject* model = aura->Find("Model");
  ASSERT_NE(model, nullptr);
  model->SetParent(holder, true);  // the model turns on its own, the aura follows
  const RotationalConstraint* turn = aura->GetComponent<RotationalConstraint>();
  ASSERT_NE(turn, nullptr);
  // The template's own spring of 1 must lose to constraintSpring; otherwise t below would be 0.125
  // instead of 0.125 × 4.
  EXPECT_EQ(turn->spring, 4.0f) << "the rate of a constraint that wakes without a followed object";
  EXPECT_EQ(turn->constraint(), model);
  engine.Step(0.125f);  // t = 0.5 of 90°
  EXPECT_NEAR(YawOf(aura->transform().rotation()), 45.0f, 0.02f);
}

}  // namespace
