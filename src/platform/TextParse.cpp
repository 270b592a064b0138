/*
 * Trims, compares, splits and converts short texts without regard to the locale. Trimmed texts and
 * lines are views into the caller's characters, which must outlive them. The parsers write their
 * result only on success, so a caller's default survives bad input.
 */
#include "platform/TextParse.h"

#include <charconv>

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
}  // namespace

std::string_view TextParse::TrimStart(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TextParse::Trim(std::string_view s) {
  s = TrimStart(s);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool TextParse::TryParseInt32(std::string_view text, int32_t& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Checked after the sign because from_chars accepts a minus of its own: without this, "+-5"
  // would parse.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  // Wider than the result so that "-2147483648" passes: its digits alone exceed INT32_MAX before
  // the sign is applied.
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses digits with anything behind them, such as "12x", and values too large for 64 bits.
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int32_t>(value);
  return true;
}

std::string TextParse::AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool TextParse::EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool TextParse::StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// An end of line closes the line before it and opens no further one: "a\n\nb\n" gives "a", "" and
// "b".
bool TextParse::Lines::Next(std::string_view& line) {
  if (mRest.empty()) return false;
  size_t end = 0;
  if (mEnds == LineEnds::Any) {
    while (end < mRest.size() && mRest[end] != '\n' && mRest[end] != '\r') ++end;
  } else {
    end = mRest.find('\n');
    if (end == std::string_view::npos) end = mRest.size();
  }
  line = mRest.substr(0, end);
  size_t next = end;
  if (next < mRest.size()) {
    // "\r\n" counts as one end, or it would yield an extra empty line.
    next += (mRest[next] == '\r' && next + 1 < mRest.size() && mRest[next + 1] == '\n') ? 2 : 1;
  }
  // In this mode a "\r" inside the line is kept; only one at its end goes.
  if (mEnds == LineEnds::Lf && line.ends_with('\r')) line.remove_suffix(1);
  mRest.remove_prefix(next);
  return true;
}

std::string TextParse::EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out += c;
    // The zero-width space parts "<" from the name behind it, so "<b>" no longer reads as a tag.
    if (c == '<') out += "\u200B";
  }
  return out;
}

bool TextParse::TryParseHexColor(std::string_view digits, uint8_t (&rgba)[4]) {
  const size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  const bool shortForm = n <= 4;
  // Three or six digits leave alpha at 255.
  uint8_t channels[4] = {255, 255, 255, 255};
  for (size_t c = 0; c < (shortForm ? n : n / 2); ++c) {
    // The short form uses each digit twice: "f80" gives 255, 136, 0.
    const int hi = HexDigit(digits[shortForm ? c : 2 * c]);
    const int lo = HexDigit(digits[shortForm ? c : 2 * c + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<uint8_t>(hi * 16 + lo);
  }
  for (int c = 0; c < 4; ++c) rgba[c] = channels[c];
  return true;
}
