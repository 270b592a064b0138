#include "platform/Random.h"

#include <cmath>
#include <mutex>

#include <glm/geometric.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"

// ---- XorShiftRandom -------------------------------------------------------------

XorShiftRandom::XorShiftRandom(int32_t seed) {
  // Spread the seed with the multiplier of the Mersenne Twister's initialisation;
  // y = x * k + 1 can never leave all four words zero, the one state xorshift
  // cannot leave.
  constexpr uint32_t k = 1812433253u;
  mX = static_cast<uint32_t>(seed);
  mY = mX * k + 1u;
  mZ = mY * k + 1u;
  mW = mZ * k + 1u;
}

uint32_t XorShiftRandom::NextUInt32() {
  const uint32_t t = mX ^ (mX << 11);
  mX = mY;
  mY = mZ;
  mZ = mW;
  mW = mW ^ (mW >> 19) ^ t ^ (t >> 8);
  return mW;
}

// ---- ScriptedRandom -------------------------------------------------------------

ScriptedRandom::ScriptedRandom(std::vector<uint32_t> words) : mWords(std::move(words)) {}

std::shared_ptr<ScriptedRandom> ScriptedRandom::FromFractions(const std::vector<double>& fractions) {
  std::vector<uint32_t> words;
  words.reserve(fractions.size());
  for (double f : fractions) words.push_back(Fraction(f));
  return std::make_shared<ScriptedRandom>(std::move(words));
}

uint32_t ScriptedRandom::Fraction(double f) {
  // Rounded up, so that word / 2^32 is never below f and an int range maps f = 0.3
  // over [0, 100) to 30, not 29.
  if (!(f > 0.0)) return 0;
  if (f >= 1.0) return 0xFFFFFFFFu;
  const double word = std::ceil(f * 4294967296.0);
  return word >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(word);
}

uint32_t ScriptedRandom::NextUInt32() {
  if (mWords.empty()) return 0;
  const size_t index = mConsumed % mWords.size();
  if (mConsumed == mWords.size())
    Log::Warning("ScriptedRandom: the {0} scripted values ran out; starting over", mWords.size());
  ++mConsumed;
  return mWords[index];
}

// ---- Random ---------------------------------------------------------------------

namespace {

struct RandomState {
  std::mutex mutex;
  std::shared_ptr<RandomSource> source;
};

RandomState& RandomData() {
  static RandomState* state = new RandomState();  // never destroyed: usable during exit
  return *state;
}

uint32_t Draw() {
  RandomState& s = RandomData();
  std::lock_guard lock(s.mutex);
  if (!s.source) {
    // The client seeds its generator from the clock; folding both halves of the
    // ticks keeps seconds and sub-seconds in the seed.
    const auto ticks = static_cast<uint64_t>(Clock::UtcNowTicks());
    s.source = std::make_shared<XorShiftRandom>(static_cast<int32_t>(static_cast<uint32_t>(ticks ^ (ticks >> 32))));
  }
  return s.source->NextUInt32();
}

// The top 23 bits over 2^23 - 1: every value from 0 to 1 inclusive, each exactly
// representable in float, divided (not multiplied by a reciprocal) so that the
// top word gives exactly 1.
float DrawValue() { return static_cast<float>(Draw() >> 9) / 8388607.0f; }

}  // namespace

float Random::Value() { return DrawValue(); }

float Random::Range(float a, float b) {
  const float t = DrawValue();
  // In double so that a range as wide as the float line cannot overflow; the result
  // is clamped because rounding may step one ulp past an end.
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  const auto r = static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
  if (r < lo) return lo;
  if (r > hi) return hi;
  return r;  // NaN bounds give NaN, as the arithmetic would
}

int Random::Range(int a, int b) {
  const uint32_t word = Draw();
  if (b <= a) return a;
  // Multiply-shift maps the word onto the span without a retry loop, so every call
  // draws exactly once; the span is at most 2^32 - 1, the product fits in 64 bits.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>((word * span) >> 32));
}

glm::vec3 Random::InsideUnitSphere() {
  // Rejection from the enclosing cube: only +, *, compare, so the point is the same
  // on every machine. A source that keeps landing outside (a scripted one, or once
  // in 10^20 draws) gets its last point pulled onto the sphere instead of a loop
  // that never ends.
  glm::vec3 p(0.0f);
  for (int attempt = 0; attempt < 64; ++attempt) {
    // One statement per draw: C++ leaves the evaluation order of arguments open.
    const float x = DrawValue();
    const float y = DrawValue();
    const float z = DrawValue();
    p = glm::vec3(x, y, z) * 2.0f - 1.0f;
    if (glm::dot(p, p) <= 1.0f) return p;
  }
  p /= std::sqrt(glm::dot(p, p));
  if (glm::dot(p, p) > 1.0f) p *= 0.99999994f;
  return p;
}

void Random::Install(std::shared_ptr<RandomSource> source) {
  RandomState& s = RandomData();
  std::lock_guard lock(s.mutex);
  s.source = std::move(source);
}
