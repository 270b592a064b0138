#include "core/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "core/Localization.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Log.h"

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... × 10^point, so the first
// `point` digits are the integer part (zeros assumed past the end, none before 0).
// No leading or trailing zeros; zero has no digits, point 0 and no sign.
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }

  void Normalise() {
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    point -= static_cast<int>(lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
      point = 0;
      negative = false;
    }
  }

  // Keeps the first `keep` digits (none when negative), rounding half away from zero.
  void KeepDigits(long keep) {
    if (keep >= static_cast<long>(digits.size())) return;
    if (keep < 0) {
      digits.clear();
      Normalise();
      return;
    }
    const auto k = static_cast<std::size_t>(keep);
    const bool up = digits[k] >= '5';
    digits.resize(k);
    if (up) {
      std::size_t i = k;
      while (i > 0 && digits[i - 1] == '9') --i;
      digits.resize(i);
      if (i == 0) {
        digits.push_back('1');
        ++point;
      } else {
        ++digits[i - 1];
      }
    }
    Normalise();
  }

  // Keeps `decimals` digits after the point (may be negative).
  void Round(int decimals) { KeepDigits(static_cast<long>(point) + decimals); }

  // Moves the point by a power of ten (percent, per mille, thousands scaling).
  void Scale(int power) {
    if (!IsZero()) point += power;
  }

  std::string IntegerDigits() const {
    if (point <= 0) return {};
    std::string out = digits.substr(0, static_cast<std::size_t>(std::min<int>(point, static_cast<int>(digits.size()))));
    if (point > static_cast<int>(digits.size())) out.append(static_cast<std::size_t>(point) - digits.size(), '0');
    return out;
  }

  // The integer digits, "0" when there are none.
  std::string WholeDigits() const {
    std::string out = IntegerDigits();
    if (out.empty()) out.push_back('0');
    return out;
  }

  // The digits after the point, without trailing zeros.
  std::string FractionDigits() const {
    if (point >= static_cast<int>(digits.size())) return {};
    if (point >= 0) return digits.substr(static_cast<std::size_t>(point));
    return std::string(static_cast<std::size_t>(-point), '0') + digits;
  }
};

// What a value is, for the digits a format starts from.
enum class Kind { Integer, Double, Float };

// A double's or float's digits rounded (halves away from zero) to `significant`
// significant ones; 0 keeps them all. They are read from the exact binary value
// (40 correctly rounded digits stand in for it), so a value is rounded once.
Decimal FromBinary(double value, int significant) {
  Decimal d;
  d.negative = std::signbit(value);
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value), std::chars_format::scientific, 39);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  for (const char c : text.substr(0, e))
    if (c >= '0' && c <= '9') d.digits.push_back(c);
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  d.point = exponent + 1;
  d.Normalise();
  if (significant > 0) d.KeepDigits(significant);
  return d;
}

Decimal FromUnsigned(uint64_t value, bool negative) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(value);
  d.point = static_cast<int>(d.digits.size());
  d.Normalise();
  return d;
}

Decimal FromSigned(int64_t value) {
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return FromUnsigned(magnitude, value < 0);
}

std::string Grouped(const std::string& integer) {
  std::string out;
  const std::size_t n = integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(integer[i]);
  }
  return out;
}

// Appends "." and the fraction digits, nothing when there are none.
//
// Texts here are built by appending, not with `text = "0"` or `"." + text`: g++ 12 at
// -O3 inlines those into a memcpy whose range it cannot bound and reports a false
// -Wrestrict overlap (GCC bug 105329), which -Werror turns into a failed Release build.
void AppendFraction(std::string& out, std::string_view fraction) {
  if (fraction.empty()) return;
  out.push_back('.');
  out.append(fraction);
}

