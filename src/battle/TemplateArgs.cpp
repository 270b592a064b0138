/*
 * Rounds in 64 bits before clamping, so 3e9 becomes 2147483647 instead of overflowing the
 * narrowing cast to 32 bits.
 */
#include "battle/TemplateArgs.h"

#include <algorithm>
#include <limits>

#include "core/TextFormat.h"

int32_t TemplateArgs::RoundToInt(float value) {
  const int64_t rounded = TextFormat::RoundHalfToEvenToInt64(static_cast<double>(value));
  return static_cast<int32_t>(
      std::clamp<int64_t>(rounded, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
