#include "battle/presentation/VisualRandom.h"

void VisualRandom::Seed(uint32_t seed) {
  mState = seed ? seed : kDefaultSeed;  // xorshift never leaves 0
  mDraws = 0;
}

uint32_t VisualRandom::Next() {
  // Marsaglia's 32-bit xorshift: the same words on every machine.
  uint32_t x = mState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  mState = x;
  ++mDraws;
  return x;
}

float VisualRandom::Value() {
  // The top 24 bits: every value is exact in a float and below 1.
  return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

float VisualRandom::Range(float a, float b) { return a + (b - a) * Value(); }

int32_t VisualRandom::Range(int32_t a, int32_t b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int32_t>(a + static_cast<int64_t>(Next() % span));
}