std::string Sign(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

// The exponent of the scientific forms: the letter, a sign ('+' only when asked) and
// at least `minDigits` digits.
void AppendExponent(std::string& out, int exponent, char letter, std::size_t minDigits, bool plus) {
  out.push_back(letter);
  if (exponent < 0) out.push_back('-');
  else if (plus) out.push_back('+');
  std::string e = std::to_string(std::abs(exponent));
  if (e.size() < minDigits) out.append(minDigits - e.size(), '0');
  out += e;
}

// "N", "F", "P" bodies: fixed decimals, with or without groups.
std::string Fixed(Decimal d, int decimals, bool groups) {
  d.Round(decimals);
  const std::string integer = d.WholeDigits();
  std::string out = Sign(d) + (groups ? Grouped(integer) : integer);
  if (decimals > 0) {
    std::string fraction = d.FractionDigits();
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    AppendFraction(out, fraction);
  }
  return out;
}

// "G": at most `maxDigits` significant digits, in plain notation unless the exponent
// reaches past them or below 10^-5; then d.dddE+XX.
std::string General(Decimal d, int maxDigits, char letter) {
  d.KeepDigits(maxDigits);
  if (d.IsZero()) return "0";
  const bool scientific = d.point > maxDigits || d.point < -3;
  std::string out = Sign(d);
  if (scientific) {
    out += d.digits.substr(0, 1);
    AppendFraction(out, std::string_view(d.digits).substr(1));
    AppendExponent(out, d.point - 1, letter, 2, true);
    return out;
  }
  out += d.WholeDigits();
  AppendFraction(out, d.FractionDigits());
  return out;
}

// "E": one digit, `decimals` more after the point, and a three-digit exponent.
std::string Exponential(Decimal d, int decimals, char letter) {
  d.KeepDigits(decimals + 1);
  std::string out = Sign(d);
  std::string digits = d.IsZero() ? std::string("0") : d.digits;
  digits.resize(static_cast<std::size_t>(decimals) + 1, '0');
  out.push_back(digits[0]);
  AppendFraction(out, std::string_view(digits).substr(1));
  AppendExponent(out, d.IsZero() ? 0 : d.point - 1, letter, 3, true);
  return out;
}

// The value as "0.<digits>e<point>", for reading a candidate back.
std::string Scientific(const Decimal& d) {
  std::string out = d.negative ? "-0." : "0.";
  out += d.IsZero() ? std::string("0") : d.digits;
  out.push_back('e');
  out += std::to_string(d.point);
  return out;
}

// "R": the value's 15 (float: 7) significant digits when they read back as the same
// value, else 17 (float: 9).
// Written in the general form with that many digits at most.
template <class Float>
std::string RoundTrip(Float value) {
  constexpr bool isDouble = std::is_same_v<Float, double>;
  const auto digits = [&](int n) { return FromBinary(static_cast<double>(value), n); };
  const int shortDigits = isDouble ? 15 : 7;
  Decimal d = digits(shortDigits);
  const std::string text = Scientific(d);
  Float back{};
  std::from_chars(text.data(), text.data() + text.size(), back);
  if (back == value) return General(std::move(d), shortDigits, 'E');
  return General(digits(isDouble ? 17 : 9), isDouble ? 17 : 9, 'E');
}

// --- Custom patterns ---------------------------------------------------------------

constexpr std::string_view kPerMille = "\xE2\x80\xB0";  // U+2030

// Bytes of the UTF-8 character starting at `lead` (1 for a stray byte).
std::size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Steps over a quoted literal or an escaped character starting at `i`; returns the
// index of its last byte. Other characters are returned as they are.
std::size_t SkipLiteral(std::string_view pattern, std::size_t i) {
  const char c = pattern[i];
  if (c == '\'' || c == '"') {
    const std::size_t close = pattern.find(c, i + 1);
    return close == std::string_view::npos ? pattern.size() - 1 : close;
  }
  if (c == '\\' && i + 1 < pattern.size())
    return std::min(pattern.size() - 1, i + CharLength(static_cast<unsigned char>(pattern[i + 1])));
  return i;
}

// The start of section `which` (0 positive, 1 negative, 2 zero) of a pattern; a
// missing or empty section is the first one.
std::size_t FindSection(std::string_view pattern, int which) {
  if (which == 0) return 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::size_t end = SkipLiteral(pattern, i);
    if (end != i || pattern[i] != ';') {
      i = end;
      continue;
    }
    if (--which != 0) continue;
    return i + 1 < pattern.size() && pattern[i + 1] != ';' ? i + 1 : 0;
  }
  return 0;
}

