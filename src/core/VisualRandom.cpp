/*
 * One shared generator, made on first use, feeds Value and the integer Range directly and the
 * float Range through Value, until Install swaps it.
 */
#include "core/VisualRandom.h"

#include <cstdint>

#include "platform/Random.h"

namespace {

constexpr int32_t kSeed = 0x5eed;

std::shared_ptr<RandomSource>& Source() {
  static std::shared_ptr<RandomSource> source = std::make_shared<XorShiftRandom>(kSeed);
  return source;
}

}  // namespace

void VisualRandom::Install(std::shared_ptr<RandomSource> source) {
  Source() = source ? std::move(source) : std::make_shared<XorShiftRandom>(kSeed);
}

float VisualRandom::Value() {
  // 24 bits: every value exact in float, and both 0 and 1 reachable.
  return static_cast<float>(Source()->NextUInt32() >> 8) / static_cast<float>(0xFFFFFF);
}

float VisualRandom::Range(float a, float b) { return a + (b - a) * Value(); }

int VisualRandom::Range(int a, int b) {
  if (b <= a) return a;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Scales the 32-bit draw to the span: a = 2, b = 5 and draw 0x80000000 give (2^31 * 3) >> 32 =
  // 1, so 3.
  return static_cast<int>(a + static_cast<int64_t>((static_cast<uint64_t>(Source()->NextUInt32()) * span) >> 32));
}
