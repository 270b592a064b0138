#include "core/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/TextParse.h"

namespace {

// A finite number as decimal digits: value = 0.d1d2d3... × 10^point, so the first
// `point` digits are the integer part (zeros assumed past the end, none before 0).
// No leading zeros; zero has no digits.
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
    if (digits.empty()) point = 0;
  }

  // Keeps `decimals` digits after the point (may be negative), to the nearest, halves
  // to the even digit.
  void Round(int decimals) {
    const long keep = static_cast<long>(point) + decimals;
    if (keep >= static_cast<long>(digits.size())) return;
    if (keep < 0) {
      digits.clear();
      Normalise();
      return;
    }
    const auto k = static_cast<std::size_t>(keep);
    const char next = digits[k];
    bool up = next > '5';
    if (next == '5') {
      const bool rest = digits.find_first_not_of('0', k + 1) != std::string::npos;
      const bool odd = k > 0 && ((digits[k - 1] - '0') % 2 == 1);
      up = rest || odd;
    }
    digits.resize(k);
    if (up) {
      std::size_t i = k;
      while (i > 0 && digits[i - 1] == '9') {
        digits[i - 1] = '0';
        --i;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++point;
      } else {
        ++digits[i - 1];
      }
    }
    Normalise();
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

template <class Float>
Decimal FromFloat(Float value) {
  Decimal d;
  d.negative = std::signbit(value);
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t e = text.find('e');
  for (const char c : text.substr(0, e))
    if (c >= '0' && c <= '9') d.digits.push_back(c);
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  d.point = exponent + 1;
  d.Normalise();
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

// "N", "F": fixed decimals, with or without groups.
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

// The shortest text: plain notation for moderate exponents, else d.dddE+XX.
std::string General(const Decimal& d) {
  if (d.IsZero()) return "0";
  if (d.point > 15 || d.point < -4) {
    std::string out = Sign(d) + d.digits.substr(0, 1);
    AppendFraction(out, std::string_view(d.digits).substr(1));
    const int exponent = d.point - 1;
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    if (e.size() < 2) e.insert(e.begin(), '0');
    return out + e;
  }
  std::string out = Sign(d) + d.WholeDigits();
  AppendFraction(out, d.FractionDigits());
  return out;
}

// One section of a custom pattern.
struct Section {
  std::string prefix;  // literals before the first digit placeholder
  std::string suffix;  // literals after it
  int minInteger = 0;
  int maxDecimals = 0;
  int minDecimals = 0;
  bool groups = false;
  bool placeholders = false;
  int scale = 0;  // power of ten applied before rounding
};

Section ParseSection(std::string_view pattern) {
  Section s;
  bool fraction = false;
  int integerPlaceholders = 0;
  int firstZero = -1;
  int pendingCommas = 0;
  auto literal = [&](std::string_view text) {
    if (!fraction && pendingCommas > 0) {
      s.scale -= 3 * pendingCommas;
      pendingCommas = 0;
    }
    (s.placeholders ? s.suffix : s.prefix).append(text);
  };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '0' || c == '#') {
      s.placeholders = true;
      if (!fraction) {
        if (pendingCommas > 0) s.groups = true;
        pendingCommas = 0;
        if (c == '0' && firstZero < 0) firstZero = integerPlaceholders;
        ++integerPlaceholders;
      } else {
        ++s.maxDecimals;
        if (c == '0') s.minDecimals = s.maxDecimals;
      }
    } else if (c == '.') {
      if (!fraction) {
        fraction = true;
        s.scale -= 3 * pendingCommas;
        pendingCommas = 0;
      }
    } else if (c == ',') {
      if (!fraction && s.placeholders) ++pendingCommas;
    } else if (c == '%') {
      s.scale += 2;
      literal("%");
    } else if (c == '\\') {
      if (i + 1 < pattern.size()) literal(pattern.substr(++i, 1));
    } else if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      literal(pattern.substr(i + 1, end - i - 1));
      i = end;
    } else {
      literal(pattern.substr(i, 1));
    }
  }
  if (!fraction && pendingCommas > 0) s.scale -= 3 * pendingCommas;
  if (firstZero >= 0) s.minInteger = integerPlaceholders - firstZero;
  return s;
}