// A section up to its unquoted ';'.
std::string_view SectionAt(std::string_view pattern, std::size_t start) {
  for (std::size_t i = start; i < pattern.size(); ++i) {
    const std::size_t end = SkipLiteral(pattern, i);
    if (end == i && pattern[i] == ';') return pattern.substr(start, i - start);
    i = end;
  }
  return pattern.substr(start);
}

// An exponent of a custom format: "E0", "E+0" or "E-0" with one or more zeros.
struct Exponent {
  std::size_t end = 0;  // just past its zeros
  int zeros = 0;        // their count
  bool plus = false;    // "E+": a sign on positive exponents too
};

// The exponent an 'E' or 'e' at `i` starts; none when it starts none.
std::optional<Exponent> ExponentAt(std::string_view s, std::size_t i) {
  Exponent e;
  std::size_t j = i + 1;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
    e.plus = s[j] == '+';
    ++j;
  }
  if (j >= s.size() || s[j] != '0') return std::nullopt;
  while (j < s.size() && s[j] == '0') {
    ++e.zeros;
    ++j;
  }
  e.end = j;
  return e;
}

// What a section's placeholders ask for.
struct Layout {
  int placeholders = 0;  // '0' and '#', integer and fraction
  int point = -1;        // placeholders before the decimal point
  int firstZero = std::numeric_limits<int>::max();
  int lastZero = 0;  // one past the last '0'
  bool groups = false;
  bool scientific = false;
  int scale = 0;  // power of ten applied before rounding
};

Layout ReadLayout(std::string_view s) {
  Layout l;
  int commaAt = -1;  // placeholders before the last run of commas
  int commas = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    switch (c) {
      case '#':
        ++l.placeholders;
        break;
      case '0':
        l.firstZero = std::min(l.firstZero, l.placeholders);
        l.lastZero = ++l.placeholders;
        break;
      case '.':
        if (l.point < 0) l.point = l.placeholders;
        break;
      case ',':
        if (l.placeholders > 0 && l.point < 0) {
          if (commaAt == l.placeholders) {
            ++commas;
            break;
          }
          if (commaAt >= 0) l.groups = true;
          commaAt = l.placeholders;
          commas = 1;
        }
        break;
      case '%':
        l.scale += 2;
        break;
      case 'E':
      case 'e':
        if (const auto e = ExponentAt(s, i)) {
          l.scientific = true;
          i = e->end - 1;
        }
        break;
      default:
        if (s.substr(i, kPerMille.size()) == kPerMille) {
          l.scale += 3;
          i += kPerMille.size() - 1;
        } else {
          i = SkipLiteral(s, i);
        }
        break;
    }
  }
  if (l.point < 0) l.point = l.placeholders;
  if (commaAt >= 0) {
    if (commaAt == l.point) l.scale -= 3 * commas;
    else l.groups = true;
  }
  return l;
}

