#include "core/MathU.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/Saturate.h"
#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/VectorMath.h"

namespace {

// One step of the sequence, modulo 2^32 in unsigned arithmetic.
uint32_t Step(uint32_t x) { return x * 1103515245u + 12345u; }

// Angles this far out are brought near the range with an exact remainder first, so a
// stray huge value cannot keep the stepping loop busy (or, past 2^32, spinning forever
// because 360 no longer changes it).
constexpr float kStepLimitDegrees = 36000.0f;

constexpr float kTwoPi = 2.0f * Mathf::kPi;

float BringIntoRange(float angle, float half, float full, float stepLimit) {
  if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(angle) > stepLimit) angle = std::fmod(angle, full);
  while (angle > half) angle -= full;
  while (angle < -half) angle += full;
  return angle;
}

// Truncation of a float toward zero, held well outside the 32-bit range (NaN reads 0):
// converting an out-of-range float to an integer is undefined.
int64_t TruncClamped(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 1e12f) return 1000000000000;
  if (f <= -1e12f) return -1000000000000;
  return static_cast<int64_t>(f);
}

}  // namespace

// ---- Seeded sequence ------------------------------------------------------------------

void MathU::SrandSeq(int32_t seed) { mRandomSequenceSeed = static_cast<uint32_t>(seed); }

int32_t MathU::RandSeq() {
  const uint32_t a = Step(mRandomSequenceSeed);
  const uint32_t b = Step(a);
  const uint32_t c = Step(b);
  mRandomSequenceSeed = c;
  const uint32_t result = ((a >> 16) % 2048u) * (1u << 20) + ((b >> 16) % 1024u) * (1u << 10) + ((c >> 16) % 1024u);
  return static_cast<int32_t>(result);
}

float MathU::UnitRandomSeq() {
  // The conversion comes first: 476707713 becomes 476707712 and gives 0.7712.
  const auto value = static_cast<float>(RandSeq());
  // A whole number in [0, 2^31]: its integer remainder is fmod's, exactly (checked for
  // every such float), without the library call.
  const auto rest = static_cast<int64_t>(value) % static_cast<int64_t>(randSeqMax);
  return static_cast<float>(rest) / randSeqMax;
}

float MathU::RangeRandomSeq(float low, float high) {
  const float unit = UnitRandomSeq();
  const float product = (high - low) * unit;
  return product + low;
}

int32_t MathU::RangeRandomSeq(int32_t low, int32_t high) {
  const int64_t r = RandSeq();
  // In 64 bits: the width of a range may not fit in 32.
  const int64_t d = static_cast<int64_t>(high) - low;
  if (d == 0) return low;
  // r is never negative, so the truncating remainder lies in [0, |d|).
  return SaturateToInt32(low + r % d);
}

int32_t MathU::WeightedRandomSeq(std::span<const int32_t> weights) {
  int64_t sum = 0;
  for (int32_t w : weights) sum += w;
  if (sum < 1) return -1;
  int64_t t = RandSeq() % sum;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (t < weights[i]) return static_cast<int32_t>(i);
    t -= weights[i];
  }
  return -1;
}

// ---- Engine generator and caller-owned generators -------------------------------------

int32_t MathU::WeightRandom(std::span<const int32_t> weights) {
  int64_t sum = 0;
  for (int32_t w : weights) sum += w;
  // One draw whatever the sum; Random gives 0 for an empty range. A sum past 32 bits is
  // drawn over the 32-bit range (weights that large are a data error anyway).
  int64_t t = Random::Range(0, SaturateToInt32(sum));
  for (size_t i = 0; i < weights.size(); ++i) {
    if (t < weights[i]) return static_cast<int32_t>(i);
    t -= weights[i];
  }
  return -1;
}

