#pragma once
// TextFormat: the one place numbers, dates and composite texts are written the way
// the client has always shown them, independent of the process locale. Every screen
// formats through it.
//
// Numbers (Number):
// - Standard formats: "N<d>" (group separators, d decimals, 2 when omitted), "F<d>"
//   (fixed, d decimals), "D<d>" (integers, at least d digits), "G" or empty (the
//   shortest text that reads back as the same value). Letters are case-insensitive.
// - Custom patterns: "0" (a digit always shown), "#" (a digit shown when significant),
//   "." (the decimal point), "," between digit placeholders (group separators) or just
//   before the point or the end (divides by 1000 each), "%" (multiplies by 100 and is
//   shown), quoted or backslash-escaped literals, other characters as literals, and up
//   to three sections "positive;negative;zero". So "0.#" writes 2.5 as "2.5" and 2 as
//   "2", "0.##" writes 1/3 as "0.33", "#,##0" writes 1234567 as "1,234,567".
// - Rounding works on the value's shortest decimal text (a float's own digits, not
//   those of its widening to double), to the nearest, with halves to the even digit:
//   0.125 with "0.##" is "0.12", 0.375 is "0.38", 2.5 with "N0" is "2".
// - The separators are "," for groups and "." for the decimal point; a negative value
//   that rounds to zero is written without its sign.
//
// Composite texts (Format): "{index[,alignment][:format]}" items filled from the
// arguments, "{{" and "}}" for braces. A positive alignment pads on the left, a
// negative one on the right ("{0,-25}"). Widths count UTF-16 code units: a character
// outside the Basic Multilingual Plane (four UTF-8 bytes) counts two, any other one.
// An alignment of 1,000,000 or more is refused. A malformed text (an unclosed brace,
// an index without an argument, a bad or too wide alignment) is logged and returned
// as it stands, so a broken localised text still shows.
//
// Dates (Date): custom date-time patterns ("yyyy/M/d h:mm tt", "HH:mm", "MMM d yyyy")
// with English month and day names and the designators "AM" and "PM".

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class DateTime;

class TextFormat {
 public:
  // One argument of a composite text.
  class Arg {
   public:
    template <class T>
      requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>)
    Arg(T v) : mValue(static_cast<int64_t>(v)) {}
    template <class T>
      requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_unsigned_v<T>)
    Arg(T v) : mValue(static_cast<uint64_t>(v)) {}
    Arg(bool v) : mValue(std::string_view(v ? "True" : "False")) {}
    Arg(double v) : mValue(v) {}
    Arg(float v) : mValue(v) {}
    Arg(std::string_view v) : mValue(v) {}
    Arg(const std::string& v) : mValue(std::string_view(v)) {}
    Arg(const char* v) : mValue(std::string_view(v ? v : "")) {}

    // The argument written with a number format (ignored for texts).
    std::string ToString(std::string_view format) const;

   private:
    std::variant<int64_t, uint64_t, double, float, std::string_view> mValue;
  };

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

  static std::string Date(const DateTime& value, std::string_view format);
};
