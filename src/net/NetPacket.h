#pragma once
// One outgoing message under construction: the frame header (u16 length, u16 identifier)
// followed by the body's fields, little-endian. Built once per message: Create, the
// fields in order, UpdateHeader, then the transport sends Base(), which is exactly the
// frame.
//
// A frame longer than kNetPacketMaxSize bytes cannot be described by its length field.
// The push that would pass it (or a text longer than 65,535 bytes once encoded) refuses
// the packet instead of wrapping: it logs an error, the packet drops its bytes, ignores
// every later push, and UpdateHeader returns false. Base() of a refused packet is empty,
// so sending it sends nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "net/NetBuffer.h"
#include "net/PlayerMessage.h"
#include "net/StringHelper.h"

// Bytes of the length field; a new packet holds this many zero bytes.
inline constexpr int32_t NetPacketHeaderSize = 2;
// The largest frame the u16 length field can describe, header included.
inline constexpr int32_t kNetPacketMaxSize = 65535;

class NetPacket : private NetBuffer {
 public:
  NetPacket();

  static NetPacket Create(PlayerMessage msg);

  void Push(bool v);      // bool: 1 or 0
  void Push(uint8_t v);   // u8
  void Push(uint16_t v);  // u16
  void Push(int16_t v);   // i16
  void Push(uint32_t v);  // u32
  void Push(int32_t v);   // i32
  void Push(uint64_t v);  // u64
  void Push(int64_t v);   // i64
  void Push(float v);     // f32
  // utf16: u16 byte count, then the UTF-8 text as UTF-16LE (invalid UTF-8 becomes U+FFFD).
  void Push(std::string_view v);
  void Push(const std::string& v) { Push(std::string_view(v)); }
  void Push(const char* v) { Push(std::string_view(v)); }
  // A u16 byte count, then the text in the given encoding; Ascii gives an ascii field
  // with "?" for every character outside ASCII.
  void Push(std::string_view v, WireEncoding encoding);
  // Any other type (char, int8_t, double, long long, ...) is refused at compile time: the
  // wire has no field for it, and an implicit conversion would pick a wrong width.
  template <class T>
  void Push(T) = delete;

  // Writes Size() as u16 into bytes 0 and 1. False, writing nothing, for a refused packet.
  bool UpdateHeader();
  // Back to the two placeholder bytes, without identifier; a refused packet is usable again.
  void Clear();
  // The same bytes and state as Create(msg), on the storage this packet already has.
  void Restart(PlayerMessage msg);

  bool Refused() const { return mRefused; }

  using NetBuffer::Base;
  using NetBuffer::Size;

 private:
  template <class T>
  void PushLittleEndian(T v);
  void PushText(std::string_view v, WireEncoding encoding);
  // True when n more bytes fit; otherwise refuses the packet.
  bool Fits(std::size_t n);
  void Refuse(std::size_t attemptedSize);

  PlayerMessage mMessage = PlayerMessage::Nothing;
  bool mRefused = false;
};