std::string Custom(Decimal d, std::string_view pattern) {
  std::size_t start = FindSection(pattern, d.IsZero() ? 2 : (d.negative ? 1 : 0));
  std::string_view s = SectionAt(pattern, start);
  Layout l = ReadLayout(s);
  if (!d.IsZero()) {
    d.Scale(l.scale);
    d.KeepDigits(l.scientific ? l.placeholders : static_cast<long>(d.point) + l.placeholders - l.point);
    if (d.IsZero()) {
      // Rounded to zero: the zero section, when there is one, writes it.
      const std::size_t zero = FindSection(pattern, 2);
      if (zero != start) {
        start = zero;
        s = SectionAt(pattern, start);
        l = ReadLayout(s);
      }
    }
  }
  const int minInteger = l.firstZero < l.point ? l.point - l.firstZero : 0;
  const int minFraction = l.lastZero > l.point ? l.point - l.lastZero : 0;  // negated count
  int position = l.scientific ? l.point : std::max(d.point, l.point);       // of the next digit, 1 = units
  int excess = l.scientific ? 0 : d.point - l.point;  // integer digits beyond the placeholders (< 0: missing)
  std::size_t next = 0;
  std::string out = start == 0 && d.negative ? "-" : "";
  const auto put = [&](char digit) {
    out.push_back(digit);
    if (l.groups && position > 1 && (position - 1) % 3 == 0) out.push_back(',');
  };
  bool pointWritten = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (excess > 0 && (c == '#' || c == '0' || c == '.')) {
      for (; excess > 0; --excess, --position) put(next < d.digits.size() ? d.digits[next++] : '0');
    }
    switch (c) {
      case '#':
      case '0': {
        char digit = 0;
        if (excess < 0) {
          ++excess;
          if (position <= minInteger) digit = '0';
        } else if (next < d.digits.size()) {
          digit = d.digits[next++];
        } else if (position > minFraction) {
          digit = '0';
        }
        if (digit != 0) put(digit);
        --position;
        break;
      }
      case '.':
        if (position == 0 && !pointWritten &&
            (minFraction < 0 || (l.point < l.placeholders && next < d.digits.size()))) {
          out.push_back('.');
          pointWritten = true;
        }
        break;
      case ',':
        break;
      case '\'':
      case '"': {
        const std::size_t close = s.find(c, i + 1);
        const std::size_t end = close == std::string_view::npos ? s.size() : close;
        out.append(s.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      case '\\':
        if (i + 1 < s.size()) {
          const std::size_t end = SkipLiteral(s, i);
          out.append(s.substr(i + 1, end - i));
          i = end;
        }
        break;
      case 'E':
      case 'e': {
        const auto e = ExponentAt(s, i);
        if (!e) {
          out.push_back(c);
          break;
        }
        if (l.scientific) {
          AppendExponent(out, d.IsZero() ? 0 : d.point - l.point, c, static_cast<std::size_t>(std::min(e->zeros, 10)),
                         e->plus);
          l.scientific = false;
        } else {
          out.append(s.substr(i, e->end - i));  // a second exponent is a literal
        }
        i = e->end - 1;
        break;
      }
      default:
        out.push_back(c);
        break;
    }
  }
  return out;
}

// A standard format: one letter and at most two precision digits (-1 when none).
bool IsStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty() || format.size() > 3) return false;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (format.size() > 1) {
    int p = 0;
    for (const char digit : format.substr(1)) {
      if (digit < '0' || digit > '9') return false;
      p = p * 10 + (digit - '0');
    }
    precision = p;
  }
  letter = c;
  return true;
}

// Every digit of an integer, or a floating value's general form.
std::string Plain(Kind kind, const Decimal& d, char letter = 'E') {
  if (kind == Kind::Integer) return Sign(d) + d.WholeDigits();
  return General(d, kind == Kind::Double ? 15 : 7, letter);
}

// "X": the 64-bit two's complement in hexadecimal, at least `digits` of them.
std::string Hexadecimal(uint64_t bits, int digits, bool lower) {
  std::string out;
  do {
    out.insert(out.begin(), (lower ? "0123456789abcdef" : "0123456789ABCDEF")[bits & 15]);
    bits >>= 4;
  } while (bits != 0);
  if (static_cast<int>(out.size()) < digits) out.insert(0, static_cast<std::size_t>(digits) - out.size(), '0');
  return out;
}

// Writes the value into `out`. `make(n)` gives its digits rounded to n significant ones
// (integers ignore n); `bits` are an integer's two's complement. False, with the
// value's general form in `out`, when the format does not apply to the value (an
// unknown letter, "D" or "X" of a floating value).
template <class Make>
bool FormatNumber(Kind kind, std::string_view format, const Make& make, uint64_t bits, std::string& out) {
  const int standard = kind == Kind::Double ? 15 : (kind == Kind::Float ? 7 : 0);
  const int extended = kind == Kind::Double ? 17 : (kind == Kind::Float ? 9 : 0);
  char letter = 'G';
  int precision = -1;
  if (!format.empty() && !IsStandard(format, letter, precision)) {
    out = Custom(make(standard), format);
    return true;
  }
  const bool lower = letter >= 'a';
  const bool integral = kind == Kind::Integer;
  switch (lower ? static_cast<char>(letter - 'a' + 'A') : letter) {
    case 'N':
      out = Fixed(make(standard), precision < 0 ? 2 : precision, true);
      return true;
    case 'F':
      out = Fixed(make(standard), precision < 0 ? 2 : precision, false);
      return true;
    case 'P': {
      Decimal d = make(standard);
      d.Scale(2);
      out = Fixed(std::move(d), precision < 0 ? 2 : precision, true);
      out += " %";
      return true;
    }
    case 'E': {
      const int decimals = precision < 0 ? 6 : precision;
      out = Exponential(make(decimals + 1 > standard ? extended : standard), decimals, lower ? 'e' : 'E');
      return true;
    }
    case 'G':
      if (precision <= 0) out = Plain(kind, make(standard), lower ? 'e' : 'E');
      else out = General(make(precision > standard ? extended : standard), precision, lower ? 'e' : 'E');
      return true;
    case 'R':
      if (!integral) break;  // the callers read floating values back themselves
      out = Plain(kind, make(0));
      return true;
    case 'D':
      if (!integral) break;
      {
        const Decimal d = make(0);
        std::string integer = d.WholeDigits();
        if (static_cast<int>(integer.size()) < precision)
          integer.insert(0, static_cast<std::size_t>(precision) - integer.size(), '0');
        out = Sign(d) + integer;
      }
      return true;
    case 'X':
      if (!integral) break;
      out = Hexadecimal(bits, precision, lower);
      return true;
    default:
      break;
  }
  out = Plain(kind, make(standard));
  return false;
}

