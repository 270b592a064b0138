#pragma once
// The engine's unseeded generator, one per process: cosmetic rolls and real battle
// choices (chance gates, target picks) both draw from it. It reads an installed
// source of 32-bit words; by default an XorShiftRandom seeded from the clock at
// first use, while tests and replays install a seeded or scripted source.
//
// Every call draws a fixed number of words (one, or three per attempt for a point
// in the sphere), so a scripted source lines up with the calls that consume it and
// a replay consumes exactly what the recorded run did. Thread-safe.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint32_t NextUInt32() = 0;
};

// Marsaglia's xorshift128, its state spread from a 32-bit seed. The same seed gives
// the same words on every machine. Not locked: Random serialises its own draws.
class XorShiftRandom final : public RandomSource {
 public:
  explicit XorShiftRandom(int32_t seed);
  uint32_t NextUInt32() override;

 private:
  uint32_t mX, mY, mZ, mW;
};

// Returns the given words in order, then starts over (with one warning in the log,
// since running out usually means a test scripted too few values). An empty script
// returns 0. Not locked.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<uint32_t> words);
  // Scripts by fraction: Fraction(f) is the word for which Random::Value() reads
  // about f and Random::Range(a, b) (ints) reads a + floor(f * (b - a)); f in [0, 1].
  static std::shared_ptr<ScriptedRandom> FromFractions(const std::vector<double>& fractions);
  static uint32_t Fraction(double f);

  uint32_t NextUInt32() override;
  size_t Consumed() const { return mConsumed; }  // words handed out so far

 private:
  std::vector<uint32_t> mWords;
  size_t mConsumed = 0;
};

class Random {
 public:
  static float Value();                  // [0, 1], both ends reachable
  static float Range(float a, float b);  // between a and b, both ends reachable; either order
  static int Range(int a, int b);        // [a, b); a when b <= a
  static glm::vec3 InsideUnitSphere();   // length <= 1

  // Installing null goes back to a fresh clock-seeded generator (seeded at next use).
  static void Install(std::shared_ptr<RandomSource> source);
};