std::string Custom(Decimal d, std::string_view pattern) {
  std::vector<std::string_view> sections;
  {
    std::size_t start = 0;
    bool quoted = false;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      const char c = pattern[i];
      if (quoted) {
        if (c == quote) quoted = false;
      } else if (c == '\'' || c == '"') {
        quoted = true;
        quote = c;
      } else if (c == '\\') {
        ++i;
      } else if (c == ';') {
        sections.push_back(pattern.substr(start, i - start));
        start = i + 1;
      }
    }
    sections.push_back(pattern.substr(start));
  }
  bool showSign = true;
  std::string_view chosen = sections[0];
  if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
    chosen = sections[1];
    showSign = false;
  } else if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
    chosen = sections[2];
  }
  const Section s = ParseSection(chosen);
  if (!d.IsZero()) d.point += s.scale;
  d.Round(s.maxDecimals);
  std::string out = showSign ? Sign(d) : "";
  out += s.prefix;
  if (s.placeholders) {
    std::string integer = d.IntegerDigits();
    if (static_cast<int>(integer.size()) < s.minInteger)
      integer.insert(0, static_cast<std::size_t>(s.minInteger) - integer.size(), '0');
    out += s.groups ? Grouped(integer) : integer;
    std::string fraction = d.FractionDigits();
    if (static_cast<int>(fraction.size()) < s.minDecimals) fraction.resize(static_cast<std::size_t>(s.minDecimals), '0');
    AppendFraction(out, fraction);
  }
  return out + s.suffix;
}

// A standard format: one letter and at most two precision digits.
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
  letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
  return true;
}

std::string FormatDecimal(const Decimal& d, std::string_view format, bool integral) {
  if (format.empty()) return General(d);
  char letter = 0;
  int precision = -1;
  if (!IsStandard(format, letter, precision)) return Custom(d, format);
  switch (letter) {
    case 'N': return Fixed(d, precision < 0 ? 2 : precision, true);
    case 'F': return Fixed(d, precision < 0 ? 2 : precision, false);
    case 'G': return General(d);
    case 'D':
      if (integral) {
        std::string integer = d.WholeDigits();
        if (static_cast<int>(integer.size()) < precision)
          integer.insert(0, static_cast<std::size_t>(precision) - integer.size(), '0');
        return Sign(d) + integer;
      }
      break;
    default: break;
  }
  Log::Warning("TextFormat: unsupported number format \"{0}\"", format);
  return General(d);
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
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

// An item's alignment: an optional '-' (pad on the right) and decimal digits. The
// digits are read without overflow: reading stops once the value reaches the limit,
// and such a value is refused like any other malformed alignment.
bool ParseAlignment(std::string_view text, std::size_t& width, bool& left) {
  left = !text.empty() && text.front() == '-';
  if (left) text.remove_prefix(1);
  if (text.empty()) return false;
  width = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    if (width < kAlignmentLimit) width = width * 10 + static_cast<std::size_t>(c - '0');
  }
  return width < kAlignmentLimit;
}

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                           "Saturday"};

std::string Padded(int value, std::size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

}  // namespace

std::string TextFormat::Number(int64_t value, std::string_view format) {
  return FormatDecimal(FromSigned(value), format, true);
}

std::string TextFormat::Number(uint64_t value, std::string_view format) {
  return FormatDecimal(FromUnsigned(value, false), format, true);
}

std::string TextFormat::Number(double value, std::string_view format) {
  if (!std::isfinite(value)) return NonFinite(value);
  return FormatDecimal(FromFloat(value), format, false);
}

std::string TextFormat::Number(float value, std::string_view format) {
  if (!std::isfinite(value)) return NonFinite(value);
  return FormatDecimal(FromFloat(value), format, false);
}

double TextFormat::RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double diff = value - floor;
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

float TextFormat::RoundHalfToEven(float value) { return static_cast<float>(RoundHalfToEven(static_cast<double>(value))); }

