// Single-precision maths: the engine's approximate equality and the float results of
// the double-precision routines.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Mathf.h"

namespace {

// Seven denormals from zero still match and eight do not, so the floor itself is excluded. The
// relative part grows with the values: at 1e6 a gap of 0.5 matches, while at 1 a gap of 2e-6 is
// already too wide.
TEST(MathfTest, ApproximatelyIsRelativeWithAFloorOfEightDenormals) {
  struct Case {
    float a, b;
    bool equal;
  };
  const float tiny = std::numeric_limits<float>::denorm_min();
  const Case cases[] = {
      {0.0f, 0.0f, true},
      {0.0f, -0.0f, true},
      {7 * tiny, 0.0f, true},
      {8 * tiny, 0.0f, false},
      {1e-30f, 0.0f, false},
      {1.0f, 1.0f + 5e-7f, true},
      {1.0f, 1.0f + 2e-6f, false},
      {1e6f, 1e6f + 0.5f, true},
      {1e6f, 1e6f + 2.0f, false},
      {-3.0f, 3.0f, false},
      {std::nanf(""), std::nanf(""), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST(MathfTest, TranscendentalsAreTheNearestFloatOfTheDoubleResult) {
  const float x = 0.7f;
  // These comparisons are exact on purpose: a result one float away from the rounded double fails.
  EXPECT_EQ(Mathf::Sin(x), static_cast<float>(std::sin(double{x})));
  EXPECT_EQ(Mathf::Cos(x), static_cast<float>(std::cos(double{x})));
  EXPECT_EQ(Mathf::Exp(x), static_cast<float>(std::exp(double{x})));
  EXPECT_EQ(Mathf::Atan2(1.0f, -1.0f), static_cast<float>(std::atan2(1.0, -1.0)));
  EXPECT_EQ(Mathf::Acos(-1.0f), Mathf::kPi);
  // An input outside -1..1 gives NaN, which equals nothing, itself included, so it needs isnan.
  EXPECT_TRUE(std::isnan(Mathf::Acos(1.5f)));
  EXPECT_EQ(Mathf::Sqrt(2.25f), 1.5f);
  EXPECT_EQ(Mathf::kPi, 3.14159274f);
  EXPECT_EQ(Mathf::kDeg2Rad, 0.0174532924f);
}

}  // namespace
