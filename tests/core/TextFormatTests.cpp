#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/DateTime.h"
#include "platform/Log.h"

namespace {

TEST(TextFormat, IntegersWithStandardAndCustomFormats) {
  struct Case {
    int64_t value;
    const char* format;
    const char* text;
  };
  for (const Case& c : {
           Case{0, "N0", "0"},
           Case{999, "N0", "999"},
           Case{1234, "N0", "1,234"},
           Case{-1234567, "N0", "-1,234,567"},
           Case{1234, "N2", "1,234.00"},
           Case{5, "D2", "05"},
           Case{-5, "D3", "-005"},
           Case{123, "D2", "123"},
           Case{5, "00", "05"},
           Case{0, "#", ""},
           Case{1234567, "#,##0", "1,234,567"},
           Case{1234567, "#,##0,", "1,235"},  // a comma before the end divides by 1000
           Case{42, "", "42"},
           Case{42, "0 'pts'", "42 pts"},
           Case{-3, "0;(0)", "(3)"},
           Case{0, "0;(0);zero", "zero"},
           Case{std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
       }) {
    EXPECT_EQ(TextFormat::Number(c.value, c.format), c.text) << c.value << " " << c.format;
  }
}

// Rounding works on the shortest decimal digits of the value, halves to even.
TEST(TextFormat, FloatingPointRoundsHalfToEvenAndTrimsOptionalDigits) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  for (const Case& c : {
           Case{2.5, "N0", "2"},
           Case{3.5, "N0", "4"},
           Case{-2.5, "N0", "-2"},
           Case{-0.4, "N0", "0"},  // no sign on a value rounded to zero
           Case{1234.5, "N2", "1,234.50"},
           Case{1234.5, "N0", "1,234"},
           Case{1234.51, "N0", "1,235"},
           Case{999.5, "N0", "1,000"},  // the carry reaches a new digit
           Case{2.25, "F1", "2.2"},
           Case{2.35, "F1", "2.4"},
           Case{2.5, "0.#", "2.5"},
           Case{2.0, "0.#", "2"},
           Case{0.05, "0.#", "0"},
           Case{1.0 / 3.0, "0.##", "0.33"},
           Case{0.125, "0.##", "0.12"},
           Case{0.375, "0.##", "0.38"},
           Case{1.5, "0.00", "1.50"},
           Case{0.5, "##.##", ".5"},
           Case{100.0, "##.##", "100"},
           Case{0.25, "0%", "25%"},
           Case{0.1, "", "0.1"},
           Case{1e20, "", "1E+20"},
           Case{123.456, "G", "123.456"},
       }) {
    EXPECT_EQ(TextFormat::Number(c.value, c.format), c.text) << c.value << " " << c.format;
  }
  // A float is written from its own digits, not those of its widening to double.
  EXPECT_EQ(TextFormat::Number(0.1f, "0.##########"), "0.1");
  EXPECT_EQ(TextFormat::Number(12.5f, "0.##"), "12.5");
  EXPECT_EQ(TextFormat::Number(0.002f * 100.0f, "0.##"), "0.2");
  EXPECT_EQ(TextFormat::Number(std::numeric_limits<double>::quiet_NaN(), "N0"), "NaN");
}

TEST(TextFormat, RoundHalfToEven) {
  struct Case {
    double value;
    double rounded;
  };
  for (const Case c : {Case{0.5, 0.0}, Case{1.5, 2.0}, Case{2.5, 2.0}, Case{-0.5, 0.0}, Case{-1.5, -2.0},
                       Case{-2.5, -2.0}, Case{2.4999, 2.0}, Case{2.5001, 3.0}, Case{12.5, 12.0}, Case{37.5, 38.0}}) {
    EXPECT_EQ(TextFormat::RoundHalfToEven(c.value), c.rounded) << c.value;
  }
  EXPECT_EQ(TextFormat::RoundHalfToEven(0.125f * 100.0f), 12.0f);
  EXPECT_EQ(TextFormat::RoundHalfToEvenToInt64(1e30), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TextFormat::RoundHalfToEvenToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(TextFormat, CompositeItemsAlignAndFormatTheirArguments) {
  EXPECT_EQ(TextFormat::Format("{0,-25}|", "Attack"), "Attack                   |");
  EXPECT_EQ(TextFormat::Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(TextFormat::Format("{0:N0} / {1}", 1234567, std::string("max")), "1,234,567 / max");
  EXPECT_EQ(TextFormat::Format("{1}{0}", 1, 2), "21");
  EXPECT_EQ(TextFormat::Format("{0:0.#}%", 12.25f), "12.2%");
  EXPECT_EQ(TextFormat::Format("{{{0}}}", 7), "{7}");
  EXPECT_EQ(TextFormat::Format("{0,-4}|", "中文"), "中文  |");  // two UTF-16 units wide
  EXPECT_EQ(TextFormat::Format("{0:f0} / {1}", 1499.5, 1500), "1500 / 1500");
  EXPECT_EQ(TextFormat::Format("{0}", true), "True");
}

// A broken text is shown as it stands rather than failing.
TEST(TextFormat, MalformedCompositeTextIsReturnedUnchanged) {
  Log::SetStderr(false);
  for (const char* text : {"{1} left", "{0", "a } b", "{x}", "{0,y}", "{-1}"}) {
    EXPECT_EQ(TextFormat::Format(text, 5), text);
  }
  Log::SetStderr(true);
}

// Widths below 1,000,000 pad; wider ones, overflowing numbers and stray characters are
// malformed items: the text is logged and returned as it stands.
TEST(TextFormat, AlignmentsAreBoundedAndReadWithoutOverflow) {
  Log::SetStderr(false);
  enum class Pad { Left, Right, Refused };
  struct Case {
    const char* format;
    std::size_t width;
    Pad pad;
  };
  for (const Case& c : {
           Case{"{0,3}", 3, Pad::Left},
           Case{"{0,-3}", 3, Pad::Right},
           Case{"{0, -3 }", 3, Pad::Right},
           Case{"{0,0}", 1, Pad::Left},
           Case{"{0,-0}", 1, Pad::Right},
           Case{"{0,000000000000000000000007}", 7, Pad::Left},  // leading zeros add no width
           Case{"{0,999999}", 999999, Pad::Left},
           Case{"{0,-999999:0}", 999999, Pad::Right},
           Case{"{0,1000000}", 0, Pad::Refused},
           Case{"{0,-1000000}", 0, Pad::Refused},
           Case{"{0,-999999999}", 0, Pad::Refused},
           Case{"{0,277777777:0}", 0, Pad::Refused},
           Case{"{0,2147483647}", 0, Pad::Refused},
           Case{"{0,-2147483648}", 0, Pad::Refused},
           Case{"{0,99999999999999999999999999999999}", 0, Pad::Refused},
           Case{"{0,+5}", 0, Pad::Refused},
           Case{"{0,-}", 0, Pad::Refused},
           Case{"{0,}", 0, Pad::Refused},
           Case{"{0,5x}", 0, Pad::Refused},
       }) {
    LogCapture log;
    const std::string text = TextFormat::Format(c.format, 7);
    if (c.pad == Pad::Refused) {
      EXPECT_EQ(text, c.format);
      EXPECT_TRUE(log.Contains("a bad alignment")) << c.format;
      continue;
    }
    EXPECT_TRUE(log.Entries().empty()) << c.format;
    ASSERT_EQ(text.size(), c.width) << c.format;
    EXPECT_EQ(c.pad == Pad::Left ? text.back() : text.front(), '7') << c.format;
    const std::size_t firstNonSpace = text.find_first_not_of(' ', c.pad == Pad::Left ? 0 : 1);
    EXPECT_EQ(firstNonSpace, c.pad == Pad::Left ? c.width - 1 : std::string::npos) << c.format;
  }
  Log::SetStderr(true);
}

TEST(TextFormat, DatePatterns) {
  const DateTime afternoon = DateTime::FromDate(2026, 3, 5, 14, 7, 9, 0, DateTimeKind::Local);
  const DateTime midnight = DateTime::FromDate(2026, 12, 25, 0, 30, 0, 0, DateTimeKind::Local);
  struct Case {
    const DateTime* value;
    const char* format;
    const char* text;
  };
  for (const Case& c : {
           Case{&afternoon, "yyyy/M/d h:mm tt", "2026/3/5 2:07 PM"},
           Case{&afternoon, "MMM d yyyy h:mm tt", "Mar 5 2026 2:07 PM"},
           Case{&afternoon, "yyyy.M.d", "2026.3.5"},
           Case{&afternoon, "M月d日 HH:mm", "3月5日 14:07"},
           Case{&afternoon, "HH:mm:ss", "14:07:09"},
           Case{&afternoon, "dddd, MMMM dd", "Thursday, March 05"},
           Case{&midnight, "h:mmtt", "12:30AM"},
           Case{&midnight, "HH:mm 'o''clock'", "00:30 oclock"},
           Case{&midnight, "yy-MM-dd", "26-12-25"},
       }) {
    EXPECT_EQ(TextFormat::Date(*c.value, c.format), c.text) << c.format;
  }
}

}  // namespace
