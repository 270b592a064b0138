// The seeded subtractive generator and the engine's unseeded generator.
//
// SeededRandom's golden numbers were worked out by a checker written apart from this
// code, from the generator's rules alone (55 words, the second cursor starting 31 past
// the first, 32-bit wrap-around with |INT32_MIN| = INT32_MIN). Seed 1's table starts
// from 161803397 and INT32_MIN's from -1985680250, exactly 2^31 - 1 below it, so their
// sequences agree until a wrapped word comes round. XorShiftRandom's words are pinned
// because recorded runs replay only if they never change.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SeededRandom.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// ---- SeededRandom ---------------------------------------------------------------

struct Golden {
  int32_t seed;
  int32_t next[5];       // Next()
  int32_t next100[5];    // Next(100)
  int32_t range[5];      // Next(-5, 5)
  int32_t wide[5];       // Next(INT32_MIN, INT32_MAX): one draw over the whole range
  double nextDouble[3];  // NextDouble()
};

const Golden kGolden[] = {
    {0,
     {1976681210, 551155468, 2145952487, 324791282, 261666074},
     {92, 25, 99, 15, 12},
     {4, -3, 4, -4, -4},
     {1805878772, -1045172712, 2144421326, -1497901084, -1624151500},
     {0.920463917274244, 0.2566517648550923, 0.9992869980629938}},
    {1,
     {787814235, 446536433, 2047446447, 542114668, 1948695961},
     {36, 20, 95, 25, 90},
     {-2, -3, 4, -3, 4},
     {-571855178, -1254410782, 1947409246, -1063254312, 1749908274},
     {0.3668545910002918, 0.20793473031741322, 0.9534165486476461}},
    {-1,  // the sign of the seed is dropped
     {787814235, 446536433, 2047446447, 542114668, 1948695961},
     {36, 20, 95, 25, 90},
     {-2, -3, 4, -3, 4},
     {-571855178, -1254410782, 1947409246, -1063254312, 1749908274},
     {0.3668545910002918, 0.20793473031741322, 0.9534165486476461}},
    {kMin,  // |INT32_MIN| wraps to itself: 161803398 - |s| wraps to -1985680250
     {787814235, 446536433, 2047446431, 542114668, 1948695961},
     {36, 20, 95, 25, 90},
     {-2, -3, 4, -3, 4},
     {-571855178, -1254410782, 1947409214, -1063254312, 1749908274},
     {0.3668545910002918, 0.20793473031741322, 0.9534165411970655}},
    {kMax,
     {1976681210, 551155468, 2145952471, 324791282, 261666074},
     {92, 25, 99, 15, 12},
     {4, -3, 4, -4, -4},
     {1805878772, -1045172712, 2144421294, -1497901084, -1624151500},
     {0.920463917274244, 0.2566517648550923, 0.9992869906124132}},
    {161803398,  // the seed equal to the generator's constant: the first word is 0
     {1642498050, 1133811092, 893560685, 904300578, 297125879},
     {76, 52, 41, 42, 13},
     {2, 0, -1, -1, -4},
     {1137512452, 120138536, -360362278, -338882492, -1553231890},
     {0.7648477567196115, 0.5279719329103697, 0.41609661905844536}},
    {-161803399,  // one past it: the first word goes negative
     {453631075, 1029192057, 795054645, 1121623964, 1984155766},
     {21, 47, 37, 52, 92},
     {-3, -1, -2, 0, 4},
     {-1240221498, -89099534, -557374358, 95764280, 1820827884},
     {0.21123843044565918, 0.4792548983726906, 0.3702261696430976}},
};

TEST(SeededRandomTest, GoldenSequencesPerSeedAndCall) {
  for (const auto& g : kGolden) {
    SCOPED_TRACE(testing::Message() << "seed " << g.seed);
    SeededRandom next(g.seed), next100(g.seed), range(g.seed), wide(g.seed), doubles(g.seed);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(next.Next(), g.next[i]) << "draw " << i;
      EXPECT_EQ(next100.Next(100), g.next100[i]) << "draw " << i;
      EXPECT_EQ(range.Next(-5, 5), g.range[i]) << "draw " << i;
      EXPECT_EQ(wide.Next(kMin, kMax), g.wide[i]) << "draw " << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(doubles.NextDouble(), g.nextDouble[i]) << "draw " << i;
  }
}

