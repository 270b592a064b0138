#pragma once
// Knuth's subtractive generator (seminumerical algorithms, 3.6), as in .NET
// Framework's System.Random. Zone layouts (whose cells the server stores) and tools
// depend on the exact draw order, so nothing here may change: same seed, same calls,
// same numbers, on every machine.
//
// Bad arguments (max below 0, min above max) throw std::out_of_range without
// drawing, as System.Random does; callers catch at their boundary.

#include <cstdint>

class SeededRandom {
 public:
  explicit SeededRandom(int32_t seed);

  int32_t Next();                                    // [0, 2^31 - 1)
  int32_t Next(int32_t maxValue);                    // [0, maxValue); 0 when maxValue is 0
  int32_t Next(int32_t minValue, int32_t maxValue);  // [minValue, maxValue); minValue when equal
  double NextDouble();                               // [0, 1)

 private:
  int32_t InternalSample();
  double Sample();
  double SampleForLargeRange();

  int32_t mSeedArray[56];
  int mNext = 0;
  int mNextP = 21;
};
