// Bezier paths, gradient noise, the low-pass filter and sine wobble.
//
// The noise goldens come from an independent double-precision evaluation of the same
// lattice over the permutation that an all-zero generator produces (the reference
// permutation turned left by one).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "core/BezierCurve.h"
#include "core/LowPassFilter.h"
#include "core/PerlinNoise.h"
#include "core/SinNoiseProfile.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"
#include "support/BezierPath.h"

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class JointWidthModifier : public Component, public BezierCurve::JointWidth {
 public:
  JointWidthModifier(float width, float path) : mWidth(width), mPath(path) {}
  float widthRatio() const override { return mWidth; }
  float pathWidthRatio() const override { return mPath; }

 private:
  float mWidth, mPath;
};

// Builds path roots: each joint has an incoming control as its first child and an
// outgoing control as its second.
class BezierTest : public ::testing::Test {
 protected:
  using Joint = BezierJoint;

  GameObject* Path(const std::vector<Joint>& joints) { return BuildBezierPath(joints); }

  // Straight along +z, controls at thirds so that the parameter is linear in distance:
  // segments of 10, 20 and 10.
  GameObject* StraightPath() {
    return Path({{{0, 0, 0}, {0, 0, 0}, {0, 0, 10.0f / 3}},
                 {{0, 0, 10}, {0, 0, 20.0f / 3}, {0, 0, 10 + 20.0f / 3}},
                 {{0, 0, 30}, {0, 0, 30 - 20.0f / 3}, {0, 0, 30 + 10.0f / 3}},
                 {{0, 0, 40}, {0, 0, 40 - 10.0f / 3}, {0, 0, 40}}});
  }

  Engine engine;
};

TEST_F(BezierTest, SamplesStepThroughTheSegmentsAndHoldAtTheEnd) {
  // Three curved segments with small integer points, exact at t = 0.5.
  GameObject* root = Path({{{0, 0, 0}, {0, 0, 0}, {0, 0, 4}},
                           {{4, 0, 4}, {4, 0, 0}, {8, 0, 8}},
                           {{8, 0, 16}, {0, 0, 16}, {16, 0, 16}},
                           {{16, 0, 8}, {16, 0, 16}, {16, 0, 0}}});
  BezierCurve curve(10.0f);
  curve.Setup(root);
  ASSERT_EQ(curve.segments().size(), 3u);

  // Segment 2 at 0.5: 0.125 (8, 16) + 0.375 (16, 16) + 0.375 (16, 16) + 0.125 (16, 8).
  EXPECT_EQ(curve.Sample(2.5f), glm::vec3(15, 0, 15));
  EXPECT_EQ(curve.Sample(0.0f), glm::vec3(0, 0, 0));
  EXPECT_EQ(curve.Sample(1.0f), glm::vec3(4, 0, 4));  // end of segment 0
  EXPECT_EQ(curve.Sample(3.0f), glm::vec3(16, 0, 8));
  EXPECT_EQ(curve.Sample(7.0f), glm::vec3(16, 0, 8));  // past the end: the last tail

  // Tangents: 3 (head control - head) at a head, 3 (tail - tail control) past the end.
  EXPECT_EQ(curve.SampleDerivative(0.0f), glm::vec3(0, 0, 12));
  EXPECT_EQ(curve.SampleDerivative(1.5f), glm::vec3(-3, 0, 15));
  EXPECT_EQ(curve.SampleDerivative(9.0f), glm::vec3(0, 0, -24));
  EXPECT_EQ(curve.segments()[1].SampleCurvature(0.0f), glm::vec3(-72, 0, 24));
}

TEST_F(BezierTest, ArcLengthsSumFourChords) {
  GameObject* root = Path({{{0, 0, 0}, {0, 0, 0}, {0, 0, 10}}, {{10, 0, 0}, {10, 0, 10}, {10, 0, 0}}});
  BezierCurve curve(4.0f);
  curve.Setup(root);
  ASSERT_EQ(curve.segments().size(), 1u);
  EXPECT_NEAR(curve.segments()[0].mArcLength, 19.507191f, 1e-4f);  // 2 chords: 18.03, true: 20
}

