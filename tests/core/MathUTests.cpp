// The seeded battle sequence, the picks and shuffles beside it, and the maths helpers.
//
// The sequence's goldens are glibc rand_r's values for the same seeds. SeededRandom's
// inputs are its numbers for seed 0 (tests/platform/RandomTests.cpp: 0.92046..., 0.25665...,
// 0.99928..., then Next() 324791282 and 261666074).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/MathU.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"

namespace {

// Pins MathU's results to exact values, so that a change in draw order, rounding or edge handling
// shows up. Random numbers come from three separate sources: a sequence inside MathU that SrandSeq
// restarts, the engine generator that Random::Install replaces, and a SeededRandom handed in by
// the caller. The first two are shared state, so the fixture resets them around the tests. Many
// tests end by reading one more value or a count, which shows how many draws a call took; one draw
// more or less would shift all later results.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// From seed 1.
constexpr int32_t kDraws[5] = {476707713, 1186278907, 505671508, 2137716191, 936145377};

class MathUTest : public ::testing::Test {
 protected:
  // Seed 1 makes kDraws the next five values, so a test's expectations hold only while its draws
  // are counted from here.
  void SetUp() override { MathU::SrandSeq(1); }
  // Removes a generator installed by Script as well, or its scripted fractions would carry over
  // into the next test.
  void TearDown() override {
    MathU::SrandSeq(1);
    Random::Install(nullptr);
  }

