#pragma once
// Bytes as lower-case hex digits, two per byte, for comparing frames in test messages.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

inline std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  char digits[3];
  for (const uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

}  // namespace test_support