namespace {

// 0 .. length - 1, each position i swapped with draw(i, length).
template <class Draw>
std::vector<int32_t> ShuffledIndices(int32_t length, Draw draw) {
  std::vector<int32_t> list;
  if (length <= 0) return list;
  list.reserve(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) list.push_back(i);
  for (int32_t i = 0; i < length - 1; ++i) {
    const int32_t j = draw(i, length);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  return list;
}

}  // namespace

std::vector<int32_t> MathU::GenerateShuffleList(int32_t length) {
  return ShuffledIndices(length, [](int32_t low, int32_t high) { return Random::Range(low, high); });
}

std::vector<int32_t> MathU::GenerateShuffleListSeq(int32_t length) {
  return ShuffledIndices(length, [](int32_t low, int32_t high) { return RangeRandomSeq(low, high); });
}

double MathU::NextDouble(SeededRandom& random, double min, double max) {
  const double d = random.NextDouble();
  return (max - min) * d + min;
}

double MathU::NextGaussian(SeededRandom& random) {
  // Three statements: the draw order is part of the result.
  const double d1 = random.NextDouble();
  const double d2 = random.NextDouble();
  const double d3 = random.NextDouble();
  return (d1 + d2 + d3) * 0.33333;
}

int32_t MathU::NextGaussian(SeededRandom& random, int32_t lower, int32_t higher) {
  const double g = NextGaussian(random);
  const int64_t lo = lower;
  const int64_t hi = static_cast<int64_t>(higher) - 1;
  if (hi < lo) return lower;  // empty range: still three draws, like any other call
  const int64_t v = lo + static_cast<int64_t>(std::trunc(static_cast<double>(hi + 1 - lo) * g));
  if (v < lo) return lower;
  if (v > hi) return static_cast<int32_t>(hi);
  return static_cast<int32_t>(v);
}

// ---- Maths ------------------------------------------------------------------------------

int32_t MathU::Pow2(int32_t p) {
  if (p < 1 || p > 26) return 0;
  return powerOfTwo[static_cast<size_t>(p)];
}

float MathU::Sign(float f) {
  if (Mathf::Approximately(f, 0.0f)) return 0.0f;
  return f > 0.0f ? 1.0f : -1.0f;
}

float MathU::InterpolateEaseOut(float a, float b, float t) {
  const float ease = t + t - t * t;
  return (b - a) * ease + a;
}

float MathU::YawAngle(const Transform& from, const Transform& to) { return YawAngle(to.position() - from.position()); }

// ---- Helpers nothing calls --------------------------------------------------------------

glm::vec3 MathU::Min(const glm::vec3& a, const glm::vec3& b) {
  return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
}

glm::vec3 MathU::Max(const glm::vec3& a, const glm::vec3& b) {
  return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
}

float MathU::Buffed(float value, float bonus) {
  const float product = value * bonus;
  return product + value;
}

int32_t MathU::Buffed(int32_t value, float bonus) {
  const float product = static_cast<float>(value) * bonus;
  return SaturateToInt32(static_cast<int64_t>(value) + TruncClamped(product));
}

float MathU::Coserp(float t) { return 0.5f - Mathf::Cos(t * Mathf::kPi) * 0.5f; }

float MathU::GaussianWeight(float distance, float sigma) {
  // Sigma 0 would divide by zero: a Gaussian that narrow weighs nothing.
  if (sigma == 0.0f) return 0.0f;
  const float twoSigmaSq = 2.0f * sigma * sigma;
  const float numerator = Mathf::Exp(-(distance * distance) / twoSigmaSq);
  return numerator / Mathf::Sqrt(Mathf::kPi * twoSigmaSq);
}

float MathU::GaussianRandom(int32_t order) {
  // Order below 1 would divide by zero: it counts as one value.
  const int32_t n = order < 1 ? 1 : order;
  float sum = 0.0f;
  for (int32_t i = 0; i < n; ++i) sum += Random::Value();
  return sum / static_cast<float>(n);
}

glm::quat MathU::RandomRotation(float tilt) {
  const float spin = Random::Range(0.0f, 360.0f);
  const glm::quat aboutForward = glm::angleAxis(spin * Mathf::kDeg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
  const glm::quat aboutRight = glm::angleAxis(tilt * Mathf::kDeg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
  return aboutForward * aboutRight;
}

// ---- Angles -----------------------------------------------------------------------------

float MathU::Angle::AroundAxis(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  const float axisSq = glm::dot(axis, axis);
  glm::vec3 f = from;
  glm::vec3 t = to;
  if (axisSq > 0.0f) {
    f -= axis * (glm::dot(from, axis) / axisSq);
    t -= axis * (glm::dot(to, axis) / axisSq);
  }
  const float angle = VectorMath::Angle(f, t);
  return glm::dot(axis, glm::cross(f, t)) < 0.0f ? -angle : angle;
}

float MathU::Angle::DotHorizontal(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ha = VectorMath::Normalize(glm::vec3(a.x, 0.0f, a.z));
  const glm::vec3 hb = VectorMath::Normalize(glm::vec3(b.x, 0.0f, b.z));
  return glm::dot(ha, hb);
}

float MathU::Angle::Round(float degrees) { return BringIntoRange(degrees, 180.0f, 360.0f, kStepLimitDegrees); }

float MathU::Angle::RoundRad(float radians) {
  return BringIntoRange(radians, Mathf::kPi, kTwoPi, kStepLimitDegrees * Mathf::kDeg2Rad);
}

void MathU::Angle::Fit(float& a, float& b) {
  a = Round(a);
  b = Round(b);
  if (a - b > 180.0f) b += 360.0f;
  if (b - a > 180.0f) a += 360.0f;
}

void MathU::Angle::FitRad(float& a, float& b) {
  a = RoundRad(a);
  b = RoundRad(b);
  if (a - b > Mathf::kPi) b += kTwoPi;
  if (b - a > Mathf::kPi) b -= kTwoPi;
}
