#pragma once
// Text encoding checks and conversions. Text inside the client is UTF-8.
// Users: platform (files, bundles, the log, asset loaders), hub (the bulletin), tools
// (the offline battle tool's hero table).

#include <cstddef>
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

  // The text made safe to write as one line of a log or a terminal: CR, LF and TAB as
  // \r, \n and \t; every other C0 control, DEL, the C1 controls (U+0080-U+009F), the
  // line and paragraph separators (U+2028, U+2029) and every byte that is not part of
  // valid UTF-8 as \xNN, one per byte. Other text, UTF-8 included, is kept as it is.
  static std::string EscapeControls(std::string_view text);
  // Whether EscapeControls would change the text.
  static bool NeedsEscaping(std::string_view text);

  // The longest start of the text of at most maxBytes bytes that cuts no UTF-8
  // character apart (bytes that are not valid UTF-8 count as characters of one byte).
  static std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);
  // The start of the text holding its first `count` characters, or the whole text when
  // it has no more (bytes that are not valid UTF-8 count as characters of one byte).
  static std::string_view Utf8Characters(std::string_view text, std::size_t count);
  // The number of characters of the text, counted as Utf8Characters counts them.
  static std::size_t Utf8Length(std::string_view text);
  // The text as it is when it fits in maxBytes; else its Utf8Prefix of maxBytes
  // followed by " ... (N bytes)", N the whole text's length: a line of sound length
  // for a message that may run long.
  static std::string Abbreviate(std::string_view text, std::size_t maxBytes);
};
