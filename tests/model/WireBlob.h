#pragma once
// Builds little-endian message bodies field by field, so that a test reads as the list
// of fields it sends; and captures what a writer appends to a packet.

#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "net/NetPacket.h"
#include "net/StringHelper.h"

class WireBlob {
 public:
  WireBlob& I8(int8_t v) { return Le(static_cast<uint8_t>(v), 1); }
  WireBlob& U8(uint8_t v) { return Le(v, 1); }
  WireBlob& Bool(bool v) { return Le(v ? 1u : 0u, 1); }
  WireBlob& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
  WireBlob& U16(uint16_t v) { return Le(v, 2); }
  WireBlob& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
  WireBlob& I64(int64_t v) { return Le(static_cast<uint64_t>(v), 8); }
  WireBlob& F32(float v) { return Le(std::bit_cast<uint32_t>(v), 4); }
  WireBlob& F64(double v) { return Le(std::bit_cast<uint64_t>(v), 8); }
  // One ASCII character, as a char field carries it.
  WireBlob& Char(char c) { return U8(static_cast<uint8_t>(c)); }
  // utf16[N]: the text's UTF-16LE units, then NUL units up to N (the text must fit).
  WireBlob& Utf16(int units, const std::string& text) {
    std::vector<uint8_t> encoded;
    StringHelper::AppendUtf16Le(text, encoded);
    encoded.resize(static_cast<std::size_t>(2 * units), 0);
    return Raw(encoded);
  }
  // ascii[N]: the text's bytes, then NUL bytes up to N.
  WireBlob& Ascii(int bytes, const std::string& text) {
    std::vector<uint8_t> encoded(text.begin(), text.end());
    encoded.resize(static_cast<std::size_t>(bytes), 0);
    return Raw(encoded);
  }
  // n bytes of value b (unnamed padding or a block a test does not look into).
  WireBlob& Fill(std::size_t n, uint8_t b = 0) {
    mBytes.insert(mBytes.end(), n, b);
    return *this;
  }
  WireBlob& Raw(std::span<const uint8_t> bytes) {
    mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  WireBlob& Raw(const WireBlob& other) { return Raw(other.bytes()); }

  const std::vector<uint8_t>& bytes() const { return mBytes; }
  std::size_t size() const { return mBytes.size(); }

 private:
  WireBlob& Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) mBytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  std::vector<uint8_t> mBytes;
};

// The body bytes (after the 4-byte frame header) that write appends to a new packet.
inline std::vector<uint8_t> WrittenBody(const std::function<void(NetPacket&)>& write) {
  NetPacket packet = NetPacket::Create(PlayerMessage::Chat);
  write(packet);
  const std::span<const uint8_t> body = packet.Base().subspan(4);
  return {body.begin(), body.end()};
}