int64_t TextFormat::RoundHalfToEvenToInt64(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfToEven(value);
  if (rounded >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (rounded <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

std::string TextFormat::Arg::ToString(std::string_view format) const {
  switch (mValue.index()) {
    case 0: return Number(std::get<int64_t>(mValue), format);
    case 1: return Number(std::get<uint64_t>(mValue), format);
    case 2: return Number(std::get<double>(mValue), format);
    case 3: return Number(std::get<float>(mValue), format);
    default: return std::string(std::get<std::string_view>(mValue));
  }
}

std::string TextFormat::FormatList(std::string_view format, std::span<const Arg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  const auto fail = [&](const char* why) {
    Log::Warning("TextFormat: {0} in \"{1}\"", why, format);
    return std::string(format);
  };
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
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
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    const std::size_t close = format.find('}', i + 1);
    if (close == std::string_view::npos) return fail("an unclosed brace");
    const std::string_view item = format.substr(i + 1, close - i - 1);
    const std::size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::string_view itemFormat = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    const std::size_t comma = head.find(',');
    const auto trim = [](std::string_view t) {
      while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
      while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
      return t;
    };
    const std::string_view indexText = trim(head.substr(0, comma));
    std::size_t index = 0;
    if (!TextParse::TryParseExact(indexText, index)) return fail("a bad item");
    if (index >= args.size()) return fail("an item without its argument");
    std::size_t width = 0;
    bool left = false;
    if (comma != std::string_view::npos && !ParseAlignment(trim(head.substr(comma + 1)), width, left))
      return fail("a bad alignment");
    std::string text = args[index].ToString(itemFormat);
    const std::size_t length = Utf16Length(text);
    if (length < width) {
      if (left) text.append(width - length, ' ');
      else text.insert(0, width - length, ' ');
    }
    out += text;
    i = close;
  }
  return out;
}

std::string TextFormat::Date(const DateTime& value, std::string_view format) {
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    const int hour12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
    switch (c) {
      case 'y':
        out += run == 1 ? std::to_string(value.Year() % 100)
                        : (run == 2 ? Padded(value.Year() % 100, 2) : Padded(value.Year(), run));
        break;
      case 'M':
        if (run >= 4) out += kMonths[static_cast<std::size_t>(value.Month() - 1)];
        else if (run == 3) out += std::string(kMonths[static_cast<std::size_t>(value.Month() - 1)]).substr(0, 3);
        else out += Padded(value.Month(), run);
        break;
      case 'd':
        if (run >= 4) out += kDays[static_cast<std::size_t>(value.DayOfWeek())];
        else if (run == 3) out += std::string(kDays[static_cast<std::size_t>(value.DayOfWeek())]).substr(0, 3);
        else out += Padded(value.Day(), run);
        break;
      case 'H': out += Padded(value.Hour(), std::min<std::size_t>(run, 2)); break;
      case 'h': out += Padded(hour12, std::min<std::size_t>(run, 2)); break;
      case 'm': out += Padded(value.Minute(), std::min<std::size_t>(run, 2)); break;
      case 's': out += Padded(value.Second(), std::min<std::size_t>(run, 2)); break;
      case 'f':
      case 'F': {
        const std::string ms = Padded(value.Millisecond(), 3) + "0000";
        std::string part = ms.substr(0, std::min<std::size_t>(run, 7));
        if (c == 'F') {
          while (!part.empty() && part.back() == '0') part.pop_back();
        }
        out += part;
        break;
      }
      case 't': out += run == 1 ? (value.Hour() < 12 ? "A" : "P") : (value.Hour() < 12 ? "AM" : "PM"); break;
      case '\'':
      case '"': {
        const std::size_t close = format.find(c, i + 1);
        const std::size_t end = close == std::string_view::npos ? format.size() : close;
        out.append(format.substr(i + 1, end - i - 1));
        i = end + 1;
        continue;
      }
      case '\\':
        if (i + 1 < format.size()) out.push_back(format[i + 1]);
        i += 2;
        continue;
      case '%':
        i += 1;  // "%d": a one-letter custom pattern
        continue;
      default: out.append(format.substr(i, run)); break;
    }
    i += run;
  }
  return out;
}
