#pragma once
// Text encoding checks and conversions. Text inside the client is UTF-8.
// Users: platform (files, bundles), tools (the offline battle tool's hero table).

#include <string>
#include <string_view>

class TextEncoding {
 public:
  // Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
  static bool IsValidUtf8(std::string_view text);

  // The columns a text takes in a terminal: East Asian wide and fullwidth characters
  // (CJK ideographs and punctuation, kana, Hangul, fullwidth forms, the wide emoji)
  // count two, combining marks, zero-width characters and controls none, any other
  // character one. A byte that is not part of valid UTF-8 counts one, as the
  // replacement character a terminal shows for it.
  static int DisplayWidth(std::string_view text);
  // The text followed by spaces up to `columns` display columns; a wider text as it is.
  static std::string PadToDisplayWidth(std::string_view text, int columns);
};
