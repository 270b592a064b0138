#include "net/StringHelper.h"

#include <algorithm>
#include <iterator>

#include <utf8.h>

#include "net/NetReader.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsLeadSurrogate(uint16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsTrailSurrogate(uint16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

uint16_t UnitAt(std::span<const uint8_t> bytes, std::size_t index) {
  return static_cast<uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

// Output iterator for utfcpp's UTF-16 conversion: each code unit lands as two bytes, low first.
class Utf16LeWriter {
 public:
  explicit Utf16LeWriter(std::vector<uint8_t>& out) : mOut(&out) {}
  Utf16LeWriter& operator*() { return *this; }
  Utf16LeWriter& operator++() { return *this; }
  Utf16LeWriter operator++(int) { return *this; }
  Utf16LeWriter& operator=(uint16_t unit) {
    mOut->push_back(static_cast<uint8_t>(unit & 0xFF));
    mOut->push_back(static_cast<uint8_t>(unit >> 8));
    return *this;
  }

 private:
  std::vector<uint8_t>* mOut;
};

// The length of the leading run of ASCII bytes.
std::size_t AsciiPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

}  // namespace

std::string StringHelper::ReadStringFromBinary(NetReader& reader) {
  return ReadStringFromBinary(reader, WireEncoding::Utf16);
}

std::string StringHelper::ReadStringFromBinary(NetReader& reader, WireEncoding encoding) {
  const uint16_t count = reader.ReadU16();
  const std::span<const uint8_t> bytes = reader.ReadBytes(count);
  return encoding == WireEncoding::Ascii ? DecodeAscii(bytes) : DecodeUtf16Le(bytes);
}

std::string StringHelper::ReadFixedLengthString(NetReader& reader, int32_t length, bool unicode) {
  if (length <= 0) return std::string();
  const auto units = static_cast<std::size_t>(length);
  if (!unicode) {
    const std::span<const uint8_t> bytes = reader.ReadBytes(units);
    const auto nul = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return DecodeAscii(bytes.first(static_cast<std::size_t>(nul - bytes.begin())));
  }
  // Cutting at the first NUL unit before decoding gives the same text as decoding the
  // whole field and cutting it, without converting the padding.
  const std::span<const uint8_t> bytes = reader.ReadBytes(2 * units);
  std::size_t used = 0;
  while (used < units && UnitAt(bytes, used) != 0) ++used;
  return DecodeUtf16Le(bytes.first(2 * used));
}

std::string StringHelper::TrimString(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

std::string StringHelper::DecodeUtf16Le(std::span<const uint8_t> bytes) {
  std::string text;
  const std::size_t units = bytes.size() / 2;
  text.reserve(units);
  auto out = std::back_inserter(text);
  for (std::size_t i = 0; i < units; ++i) {
    const uint16_t unit = UnitAt(bytes, i);
    if (unit < 0x80) {
      text.push_back(static_cast<char>(unit));
      continue;
    }
    char32_t cp = unit;
    if (IsLeadSurrogate(unit) && i + 1 < units && IsTrailSurrogate(UnitAt(bytes, i + 1))) {
      cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (UnitAt(bytes, i + 1) - 0xDC00);
      ++i;
    } else if (IsLeadSurrogate(unit) || IsTrailSurrogate(unit)) {
      cp = kReplacement;  // a surrogate without its partner
    }
    out = utf8::unchecked::append(static_cast<uint32_t>(cp), out);
  }
  if (bytes.size() % 2 != 0) out = utf8::unchecked::append(static_cast<uint32_t>(kReplacement), out);
  return text;
}

std::string StringHelper::DecodeAscii(std::span<const uint8_t> bytes) {
  std::string text(bytes.size(), '?');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] < 0x80) text[i] = static_cast<char>(bytes[i]);
  }
  return text;
}

void StringHelper::AppendUtf16Le(std::string_view text, std::vector<uint8_t>& out) {
  const std::size_t ascii = AsciiPrefix(text);
  const std::size_t start = out.size();
  out.resize(start + 2 * ascii);
  for (std::size_t i = 0; i < ascii; ++i) {
    out[start + 2 * i] = static_cast<uint8_t>(text[i]);
    out[start + 2 * i + 1] = 0;
  }
  const std::string_view rest = text.substr(ascii);
  if (rest.empty()) return;
  if (utf8::is_valid(rest.begin(), rest.end())) {
    utf8::unchecked::utf8to16(rest.begin(), rest.end(), Utf16LeWriter(out));
    return;
  }
  std::string clean;
  utf8::replace_invalid(rest.begin(), rest.end(), std::back_inserter(clean), static_cast<uint32_t>(kReplacement));
  utf8::unchecked::utf8to16(clean.begin(), clean.end(), Utf16LeWriter(out));
}

void StringHelper::AppendAscii(std::string_view text, std::vector<uint8_t>& out) {
  const std::size_t ascii = AsciiPrefix(text);
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii));
  std::string_view rest = text.substr(ascii);
  if (rest.empty()) return;
  std::string clean;
  if (!utf8::is_valid(rest.begin(), rest.end())) {
    // Each malformed sequence counts as one character outside ASCII.
    utf8::replace_invalid(rest.begin(), rest.end(), std::back_inserter(clean), static_cast<uint32_t>('?'));
    rest = clean;
  }
  // Valid UTF-8 from here: one "?" per lead byte, continuation bytes dropped.
  for (const char c : rest) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(byte);
    } else if (byte >= 0xC0) {
      out.push_back('?');
    }
  }
}
