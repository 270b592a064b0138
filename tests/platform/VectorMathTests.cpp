// Direction and angle helpers with their guards for vectors too short to point.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "platform/VectorMath.h"

namespace {

TEST(VectorMathTest, NormalizeGivesZeroForVectorsTooShortToPoint) {
  EXPECT_EQ(VectorMath::Normalize({3, 0, 4}), glm::vec3(0.6f, 0, 0.8f));
  // These two rows bracket the cut-off: a length of 2e-5 still gives a full unit vector, while
  // 1e-5 gives zero.
  EXPECT_EQ(VectorMath::Normalize({0, 2e-5f, 0}), glm::vec3(0, 1, 0));
  EXPECT_EQ(VectorMath::Normalize({0, 1e-5f, 0}), glm::vec3(0));
  EXPECT_EQ(VectorMath::Normalize({0, 0, 0}), glm::vec3(0));
  EXPECT_EQ(VectorMath::Length({2, 3, 6}), 7.0f);
}

TEST(VectorMathTest, AngleIsUnsignedDegreesAndZeroForADegenerateVector) {
  EXPECT_NEAR(VectorMath::Angle({1, 0, 0}, {0, 0, 5}), 90.0f, 1e-5f);
  EXPECT_NEAR(VectorMath::Angle({0, 0, 5}, {1, 0, 0}), 90.0f, 1e-5f);
  // The dot product is -1 and the lengths are 1 and the root of 2, so the cosine is -0.7071, which
  // is 135 degrees.
  EXPECT_NEAR(VectorMath::Angle({1, 0, 0}, {-1, 0, 1}), 135.0f, 1e-4f);
  EXPECT_NEAR(VectorMath::Angle({2, 2, 2}, {-1, -1, -1}), 180.0f, 1e-4f);  // cosine clamped at -1
  EXPECT_EQ(VectorMath::Angle({1, 1, 0}, {3, 3, 0}), 0.0f);
  EXPECT_EQ(VectorMath::Angle({0, 0, 0}, {1, 0, 0}), 0.0f);
  // The squared lengths would be 1e40, beyond the float maximum of about 3.4e38.
  EXPECT_NEAR(VectorMath::Angle({1e20f, 0, 0}, {0, 1e20f, 0}), 90.0f, 1e-5f);  // no overflow
}

}  // namespace
