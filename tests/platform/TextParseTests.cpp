/*
 * Pins what the TextParse helpers accept, refuse and hand back, with tables where one rule has
 * several edge cases. The parsers report success through their return value and write the result
 * to an out argument. The tests therefore preload that argument with a recognisable value and
 * check that a refused text leaves it alone. The helpers are plain calls that need no fixture, and
 * the tests share no state.
 */
#include <gtest/gtest.h>

#include "platform/TextParse.h"

#include <string>
#include <vector>

TEST(TextParse, Int32Table) {
  // Blanks around the number and a single leading sign are fine, but anything else left over
  // refuses the whole text. A number one past either limit is refused too, not clamped or wrapped.
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0", true, 0},
      {" 225 ", true, 225},
      {"+7", true, 7},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"--1", false, 0},
      {"+-1", false, 0},
      {"1.5", false, 0},
      {"12a", false, 0},
      {"0x10", false, 0},
      {"1 2", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    // 42 appears in no row, so finding it afterwards proves that a failed parse wrote nothing.
    int32_t out = 42;
    EXPECT_EQ(TextParse::TryParseInt32(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.ok ? c.value : 42) << '"' << c.text << '"';
  }
}

TEST(TextParse, Trim) {
  EXPECT_EQ(TextParse::Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(TextParse::TrimStart("  a "), "a ");
  EXPECT_EQ(TextParse::Trim("   "), "");
}

TEST(TextParse, ExactIntegersAtTheirWidth) {
  int16_t s = 5;
  EXPECT_TRUE(TextParse::TryParseExact("-32768", s));
  EXPECT_EQ(s, INT16_MIN);
  // The exact parser is stricter than TryParseInt32: blanks at either end and a leading plus, both
  // fine there, are refused here.
  for (const char* bad : {"32768", "", " 1", "1 ", "+1", "1.0", "0x1"}) {
    int16_t out = 5;
    EXPECT_FALSE(TextParse::TryParseExact(bad, out)) << '"' << bad << '"';
    EXPECT_EQ(out, 5);
  }
  uint64_t u = 0;
  EXPECT_TRUE(TextParse::TryParseExact("18446744073709551615", u));
  EXPECT_EQ(u, UINT64_MAX);
  // A minus sign is refused for an unsigned target instead of wrapping round to the largest value.
  EXPECT_FALSE(TextParse::TryParseExact("-1", u));
}

TEST(TextParse, AsciiCaseAndHexDigits) {
  EXPECT_EQ(TextParse::AsciiLower("AbZ-\xC3\x84"), "abz-\xC3\x84");  // UTF-8 bytes untouched
  EXPECT_TRUE(TextParse::EqualsIgnoreAsciiCase("File://", "file://"));
  EXPECT_FALSE(TextParse::EqualsIgnoreAsciiCase("ab", "abc"));
  EXPECT_TRUE(TextParse::StartsWithIgnoreAsciiCase("HTTPS://x", "https://"));
  EXPECT_FALSE(TextParse::StartsWithIgnoreAsciiCase("http", "https"));
  EXPECT_EQ(TextParse::HexDigit('0'), 0);
  EXPECT_EQ(TextParse::HexDigit('f'), 15);
  EXPECT_EQ(TextParse::HexDigit('F'), 15);
  EXPECT_EQ(TextParse::HexDigit('g'), -1);
  // '/' comes right before '0' in ASCII and 'g' right after 'f', so these two catch a range check
  // that is off by one.
  EXPECT_EQ(TextParse::HexDigit('/'), -1);
}

TEST(TextParse, HexColorsInEveryLength) {
  struct Case {
    const char* digits;
    bool ok;
    uint8_t r, g, b, a;
  };
  // Three or four digits are doubled one by one, so f80c gives ff, 88, 00, cc. That makes ff88 a
  // short colour with alpha 88, not two full bytes. Without alpha digits the alpha is ff. Lengths
  // 0, 5 and 9 are refused.
  const Case cases[] = {
      {"f80", true, 0xff, 0x88, 0x00, 0xff},
      {"f80c", true, 0xff, 0x88, 0x00, 0xcc},
      {"FF8800", true, 0xff, 0x88, 0x00, 0xff},
      {"ff880010", true, 0xff, 0x88, 0x00, 0x10},
      {"", false, 1, 2, 3, 4},
      {"ff88", true, 0xff, 0xff, 0x88, 0x88},
      {"ff8", true, 0xff, 0xff, 0x88, 0xff},
      {"ff880", false, 1, 2, 3, 4},
      {"gg8800", false, 1, 2, 3, 4},
      {"ff8800100", false, 1, 2, 3, 4},
  };
  for (const Case& c : cases) {
    uint8_t rgba[4] = {1, 2, 3, 4};
    EXPECT_EQ(TextParse::TryParseHexColor(c.digits, rgba), c.ok) << c.digits;
    EXPECT_EQ(rgba[0], c.r) << c.digits;
    EXPECT_EQ(rgba[1], c.g) << c.digits;
    EXPECT_EQ(rgba[2], c.b) << c.digits;
    EXPECT_EQ(rgba[3], c.a) << c.digits;
  }
}

TEST(TextParse, ByteOrderMarkDroppedOnceAndOnlyWhole) {
  // The literal is split because a hex escape takes in as many hex digits as follow, and the
  // letter a is one of them.
  EXPECT_EQ(TextParse::WithoutByteOrderMark("\xEF\xBB\xBF"
                                            "a"),
            "a");
  EXPECT_EQ(TextParse::WithoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF"), "\xEF\xBB\xBF");
  EXPECT_EQ(TextParse::WithoutByteOrderMark("\xEF\xBB"
                                            "a"),
            "\xEF\xBB"
            "a");
  EXPECT_EQ(TextParse::WithoutByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
  EXPECT_EQ(TextParse::WithoutByteOrderMark(""), "");
}

TEST(TextParse, LinesTable) {
  using Ends = TextParse::LineEnds;
  // A line end closes a line and does not open another, so "a\n" is one line and empty text is
  // none. With Lf a lone \r inside a line stays, while one before \n or at the end of the text is
  // dropped.
  struct Case {
    std::string_view text;
    Ends ends;
    std::vector<std::string> lines;
  } cases[] = {
      {"", Ends::Any, {}},
      {"a", Ends::Any, {"a"}},
      {"a\nb\r\nc\rd", Ends::Any, {"a", "b", "c", "d"}},
      {"a\n", Ends::Any, {"a"}},
      {"a\n\nb", Ends::Any, {"a", "", "b"}},
      {"\r\n", Ends::Any, {""}},
      {"a\r\nb\rc\n", Ends::Lf, {"a", "b\rc"}},
      {"a\r", Ends::Lf, {"a"}},
      {"a\n\n", Ends::Lf, {"a", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    TextParse::ForEachLine(c.text, c.ends, [&](std::string_view line) { got.emplace_back(line); });
    EXPECT_EQ(got, c.lines) << testing::PrintToString(std::string(c.text));
  }
}
