// The seeded subtractive generator and the engine's unseeded generator.
//
// SeededRandom's golden numbers are the published sequence of .NET Framework's
// System.Random (Knuth's subtractive generator, before .NET 6) for the same seeds and
// calls; seed 0's first five Next() values are the widely published 1559595546,
// 1755192844, 1649316166, 1198642031, 442452829. XorShiftRandom's words are pinned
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
  int32_t wide[5];       // Next(INT32_MIN, INT32_MAX): the two-draw path
  double nextDouble[3];  // NextDouble()
};

const Golden kGolden[] = {
    {0,
     {1559595546, 1755192844, 1649316166, 1198642031, 442452829},
     {72, 81, 76, 55, 20},
     {2, 3, 2, 0, -3},
     {-1559595548, 1649316165, 442452828, -1945678310, 2099272108},
     {0.72624326996795985, 0.81732535959096875, 0.76802268939466345}},
    {1,
     {534011718, 237820880, 1002897798, 1657007234, 1412011072},
     {24, 11, 46, 77, 65},
     {-3, -4, -1, 2, 1},
     {-534011720, -1002897800, 1412011071, 760389091, 217468052},
     {0.24866858415709278, 0.11074397718102856, 0.46701067987224587}},
    {-1,  // the sign of the seed is dropped
     {534011718, 237820880, 1002897798, 1657007234, 1412011072},
     {24, 11, 46, 77, 65},
     {-3, -4, -1, 2, 1},
     {-534011720, -1002897800, 1412011071, 760389091, 217468052},
     {0.24866858415709278, 0.11074397718102856, 0.46701067987224587}},
    {kMin,  // read as INT32_MAX; the table wraps in 32 bits
     {1559595546, 1755192844, 1649316172, 1198642031, 442452829},
     {72, 81, 76, 55, 20},
     {2, 3, 2, 0, -3},
     {-1559595548, 1649316171, 442452828, -1945678310, 2099272108},
     {0.72624326996795985, 0.81732535959096875, 0.76802269218863117}},
    {kMax,
     {1559595546, 1755192844, 1649316172, 1198642031, 442452829},
     {72, 81, 76, 55, 20},
     {2, 3, 2, 0, -3},
     {-1559595548, 1649316171, 442452828, -1945678310, 2099272108},
     {0.72624326996795985, 0.81732535959096875, 0.76802269218863117}},
    {161803398,  // the seed equal to the generator's constant: the first entry is 0
     {1639093931, 386245568, 1693263304, 12808401, 104424774},
     {76, 17, 78, 0, 4},
     {2, -4, 2, -5, -5},
     {-1639093933, 1693263303, -104424776, 155682086, 1060627725},
     {0.76326259028318455, 0.17985960849554261, 0.7884871702587638}},
    {-161803399,  // one past it: the first entry goes negative
     {613510103, 1016357251, 1046844936, 471173604, 1073983017},
     {28, 47, 48, 21, 50},
     {-3, -1, -1, -3, 0},
     {613510102, -1046844938, -1073983019, 1117876517, -1326307319},
     {0.28568790447231751, 0.47327822608560244, 0.48747516073634622}},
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

TEST(SeededRandomTest, LongRunMatchesThePublishedSequence) {
  // Far past the 55-entry table, where the two indices have wrapped many times.
  SeededRandom r(12345);
  int32_t last = 0;
  for (int i = 0; i < 1000; ++i) last = r.Next();
  EXPECT_EQ(last, 2049902860);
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

TEST(SeededRandomTest, BadArgumentsThrowWithoutDrawing) {
  SeededRandom r(0);
  EXPECT_THROW(r.Next(-1), std::out_of_range);
  EXPECT_THROW(r.Next(5, 4), std::out_of_range);
  EXPECT_EQ(r.Next(), kGolden[0].next[0]);  // the failed calls consumed nothing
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