TEST(SeededRandomTest, LongRunMatchesTheChecker) {
  // Far past the 55-entry table, where the two indices have wrapped many times.
  SeededRandom r(12345);
  int32_t last = 0;
  for (int i = 0; i < 1000; ++i) last = r.Next();
  EXPECT_EQ(last, 360102549);
}

TEST(SeededRandomTest, StaysInBoundsAndNeverReturnsTheUpperBound) {
  struct Bounds {
    int32_t min, max;
  };
  const Bounds ranges[] = {{0, 1}, {-3, 3}, {kMax - 1, kMax}, {kMin, kMin + 1}, {kMin, kMax}, {-1, kMax}, {0, 2}};
  for (const auto& g : kGolden) {
    SCOPED_TRACE(testing::Message() << "seed " << g.seed);
    SeededRandom r(g.seed);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_LT(r.Next(), kMax);
      const double d = r.NextDouble();
      ASSERT_GE(d, 0.0);
      ASSERT_LT(d, 1.0);
      const int32_t n = r.Next(7);
      ASSERT_GE(n, 0);
      ASSERT_LT(n, 7);
      for (const auto& b : ranges) {
        const int32_t v = r.Next(b.min, b.max);
        ASSERT_GE(v, b.min) << b.min << ".." << b.max;
        ASSERT_LT(v, b.max) << b.min << ".." << b.max;
      }
    }
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(9, 9), 9);
  }
}

TEST(SeededRandomTest, BadArgumentsAndRangesOfOneValueDrawNothing) {
  SeededRandom r(0);
  EXPECT_THROW(r.Next(-1), std::out_of_range);
  EXPECT_THROW(r.Next(5, 4), std::out_of_range);
  EXPECT_EQ(r.Next(5, 6), 5);
  EXPECT_EQ(r.Next(-3, -3), -3);
  EXPECT_EQ(r.Next(), kGolden[0].next[0]);  // none of the calls above consumed a draw
  EXPECT_EQ(r.Next(0), 0);                  // a bound of 0 still draws
  EXPECT_EQ(r.Next(), kGolden[0].next[2]);
}

// ---- The unseeded engine generator ----------------------------------------------

class RandomTest : public testing::Test {
 protected:
  void TearDown() override {
    Random::Install(nullptr);
    Clock::InstallSystem();
  }

  // Scripts the generator with raw words and keeps a handle to count draws.
  std::shared_ptr<ScriptedRandom> Script(std::vector<uint32_t> words) {
    auto script = std::make_shared<ScriptedRandom>(std::move(words));
    Random::Install(script);
    return script;
  }
};

TEST_F(RandomTest, XorShiftGoldenWordsPerSeed) {
  struct Case {
    int32_t seed;
    uint32_t words[5];
  };
  const Case cases[] = {
      {0, {1900725526u, 1900725046u, 559298752u, 107093222u, 556206921u}},
      {1, {3690984874u, 2346916618u, 2899782266u, 2285563962u, 2890667570u}},
      {-1, {110471304u, 1451848272u, 305508131u, 3111582328u, 302830646u}},
      {kMin, {1909118230u, 4048212774u, 567687376u, 2254576870u, 2703690585u}},
      {kMax, {102086792u, 3599327808u, 313896755u, 964098680u, 2450314278u}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed);
    XorShiftRandom r(c.seed);
    for (uint32_t expected : c.words) EXPECT_EQ(r.NextUInt32(), expected);
  }
}