TEST_F(BezierTest, WidthsInterpolateTheJointRatiosAndHoldTheLastTail) {
  GameObject* root = StraightPath();
  (void)root->GetChild(1)->AddComponent<JointWidthModifier>(1.0f, 0.5f);
  (void)root->GetChild(2)->AddComponent<JointWidthModifier>(1.5f, 1.0f);
  (void)root->GetChild(3)->AddComponent<JointWidthModifier>(2.0f, 3.0f);
  BezierCurve curve(10.0f);
  curve.Setup(root);

  EXPECT_FLOAT_EQ(curve.SampleWidth(0.5f), 10.0f);  // joint 0 has no modifier: 1
  EXPECT_FLOAT_EQ(curve.SampleWidth(1.5f), 12.5f);
  EXPECT_FLOAT_EQ(curve.SamplePathWidth(1.5f), 7.5f);
  EXPECT_FLOAT_EQ(curve.SamplePathWidth(0.5f), 7.5f);
  EXPECT_FLOAT_EQ(curve.SampleWidth(-3.0f), 10.0f);  // clamped to the head
  EXPECT_FLOAT_EQ(curve.SampleWidth(5.0f), 20.0f);   // past the end: last tail ratios
  EXPECT_FLOAT_EQ(curve.SamplePathWidth(5.0f), 30.0f);
  curve.SetWidth(4.0f);
  EXPECT_FLOAT_EQ(curve.SampleWidth(5.0f), 8.0f);
}

TEST_F(BezierTest, OffsetMovesByArcLengthAndStopsAtTheEnds) {
  BezierCurve curve(10.0f);
  curve.Setup(StraightPath());
  struct Case {
    float t, distance, expected;
  };
  const Case cases[] = {
      {0.9f, 0.0f, 0.9f},   {0.5f, 5.0f, 1.0f},    {0.5f, 10.0f, 1.25f},  // 5 in segment 0, 5 of 20
      {2.5f, 100.0f, 3.0f}, {1.25f, -10.0f, 0.5f}, {0.5f, -100.0f, 0.0f},
      {2.0f, 0.005f, 2.0f}, {-1.0f, 5.0f, -0.5f},  {1.5f, -0.005f, 1.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(curve.Offset(c.t, c.distance), c.expected, 1e-5f) << c.t << " " << c.distance;
}

// An inverted V: (-10, 0) up to (0, 10) and down to (10, 0). The first segment's end
// normals meet at (0, -10), 45 degrees apart; the second's head normal has no x, so it
// counts as parallel and measures along its chord.
class BezierAtTest : public BezierTest {
 protected:
  void SetUp() override {
    root = Path({{{-10, 0, 0}, {-10, 0, 0}, {-20.0f / 3, 0, 10.0f / 3}},
                 {{0, 0, 10}, {-10.0f / 3, 0, 20.0f / 3}, {10.0f / 3, 0, 20.0f / 3}},
                 {{10, 0, 0}, {20.0f / 3, 0, 10.0f / 3}, {10, 0, 0}}});
    curve.Setup(root);
  }

  GameObject* root = nullptr;
  BezierCurve curve{10.0f};
};

TEST_F(BezierAtTest, ParametersComeFromTheVanishingPointOrTheChord) {
  const BezierCurve::Segment& first = curve.segments()[0];
  ASSERT_FALSE(first.mParallel);
  ExpectNear(first.mVanishingPoint, {0, 0, -10});
  EXPECT_NEAR(first.mVanishingAngle, 45.0f, 1e-4f);
  ExpectNear(first.mTailTangentInward, {-1, 0, 0});
  EXPECT_TRUE(curve.segments()[1].mParallel);

  // 22.5 degrees round from the head direction, 14 from the vanishing point.
  const float a = 112.5f * 3.14159265f / 180.0f;
  EXPECT_NEAR(curve.At({14 * std::cos(a), 0, -10 + 14 * std::sin(a)}), 0.5f, 1e-4f);
  EXPECT_NEAR(curve.At({2.5f, 0, 7.5f}), 1.25f, 1e-5f);
}

TEST_F(BezierAtTest, PointsOffThePathAreMinusOne) {
  EXPECT_EQ(curve.At({12, 0, -2}), -1.0f);  // beyond the last end plane
  const glm::vec3 outside = glm::vec3(2.5f, 0, 7.5f) + 6.0f * glm::vec3(0.70710677f, 0, 0.70710677f);
  EXPECT_EQ(curve.At(outside), -1.0f);  // 6 from the chord, half width 5

  // The larger joint ratio of a segment widens it.
  (void)root->GetChild(2)->AddComponent<JointWidthModifier>(1.5f, 1.0f);
  curve.Setup(root);
  EXPECT_NEAR(curve.At(outside), 1.25f, 1e-4f);

  // The width counts height too; wide enough, the height band decides: 10 above or
  // below the ends of a segment.
  curve.SetWidth(24.0f);
  EXPECT_NEAR(curve.At({2.5f, 9, 7.5f}), 1.25f, 1e-5f);
  EXPECT_NEAR(curve.At({2.5f, -9, 7.5f}), 1.25f, 1e-5f);
  EXPECT_EQ(curve.At({2.5f, 11, 7.5f}), -1.0f);  // above both ends of every segment
  EXPECT_EQ(curve.At({2.5f, -11, 7.5f}), -1.0f);
}

TEST_F(BezierTest, PairsMissingAControlPointAreSkippedWithAnError) {
  GameObject* root = StraightPath();
  Object::DestroyImmediate(root->GetChild(1)->GetChild(1));  // joint 1 loses its outgoing control
  LogCapture log;
  BezierCurve curve(10.0f);
  curve.Setup(root);
  EXPECT_TRUE(log.Contains("Bezier Curve missing Control point(s)"));
  ASSERT_EQ(curve.segments().size(), 2u);
  EXPECT_EQ(curve.segments()[0].mTail, glm::vec3(0, 0, 10));
  EXPECT_EQ(curve.segments()[1].mHead, glm::vec3(0, 0, 30));

  // A curve without segments answers without touching any.
  BezierCurve empty(10.0f);
  empty.Setup(nullptr);
  EXPECT_EQ(empty.Sample(1.0f), glm::vec3(0.0f));
  EXPECT_EQ(empty.SampleWidth(1.0f), 0.0f);
  EXPECT_EQ(empty.At({0, 0, 0}), -1.0f);
  EXPECT_EQ(empty.Offset(0.5f, 3.0f), 0.5f);
}

// ---- Noise ------------------------------------------------------------------------------

class PerlinNoiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PerlinNoise::Clear();
    Random::Install(std::make_shared<ScriptedRandom>(std::vector<uint32_t>{0}));
  }
  void TearDown() override {
    PerlinNoise::Clear();
    Random::Install(nullptr);
  }
};

