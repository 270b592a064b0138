#include "platform/SeededRandom.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr int32_t kBig = std::numeric_limits<int32_t>::max();
constexpr int32_t kSeed = 161803398;

// The algorithm's arithmetic is 32-bit and wraps silently (a seed above kSeed makes
// the first entries negative, and their differences overflow). Signed overflow is
// undefined in C++, so subtract in unsigned 32 bits and read the bits back.
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
  // |INT32_MIN| does not fit: that seed is read as INT32_MAX.
  const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kBig : (seed < 0 ? -seed : seed);
  int32_t mj = kSeed - subtraction;
  mSeedArray[0] = 0;
  mSeedArray[55] = mj;
  int32_t mk = 1;
  // Spread the seed over the table in the order 21, 42, 8, 29, ... (21 * i mod 55).
  for (int i = 1; i < 55; ++i) {
    const int ii = (21 * i) % 55;
    mSeedArray[ii] = mk;
    mk = WrapSub(mj, mk);
    if (mk < 0) mk = WrapAdd(mk, kBig);
    mj = mSeedArray[ii];
  }
  // Warm the table up with four rounds of the subtractive step.
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      mSeedArray[i] = WrapSub(mSeedArray[i], mSeedArray[1 + (i + 30) % 55]);
      if (mSeedArray[i] < 0) mSeedArray[i] = WrapAdd(mSeedArray[i], kBig);
    }
  }
  mNext = 0;
  mNextP = 21;
}

int32_t SeededRandom::InternalSample() {
  if (++mNext >= 56) mNext = 1;
  if (++mNextP >= 56) mNextP = 1;
  int32_t value = WrapSub(mSeedArray[mNext], mSeedArray[mNextP]);
  if (value == kBig) --value;  // keeps Next() strictly below 2^31 - 1
  if (value < 0) value = WrapAdd(value, kBig);
  mSeedArray[mNext] = value;
  return value;
}

double SeededRandom::Sample() { return InternalSample() * (1.0 / kBig); }

// A range wider than 2^31 - 1 needs more than 31 random bits: a second draw
// picks the sign, and the pair maps onto [0, 1).
double SeededRandom::SampleForLargeRange() {
  int32_t result = InternalSample();
  const bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  d += kBig - 1;
  d /= 2.0 * static_cast<uint32_t>(kBig) - 1;
  return d;
}

int32_t SeededRandom::Next() { return InternalSample(); }

int32_t SeededRandom::Next(int32_t maxValue) {
  if (maxValue < 0) throw std::out_of_range("SeededRandom::Next: maxValue below 0: " + std::to_string(maxValue));
  return static_cast<int32_t>(Sample() * maxValue);
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue)
    throw std::out_of_range("SeededRandom::Next: minValue " + std::to_string(minValue) + " above maxValue " +
                            std::to_string(maxValue));
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  if (range <= kBig) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SeededRandom::NextDouble() { return Sample(); }
