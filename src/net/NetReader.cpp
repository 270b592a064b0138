#include "net/NetReader.h"

#include <bit>
#include <type_traits>

#include <fmt/format.h>

NetReadPastEnd::NetReadPastEnd(std::size_t position, std::size_t wanted, std::size_t size)
    : std::runtime_error(fmt::format("read of {0} bytes at offset {1} runs past the end of a {2}-byte frame", wanted,
                                     position, size)) {}

const uint8_t* NetReader::Take(std::size_t count) {
  if (count > Remaining()) throw NetReadPastEnd(mPosition, count, mBytes.size());
  const uint8_t* p = mBytes.data() + mPosition;
  mPosition += count;
  return p;
}

template <class T>
T NetReader::ReadLittleEndian() {
  // The same-sized unsigned integer, assembled byte by byte whatever the host order.
  using Unsigned = std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;
  const uint8_t* p = Take(sizeof(T));
  Unsigned bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<Unsigned>(static_cast<Unsigned>(p[i]) << (8 * i));
  return std::bit_cast<T>(bits);
}

bool NetReader::ReadBool() { return *Take(1) != 0; }
uint8_t NetReader::ReadU8() { return *Take(1); }
int8_t NetReader::ReadI8() { return std::bit_cast<int8_t>(*Take(1)); }
uint16_t NetReader::ReadU16() { return ReadLittleEndian<uint16_t>(); }
int16_t NetReader::ReadI16() { return ReadLittleEndian<int16_t>(); }
uint32_t NetReader::ReadU32() { return ReadLittleEndian<uint32_t>(); }
int32_t NetReader::ReadI32() { return ReadLittleEndian<int32_t>(); }
uint64_t NetReader::ReadU64() { return ReadLittleEndian<uint64_t>(); }
int64_t NetReader::ReadI64() { return ReadLittleEndian<int64_t>(); }
float NetReader::ReadF32() { return ReadLittleEndian<float>(); }
double NetReader::ReadF64() { return ReadLittleEndian<double>(); }

char32_t NetReader::ReadChar() {
  constexpr char32_t kReplacement = 0xFFFD;
  const std::size_t start = mPosition;
  const uint8_t lead = *Take(1);
  if (lead < 0x80) return lead;
  std::size_t trail = 0;  // continuation bytes the lead announces
  char32_t cp = 0;
  char32_t minimum = 0;  // smallest code point of that length; below it is overlong
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    cp = lead & 0x1Fu;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    cp = lead & 0x0Fu;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    cp = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return kReplacement;  // a stray continuation byte or a lead no character has
  }
  // Continuation bytes are consumed only while they are continuation bytes, so a
  // malformed sequence does not swallow the field after it.
  for (std::size_t i = 0; i < trail; ++i) {
    if (Remaining() == 0) {
      mPosition = start;
      throw NetReadPastEnd(start, trail + 1, mBytes.size());
    }
    const uint8_t next = mBytes[mPosition];
    if ((next & 0xC0u) != 0x80u) return kReplacement;
    ++mPosition;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (cp < minimum || cp > 0x10FFFF || surrogate) return kReplacement;
  return cp;
}

std::span<const uint8_t> NetReader::ReadBytes(std::size_t count) { return {Take(count), count}; }

void NetReader::Skip(std::size_t count) { Take(count); }