TEST_F(PerlinNoiseTest, TheReferencePermutationIsAPermutation) {
  std::vector<int32_t> sorted(PerlinNoise::permutation.begin(), PerlinNoise::permutation.end());
  std::sort(sorted.begin(), sorted.end());
  for (int32_t i = 0; i < 256; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
  EXPECT_EQ(PerlinNoise::permutation[0], 151);
  EXPECT_EQ(PerlinNoise::permutation[5], 15);
  EXPECT_EQ(PerlinNoise::permutation[255], 180);
}

TEST_F(PerlinNoiseTest, SamplesMatchTheLatticeGoldens) {
  // The first sample shuffles the channel on the engine generator.
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(0.5, 0, 0, 0, 2), -0.5);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 2), -0.03256520941854714);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(-3.25, 7.5, 12.75, 0, 2), -0.18932104110717773);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(300.3, -20.6, 1.7, 0, 2), -0.2752784525505023);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(3.25, 1.5, 0.75, 0, 2), -0.5215630531311035);
}

TEST_F(PerlinNoiseTest, TheRepeatPeriodWrapsXAndYButNotZ) {
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(3.25, 1.5, 0.75, 4, 0), -0.2050180435180664);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(7.25, 1.5, 0.75, 4, 0), -0.2050180435180664);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(3.25, 5.5, 0.75, 4, 0), -0.2050180435180664);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(3.25, 1.5, 4.75, 4, 0), 0.09429693222045898);
}

TEST_F(PerlinNoiseTest, IntegerPointsAreZero) {
  for (int32_t channel = 0; channel < 4; ++channel)
    for (double x : {0.0, 1.0, -7.0, 255.0, 1e12})
      EXPECT_EQ(PerlinNoise::Sample(x, 3.0, -2.0, 0, channel), 0.0) << x << " channel " << channel;
}

