/*
 * Checks typed names and prepares relayed text for display. Both paths share one character test,
 * but a name is refused whole while relayed text is repaired and kept.
 */
#include "ui/framework/PlayerText.h"

#include <utf8.h>

#include "platform/TextParse.h"

namespace {

// Characters that steer how a line is laid out or read rather than being seen.
bool IsControlOrFormatting(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

bool PlayerText::IsAcceptableName(std::string_view text) {
  // Validity is checked first because utf8::next throws on malformed bytes, and the loop below
  // does not catch.
  if (!utf8::is_valid(text.begin(), text.end())) return false;
  for (auto it = text.begin(); it != text.end();) {
    const char32_t c = utf8::next(it, text.end());
    if (IsControlOrFormatting(c) || c == U'<' || c == U'>') return false;
  }
  return true;
}

std::function<bool(const std::string&)> PlayerText::NameFilter(std::function<bool(const std::string&)> send) {
  return [send = std::move(send)](const std::string& text) {
    if (!IsAcceptableName(text)) return false;
    return send ? send(text) : true;
  };
}

std::string PlayerText::ForRichText(std::string_view text, std::size_t maxChars) {
  std::string kept;
  // A UTF-8 character takes at most 4 bytes, so this bounds the buffer for a long input.
  kept.reserve(text.size() < maxChars * 4 ? text.size() : maxChars * 4);
  std::size_t count = 0;
  auto it = text.begin();
  while (it != text.end() && count < maxChars) {
    char32_t c = 0xFFFD;
    try {
      c = utf8::next(it, text.end());
    } catch (const utf8::exception&) {
      ++it;  // one bad byte becomes one replacement character
    }
    // Dropped characters do not count towards maxChars, while replacement characters do.
    if (IsControlOrFormatting(c)) continue;
    utf8::append(c, std::back_inserter(kept));
    ++count;
  }
  // Escaping comes last, so the cut cannot split an escape and the added characters do not use up
  // the limit.
  return TextParse::EscapeRichText(kept);
}
