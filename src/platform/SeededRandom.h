#pragma once
// Knuth's subtractive generator (seminumerical algorithms, 3.6) with 55 words, the
// second cursor starting 31 past the first. Zone layouts (whose cells and room indices
// the server stores) depend on the exact draw order, so nothing here may change: same
// seed, same calls, same numbers, on every machine.
//
// The arithmetic is 32-bit and wraps (the absolute value of INT32_MIN is INT32_MIN).
// A range of one value or none takes no draw. Bad arguments (max below 0, min above
// max) throw std::out_of_range without drawing; callers catch at their boundary.

#include <cstdint>

class SeededRandom {
 public:
  explicit SeededRandom(int32_t seed);

  int32_t Next();                                    // [0, 2^31 - 1)
  int32_t Next(int32_t maxValue);                    // [0, maxValue); one draw, 0 when maxValue is 0
  int32_t Next(int32_t minValue, int32_t maxValue);  // [minValue, maxValue); minValue, undrawn, when at most one value
  double NextDouble();                               // [0, 1)

 private:
  int32_t InternalSample();
  double Sample();

  int32_t mSeedArray[56];
  int mNext = 0;
  int mNextP = 31;
};
