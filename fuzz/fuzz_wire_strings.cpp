// The wire strings: UTF-16LE and ASCII decoding, the counted and fixed-length string
// fields, and UTF-8 checking, with the round trip UTF-8 -> UTF-16LE -> UTF-8.
// Input: the bytes, read both as wire bytes and as UTF-8 text.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"
#include "platform/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (!TextEncoding::IsValidUtf8(StringHelper::DecodeUtf16Le(bytes))) FuzzFail("DecodeUtf16Le gave invalid UTF-8");
  if (!TextEncoding::IsValidUtf8(StringHelper::DecodeAscii(bytes))) FuzzFail("DecodeAscii gave invalid UTF-8");

  std::vector<uint8_t> utf16;
  StringHelper::AppendUtf16Le(text, utf16);
  if (utf16.size() % 2 != 0) FuzzFail("AppendUtf16Le wrote an odd byte count");
  const std::string back = StringHelper::DecodeUtf16Le(utf16);
  if (TextEncoding::IsValidUtf8(text) && back != text) FuzzFail("valid UTF-8 did not survive UTF-16LE");
  std::vector<uint8_t> ascii;
  StringHelper::AppendAscii(text, ascii);
  for (const uint8_t b : ascii) {
    if (b >= 0x80) FuzzFail("AppendAscii wrote a byte outside ASCII");
  }
  StringHelper::TrimString(text);
  StringHelper::GetMixedStringLength(text);

  try {
    NetReader reader(bytes);
    StringHelper::ReadStringFromBinary(reader);
    StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii);
    const int32_t length = size > 0 ? static_cast<int8_t>(data[0]) : 0;
    StringHelper::ReadFixedLengthString(reader, length, true);
    StringHelper::ReadFixedLengthString(reader, length, false);
  } catch (const NetReadPastEnd&) {
  }
  return 0;
}
