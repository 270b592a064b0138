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

namespace {

// The length of the valid UTF-8 character at the start of the text, or 0 when its
// first byte does not start one.
// Strict, as IsValidUtf8: no overlong form, no surrogate, nothing past U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text, char32_t& c) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, c = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

// Characters a log line or a terminal could take for a line break or a control sequence.
bool IsEscapedCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

void AppendHexByte(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

}  // namespace

bool TextEncoding::NeedsEscaping(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      ++at;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = byte < 0x80 ? 1 : Utf8CharacterLength(text.substr(at), c);
    if (length == 0 || byte < 0x80 || IsEscapedCharacter(c)) return true;
    at += length;
  }
  return false;
}

std::string TextEncoding::EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    if (byte < 0x80) {
      if (byte == '\r') out += "\\r";
      else if (byte == '\n') out += "\\n";
      else if (byte == '\t') out += "\\t";
      else AppendHexByte(out, byte);
      ++at;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(text.substr(at), c);
    if (length == 0) {
      AppendHexByte(out, byte);
      ++at;
    } else {
      if (IsEscapedCharacter(c)) {
        for (std::size_t i = 0; i < length; ++i) AppendHexByte(out, static_cast<unsigned char>(text[at + i]));
      } else {
        out.append(text.substr(at, length));
      }
      at += length;
    }
  }
  return out;
}

std::string_view TextEncoding::Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // Back to the first byte of the character the cut falls in, when the bytes before the
  // cut start a valid character that the cut would split.
  std::size_t cut = maxBytes;
  for (std::size_t back = 1; back <= 3 && back <= cut; ++back) {
    const std::size_t start = cut - back;
    const auto byte = static_cast<unsigned char>(text[start]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    char32_t c = 0;
    const std::size_t length = byte < 0x80 ? 1 : Utf8CharacterLength(text.substr(start), c);
    if (length > back) cut = start;
    break;
  }
  return text.substr(0, cut);
}

std::string_view TextEncoding::Utf8Characters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(text.substr(at), c);
    at += length == 0 ? 1 : length;
  }
  return text.substr(0, at);
}

std::size_t TextEncoding::Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    char32_t c = 0;
    const std::size_t length = Utf8CharacterLength(text.substr(at), c);
    at += length == 0 ? 1 : length;
  }
  return count;
}

std::string TextEncoding::Abbreviate(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  std::string out(Utf8Prefix(text, maxBytes));
  out += " ... (";
  out += std::to_string(text.size());
  out += " bytes)";
  return out;
}
