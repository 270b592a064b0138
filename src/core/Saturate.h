#pragma once
// Narrowing a 64-bit sum to the 32-bit field it is stored in: held at the field's
// bounds instead of wrapping, so an oversized server value or a long sum never turns
// negative.

#include <algorithm>
#include <cstdint>
#include <limits>

inline int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The same for counts and amounts that are never negative.
inline int32_t SaturateToNonNegativeInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}