// The number formats of each value type; false as FormatNumber.
bool NumberText(int64_t value, std::string_view format, std::string& out) {
  const Decimal d = FromSigned(value);
  return FormatNumber(
      Kind::Integer, format, [&](int) { return d; }, static_cast<uint64_t>(value), out);
}

bool NumberText(uint64_t value, std::string_view format, std::string& out) {
  const Decimal d = FromUnsigned(value, false);
  return FormatNumber(
      Kind::Integer, format, [&](int) { return d; }, value, out);
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

bool IsRoundTrip(std::string_view format) { return format.size() == 1 && (format[0] == 'R' || format[0] == 'r'); }

template <class Float>
bool NumberText(Float value, std::string_view format, std::string& out) {
  if (!std::isfinite(value)) {
    out = NonFinite(static_cast<double>(value));
    return true;
  }
  if (IsRoundTrip(format)) {
    out = RoundTrip(value);
    return true;
  }
  const Kind kind = std::is_same_v<Float, double> ? Kind::Double : Kind::Float;
  return FormatNumber(
      kind, format, [&](int significant) { return FromBinary(static_cast<double>(value), significant); }, 0, out);
}

template <class T>
std::string NumberOrGeneral(T value, std::string_view format) {
  std::string out;
  if (!NumberText(value, format, out)) Log::Warning("TextFormat: unsupported number format \"{0}\"", format);
  return out;
}

// Length in UTF-16 code units of UTF-8 text.
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b & 0xC0) == 0x80) continue;  // continuation
    units += b >= 0xF0 ? 2 : 1;
  }
  return units;
}

// Widths from this bound up are refused: a localised text could otherwise ask for a
// gigabyte of padding.
constexpr std::size_t kAlignmentLimit = 1'000'000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits from `i` on, read without overflow: reading stops growing the value
// once it reaches the limit, so such a value stays at or above it.
std::size_t ReadNumber(std::string_view text, std::size_t& i) {
  std::size_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i)
    if (value < kAlignmentLimit) value = value * 10 + static_cast<std::size_t>(text[i] - '0');
  return value;
}

