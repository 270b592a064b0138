#pragma once
// Text encoding checks and conversions. Text inside the client is UTF-8.

#include <string_view>

class TextEncoding {
 public:
  // Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
  static bool IsValidUtf8(std::string_view text);
};
