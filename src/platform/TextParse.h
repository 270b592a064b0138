#pragma once
// Invariant number parsing, independent of the process locale.

#include <cstdint>
#include <string_view>

class TextParse {
 public:
  // A signed 32-bit decimal integer with optional surrounding white space and one
  // leading sign. False (out untouched) for anything else, including overflow.
  static bool TryParseInt32(std::string_view text, int32_t& out);
  // ASCII white space trimmed from both ends, or from the start only.
  static std::string_view Trim(std::string_view text);
  static std::string_view TrimStart(std::string_view text);
};
