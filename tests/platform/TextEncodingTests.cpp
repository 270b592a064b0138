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
