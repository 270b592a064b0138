#pragma once
// The text toolkit every layer shares: invariant number parsing (never the process
// locale), ASCII case folding and hex digits, and line splitting. Everything here is
// byte-oriented and allocation-free unless it returns a string.
// Users: platform (files, bundles, templates), core (configuration, bundle lists,
// localisation), net (server lists), tables (the table reader, the hot-fix pass).

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

class TextParse {
 public:
  // A signed 32-bit decimal integer with optional surrounding white space and one
  // leading sign. False (out untouched) for anything else, including overflow.
  static bool TryParseInt32(std::string_view text, int32_t& out);
  // The whole text as a decimal integer of T's width: an optional '-' (for signed T),
  // digits, nothing else (no white space, no '+'). False (out untouched) on anything
  // else, overflow included.
  template <std::integral T>
  static bool TryParseExact(std::string_view text, T& out) {
    if (text.empty()) return false;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
  }

  // ASCII white space trimmed from both ends, or from the start only.
  // A player-written text made safe for rich text: a zero-width space after every '<'
  // keeps it from opening a tag.
  static std::string EscapeRichText(std::string_view text);

  static std::string_view Trim(std::string_view text);
  static std::string_view TrimStart(std::string_view text);

  // ASCII case folding; bytes outside A-Z (UTF-8 included) stay as they are.
  static constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
  static std::string AsciiLower(std::string_view text);
  static bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);
  static bool StartsWithIgnoreAsciiCase(std::string_view text, std::string_view prefix);
  // The value of one hex digit (either case), or -1.
  static constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // A colour written as hex digits without its '#': RGB, RGBA (one digit a channel,
  // doubled), RRGGBB or RRGGBBAA, into red, green, blue, alpha (alpha 255 when absent).
  // False, with rgba untouched, for any other length or a non-hex digit.
  static bool TryParseHexColor(std::string_view digits, uint8_t (&rgba)[4]);

  // The text without a leading UTF-8 byte-order mark (EF BB BF), if it has one.
  static constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  }

  // How a text is cut into lines.
  enum class LineEnds {
    // A line ends at LF, CR LF or a lone CR (table texts, bundle-written files).
    Any,
    // A line ends at LF; one CR before the LF is dropped, a lone CR stays in the line
    // (configuration texts, bundle lists).
    Lf,
  };
  // Steps through the lines of a text: Next hands out each line in turn without
  // its ending. A text ending in a line break has no empty line after it; an empty
  // text has no line.
  class Lines {
   public:
    explicit Lines(std::string_view text, LineEnds ends = LineEnds::Any) : mRest(text), mEnds(ends) {}
    bool Next(std::string_view& line);
    // The text not handed out yet.
    std::string_view rest() const { return mRest; }

   private:
    std::string_view mRest;
    LineEnds mEnds;
  };
  // Calls onLine(line) for every line of the text.
  template <class F>
  static void ForEachLine(std::string_view text, LineEnds ends, F&& onLine) {
    Lines lines(text, ends);
    std::string_view line;
    while (lines.Next(line)) onLine(line);
  }
};
