/*
 * Checks TextFormat against tables of literal results: Number for single values, Format for texts
 * with numbered items, Date for DateTime patterns, and the separate half-to-even rounding helpers.
 * Number formats round halves away from zero, so the two kinds of rounding must not be mixed up.
 * Texts and date patterns that cannot be read are expected back exactly as written. Tests that
 * feed such input switch the log's stderr output off at the start and on again at the end, because
 * that switch is shared by the whole process. Where the log entry itself matters, a LogCapture
 * made for each row keeps the rows apart.
 */
#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/Localization.h"
#include "platform/DateTime.h"
#include "platform/Log.h"

namespace {

TEST(TextFormat, IntegersWithStandardAndCustomFormats) {
  struct Case {
    int64_t value;
    const char* format;
    const char* text;
  };
  // D pads the digits and leaves the sign out of the count, so -5 with D3 is "-005", and it never
  // shortens 123. A second section replaces the minus sign, hence "(3)". The smallest int64 has no
  // positive counterpart in 64 bits, so its digits cannot be taken from a plain negation.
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

// Rounding works on the value's 15 (float: 7) significant digits, halves away from zero.
TEST(TextFormat, FloatingPointRoundsHalfAwayFromZeroAndTrimsOptionalDigits) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  };
  // Optional digits vanish on both sides of the point: "##.##" writes 0.5 as ".5" and 100 as "100"
  // with no point. Grouping has to follow rounding, because 999.5 becomes 1000 and only then needs
  // its comma. A percent sign inside a number format multiplies by 100, so 0.25 with "0%" is
  // "25%".
  for (const Case& c : {
           Case{2.5, "N0", "3"},           Case{3.5, "N0", "4"},        Case{-2.5, "N0", "-3"},
           Case{-0.4, "N0", "0"},  // no sign on a value rounded to zero
           Case{1234.5, "N2", "1,234.50"}, Case{1234.5, "N0", "1,235"}, Case{1234.51, "N0", "1,235"},
           Case{999.5, "N0", "1,000"},  // the carry reaches a new digit
           Case{2.25, "F1", "2.3"},        Case{2.35, "F1", "2.4"},     Case{2.5, "0.#", "2.5"},
           Case{2.0, "0.#", "2"},          Case{0.05, "0.#", "0.1"},    Case{1.0 / 3.0, "0.##", "0.33"},
           Case{0.125, "0.##", "0.13"},    Case{0.375, "0.##", "0.38"}, Case{1.5, "0.00", "1.50"},
           Case{0.5, "##.##", ".5"},       Case{100.0, "##.##", "100"}, Case{0.25, "0%", "25%"},
           Case{0.1, "", "0.1"},           Case{1e20, "", "1E+20"},     Case{123.456, "G", "123.456"},
       }) {
    EXPECT_EQ(TextFormat::Number(c.value, c.format), c.text) << c.value << " " << c.format;
  }
  // A float is written from its own digits, not those of its widening to double.
  EXPECT_EQ(TextFormat::Number(0.1f, "0.##########"), "0.1");
  EXPECT_EQ(TextFormat::Number(12.5f, "0.##"), "12.5");
  // The product is a float too, so its rounding error lies beyond the seven digits that are read,
  // and 0.2 remains.
  EXPECT_EQ(TextFormat::Number(0.002f * 100.0f, "0.##"), "0.2");
  // NaN has no digits to group or round, so the format has no effect on it.
  EXPECT_EQ(TextFormat::Number(std::numeric_limits<double>::quiet_NaN(), "N0"), "NaN");
}