std::size_t SkipSpaces(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// --- Dates -------------------------------------------------------------------------

// The names a custom pattern shows.
struct CultureNames {
  std::array<const char*, 12> months;
  std::array<const char*, 12> abbreviatedMonths;
  std::array<const char*, 7> days;
  std::array<const char*, 7> abbreviatedDays;
  const char* am;
  const char* pm;
  const char* era;
};

// A culture's names and the patterns its standard formats stand for.
struct CultureData {
  CultureNames names;
  const char* shortDate;
  const char* longDate;
  const char* shortTime;
  const char* longTime;
  const char* fullDateTime;
  const char* monthDay;
  const char* yearMonth;
  // Hour on the 12-hour clock with the AM/PM designator where the culture writes it:
  // after the time in English, before it in the Chinese cultures.
  const char* clockTime = "h:mmtt";
};

constexpr std::array<const char*, 12> kEnglishMonths{"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 12> kEnglishShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kEnglishDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kEnglishShortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kNumberedMonths{"1月", "2月", "3月", "4月",  "5月",  "6月",
                                                      "7月", "8月", "9月", "10月", "11月", "12月"};
constexpr std::array<const char*, 7> kChineseDays{"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

constexpr CultureNames kEnglishNames{kEnglishMonths, kEnglishShortMonths, kEnglishDays, kEnglishShortDays, "AM", "PM",
                                     "A.D."};

constexpr CultureData kInvariant{
    .names = kEnglishNames,
    .shortDate = "MM/dd/yyyy",
    .longDate = "dddd, dd MMMM yyyy",
    .shortTime = "HH:mm",
    .longTime = "HH:mm:ss",
    .fullDateTime = "dddd, dd MMMM yyyy HH:mm:ss",
    .monthDay = "MMMM dd",
    .yearMonth = "yyyy MMMM",
};
constexpr CultureData kEnglish{
    .names = kEnglishNames,
    .shortDate = "M/d/yyyy",
    .longDate = "dddd, MMMM d, yyyy",
    .shortTime = "h:mm tt",
    .longTime = "h:mm:ss tt",
    .fullDateTime = "dddd, MMMM d, yyyy h:mm:ss tt",
    .monthDay = "MMMM d",
    .yearMonth = "MMMM yyyy",
};
constexpr CultureData kChineseSimplified{
    .names = {{"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"},
              kNumberedMonths,
              kChineseDays,
              {"周日", "周一", "周二", "周三", "周四", "周五", "周六"},
              "上午",
              "下午",
              "A.D."},
    .shortDate = "yyyy/M/d",
    .longDate = "yyyy'年'M'月'd'日'",
    .shortTime = "H:mm",
    .longTime = "H:mm:ss",
    .fullDateTime = "yyyy'年'M'月'd'日' H:mm:ss",
    .monthDay = "M月d日",
    .yearMonth = "yyyy'年'M'月'",
    .clockTime = "tth:mm",
};
constexpr CultureData kChineseTraditional{
    .names = {kNumberedMonths,
              kNumberedMonths,
              kChineseDays,
              {"週日", "週一", "週二", "週三", "週四", "週五", "週六"},
              "上午",
              "下午",
              "A.D."},
    .shortDate = "yyyy/M/d",
    .longDate = "yyyy'年'M'月'd'日'",
    .shortTime = "tt hh:mm",
    .longTime = "tt hh:mm:ss",
    .fullDateTime = "yyyy'年'M'月'd'日' tt hh:mm:ss",
    .monthDay = "M月d日",
    .yearMonth = "yyyy'年'M'月'",
    .clockTime = "tth:mm",
};

const CultureData& DataOf(TextFormat::Culture culture) {
  switch (culture) {
    case TextFormat::Culture::English:
      return kEnglish;
    case TextFormat::Culture::ChineseSimplified:
      return kChineseSimplified;
    case TextFormat::Culture::ChineseTraditional:
      return kChineseTraditional;
    default:
      return kInvariant;
  }
}

std::string Padded(int64_t value, std::size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

// "+8", "+08" or "+08:00" for one, two or three letters.
std::string Offset(int minutes, std::size_t run) {
  std::string out = minutes < 0 ? "-" : "+";
  const int magnitude = std::abs(minutes);
  out += Padded(magnitude / 60, run >= 2 ? 2 : 1);
  if (run >= 3) {
    out.push_back(':');
    out += Padded(magnitude % 60, 2);
  }
  return out;
}

// A custom date pattern; false when it is malformed (an unclosed quote, a trailing
// backslash or '%', more than seven fraction digits).
bool CustomDate(const DateTime& value, std::string_view format, const CultureNames& names, std::string& out) {
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'y':
        out += run <= 2 ? Padded(value.Year() % 100, run) : Padded(value.Year(), run);
        break;
      case 'M':
        if (run >= 4) out += names.months[static_cast<std::size_t>(value.Month() - 1)];
        else if (run == 3) out += names.abbreviatedMonths[static_cast<std::size_t>(value.Month() - 1)];
        else out += Padded(value.Month(), run);
        break;
      case 'd':
        if (run >= 4) out += names.days[static_cast<std::size_t>(value.DayOfWeek())];
        else if (run == 3) out += names.abbreviatedDays[static_cast<std::size_t>(value.DayOfWeek())];
        else out += Padded(value.Day(), run);
        break;
      case 'H':
        out += Padded(value.Hour(), std::min<std::size_t>(run, 2));
        break;
      case 'h':
        out += Padded(value.Hour() % 12 == 0 ? 12 : value.Hour() % 12, std::min<std::size_t>(run, 2));
        break;
      case 'm':
        out += Padded(value.Minute(), std::min<std::size_t>(run, 2));
        break;
      case 's':
        out += Padded(value.Second(), std::min<std::size_t>(run, 2));
        break;
      case 'f':
      case 'F': {
        if (run > 7) return false;
        std::string digits = Padded(value.Ticks() % DateTime::kTicksPerSecond, 7).substr(0, run);
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // Nothing written: the decimal point before the run goes too.
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        const std::string_view designator = value.Hour() < 12 ? names.am : names.pm;
        out += run == 1 ? designator.substr(
                              0, designator.empty() ? 0 : CharLength(static_cast<unsigned char>(designator[0])))
                        : designator;
        break;
      }
      case 'g':
        out += names.era;
        break;
      case 'z':
        out += Offset(Clock::ZoneOffsetMinutes(DateTime(value.Ticks(), DateTimeKind::Local)), run);
        break;
      case 'K':
        run = 1;
        if (value.Kind() == DateTimeKind::Utc) out.push_back('Z');
        else out += Offset(Clock::ZoneOffsetMinutes(value), 3);
        break;
      case '\'':
      case '"': {
        std::size_t j = i + 1;
        for (; j < format.size() && format[j] != c; ++j) {
          if (format[j] == '\\') {
            if (++j == format.size()) return false;
          }
          out.push_back(format[j]);
        }
        if (j == format.size()) return false;
        i = j + 1;
        continue;
      }
      case '\\':
        if (i + 1 == format.size()) return false;
        out.push_back(format[i + 1]);
        i += 2;
        continue;
      case '%': {
        // "%d": the next character alone as a custom pattern.
        if (i + 1 == format.size() || format[i + 1] == '%') return false;
        const std::size_t length =
            std::min(CharLength(static_cast<unsigned char>(format[i + 1])), format.size() - i - 1);
        if (!CustomDate(value, format.substr(i + 1, length), names, out)) return false;
        i += 1 + length;
        continue;
      }
      default:
        out.append(format.substr(i, run));
        break;
    }
    i += run;
  }
  return true;
}

// The pattern a one-letter standard date format stands for; empty when it is none.
std::string_view StandardDate(char letter, const CultureData& patterns, std::string& joined) {
  // A date pattern and a time pattern, a space between, kept in `joined`.
  const auto dateAndTime = [&joined](std::string_view date, std::string_view time) -> std::string_view {
    joined.assign(date).append(" ").append(time);
    return joined;
  };
  switch (letter) {
    case 'd':
      return patterns.shortDate;
    case 'D':
      return patterns.longDate;
    case 'f':
      return dateAndTime(patterns.longDate, patterns.shortTime);
    case 'F':
    case 'U':
      return patterns.fullDateTime;
    case 'g':
      return dateAndTime(patterns.shortDate, patterns.shortTime);
    case 'G':
      return dateAndTime(patterns.shortDate, patterns.longTime);
    case 'm':
    case 'M':
      return patterns.monthDay;
    case 'o':
    case 'O':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK";
    case 'r':
    case 'R':
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
      return patterns.shortTime;
    case 'T':
      return patterns.longTime;
    case 'u':
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'y':
    case 'Y':
      return patterns.yearMonth;
    default:
      return {};
  }
}

}  // namespace

