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
  // The absolute value in 32 bits: INT32_MIN stays INT32_MIN, and the subtraction wraps.
  const int32_t magnitude = seed < 0 ? WrapSub(0, seed) : seed;
  int32_t mj = WrapSub(kSeed, magnitude);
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
  mNextP = 31;
}

int32_t SeededRandom::InternalSample() {
  if (++mNext >= 56) mNext = 1;
  if (++mNextP >= 56) mNextP = 1;
  int32_t value = WrapSub(mSeedArray[mNext], mSeedArray[mNextP]);
  if (value < 0) value = WrapAdd(value, kBig);
  mSeedArray[mNext] = value;
  // A table word that wrapped can leave exactly 2^31 - 1; the table keeps it, the draw
  // reads one less so that a sample stays below 1.
  return value == kBig ? kBig - 1 : value;
}

double SeededRandom::Sample() { return InternalSample() * (1.0 / kBig); }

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
  if (range <= 1) return minValue;
  return static_cast<int32_t>(minValue + static_cast<int64_t>(Sample() * static_cast<double>(range)));
}

double SeededRandom::NextDouble() { return Sample(); }