// The digits and forms .NET Framework writes: 15 significant digits for doubles and 7
// for floats, "R" reading back, halves away from zero, sections chosen after rounding.
TEST(TextFormat, NumbersAsDotNetFrameworkWritesThem) {
  // Each row holds finished text because the calls use different overloads: double, float, int64_t
  // and uint64_t.
  struct Case {
    std::string text;
    const char* expected;
  };
  // Seven digits turn 16777216 into 1.677722E7, written 16,777,220. 0.0853 rounds to 0 in the
  // first section, so the zero section is taken, for the negative value as well. G3 switches to an
  // exponent once the number needs more than three digits before the point. Hexadecimal shows the
  // 64-bit pattern, which for -1 is sixteen Fs. The placeholders of "(###) ###-####" fill from the
  // right, so ten digits split into 3, 3 and 4.
  for (const Case& c : {
           Case{TextFormat::Number(0.66666666666666663), "0.666666666666667"},
           Case{TextFormat::Number(0.66666666666666663, "R"), "0.66666666666666663"},
           Case{TextFormat::Number(0.1 + 0.2, "R"), "0.30000000000000004"},
           Case{TextFormat::Number(0.1 + 0.2), "0.3"},
           Case{TextFormat::Number(1.005, "F2"), "1.01"},  // 1.00499999999999989 has 15 digits 1.005
           Case{TextFormat::Number(16777216.0f, "N0"), "16,777,220"},
           Case{TextFormat::Number(8.824208E+10f), "8.824208E+10"},
           Case{TextFormat::Number(0.45611015f, "R"), "0.45611015"},
           Case{TextFormat::Number(1e7f), "1E+07"},
           Case{TextFormat::Number(1234567.0f), "1234567"},
           Case{TextFormat::Number(1e-5), "1E-05"},
           Case{TextFormat::Number(0.0001), "0.0001"},
           Case{TextFormat::Number(1e20, "g"), "1e+20"},
           Case{TextFormat::Number(123456.0, "G3"), "1.23E+05"},
           Case{TextFormat::Number(1234.5678, "E2"), "1.23E+003"},
           Case{TextFormat::Number(0.125, "P1"), "12.5 %"},
           Case{TextFormat::Number(2.5, "0"), "3"},
           Case{TextFormat::Number(-2.5, "0"), "-3"},
           Case{TextFormat::Number(0.125, "F2"), "0.13"},
           Case{TextFormat::Number(0.0853f, "0;-0;zero"), "zero"},
           Case{TextFormat::Number(-0.0853f, "0;-0;zero"), "zero"},
           Case{TextFormat::Number(-0.4, "0;(0)"), "0"},  // no zero section: the first, unsigned
           Case{TextFormat::Number(-0.4, "0.0"), "-0.4"},
           Case{TextFormat::Number(int64_t{1234567890123456789}), "1234567890123456789"},
           Case{TextFormat::Number(std::numeric_limits<uint64_t>::max(), "G"), "18446744073709551615"},
           Case{TextFormat::Number(int64_t{1234567}, "G3"), "1.23E+06"},
           Case{TextFormat::Number(int64_t{255}, "x4"), "00ff"},
           Case{TextFormat::Number(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF"},
           Case{TextFormat::Number(int64_t{1234567890}, "(###) ###-####"), "(123) 456-7890"},
           Case{TextFormat::Number(12345.0, "#.##E+0"), "1.23E+4"},
           Case{TextFormat::Number(0.0125, "0.0\u2030"), "12.5\u2030"},
       }) {
    EXPECT_EQ(c.text, c.expected);
  }
}

// "}}" right after an item's format belongs to the format; an index must follow the
// brace at once; a format the argument cannot take makes the text malformed.
TEST(TextFormat, CompositeItemsParseAsDotNetDoes) {
  Log::SetStderr(false);
  // After the format's 0 the first two braces are an escaped brace within the format and the third
  // closes the item, so the format is "0}" and 5 gives "5}".
  EXPECT_EQ(TextFormat::Format("{0:0}}}", 5), "5}");
  EXPECT_EQ(TextFormat::Format("{0:0}}}}", 5), "{0:0}}}}");  // the format "0}}" is never closed
  // Blanks are allowed after the index, before the width and after it, though not before the index
  // or between the sign and the digits, as the rows below show.
  EXPECT_EQ(TextFormat::Format("{0 }|{0 ,3}|{0, -3 :0}|", 5), "5|  5|5  |");
  // The argument is the double 2.5, so D and x fail here for its type although both are good
  // formats for an integer.
  for (const char* text : {"{ 0}", "{0,- 3}", "{0:D}", "{0:{}", "{0:x}"}) {
    // Made anew for each text, so an entry left by an earlier row cannot satisfy the check.
    LogCapture log;
    EXPECT_EQ(TextFormat::Format(text, 2.5), text);
    EXPECT_FALSE(log.Entries().empty()) << text;
  }
  Log::SetStderr(true);
}

TEST(TextFormat, RoundHalfToEven) {
  struct Case {
    double value;
    double rounded;
  };
  // A tie goes to the even neighbour: 2.5 gives 2, while 1.5 gives 2 and 37.5 gives 38. Values
  // just off the tie round as usual. The expected 0.0 for -0.5 also equals -0.0, so the sign of
  // that zero is not tested.
  for (const Case c : {Case{0.5, 0.0}, Case{1.5, 2.0}, Case{2.5, 2.0}, Case{-0.5, 0.0}, Case{-1.5, -2.0},
                       Case{-2.5, -2.0}, Case{2.4999, 2.0}, Case{2.5001, 3.0}, Case{12.5, 12.0}, Case{37.5, 38.0}}) {
    EXPECT_EQ(TextFormat::RoundHalfToEven(c.value), c.rounded) << c.value;
  }
  EXPECT_EQ(TextFormat::RoundHalfToEven(0.125f * 100.0f), 12.0f);
  // A value beyond the int64 range stops at its limit and NaN becomes 0, since converting either
  // directly is undefined in C++.
  EXPECT_EQ(TextFormat::RoundHalfToEvenToInt64(1e30), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(TextFormat::RoundHalfToEvenToInt64(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(TextFormat, CompositeItemsAlignAndFormatTheirArguments) {
  // A negative width puts the spaces after the text: 6 letters and 19 spaces make 25.
  EXPECT_EQ(TextFormat::Format("{0,-25}|", "Attack"), "Attack                   |");
  EXPECT_EQ(TextFormat::Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(TextFormat::Format("{0:N0} / {1}", 1234567, std::string("max")), "1,234,567 / max");
  EXPECT_EQ(TextFormat::Format("{1}{0}", 1, 2), "21");
  // 12.25 is exact in a float, so this is a true tie and goes up to 12.3. The percent sign stands
  // outside the item and is plain text, so nothing is multiplied by 100.
  EXPECT_EQ(TextFormat::Format("{0:0.#}%", 12.25f), "12.3%");
  // Without a format the first closing brace ends the item and the next two are an escaped one,
  // unlike "{0:0}}}", where the format takes the first pair.
  EXPECT_EQ(TextFormat::Format("{{{0}}}", 7), "{7}");
  EXPECT_EQ(TextFormat::Format("{0,-4}|", "中文"), "中文  |");  // two UTF-16 units wide
  // The lower-case letter formats as F0 does, and the half in 1499.5 goes up.
  EXPECT_EQ(TextFormat::Format("{0:f0} / {1}", 1499.5, 1500), "1500 / 1500");
  EXPECT_EQ(TextFormat::Format("{0}", true), "True");
}

// A broken text is shown as it stands rather than failing.
TEST(TextFormat, MalformedCompositeTextIsReturnedUnchanged) {
  Log::SetStderr(false);
  // With one argument only index 0 exists, so "{1}" is out of range. The others are an item that
  // never closes, a closing brace with no item, and an index or width that is not a plain number.
  // The plain parts come back with the rest, never half formatted.
  for (const char* text : {"{1} left", "{0", "a } b", "{x}", "{0,y}", "{-1}"}) {
    EXPECT_EQ(TextFormat::Format(text, 5), text);
  }
  Log::SetStderr(true);
}

// Widths below 1,000,000 pad; wider ones, overflowing numbers and stray characters are
// malformed items: the text is logged and returned as it stands.
TEST(TextFormat, AlignmentsAreBoundedAndReadWithoutOverflow) {
  Log::SetStderr(false);
  // Named for the side the spaces go on: Left means they come before the digit.
  enum class Pad { Left, Right, Refused };
  struct Case {
    const char* format;
    // The expected length of the whole result, which is at least the one digit of the argument 7;
    // that is why width 0 still gives 1. Refused rows do not use it.
    std::size_t width;
    Pad pad;
  };
  // 999999 and 1000000 stand on either side of the limit, with both signs. The rows around
  // 2147483647 and the row of nines would overflow a 32-bit number if the digits were gathered
  // without a check, and a wrapped value could pass for a small width.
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
    // The text must come back whole and the log must name the alignment as the reason, so a
    // refusal on other grounds does not pass.
    if (c.pad == Pad::Refused) {
      EXPECT_EQ(text, c.format);
      EXPECT_TRUE(log.Contains("a bad alignment")) << c.format;
      continue;
    }
    EXPECT_TRUE(log.Entries().empty()) << c.format;
    // Stops the test on a wrong length, because front and back below need a text that is not
    // empty.
    ASSERT_EQ(text.size(), c.width) << c.format;
    EXPECT_EQ(c.pad == Pad::Left ? text.back() : text.front(), '7') << c.format;
    // With the spaces on the left, the first other character must be the last one, at width - 1.
    // With them on the right, the search starts after the digit and must find nothing. Both hold
    // for width 1 too.
    const std::size_t firstNonSpace = text.find_first_not_of(' ', c.pad == Pad::Left ? 0 : 1);
    EXPECT_EQ(firstNonSpace, c.pad == Pad::Left ? c.width - 1 : std::string::npos) << c.format;
  }
  Log::SetStderr(true);
}

// Fractions from the 100-ns ticks, standard one-letter patterns, the cultures' names,
// and malformed patterns shown as written.
TEST(TextFormat, DateItemsAsDotNetFrameworkWritesThem) {
  // 123 ms and 4567 ticks of 100 ns make a fraction of 0.1234567 s, so all seven digits differ and
  // a dropped or shifted one shows.
  const DateTime t = DateTime::FromDate(2026, 3, 5, 14, 7, 9, 123, DateTimeKind::Utc).AddTicks(4567);
  const DateTime whole = DateTime::FromDate(2026, 3, 5, 9, 7, 9, 0, DateTimeKind::Utc);
  using C = TextFormat::Culture;
  struct Case {
    // Points to one of the two times above, so a row can choose between them without a copy.
    const DateTime* value;
    const char* format;
    C culture;
    const char* text;
  };
  Log::SetStderr(false);
  // Fractions are cut, not rounded: six digits of .1234567 end in 6. A lone "d" is the short date
  // pattern, so "%d" is needed for the bare day number. "o" and "R" look the same in every
  // culture, which is why they are paired with the Chinese ones here. The last four rows are
  // malformed and come back as written.
  for (const Case& c : {
           Case{&t, "ss.fffffff", C::Invariant, "09.1234567"},
           Case{&t, "ss.FFFFFF", C::Invariant, "09.123456"},
           Case{&whole, "ss.FFF", C::Invariant, "09"},  // nothing after the point: no point
           Case{&whole, "ss.fff", C::Invariant, "09.000"},
           Case{&t, "'it\\'s' h", C::Invariant, "it's 2"},
           Case{&t, "%d|%h", C::Invariant, "5|2"},
           Case{&t, "d", C::Invariant, "03/05/2026"},
           Case{&t, "D", C::Invariant, "Thursday, 05 March 2026"},
           Case{&t, "g", C::English, "3/5/2026 2:07 PM"},
           Case{&t, "o", C::ChineseSimplified, "2026-03-05T14:07:09.1234567Z"},
           Case{&t, "R", C::ChineseTraditional, "Thu, 05 Mar 2026 14:07:09 GMT"},
           Case{&t, "h:mmtt", C::English, "2:07PM"},
           Case{&t, "h:mmtt", C::ChineseSimplified, "2:07下午"},
           Case{&whole, "h:mmt", C::ChineseTraditional, "9:07上"},
           Case{&t, "dddd MMMM", C::ChineseSimplified, "星期四 三月"},
           Case{&t, "ddd MMM", C::ChineseTraditional, "週四 3月"},
           Case{&t, "t", C::ChineseTraditional, "下午 02:07"},
           Case{&t, "'open", C::Invariant, "'open"},
           Case{&t, "ss\\", C::Invariant, "ss\\"},
           Case{&t, "ffffffff", C::Invariant, "ffffffff"},
           Case{&t, "x", C::Invariant, "x"},
       }) {
    EXPECT_EQ(TextFormat::Date(*c.value, c.format, c.culture), c.text) << c.format;
  }
  Log::SetStderr(true);
  EXPECT_EQ(TextFormat::CultureOf(SystemLanguage::ChineseTraditional), C::ChineseTraditional);
  // Chinese without a script counts as simplified, and a language with no culture of its own, such
  // as Japanese, uses the invariant one.
  EXPECT_EQ(TextFormat::CultureOf(SystemLanguage::Chinese), C::ChineseSimplified);
  EXPECT_EQ(TextFormat::CultureOf(SystemLanguage::Japanese), C::Invariant);

  // The 12-hour clock: the designator after the time in English, before it in Chinese.
  struct Clock {
    C culture;
    const char* text;
  };
  for (const Clock& c : {Clock{C::Invariant, "2:07PM"}, Clock{C::English, "2:07PM"},
                         Clock{C::ChineseSimplified, "下午2:07"}, Clock{C::ChineseTraditional, "下午2:07"}}) {
    // The culture goes in twice, once to choose the pattern and once to supply the designator's
    // text.
    EXPECT_EQ(TextFormat::Date(t, TextFormat::ClockTimePattern(c.culture), c.culture), c.text);
  }
}

TEST(TextFormat, DatePatterns) {
  const DateTime afternoon = DateTime::FromDate(2026, 3, 5, 14, 7, 9, 0, DateTimeKind::Local);
  // Half past midnight is hour 0, which the 12-hour clock must write as 12 with AM.
  const DateTime midnight = DateTime::FromDate(2026, 12, 25, 0, 30, 0, 0, DateTimeKind::Local);
  struct Case {
    const DateTime* value;
    const char* format;
    const char* text;
  };
  // Rows pass no culture, so the month and day names and AM or PM are expected in English. In
  // "'o''clock'" two quoted parts meet, and the doubled quote writes no apostrophe: the result is
  // "oclock". Characters that are not tokens, such as 月 and 日, pass through without quotes.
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
