#include "platform/TextEncoding.h"

#include <utf8.h>

#include <cstdint>

namespace {

// East Asian Width W and F, as terminals draw them.
bool IsWide(char32_t c) {
  if (c < 0x1100) return false;
  return c <= 0x115F ||                                  // Hangul Jamo initial consonants
         c == 0x2329 || c == 0x232A ||                   // angle brackets
         (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||  // CJK radicals to Yi
         (c >= 0xAC00 && c <= 0xD7A3) ||                 // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||                 // CJK compatibility ideographs
         (c >= 0xFE10 && c <= 0xFE19) ||                 // vertical forms
         (c >= 0xFE30 && c <= 0xFE6F) ||                 // CJK compatibility forms
         (c >= 0xFF00 && c <= 0xFF60) ||                 // fullwidth forms
         (c >= 0xFFE0 && c <= 0xFFE6) ||                 // fullwidth signs
         (c >= 0x1F300 && c <= 0x1F64F) ||               // pictographs and emoticons
         (c >= 0x1F900 && c <= 0x1F9FF) ||               // supplemental pictographs
         (c >= 0x20000 && c <= 0x3FFFD);                 // CJK extension planes
}

bool IsZeroWidth(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // controls
         (c >= 0x0300 && c <= 0x036F) ||          // combining diacritical marks
         (c >= 0x200B && c <= 0x200F) ||          // zero-width spaces and joiners, marks
         (c >= 0x20D0 && c <= 0x20FF) ||          // combining marks for symbols
         (c >= 0xFE00 && c <= 0xFE0F) ||          // variation selectors
         (c >= 0xFE20 && c <= 0xFE2F) ||          // combining half marks
         c == 0xFEFF;                             // byte-order mark
}

}  // namespace

// Strict UTF-8 as utfcpp checks it: no overlong forms, no surrogates, nothing past
// U+10FFFF, no cut-short sequence.
bool TextEncoding::IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

int TextEncoding::DisplayWidth(std::string_view text) {
  int width = 0;
  auto it = text.begin();
  while (it != text.end()) {
    // The valid run up to the next bad byte is decoded; the bad byte counts one.
    const auto bad = utf8::find_invalid(it, text.end());
    while (it != bad) {
      const auto c = static_cast<char32_t>(utf8::unchecked::next(it));
      width += IsWide(c) ? 2 : IsZeroWidth(c) ? 0 : 1;
    }
    if (it != text.end()) {
      ++width;
      ++it;
    }
  }
  return width;
}

std::string TextEncoding::PadToDisplayWidth(std::string_view text, int columns) {
  std::string padded(text);
  const int width = DisplayWidth(text);
  if (width < columns) padded.append(static_cast<std::size_t>(columns - width), ' ');
  return padded;
}
