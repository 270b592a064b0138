#pragma once
// The game's maths toolbox.
//
// Its heart is one process-wide seeded sequence that every battle roll and the
// expedition drop simulation draw from: the same seed followed by the same calls gives
// the same rolls on every machine. A draw is glibc's rand_r: three steps of
// x * 1103515245 + 12345 on the 32-bit seed give a 31-bit value. Only the *Seq
// operations read or advance the seed.
//
// Beside it: weighted picks and shuffles on the engine's unseeded generator (Random),
// for visual and layout randomness; draws on a caller-owned SeededRandom (the map-mode
// zone builders); interpolation and angle helpers. Main thread only.

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Mathf.h"
#include "platform/SeededRandom.h"

class Transform;

class MathU {
 public:
  static constexpr float randSeqMax = 10000.0f;  // divisor of the unit value
  static constexpr std::array<int32_t, 27> powerOfTwo = {
      1,      2,      4,       8,       16,      32,      64,       128,      256,
      512,    1024,   2048,    4096,    8192,    16384,   32768,    65536,    131072,
      262144, 524288, 1048576, 2097152, 4194304, 8388608, 16777216, 33554432, 67108864};

  // ---- Seeded sequence ----
  static void SrandSeq(int32_t seed);  // the seed's 32 bits; nothing is drawn
  static int32_t RandSeq();            // [0, 2147483647]
  // The draw converted to float first (values above 2^24 lose their low digits), then
  // its remainder by 10000, divided by 10000: 0 to 0.9999.
  static float UnitRandomSeq();
  static float RangeRandomSeq(float low, float high);  // (high - low) * unit + low
  // low + draw mod (high - low): [low, high) for high > low, [low, 2 low - high) for
  // high < low; low for an empty range. Always draws.
  static int32_t RangeRandomSeq(int32_t low, int32_t high);
  // Index picked with probability weight / sum, or -1. A sum below 1 returns -1 without
  // drawing.
  static int32_t WeightedRandomSeq(std::span<const int32_t> weights);
  // 0 .. length - 1 shuffled on the sequence (length - 1 draws); empty for length <= 0.
  static std::vector<int32_t> GenerateShuffleListSeq(int32_t length);

  // ---- Engine generator and caller-owned generators ----
  // The same pick on Random: one draw in [0, sum), even when the sum is 0; -1 when no
  // weight takes the draw (every weight 0).
  static int32_t WeightRandom(std::span<const int32_t> weights);
  // 0 .. length - 1 in an order shuffled on Random; empty for length <= 0.
  static std::vector<int32_t> GenerateShuffleList(int32_t length);
  // Swaps each position i with the generator's next integer in [0, count), visited
  // positions included.
  template <class T>
  static void RandomShuffle(std::vector<T>& list, SeededRandom& random);
  static double NextDouble(SeededRandom& random, double min, double max);
  // Mean of three draws, scaled by 0.33333: [0, 1), bunched around 0.5.
  static double NextGaussian(SeededRandom& random);
  // [lower, higher - 1]; lower for an empty range (higher <= lower).
  static int32_t NextGaussian(SeededRandom& random, int32_t lower, int32_t higher);

  // ---- Maths ----
  static int32_t Pow2(int32_t p);  // 2^p for 1 <= p <= 26, else 0 (0 for p = 0 too)
  static float Sign(float f);      // 0 when approximately 0, else 1 or -1
  static float InterpolateEaseOut(float a, float b, float t);
  // Yaw in degrees of the direction from one position to the other: 0 along +Z,
  // positive towards +X.
  static float YawAngle(const Transform& from, const Transform& to);
  // The same for the offset to.position() - from.position() already taken; inline, as a
  // turning unit takes it every frame.
  static float YawAngle(const glm::vec3& offset) { return Mathf::Atan2(offset.x, offset.z) * 57.29578f; }

  // ---- Helpers offered with the toolbox; nothing in the game calls them ----
  static glm::vec3 Min(const glm::vec3& a, const glm::vec3& b);
  static glm::vec3 Max(const glm::vec3& a, const glm::vec3& b);
  static float Buffed(float value, float bonus);             // value * bonus + value
  static int32_t Buffed(int32_t value, float bonus);         // value + trunc(value * bonus), saturated
  static float Coserp(float t);                              // 0.5 - cos(t pi) / 2
  static float GaussianWeight(float distance, float sigma);  // 0 for sigma 0
  static float GaussianRandom(int32_t order);                // mean of order Random values; order < 1 counts 1
  // A random spin about +Z, then tilt degrees about the spun +X: forward turned by
  // tilt towards a random bearing.
  static glm::quat RandomRotation(float tilt);

  class Angle {
   public:
    // Signed angle in degrees from one vector to the other, both seen in the plane
    // normal to axis: positive when turning by the axis' right-hand rule.
    static float AroundAxis(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
    // Dot product of the normalised horizontal (x, z) parts.
    static float DotHorizontal(const glm::vec3& a, const glm::vec3& b);
    // Into [-180, 180] by steps of 360 (180 and -180 stay); NaN for NaN or infinity.
    static float Round(float degrees);
    static float RoundRad(float radians);  // the same in radians
    // Both into [-180, 180]; then b gains 360 when a - b > 180, and a gains 360 when
    // b - a > 180, so that the two are at most 180 apart.
    static void Fit(float& a, float& b);
    // The same in radians, except that the last step lowers b by 2 pi.
    static void FitRad(float& a, float& b);
  };

 private:
  static inline uint32_t mRandomSequenceSeed = 1;
};

template <class T>
void MathU::RandomShuffle(std::vector<T>& list, SeededRandom& random) {
  const auto count = static_cast<int32_t>(list.size());
  for (int32_t i = 0; i < count; ++i) {
    const int32_t j = random.Next(0, count);
    if (j != i) {
      using std::swap;
      swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }
}