  // Installs a scripted engine generator and returns it, to count what was drawn.
  static std::shared_ptr<ScriptedRandom> Script(const std::vector<double>& fractions) {
    auto source = ScriptedRandom::FromFractions(fractions);
    Random::Install(source);
    return source;
  }
};

// ---- Seeded sequence ------------------------------------------------------------------

TEST_F(MathUTest, SeedOneGivesTheReentrantGlibcSequence) {
  for (int32_t expected : kDraws) EXPECT_EQ(MathU::RandSeq(), expected);
}

// Floats between 2^28 and 2^29 are 32 apart, so the draw is rounded before the remainder by 10000
// is taken. For the second draw the step is 128: 1186278907 becomes 1186278912, which gives 8912
// and not 8907.
TEST_F(MathUTest, UnitValuesConvertToFloatBeforeTheRemainder) {
  // 476707713 is 476707712 as a float: 7712, not 7713.
  const float expected[5] = {7712.0f, 8912.0f, 1520.0f, 6224.0f, 5408.0f};
  for (float e : expected) EXPECT_EQ(MathU::UnitRandomSeq(), e / 10000.0f);
}

TEST_F(MathUTest, TheSeedKeepsAllThirtyTwoBits) {
  MathU::SrandSeq(-1);  // 0xFFFFFFFF: the step wraps modulo 2^32
  EXPECT_EQ(MathU::RandSeq(), 1670702726);
  MathU::SrandSeq(0);
  EXPECT_EQ(MathU::RandSeq(), 1012484);
  MathU::SrandSeq(1);  // reseeding restarts the sequence
  EXPECT_EQ(MathU::RandSeq(), kDraws[0]);
}

// The first draw leaves 1 modulo 4 and 13 modulo 20, so the first three cases give 4, 8 and 3. A
// reversed range uses the size of the difference and still counts upwards from low.
TEST_F(MathUTest, IntegerRangesTakeTheRemainderOfOneDraw) {
  struct Case {
    int32_t low, high, expected;
  };
  const Case cases[] = {
      {3, 7, 3 + kDraws[0] % 4},
      {7, 3, 7 + kDraws[0] % 4},  // reversed: [low, 2 low - high)
      {-10, 10, -10 + kDraws[0] % 20},
      {kMin, kMax, kMin + kDraws[0]},  // the width does not fit 32 bits
      {5, 5, 5},                       // empty range: low, and still a draw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
    MathU::SrandSeq(1);
    EXPECT_EQ(MathU::RangeRandomSeq(c.low, c.high), c.expected);
    // Seeing the second draw here shows that each case took one value, the empty range included.
    // Skipping the draw for an empty range would shift what follows it.
    EXPECT_EQ(MathU::RandSeq(), kDraws[1]);
  }
}

// The unit values are 0.7712 and 0.8912, so the results are about 3.5424 and 0.7824. Each call
// takes one draw, which leaves the third for the last check.
TEST_F(MathUTest, FloatRangesScaleTheUnitValue) {
  EXPECT_EQ(MathU::RangeRandomSeq(2.0f, 4.0f), 2.0f * 0.7712f + 2.0f);
  EXPECT_EQ(MathU::RangeRandomSeq(-1.0f, 1.0f), 2.0f * 0.8912f - 1.0f);
  EXPECT_EQ(MathU::RandSeq(), kDraws[2]);
}

TEST_F(MathUTest, WeightedPicksWalkTheWeightsWithOneDraw) {
  const std::vector<int32_t> weights = {5, 0, 5};
  EXPECT_EQ(MathU::WeightedRandomSeq(weights), 0);  // 476707713 % 10 = 3
  // The walk subtracts weights until the rest falls inside one: 7 - 5 = 2, the zero weight cannot
  // hold 2, and the last weight of 5 can, so the index is 2.
  EXPECT_EQ(MathU::WeightedRandomSeq(weights), 2);  // 1186278907 % 10 = 7
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(MathU::WeightedRandomSeq(weights));
  EXPECT_EQ(seen, (std::set<int32_t>{0, 2}));
}

// The sum decides, not the single weights: 3 and -3 cancel to 0 and give -1. The next value is
// still the first draw, so these early returns leave the sequence where it was.
TEST_F(MathUTest, WeightsSummingBelowOneReturnMinusOneWithoutDrawing) {
  EXPECT_EQ(MathU::WeightedRandomSeq(std::vector<int32_t>{0, 0, 0}), -1);
  EXPECT_EQ(MathU::WeightedRandomSeq(std::vector<int32_t>{}), -1);
  EXPECT_EQ(MathU::WeightedRandomSeq(std::vector<int32_t>{3, -3}), -1);
  EXPECT_EQ(MathU::RandSeq(), kDraws[0]);
  // Weights whose sum overflows 32 bits still pick.
  EXPECT_EQ(MathU::WeightedRandomSeq(std::vector<int32_t>{kMax, kMax}), 0);
}

// ---- Engine generator ----------------------------------------------------------------

TEST_F(MathUTest, WeightRandomPicksByOneEngineDraw) {
  const std::vector<int32_t> weights = {1, 2, 3};  // draws 0 | 1 2 | 3 4 5
  auto source = Script({0.0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 5.0 / 6});
  for (int32_t expected : {0, 1, 1, 2, 2}) EXPECT_EQ(MathU::WeightRandom(weights), expected);
  EXPECT_EQ(source->Consumed(), 5u);

  // All zero: the draw is still taken, and nothing takes it.
  source = Script({0.0});
  EXPECT_EQ(MathU::WeightRandom(std::vector<int32_t>{0, 0}), -1);
  EXPECT_EQ(source->Consumed(), 1u);
  EXPECT_EQ(MathU::RandSeq(), kDraws[0]);  // the seeded sequence is untouched
}

TEST_F(MathUTest, ShuffleListsSwapForwardOnTheEngineGenerator) {
  // i = 0: [0, 4) at 0.75 -> 3; i = 1: [1, 4) at 0 -> 1; i = 2: [2, 4) at 0.5 -> 3.
  auto source = Script({0.75, 0.0, 0.5});
  // The list goes from 0 1 2 3 to 3 1 2 0, stays so when position 1 swaps with itself, and ends as
  // 3 1 0 2. The last position has no partner left, so n entries take n - 1 draws.
  EXPECT_EQ(MathU::GenerateShuffleList(4), (std::vector<int32_t>{3, 1, 0, 2}));
  EXPECT_EQ(source->Consumed(), 3u);

  EXPECT_TRUE(MathU::GenerateShuffleList(0).empty());
  EXPECT_TRUE(MathU::GenerateShuffleList(-3).empty());
  EXPECT_EQ(MathU::GenerateShuffleList(1), (std::vector<int32_t>{0}));
  // The count is still 3, so lists of zero, negative or single length draw nothing.
  EXPECT_EQ(source->Consumed(), 3u);
}

// ---- Caller-owned generator ------------------------------------------------------------

struct Cell {
  int32_t x, y;
  bool operator==(const Cell&) const = default;
};

TEST_F(MathUTest, RandomShuffleSwapsEachPositionWithAnyPosition) {
  // Seed 0 draws 3, 1, 3, 0 in [0, 4): visited positions are swapped again.
  SeededRandom random(0);
  std::vector<int32_t> list = {0, 1, 2, 3};
  MathU::RandomShuffle(list, random);
  // The steps are 3 1 2 0, no change, 3 1 0 2, then position 3 swaps with 0 to give 2 1 0 3. The
  // last position draws too, so n entries take n draws, one more than GenerateShuffleList.
  EXPECT_EQ(list, (std::vector<int32_t>{2, 1, 0, 3}));
  EXPECT_EQ(random.Next(), 261666074);  // exactly four draws were taken

  SeededRandom again(0);
  std::vector<Cell> cells = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  MathU::RandomShuffle(cells, again);
  EXPECT_EQ(cells, (std::vector<Cell>{{2, 2}, {1, 1}, {0, 0}, {3, 3}}));

  std::vector<int32_t> empty;
  MathU::RandomShuffle(empty, again);
  EXPECT_TRUE(empty.empty());
}

TEST_F(MathUTest, GaussianDrawsMeanThreeDoublesScaledByPointThreeThrees) {
  const double d[3] = {0.920463917274244, 0.2566517648550923, 0.9992869980629938};
  const double g = (d[0] + d[1] + d[2]) * 0.33333;
  SeededRandom random(0);
  EXPECT_DOUBLE_EQ(MathU::NextGaussian(random), g);
  SeededRandom bounded(0);
  EXPECT_EQ(MathU::NextGaussian(bounded, 0, 10), 7);  // trunc(10 * 0.72546)
  SeededRandom scaled(0);
  EXPECT_DOUBLE_EQ(MathU::NextDouble(scaled, 2.0, 4.0), 2.0 * d[0] + 2.0);
}

// Three values below 1 times 0.33333 stay below 0.99999, so a width of 10 reaches at most 9 after
// truncation.
TEST_F(MathUTest, BoundedGaussianStaysBelowItsUpperBound) {
  SeededRandom random(12345);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(MathU::NextGaussian(random, 0, 10));
  EXPECT_GE(*seen.begin(), 0);
  EXPECT_LE(*seen.rbegin(), 9);
  // Empty and reversed ranges give the lower bound; extreme ones stay in range.
  EXPECT_EQ(MathU::NextGaussian(random, 5, 5), 5);
  EXPECT_EQ(MathU::NextGaussian(random, 5, 3), 5);
  // The width of this range is 2^32 - 1, too large for 32-bit signed arithmetic.
  const int32_t wide = MathU::NextGaussian(random, kMin, kMax);
  EXPECT_LT(wide, kMax);
}

// ---- Maths ---------------------------------------------------------------------------

TEST_F(MathUTest, Pow2IsATableLookupThatStartsAtOne) {
  // Exponents 1 to 26 give the power; 0, 27 and negative ones give 0, so a caller cannot rely on
  // 2^0 being 1.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {1, 2}, {10, 1024}, {26, 67108864}, {27, 0}, {-1, 0}, {kMin, 0}};
  for (auto [p, expected] : cases) EXPECT_EQ(MathU::Pow2(p), expected) << p;
}

// The cut-off lies between 1e-44, which counts as zero, and 1e-30, which keeps its sign.
TEST_F(MathUTest, SignTreatsOnlyZeroAndTheDenormalsNearItAsZero) {
  const std::pair<float, float> cases[] = {{0.0f, 0.0f},     {-0.0f, 0.0f}, {1e-44f, 0.0f}, {1e-30f, 1.0f},
                                           {-1e-30f, -1.0f}, {3.5f, 1.0f},  {-2.0f, -1.0f}};
  for (auto [f, expected] : cases) EXPECT_EQ(MathU::Sign(f), expected) << f;
}

TEST_F(MathUTest, EaseOutAndTheSmallHelpers) {
  EXPECT_EQ(MathU::InterpolateEaseOut(2.0f, 6.0f, 0.0f), 2.0f);
  EXPECT_EQ(MathU::InterpolateEaseOut(2.0f, 6.0f, 0.5f), 5.0f);  // 4 * 0.75 + 2
  EXPECT_EQ(MathU::InterpolateEaseOut(2.0f, 6.0f, 1.0f), 6.0f);

  EXPECT_EQ(MathU::Buffed(10.0f, 0.5f), 15.0f);
  EXPECT_EQ(MathU::Buffed(10, 0.25f), 12);     // 2.5 truncated
  EXPECT_EQ(MathU::Buffed(-10, 0.25f), -12);   // towards zero
  // The full result would be twice kMax, outside int32_t. A NaN factor, tested next, leaves the
  // value as it was.
  EXPECT_EQ(MathU::Buffed(kMax, 1.0f), kMax);  // saturates instead of overflowing
  EXPECT_EQ(MathU::Buffed(5, std::nanf("")), 5);

  EXPECT_EQ(MathU::Coserp(0.0f), 0.0f);
  EXPECT_EQ(MathU::Coserp(1.0f), 1.0f);
  EXPECT_NEAR(MathU::Coserp(0.5f), 0.5f, 1e-7f);
  // The arguments are distance and spread: the peak for spread 1 is 1 / sqrt(2 pi). A spread of 0
  // gives 0 instead of a division by zero.
  EXPECT_NEAR(MathU::GaussianWeight(0.0f, 1.0f), 0.39894228f, 1e-7f);
  EXPECT_NEAR(MathU::GaussianWeight(2.0f, 2.0f), 0.12098536f, 1e-7f);
  EXPECT_EQ(MathU::GaussianWeight(1.0f, 0.0f), 0.0f);

  EXPECT_EQ(MathU::Min({1, 5, -2}, {3, 0, -1}), glm::vec3(1, 0, -2));
  EXPECT_EQ(MathU::Max({1, 5, -2}, {3, 0, -1}), glm::vec3(3, 5, -1));
}

TEST_F(MathUTest, GaussianRandomAveragesEngineValues) {
  auto source = Script({0.0, 1.0, 1.0});
  // Takes 0.0 and 1.0 and returns their mean. The next call takes the third value alone, which
  // makes three in total.
  EXPECT_EQ(MathU::GaussianRandom(2), 0.5f);
  EXPECT_EQ(MathU::GaussianRandom(0), 1.0f);  // counts as one value
  EXPECT_EQ(source->Consumed(), 3u);
}

TEST_F(MathUTest, RandomRotationTurnsForwardByTheTiltTowardARandomBearing) {
  Script({0.25});  // a spin of 90 degrees
  const glm::vec3 turned = MathU::RandomRotation(30.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(turned.x, 0.5f, 1e-5f);
  EXPECT_NEAR(turned.y, 0.0f, 1e-5f);
  EXPECT_NEAR(turned.z, 0.8660254f, 1e-5f);
}

// Height plays no part, although the start is at y = 7: the target at 4, 0, 4 is 3 to the right
// and 3 forward, hence 45 degrees.
TEST_F(MathUTest, YawAngleIsMeasuredFromForwardTowardsRight) {
  Engine engine;
  GameObject* from = GameObject::Create("From");
  GameObject* to = GameObject::Create("To");
  from->transform().SetPosition({1, 7, 1});
  const std::pair<glm::vec3, float> cases[] = {
      {{1, 0, 5}, 0.0f}, {{4, 0, 4}, 45.0f}, {{-3, 2, 1}, -90.0f}, {{1, 0, -3}, 180.0f}};
  for (auto [position, expected] : cases) {
    to->transform().SetPosition(position);
    EXPECT_NEAR(MathU::YawAngle(from->transform(), to->transform()), expected, 1e-4f);
    // The offset form gives the same value for the offset between the two.
    EXPECT_EQ(MathU::YawAngle(position - from->transform().position()),
              MathU::YawAngle(from->transform(), to->transform()));
  }
}

// ---- Angles ------------------------------------------------------------------------------

TEST_F(MathUTest, AnglesRoundIntoPlusMinusOneEighty) {
  // Both ends of the range are kept, so 180 and -180 are not merged; 540 loses one turn and -725
  // gains two.
  const std::pair<float, float> degrees[] = {{190, -170}, {-190, 170}, {180, 180}, {-180, -180},
                                             {540, 180},  {-725, -5},  {30, 30}};
  for (auto [in, out] : degrees) EXPECT_EQ(MathU::Angle::Round(in), out) << in;
  EXPECT_NEAR(MathU::Angle::RoundRad(4.0f), 4.0f - 6.2831855f, 1e-6f);
  EXPECT_EQ(MathU::Angle::RoundRad(-3.0f), -3.0f);

  // Absurd angles end in range instead of looping for ever.
  const float huge = MathU::Angle::Round(1e30f);
  EXPECT_GE(huge, -180.0f);
  EXPECT_LE(huge, 180.0f);
  EXPECT_TRUE(std::isnan(MathU::Angle::Round(std::numeric_limits<float>::infinity())));
}

// The pair starts 340 degrees apart and ends 20 apart. Only one angle moves, by a full turn, and
// it may leave the -180 to 180 range.
TEST_F(MathUTest, FitBringsTwoAnglesWithinHalfATurn) {
  float a = 170, b = -170;
  MathU::Angle::Fit(a, b);
  EXPECT_EQ(a, 170);
  EXPECT_EQ(b, 190);
  a = -170, b = 170;
  MathU::Angle::Fit(a, b);  // the degree form raises a ...
  EXPECT_EQ(a, 190);
  EXPECT_EQ(b, 170);
  a = -3, b = 3;
  MathU::Angle::FitRad(a, b);  // ... the radian form lowers b
  EXPECT_EQ(a, -3);
  EXPECT_NEAR(b, 3 - 6.2831855f, 1e-6f);
}

// The sign follows the cross product of the two vectors along the axis, so negating the axis
// negates the angle. The axis need not have unit length, as the one of length 2 shows.
TEST_F(MathUTest, AroundAxisMeasuresInThePlaneNormalToTheAxis) {
  const glm::vec3 up(0, 1, 0);
  EXPECT_NEAR(MathU::Angle::AroundAxis({1, 0, 0}, {0, 0, 1}, up), -90.0f, 1e-4f);
  EXPECT_NEAR(MathU::Angle::AroundAxis({1, 5, 0}, {0, -3, 1}, up), -90.0f, 1e-4f);  // heights ignored
  EXPECT_NEAR(MathU::Angle::AroundAxis({1, 0, 0}, {0, 0, 1}, -up), 90.0f, 1e-4f);
  EXPECT_NEAR(MathU::Angle::AroundAxis({1, 0, 0}, {-1, 0, 1}, {0, 2, 0}), -135.0f, 1e-4f);
  // This vector is parallel to the axis, so its projection is zero and no angle exists; 0 is
  // returned.
  EXPECT_EQ(MathU::Angle::AroundAxis({0, 3, 0}, {1, 0, 0}, up), 0.0f);  // nothing left of from

  // Drops y and normalizes what remains, so only direction counts; a purely vertical vector gives
  // 0 rather than NaN.
  EXPECT_NEAR(MathU::Angle::DotHorizontal({2, 5, 0}, {1, -2, 0}), 1.0f, 1e-6f);
  EXPECT_NEAR(MathU::Angle::DotHorizontal({1, 0, 0}, {0, 3, 1}), 0.0f, 1e-6f);
  EXPECT_NEAR(MathU::Angle::DotHorizontal({3, 0, 3}, {1, 0, 0}), 0.70710677f, 1e-6f);
  EXPECT_EQ(MathU::Angle::DotHorizontal({0, 4, 0}, {1, 0, 0}), 0.0f);
}

}  // namespace
