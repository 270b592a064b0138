#pragma once
// The random source of battle presentation: voice-over odds, hit sounds, footstep
// volumes, the stare of a struck hero. It is a generator of its own, so drawing from it
// never moves the battle's seeded sequence (MathU) nor the engine's generator (Random),
// which battle rules read; what the battle shows may vary with it, what the battle does
// never does. Seeded with a fixed value at start-up, so a recorded run draws the same
// visuals each time; tests reseed it. Main thread only.

#include <cstdint>

class VisualRandom {
 public:
  static constexpr uint32_t kDefaultSeed = 0x5EEDu;

  // Starts the sequence over from seed.
  static void Seed(uint32_t seed);
  // [0, 1).
  static float Value();
  // [a, b) for floats (a when equal).
  static float Range(float a, float b);
  // [a, b) for ints; a when b <= a.
  static int32_t Range(int32_t a, int32_t b);
  // True with probability odds (never for odds <= 0, always for odds >= 1).
  static bool Chance(float odds) { return Value() < odds; }
  // Words drawn since the last Seed, for tests that check who draws.
  static uint64_t draws() { return mDraws; }

 private:
  static uint32_t Next();
  static inline uint32_t mState = kDefaultSeed;
  static inline uint64_t mDraws = 0;
};
