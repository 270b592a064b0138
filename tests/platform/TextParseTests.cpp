#include <gtest/gtest.h>

#include "platform/TextParse.h"

TEST(TextParse, Int32Table) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0", true, 0},          {" 225 ", true, 225},    {"+7", true, 7},
      {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0}, {"-2147483649", false, 0}, {"", false, 0},
      {"   ", false, 0},        {"+", false, 0},         {"--1", false, 0},
      {"+-1", false, 0},        {"1.5", false, 0},       {"12a", false, 0},
      {"0x10", false, 0},       {"1 2", false, 0},       {"99999999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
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
