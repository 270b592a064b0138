/*
 * Builds a frame by appending to the inherited buffer, starting with two zero bytes that
 * UpdateHeader later replaces with the total size. Numbers go through PushLittleEndian and texts
 * through PushText; both ask Fits before writing, so a field is appended whole or not at all. Once
 * Refuse has set mRefused, pushes do nothing until Restart or Clear.
 */
#include "net/NetPacket.h"

#include <array>
#include <bit>
#include <type_traits>
#include <vector>

#include "platform/Log.h"

namespace {

constexpr std::size_t kMaxCount = 65535;  // the largest byte count a u16 holds

}  // namespace

NetPacket::NetPacket() {
  const std::array<uint8_t, NetPacketHeaderSize> placeholder{};
  NetBuffer::Push(placeholder, NetPacketHeaderSize);
}

NetPacket NetPacket::Create(PlayerMessage msg) {
  NetPacket packet;
  packet.mMessage = msg;
  packet.PushLittleEndian(static_cast<uint16_t>(msg));
  return packet;
}

template <class T>
void NetPacket::PushLittleEndian(T v) {
  if (!Fits(sizeof(T))) return;
  using Unsigned = std::conditional_t<
      sizeof(T) == 1, uint8_t,
      std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
  // Shifting the bit pattern gives the same bytes on any host: the u16 0x0102 becomes 02, then 01.
  // Floats take the same path through their bits.
  const auto bits = std::bit_cast<Unsigned>(v);
  std::array<uint8_t, sizeof(T)> bytes;
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
  NetBuffer::Push(bytes, static_cast<int32_t>(sizeof(T)));
}

void NetPacket::Push(bool v) { PushLittleEndian(static_cast<uint8_t>(v ? 1 : 0)); }
void NetPacket::Push(uint8_t v) { PushLittleEndian(v); }
void NetPacket::Push(uint16_t v) { PushLittleEndian(v); }
void NetPacket::Push(int16_t v) { PushLittleEndian(v); }
void NetPacket::Push(uint32_t v) { PushLittleEndian(v); }
void NetPacket::Push(int32_t v) { PushLittleEndian(v); }
void NetPacket::Push(uint64_t v) { PushLittleEndian(v); }
void NetPacket::Push(int64_t v) { PushLittleEndian(v); }
void NetPacket::Push(float v) { PushLittleEndian(v); }

void NetPacket::Push(std::string_view v) { PushText(v, WireEncoding::Utf16); }
void NetPacket::Push(std::string_view v, WireEncoding encoding) { PushText(v, encoding); }

void NetPacket::PushText(std::string_view v, WireEncoding encoding) {
  if (mRefused) return;
  // Encoded into a reused scratch array first: the count goes in front of the bytes.
  thread_local std::vector<uint8_t> scratch;
  scratch.clear();
  if (encoding == WireEncoding::Ascii) {
    StringHelper::AppendAscii(v, scratch);
  } else {
    StringHelper::AppendUtf16Le(v, scratch);
  }
  // A text past 65,535 bytes cannot be counted; it would also overflow the frame.
  if (scratch.size() > kMaxCount) {
    Refuse(static_cast<std::size_t>(Size()) + 2 + scratch.size());
    return;
  }
  // Count and text are checked together, so a text that does not fit leaves no lone count behind.
  // With 65,000 bytes in the packet, 533 encoded bytes just fit (65,000 + 2 + 533 = 65,535) and
  // 534 refuse it.
  if (!Fits(2 + scratch.size())) return;
  PushLittleEndian(static_cast<uint16_t>(scratch.size()));
  NetBuffer::Push(scratch, static_cast<int32_t>(scratch.size()));
}

bool NetPacket::Fits(std::size_t n) {
  if (mRefused) return false;
  const std::size_t total = static_cast<std::size_t>(Size()) + n;
  if (total <= static_cast<std::size_t>(kNetPacketMaxSize)) return true;
  Refuse(total);
  return false;
}

void NetPacket::Refuse(std::size_t attemptedSize) {
  Log::Error("Packet {0} ({1}) refused: a frame of {2} bytes is longer than {3}", PlayerMessageName(mMessage),
             static_cast<int32_t>(mMessage), attemptedSize, kNetPacketMaxSize);
  mRefused = true;
  NetBuffer::Clear();
}

bool NetPacket::UpdateHeader() {
  if (mRefused) return false;
  // Fits has kept the size within 65,535, so the cast loses nothing. The two length bytes count
  // too: a packet holding only its identifier has size 4, written as 04 00.
  const auto size = static_cast<uint16_t>(Size());
  MutableData()[0] = static_cast<uint8_t>(size & 0xFF);
  MutableData()[1] = static_cast<uint8_t>(size >> 8);
  return true;
}

void NetPacket::Restart(PlayerMessage msg) {
  NetBuffer::Rewind();
  // Has to be reset before the identifier is pushed, because PushLittleEndian ignores a refused
  // packet.
  mRefused = false;
  mMessage = msg;
  const std::array<uint8_t, NetPacketHeaderSize> placeholder{};
  NetBuffer::Push(placeholder, NetPacketHeaderSize);
  PushLittleEndian(static_cast<uint16_t>(msg));
}

void NetPacket::Clear() {
  NetBuffer::Clear();
  mRefused = false;
  mMessage = PlayerMessage::Nothing;
  const std::array<uint8_t, NetPacketHeaderSize> placeholder{};
  NetBuffer::Push(placeholder, NetPacketHeaderSize);
}
