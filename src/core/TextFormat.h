#pragma once
// TextFormat: the one place numbers, dates and composite texts are written, the way
// .NET Framework writes them with the invariant culture, independent of the process
// locale. Every screen formats through it.
//
// Numbers (Number):
// - Digits: integers keep all of theirs; a double is first rounded to 15 significant
//   digits and a float to 7 (2/3 is "0.666666666666667", 16777216f with "N0"
//   "16,777,220"). "R" writes the 15 (7) digits when they read back as the same value,
//   else 17 (9). "G16" and up, "E15" and up read 17 (float: "G8", "E7": 9).
// - Standard formats (letter case-insensitive, except that "e" and "g" write a lower-
//   case "e"): "N<d>" (group separators, d decimals, 2 when omitted), "F<d>" (fixed),
//   "P<d>" (times 100, grouped, then " %"), "E<d>" (d.ddddddE+ddd, 6 decimals when
//   omitted), "D<d>" (integers, at least d digits), "G<d>" or empty (at most d
//   significant digits, or the type's; exponent form "E+XX" once the exponent reaches
//   past them or below -4), "X<d>" (integers: the 64-bit two's complement in hex, so a
//   negative 32-bit value shows 16 digits). "" and "G" of an integer write every digit.
// - Custom patterns: "0" (a digit always shown), "#" (a digit shown when significant),
//   "." (the decimal point), "," between digit placeholders (group separators) or just
//   before the point or the end (divides by 1000 each), "%" and "‰" (multiply by 100,
//   1000 and are shown), "E0", "E+0", "E-0" (exponent form), quoted or backslash-
//   escaped literals, other characters as literals in their place among the digits, and
//   up to three sections "positive;negative;zero". So "0.#" writes 2.5 as "2.5" and 2
//   as "2", "#,##0" writes 1234567 as "1,234,567", "(###) ###" 123456 as "(123) 456".
// - Rounding is to the nearest, halves away from zero, on those digits: 0.125 with
//   "0.##" is "0.13", 2.5 with "N0" is "3". (Callers that round to an integer
//   themselves use RoundHalfToEven.)
// - The section is chosen by the value's sign and chosen again after rounding: a
//   value that rounds to zero takes the zero section, or the first one, and is written
//   without its sign ("0;-0;zero" writes 0.0853f as "zero", "0;(0)" -0.4 as "0").
//
// Composite texts (Format): "{index[,alignment][:format]}" items filled from the
// arguments, "{{" and "}}" for braces, also inside an item's format ("{0:0}}}" is the
// format "0}"). The index follows the brace at once ("{ 0}" is malformed); spaces may
// follow the index and surround the alignment. A positive alignment pads on the left,
// a negative one on the right ("{0,-25}"). Widths count UTF-16 code units: a character
// outside the Basic Multilingual Plane (four UTF-8 bytes) counts two, any other one.
// An alignment of 1,000,000 or more is refused. A malformed text (an unclosed brace,
// an index without an argument, a bad or too wide alignment, a number format its
// argument cannot take, such as "D" of a double) is logged and returned
// as it stands, so a broken localised text still shows.
//
// Dates (Date): custom date-time patterns ("yyyy/M/d h:mm tt", "HH:mm", "MMM d yyyy")
// and the one-letter standard ones ("d", "D", "f", "F", "g", "G", "M", "O", "R", "s",
// "t", "T", "u", "U", "Y"; empty is "G"). "f" and "F" runs write tenths down to 100-ns
// ticks; an "F" run that writes nothing drops the "." before it. Inside quotes a
// backslash escapes the next character; "%x" is the letter x alone as a custom pattern.
// Names, designators and the standard patterns are those of the culture asked for:
// the invariant culture (texts read back, sent or stored) unless a caller shows the
// text to the player, in the culture of the client's language (ShownCulture). A
// malformed pattern is logged and returned as it stands.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class DateTime;
enum class SystemLanguage : int32_t;

class TextFormat {
 public:
  // One argument of a composite text.
  class Arg {
   public:
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) Arg(T v)
        : mValue(static_cast<int64_t>(v)) {}
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>) Arg(T v)
        : mValue(static_cast<uint64_t>(v)) {}
    Arg(bool v) : mValue(std::string_view(v ? "True" : "False")) {}
    Arg(double v) : mValue(v) {}
    Arg(float v) : mValue(v) {}
    Arg(std::string_view v) : mValue(v) {}
    Arg(const std::string& v) : mValue(std::string_view(v)) {}
    Arg(const char* v) : mValue(std::string_view(v ? v : "")) {}

    // The argument written with a number format (ignored for texts). A format that
    // cannot write the value ("D" of a double, an unknown letter) is logged and the
    // value written in the general form; TryToString returns false for it instead.
    std::string ToString(std::string_view format) const;
    bool TryToString(std::string_view format, std::string& out) const;

   private:
    std::variant<int64_t, uint64_t, double, float, std::string_view> mValue;
  };

  // The cultures whose date names the client shows: en-US, zh-CN, zh-TW.
  enum class Culture : uint8_t { Invariant, English, ChineseSimplified, ChineseTraditional };
  // A language's culture: English and the Chinese ones (the undivided Chinese as the
  // simplified one); any other language is the invariant culture.
  static Culture CultureOf(SystemLanguage language);
  // The culture of the texts the player reads: the client's language's
  // (Localization::language()), whatever the device's language is.
  static Culture ShownCulture();
  // The culture's 12-hour clock pattern with its AM/PM designator: "h:mmtt" in English
  // and the invariant culture, "tth:mm" in the Chinese ones.
  static std::string_view ClockTimePattern(Culture culture);

  static std::string Number(int64_t value, std::string_view format = {});
  static std::string Number(uint64_t value, std::string_view format = {});
  static std::string Number(int32_t value, std::string_view format = {}) { return Number(int64_t{value}, format); }
  static std::string Number(double value, std::string_view format = {});
  static std::string Number(float value, std::string_view format = {});

  // To the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static double RoundHalfToEven(double value);
  static float RoundHalfToEven(float value);
  // The same as an integer, saturated at the ends of the 64-bit range; NaN gives 0.
  static int64_t RoundHalfToEvenToInt64(double value);

  template <class... Args>
  static std::string Format(std::string_view format, const Args&... args) {
    const Arg list[] = {Arg(args)..., Arg(std::string_view())};
    return FormatList(format, std::span<const Arg>(list, sizeof...(Args)));
  }
  static std::string FormatList(std::string_view format, std::span<const Arg> args);

  static std::string Date(const DateTime& value, std::string_view format, Culture culture = Culture::Invariant);
};
