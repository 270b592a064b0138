#pragma once
// Wire strings: the readers of utf16, ascii and utf16[N] fields, and the conversions
// between the client's UTF-8 text and the wire's UTF-16LE and ASCII bytes. Bad input is
// replaced, never thrown: invalid UTF-8, lone surrogates and an odd trailing byte become
// U+FFFD in UTF-16 text, and every character or byte outside ASCII becomes "?" in ASCII
// text. The only failure is a field that runs past the end of its frame, which throws
// NetReadPastEnd from the reader.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class NetReader;

// How a counted string field is encoded.
enum class WireEncoding : uint8_t {
  Utf16,  // utf16: UTF-16LE, no terminator, no byte-order mark
  Ascii,  // ascii
};

class StringHelper {
 public:
  // utf16: a u16 byte count n, then n bytes of UTF-16LE.
  static std::string ReadStringFromBinary(NetReader& reader);
  // A u16 byte count n, then n bytes in the given encoding (Ascii for ascii fields).
  static std::string ReadStringFromBinary(NetReader& reader, WireEncoding encoding);
  // utf16[N] with N = length when unicode is true (2N bytes), otherwise N bytes of
  // ASCII; the text before the first NUL, all N characters when there is none. A length
  // of 0 or less reads nothing.
  static std::string ReadFixedLengthString(NetReader& reader, int32_t length, bool unicode);
  // The text before its first NUL character; the whole text when it holds none.
  static std::string TrimString(std::string_view text);

  // Conversions at the wire boundary.
  static std::string DecodeUtf16Le(std::span<const uint8_t> bytes);
  static std::string DecodeAscii(std::span<const uint8_t> bytes);
  // Append the encoded text to out: UTF-16LE code units (surrogate pairs above U+FFFF),
  // or one ASCII byte per character.
  static void AppendUtf16Le(std::string_view text, std::vector<uint8_t>& out);
  static void AppendAscii(std::string_view text, std::vector<uint8_t>& out);
};
