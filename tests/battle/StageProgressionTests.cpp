// The progression path against hand-computed points: a curved segment's point and
// direction, parameter at a position, moving a parameter by world units across a joint,
// the closest curve point on and off the path, joint width ratios, and a joint missing
// its control point.

#include <gtest/gtest.h>

#include <vector>

#include "battle/BattleComponents.h"
#include "battle/StageProgression.h"
#include "battle/StageProgressionJointWidthModifier.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/BezierPath.h"

namespace {

class StageProgressionTest : public ::testing::Test {
 protected:
  // A path object with one child per joint, each with its two control points.
  StageProgression* Path(const std::vector<BezierJoint>& joints, float width = 10.0f) {
    auto* path = BuildBezierPath(joints)->AddComponent<StageProgression>();
    path->mPathWidth = width;
    return path;
  }

  Engine mEngine;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(StageProgressionTest, CurvedSegmentSamplesItsBernsteinPointAndDerivative) {
  // Head (0,0,0), controls (0,0,10) and (10,0,20), tail (20,0,20).
  StageProgression* path = Path({{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}}, {{20, 0, 20}, {10, 0, 20}, {30, 0, 20}}});
  path->Init();
  ASSERT_EQ(path->bezier().segments().size(), 1u);
  // B(0.5) = (p0 + 3 c1 + 3 c2 + p1) / 8; B'(0.5) = 0.75 (c1 - p0) + 1.5 (c2 - c1) + 0.75 (p1 - c2).
  ExpectNear(path->Sample(0.5f), {6.25f, 0.0f, 13.75f});
  ExpectNear(path->SampleDirection(0.5f), {22.5f, 0.0f, 22.5f});
  ExpectNear(path->Sample(0.0f), {0, 0, 0});
  ExpectNear(path->SampleDirection(0.0f), {0, 0, 30});  // 3 (c1 - p0)
  ExpectNear(path->Sample(1.0f), {20, 0, 20});
}

TEST_F(StageProgressionTest, StraightPathMapsPositionsToParameters) {
  // Two collinear segments of 30 along z: the parameter is the distance over 30.
  StageProgression* path = Path({{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}},
                                 {{0, 0, 30}, {0, 0, 20}, {0, 0, 40}},
                                 {{0, 0, 60}, {0, 0, 50}, {0, 0, 70}}});
  path->Init();
  ASSERT_EQ(path->bezier().segments().size(), 2u);
  EXPECT_NEAR(path->At({1, 0, 12}), 0.4f, 1e-4f);
  EXPECT_NEAR(path->At({-2, 3, 51}), 1.7f, 1e-4f);
  EXPECT_LT(path->At({0, 0, -5}), 0.0f);   // before the start
  EXPECT_LT(path->At({0, 30, 12}), 0.0f);  // far above
  EXPECT_LT(path->At({6, 0, 12}), 0.0f);   // beyond half the width of 10

  glm::vec3 point{-1.0f};
  glm::vec3 direction{-1.0f};
  EXPECT_TRUE(path->ClosestCurvePoint({2, 0, 6}, point, direction));
  ExpectNear(point, {0, 0, 6});
  ExpectNear(direction, {0, 0, 30});
  EXPECT_TRUE(path->ClosestCurvePoint({2, 0, 6}, 27.0f, point, direction));  // across the joint
  ExpectNear(point, {0, 0, 33});
  EXPECT_FALSE(path->ClosestCurvePoint({0, 0, -5}, point, direction));
  EXPECT_EQ(point, glm::vec3(0));
  EXPECT_EQ(direction, glm::vec3(0, 0, 1));
}

TEST_F(StageProgressionTest, WorldOffsetsMoveTheParameterAcrossAJoint) {
  // 30 along z to (0,0,30), then 30 along x to (30,0,30).
  StageProgression* path = Path({{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}},
                                 {{0, 0, 30}, {0, 0, 20}, {10, 0, 30}},
                                 {{30, 0, 30}, {20, 0, 30}, {40, 0, 30}}});
  path->Init();
  float t = 0.5f;  // (0,0,15): 15 to the joint, then 5 into the second segment
  ExpectNear(path->SampleWithAbsoluteOffset(t, 20.0f), {5, 0, 30});
  EXPECT_NEAR(t, 1.0f + 5.0f / 30.0f, 1e-4f);
  ExpectNear(path->SampleWithAbsoluteOffset(t, -8.0f), {0, 0, 27});
  EXPECT_NEAR(t, 0.9f, 1e-4f);
  t = 1.5f;
  ExpectNear(path->SampleWithAbsoluteOffset(t, 100.0f), {30, 0, 30});  // stops at the end
  EXPECT_FLOAT_EQ(t, 2.0f);
}

TEST_F(StageProgressionTest, JointRatiosScaleTheWidthsAlongASegment) {
  StageProgression* path = Path({{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}}, {{0, 0, 30}, {0, 0, 20}, {0, 0, 40}}}, 8.0f);
  auto* head = path->gameObject().GetChild(1)->AddComponent<StageProgressionJointWidthModifier>();
  head->mWidthRatio = 2.0f;
  head->mPathWidthRatio = 0.5f;
  path->Init();
  EXPECT_FLOAT_EQ(path->SampleWidth(0.0f), 8.0f);
  EXPECT_FLOAT_EQ(path->SampleWidth(0.5f), 12.0f);  // halfway from ratio 1 to 2
  EXPECT_FLOAT_EQ(path->SamplePathWidth(0.5f), 6.0f);
  EXPECT_FLOAT_EQ(path->SampleWidth(1.0f), 16.0f);
  // The wider joint's half width (8) holds along the segment.
  EXPECT_GE(path->At({7, 0, 2}), 0.0f);
  EXPECT_LT(path->At({9, 0, 28}), 0.0f);
}

TEST_F(StageProgressionTest, InitBuildsOnceAndSkipsAJointWithoutControls) {
  StageProgression* path = Path({{{0, 0, 0}, {0, 0, -10}, {0, 0, 10}}, {{0, 0, 30}, {0, 0, 20}, {0, 0, 40}}});
  GameObject::Create("Bare", &path->gameObject())->transform().SetPosition({0, 0, 60});
  LogCapture log;
  path->Init();
  EXPECT_TRUE(log.Contains("Bezier Curve missing Control point(s)"));
  EXPECT_EQ(path->bezier().segments().size(), 1u);
  path->gameObject().GetChild(0)->transform().SetPosition({5, 0, 0});
  mEngine.Step(1.0f / 16.0f);  // Start runs Init again, which keeps the first build
  ExpectNear(path->Sample(0.0f), {0, 0, 0});
}

}  // namespace