TEST_F(RandomTest, BothEndsAreReachableAndTheIntUpperBoundIsNot) {
  const uint32_t lowest = 0u, highest = 0xFFFFFFFFu;
  Script({lowest, highest});
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Value(), 1.0f);

  // Float ranges hit both ends exactly, in either order, even across the whole line.
  const float ends[][2] = {{0.1f, 0.7f}, {5.0f, -5.0f}, {-1e-30f, 3e38f}, {-3.4e38f, 3.4e38f}};
  for (const auto& e : ends) {
    SCOPED_TRACE(testing::Message() << e[0] << ".." << e[1]);
    EXPECT_EQ(Random::Range(e[0], e[1]), e[0]);
    EXPECT_EQ(Random::Range(e[0], e[1]), e[1]);
  }

  // Int ranges: the lowest word gives a, the highest b - 1, never b.
  const int bounds[][2] = {{0, 1}, {0, 100}, {-1, 0}, {-7, 7}, {kMin, kMax}, {kMax - 1, kMax}};
  for (const auto& b : bounds) {
    SCOPED_TRACE(testing::Message() << b[0] << ".." << b[1]);
    EXPECT_EQ(Random::Range(b[0], b[1]), b[0]);
    EXPECT_EQ(Random::Range(b[0], b[1]), b[1] - 1);
  }
}

TEST_F(RandomTest, EveryCallDrawsOnceSoScriptsLineUp) {
  auto script = ScriptedRandom::FromFractions({0.3, 0.999, 0.5, 0.25, 0.3});
  Random::Install(script);
  EXPECT_EQ(Random::Range(0, 100), 30);  // a fraction of 0.3 maps to 30, not 29
  EXPECT_EQ(Random::Range(0, 100), 99);
  EXPECT_EQ(Random::Range(10, 10), 10);  // empty range: a, and the value is still drawn
  EXPECT_EQ(Random::Range(10, 3), 10);
  EXPECT_EQ(script->Consumed(), 4u);
  EXPECT_NEAR(Random::Value(), 0.3f, 1e-6f);
  EXPECT_EQ(script->Consumed(), 5u);
}

TEST_F(RandomTest, ScriptThatRunsOutStartsOverAndWarns) {
  auto script = Script({0u, 0xFFFFFFFFu});
  LogCapture log;
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Value(), 1.0f);
  EXPECT_FALSE(log.Contains("ran out"));
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_TRUE(log.Contains("ran out"));

  Script({});
  EXPECT_EQ(Random::Range(3, 9), 3);  // an empty script reads as the lowest word
}

TEST_F(RandomTest, SeededDrawsStayInRangeAndCoverIt) {
  Random::Install(std::make_shared<XorShiftRandom>(7));
  std::set<int> seen;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    const int n = Random::Range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);
    seen.insert(n);
    const float f = Random::Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sawLow = sawLow || v < 0.01f;
    sawHigh = sawHigh || v > 0.99f;
    ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(sawLow && sawHigh);
}

TEST_F(RandomTest, InsideUnitSphereEndsEvenWhenEveryPointMisses) {
  // Every coordinate at 1: the cube corner, outside the sphere on every attempt.
  auto corner = Script({0xFFFFFFFFu});
  const glm::vec3 p = Random::InsideUnitSphere();
  EXPECT_LE(glm::dot(p, p), 1.0f);
  EXPECT_GT(glm::length(p), 0.999f);
  EXPECT_EQ(corner->Consumed() % 3, 0u);  // whole attempts of three draws

  // The centre word maps every coordinate to about 0: accepted at once.
  auto centre = Script({0x80000000u});
  EXPECT_LT(glm::length(Random::InsideUnitSphere()), 1e-6f);
  EXPECT_EQ(centre->Consumed(), 3u);
}

TEST_F(RandomTest, DefaultSourceIsSeededFromTheClockAtFirstUse) {
  auto clock = std::make_shared<FakeClock>(638'447'616'123'456'789);
  Clock::Install(clock);
  const auto firstDraws = [] {
    Random::Install(nullptr);  // a fresh default, seeded at the next draw
    std::vector<uint32_t> values;
    for (int i = 0; i < 8; ++i) values.push_back(static_cast<uint32_t>(Random::Range(kMin, kMax)));
    return values;
  };
  const auto a = firstDraws();
  EXPECT_EQ(firstDraws(), a);  // same ticks, same sequence
  clock->SetUtcTicks(638'447'616'123'456'790);
  EXPECT_NE(firstDraws(), a);  // one tick later, another sequence
}

}  // namespace