TEST_F(PerlinNoiseTest, GradientsAndFade) {
  const double expected[16] = {3, 1, -1, -3, 5, 3, -3, -5, 6, 2, -2, -6, 3, 2, 1, -6};
  for (int32_t h = 0; h < 16; ++h) {
    EXPECT_EQ(PerlinNoise::Grad(h, 1, 2, 4), expected[h]) << h;
    EXPECT_EQ(PerlinNoise::Grad(h + 16, 1, 2, 4), expected[h]) << h;  // low four bits only
  }
  EXPECT_EQ(PerlinNoise::Fade(0.0), 0.0);
  EXPECT_EQ(PerlinNoise::Fade(0.5), 0.5);
  EXPECT_EQ(PerlinNoise::Fade(1.0), 1.0);
  EXPECT_EQ(PerlinNoise::Fade(0.25), 0.103515625);
  EXPECT_EQ(PerlinNoise::Lerp(0.25, 2.0, 6.0), 3.0);
}

TEST_F(PerlinNoiseTest, ASeededShuffleDrawsFrom255DownAndRepeats) {
  auto random = std::make_shared<SeededRandom>(42);
  PerlinNoise::SetRandom(random);
  PerlinNoise::Shuffle(1);
  const double first = PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 1);

  // Exactly one draw in [0, n] per n from 255 down to 1.
  SeededRandom twin(42);
  for (int32_t n = 255; n >= 1; --n) twin.Next(0, n + 1);
  EXPECT_EQ(random->Next(), twin.Next());

  PerlinNoise::SetRandom(std::make_shared<SeededRandom>(42));
  PerlinNoise::Shuffle(1);
  EXPECT_EQ(PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 1), first);
  // Channels are independent: channel 0 still shuffles on first use, from the engine.
  PerlinNoise::SetRandom(nullptr);
  EXPECT_DOUBLE_EQ(PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 0), -0.03256520941854714);
  EXPECT_EQ(PerlinNoise::Sample(1.3, 2.7, 0.4, 0, 1), first);
}

TEST_F(PerlinNoiseTest, UnknownChannelsAnswerZero) {
  LogCapture log;
  EXPECT_EQ(PerlinNoise::Sample(0.5, 0.5, 0.5, 0, 4), 0.0);
  EXPECT_EQ(PerlinNoise::Sample(0.5, 0.5, 0.5, 0, -1), 0.0);
  PerlinNoise::Shuffle(7);
  EXPECT_TRUE(log.Contains("no channel 7"));
}

// ---- Filters and wobble -----------------------------------------------------------------

TEST(LowPassFilterTest, FirstSamplePassesThenSmoothsByTheTimeConstant) {
  LowPassFilter filter(1.0f);
  EXPECT_EQ(filter.NextStep(123.0f, 8.0f), 8.0f);
  EXPECT_NEAR(filter.NextStep(0.6931472f, 4.0f), 6.0f, 1e-5f);  // k = 0.5
  EXPECT_NEAR(filter.NextStep(0.0f, 100.0f), 6.0f, 1e-5f);      // no time passed: k = 1
  filter.Reset();
  EXPECT_EQ(filter.NextStep(0.0f, -3.0f), -3.0f);

  LowPassFilter unsmoothed(0.0f);
  unsmoothed.NextStep(0.0f, 1.0f);
  EXPECT_EQ(unsmoothed.NextStep(0.0f, 5.0f), 5.0f);
}

TEST(SinNoiseProfileTest, OctavesSumSines) {
  SinNoiseProfile profile;
  EXPECT_NEAR(profile.Evaluate(0.75f), -1.0f, 1e-6f);
  profile.absolute = true;
  for (float t : {0.125f, 0.6f, 0.75f, 1.3f})
    EXPECT_NEAR(profile.Evaluate(t), std::fabs(std::sin(2 * 3.14159265f * t)), 1e-6f) << t;

  profile.absolute = false;
  profile.octaves = {{2.0f, 0.5f}, {-1.0f, 1.0f}};
  EXPECT_NEAR(profile.Evaluate(0.25f), 2.0f * 0.70710677f - 1.0f, 1e-6f);
  profile.absolute = true;
  EXPECT_NEAR(profile.Evaluate(0.25f), 2.0f * 0.70710677f + 1.0f, 1e-6f);
  profile.octaves.clear();
  EXPECT_EQ(profile.Evaluate(0.25f), 0.0f);
}

}  // namespace