std::string TextFormat::Number(int64_t value, std::string_view format) { return NumberOrGeneral(value, format); }
std::string TextFormat::Number(uint64_t value, std::string_view format) { return NumberOrGeneral(value, format); }
std::string TextFormat::Number(double value, std::string_view format) { return NumberOrGeneral(value, format); }
std::string TextFormat::Number(float value, std::string_view format) { return NumberOrGeneral(value, format); }

double TextFormat::RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

float TextFormat::RoundHalfToEven(float value) {
  return static_cast<float>(RoundHalfToEven(static_cast<double>(value)));
}

int64_t TextFormat::RoundHalfToEvenToInt64(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfToEven(value);
  if (rounded >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (rounded <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

bool TextFormat::Arg::TryToString(std::string_view format, std::string& out) const {
  return std::visit(
      [&](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string_view>) {
          out.assign(value);
          return true;
        } else {
          return NumberText(value, format, out);
        }
      },
      mValue);
}

std::string TextFormat::Arg::ToString(std::string_view format) const {
  std::string out;
  if (!TryToString(format, out)) Log::Warning("TextFormat: unsupported number format \"{0}\"", format);
  return out;
}

std::string TextFormat::FormatList(std::string_view format, std::span<const Arg> args) {
  std::string out;
  // Room for the format's own text only: a short result stays in the string itself.
  out.reserve(format.size());
  const auto fail = [&](const char* why) {
    Log::Warning("TextFormat: {0} in \"{1}\"", why, format);
    return std::string(format);
  };
  const std::size_t n = format.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        ++i;
        continue;
      }
      return fail("a lone closing brace");
    }
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    // "{index[ ][,[ ][-]width[ ]][:format]}": the index starts right after the brace.
    std::size_t p = i + 1;
    if (p == n) return fail("an unclosed brace");
    if (!IsDigit(format[p])) return fail("a bad item");
    const std::size_t index = ReadNumber(format, p);
    if (index >= args.size()) return fail("an item without its argument");
    p = SkipSpaces(format, p);
    std::size_t width = 0;
    bool left = false;
    if (p < n && format[p] == ',') {
      p = SkipSpaces(format, p + 1);
      left = p < n && format[p] == '-';
      if (left) ++p;
      if (p == n || !IsDigit(format[p])) return fail("a bad alignment");
      width = ReadNumber(format, p);
      p = SkipSpaces(format, p);
      if (width >= kAlignmentLimit || (p < n && format[p] != ':' && format[p] != '}')) return fail("a bad alignment");
    }
    // The item's format runs to the first lone '}'; "{{" and "}}" in it are braces.
    std::string itemFormat;
    if (p < n && format[p] == ':') {
      for (++p; p < n; ++p) {
        const char f = format[p];
        if (f == '{' || f == '}') {
          if (p + 1 < n && format[p + 1] == f) ++p;
          else if (f == '{') return fail("a bad item");
          else break;
        }
        itemFormat.push_back(f);
      }
    }
    if (p == n) return fail("an unclosed brace");
    if (format[p] != '}') return fail("a bad item");
    std::string text;
    if (!args[index].TryToString(itemFormat, text)) return fail("a format its argument cannot take");
    const std::size_t length = Utf16Length(text);
    if (length < width) {
      if (left) text.append(width - length, ' ');
      else text.insert(0, width - length, ' ');
    }
    out += text;
    i = p;
  }
  return out;
}

