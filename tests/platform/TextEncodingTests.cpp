#include <gtest/gtest.h>

#include "platform/TextEncoding.h"

#include <string>
#include <vector>

TEST(TextEncoding, DisplayWidthCountsWideCharactersTwice) {
  struct Case {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},
      {"Aria", 4},
      {"艾莉亚", 6},     // CJK ideographs
      {"Aria·艾", 7},    // Latin, a middle dot (narrow), one ideograph
      {"【破】", 6},     // CJK brackets
      {"カタカナ", 8},   // katakana
      {"ｶﾀ", 2},         // halfwidth katakana
      {"Ａ１", 4},       // fullwidth forms
      {"한글", 4},       // Hangul syllables
      {"e\xCC\x81", 1},  // e and a combining acute accent
      {"a\xE2\x80\x8B"
       "b",
       2},                      // a zero-width space between
      {"\xF0\xA0\x80\x80", 2},  // U+20000, outside the Basic Multilingual Plane
      {"\xF0\x9F\x98\x80", 2},  // a wide emoji
      {"a\xFF"
       "b",
       3},              // a byte that is no UTF-8 counts one
      {"\xE8\x89", 2},  // a cut-short sequence: each byte one
      {"\xC0\xAF", 2},  // an overlong form: each byte one
  };
  for (const Case& c : cases) EXPECT_EQ(TextEncoding::DisplayWidth(c.text), c.width) << '"' << c.text << '"';
}

// A table of names padded to one column width: what follows each name starts at the
// same display column, whatever the script; a name wider than the column is kept whole.
TEST(TextEncoding, PaddedNamesLineUpTheNextColumn) {
  const std::vector<std::string> names = {"Aria", "艾莉亚", "Bo 博", "雷恩Ren", "", "Wolfgang"};
  for (const std::string& name : names) {
    const std::string row = TextEncoding::PadToDisplayWidth(name, 12) + "| dealt";
    EXPECT_EQ(TextEncoding::DisplayWidth(row.substr(0, row.find('|'))), 12) << '"' << row << '"';
    EXPECT_EQ(row.substr(0, name.size()), name);
  }
  EXPECT_EQ(TextEncoding::PadToDisplayWidth("艾莉亚", 6), "艾莉亚");
  EXPECT_EQ(TextEncoding::PadToDisplayWidth("阿尔卡迪乌斯大帝", 12), "阿尔卡迪乌斯大帝");
  EXPECT_EQ(TextEncoding::PadToDisplayWidth("艾莉亚", 7), "艾莉亚 ");
}

TEST(TextEncoding, EscapeControlsKeepsReadableTextOnOneLine) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const Case cases[] = {
      {"plain text: {0} / \\ \"q\"", "plain text: {0} / \\ \"q\""},
      {"a\r\nb", "a\\r\\nb"},
      {"col\tcol", "col\\tcol"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
      {"del\x7f", "del\\x7F"},
      {"\x01\x1f", "\\x01\\x1F"},
      {"中文 與 繁體 😀", "中文 與 繁體 😀"},
      {"csi\xC2\x9B"
       "2J",
       "csi\\xC2\\x9B2J"},                                // a C1 control, as UTF-8
      {"line\xE2\x80\xA8sep", "line\\xE2\\x80\\xA8sep"},  // U+2028
      {"bad\xFF", "bad\\xFF"},
      {"cut\xE4\xB8", "cut\\xE4\\xB8"},
      {"\xE4\xB8"
       "A",
       "\\xE4\\xB8A"},
      {"over\xC0\xAF", "over\\xC0\\xAF"},         // an overlong '/'
      {"sur\xED\xA0\x80", "sur\\xED\\xA0\\x80"},  // a surrogate
      {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},           // U+00A0 is no control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(TextEncoding::EscapeControls(c.text), c.escaped);
    EXPECT_EQ(TextEncoding::NeedsEscaping(c.text), c.text != c.escaped);
  }
}

TEST(TextEncoding, PrefixesCutBetweenCharacters) {
  const std::string cjk = "中文字";  // three bytes each
  struct Case {
    std::string text;
    size_t max;
    std::string prefix;
  };
  const Case cases[] = {
      {cjk, 9, cjk},
      {cjk, 100, cjk},
      {cjk, 8, "中文"},
      {cjk, 6, "中文"},
      {cjk, 5, "中"},
      {cjk, 2, ""},
      {cjk, 0, ""},
      {"ab", 1, "a"},
      {"a😀", 4, "a"},
      {"\xFF\xFF\xFF", 2, "\xFF\xFF"},
      {"a\x80\x80\x80\x80", 3, "a\x80\x80"},  // stray continuation bytes count one each
  };
  for (const Case& c : cases) EXPECT_EQ(TextEncoding::Utf8Prefix(c.text, c.max), c.prefix) << c.text << " " << c.max;
  EXPECT_EQ(TextEncoding::Abbreviate(cjk, 9), cjk);
  EXPECT_EQ(TextEncoding::Abbreviate(cjk, 5), "中 ... (9 bytes)");
  // By characters: whole ones, the whole text when it has fewer.
  EXPECT_EQ(TextEncoding::Utf8Characters(cjk, 2), "中文");
  EXPECT_EQ(TextEncoding::Utf8Characters(cjk, 5), cjk);
  EXPECT_EQ(TextEncoding::Utf8Characters("😀ab", 1), "😀");
  EXPECT_EQ(TextEncoding::Utf8Characters("\xFF\xE4"
                                         "a",
                                         2),
            "\xFF\xE4");  // invalid bytes count one each
  EXPECT_EQ(TextEncoding::Utf8Characters(cjk, 0), "");
  // The length counts as Utf8Characters does: the whole text is its length's characters.
  for (const std::string_view text : {std::string_view(cjk), std::string_view("😀ab"),
                                      std::string_view("\xFF\xE4"
                                                       "a")})
    EXPECT_EQ(TextEncoding::Utf8Characters(text, TextEncoding::Utf8Length(text)), text) << text;
  EXPECT_EQ(TextEncoding::Utf8Length("😀ab"), 3u);
}
