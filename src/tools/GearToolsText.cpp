#include "tools/GearToolsText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/TextParse.h"

namespace {
// The non-finite values are written as words the table reader refuses, so that a row
// holding one cannot silently come back as a number.
std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}
}  // namespace

std::string GearToolsText::Float(float value) {
  if (!std::isfinite(value)) return NonFinite(value);
  // %g with 7 significant digits: trailing zeros dropped, exponent notation below
  // 1E-04 and from 1E+07 on, the exponent at least two digits.
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

std::string GearToolsText::Decimal8(double value) {
  if (!std::isfinite(value)) return NonFinite(value);
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8);
  if (ec != std::errc()) return "0";
  std::string text(buffer, end);
  const size_t point = text.find('.');
  if (point != std::string::npos) {
    size_t last = text.find_last_not_of('0');
    if (last == point) --last;
    text.erase(last + 1);
  }
  // A value that rounds to nothing is plain "0", without a sign.
  if (text == "-0") text = "0";
  return text;
}

std::optional<int32_t> GearToolsText::ParseInt(std::string_view text) {
  int32_t value = 0;
  if (!TextParse::TryParseExact(text, value)) return std::nullopt;
  return value;
}

std::optional<float> GearToolsText::ParseFloat(std::string_view text) {
  // One optional sign, then a digit or the point: no blanks, "inf", "nan" or hex.
  const char* first = text.data();
  const char* last = first + text.size();
  const char* body = first;
  if (body != last && (*body == '+' || *body == '-')) ++body;
  if (body == last || !((*body >= '0' && *body <= '9') || *body == '.')) return std::nullopt;
  if (*first == '+') ++first;
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}