TextFormat::Culture TextFormat::CultureOf(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::English:
      return Culture::English;
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      return Culture::ChineseSimplified;
    case SystemLanguage::ChineseTraditional:
      return Culture::ChineseTraditional;
    default:
      return Culture::Invariant;
  }
}

std::string_view TextFormat::ClockTimePattern(Culture culture) { return DataOf(culture).clockTime; }

TextFormat::Culture TextFormat::ShownCulture() { return CultureOf(Localization::language()); }

std::string TextFormat::Date(const DateTime& value, std::string_view format, Culture culture) {
  const CultureData& data = DataOf(culture);
  std::string joined;
  std::string_view pattern = format;
  DateTime shown = value;
  const CultureNames* shownNames = &data.names;
  if (format.size() <= 1) {
    const char letter = format.empty() ? 'G' : format[0];
    pattern = StandardDate(letter, data, joined);
    if (letter == 'U') shown = value.ToUniversal();
    // The round-trip, RFC 1123 and sortable forms are the same in every culture.
    if (std::string_view("oOrRsu").find(letter) != std::string_view::npos) shownNames = &kInvariant.names;
  }
  std::string out;
  if (pattern.empty() || !CustomDate(shown, pattern, *shownNames, out)) {
    Log::Warning("TextFormat: a bad date format \"{0}\"", format);
    return std::string(format);
  }
  return out;
}
