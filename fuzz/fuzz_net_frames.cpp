// Frame cutting and building: a receive buffer (NetBuffer) fed in chunks and cut into
// frames at their u16 length, as a connection cuts what it receives, and outgoing
// packets (NetPacket) built from the input's fields and read back with NetReader.
// Input: a sequence of one-byte operations, each followed by its operands.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "net/NetBuffer.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"
#include "platform/TextEncoding.h"

namespace {

// The frame header's u16 length field, which counts the header too.
constexpr int32_t kLengthFieldSize = 2;
constexpr int32_t kLargestFrame = 65535;

// Cuts every whole frame off the front of the buffer and reads its header.
void CutFrames(NetBuffer& buffer) {
  while (buffer.Size() >= kLengthFieldSize) {
    const std::span<const uint8_t> base = buffer.Base();
    if (base.size() < static_cast<std::size_t>(buffer.Size())) FuzzFail("NetBuffer::Base shorter than Size");
    const int32_t length = base[0] | (base[1] << 8);
    if (length > buffer.Size()) return;  // incomplete: waits for more bytes
    if (length < 4) {                    // a broken stream: the connection drops it all
      buffer.Clear();
      return;
    }
    NetReader frame(base.first(static_cast<std::size_t>(length)));
    if (frame.ReadU16() != length) FuzzFail("frame length read back wrong");
    frame.ReadU16();
    const int32_t before = buffer.Size();
    buffer.Pop(length);
    if (buffer.Size() != before - length) FuzzFail("NetBuffer::Pop removed the wrong count");
  }
}

// Builds one packet of up to eight fields taken from the input and reads it back.
void PacketRoundTrip(FuzzInput& input) {
  const auto message = static_cast<PlayerMessage>(input.Byte() | (input.Byte() << 8));
  NetPacket packet = NetPacket::Create(message);
  struct Field {
    uint8_t kind;
    uint64_t value;
    std::string text;
  };
  std::vector<Field> fields;
  const int count = input.Byte() % 9;
  for (int i = 0; i < count && !input.empty(); ++i) {
    Field f{static_cast<uint8_t>(input.Byte() % 6), 0, {}};
    for (int b = 0; b < 8; ++b) f.value = (f.value << 8) | input.Byte();
    switch (f.kind) {
      case 0:
        packet.Push(static_cast<uint8_t>(f.value));
        break;
      case 1:
        packet.Push(static_cast<int16_t>(f.value));
        break;
      case 2:
        packet.Push(static_cast<int32_t>(f.value));
        break;
      case 3:
        packet.Push(static_cast<int64_t>(f.value));
        break;
      case 4: {
        // Up to 70,000 bytes, padded, so that some pass the length field's limit.
        const std::size_t length = f.value % 70000;
        const std::span<const uint8_t> bytes = input.Take(length);
        f.text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        f.text.resize(length, 'x');
        packet.Push(std::string_view(f.text));
        break;
      }
      default: {
        const std::span<const uint8_t> bytes = input.Take(f.value % 300);
        f.text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        packet.Push(std::string_view(f.text), WireEncoding::Ascii);
        break;
      }
    }
    fields.push_back(std::move(f));
  }
  const bool updated = packet.UpdateHeader();
  if (updated == packet.Refused()) FuzzFail("UpdateHeader disagrees with Refused");
  if (packet.Refused()) {
    if (!packet.Base().empty()) FuzzFail("a refused packet still holds bytes");
    return;
  }
  if (packet.Size() > kLargestFrame) FuzzFail("a packet passed the largest frame");
  NetReader reader(packet.Base());
  if (reader.ReadU16() != packet.Size()) FuzzFail("packet header holds the wrong length");
  if (reader.ReadU16() != static_cast<uint16_t>(message)) FuzzFail("packet identifier read back wrong");
  for (const Field& f : fields) {
    switch (f.kind) {
      case 0:
        if (reader.ReadU8() != static_cast<uint8_t>(f.value)) FuzzFail("u8 read back wrong");
        break;
      case 1:
        if (reader.ReadI16() != static_cast<int16_t>(f.value)) FuzzFail("i16 read back wrong");
        break;
      case 2:
        if (reader.ReadI32() != static_cast<int32_t>(f.value)) FuzzFail("i32 read back wrong");
        break;
      case 3:
        if (reader.ReadI64() != static_cast<int64_t>(f.value)) FuzzFail("i64 read back wrong");
        break;
      case 4: {
        const std::string back = StringHelper::ReadStringFromBinary(reader);
        if (TextEncoding::IsValidUtf8(f.text) ? back != f.text : !TextEncoding::IsValidUtf8(back)) {
          FuzzFail("utf16 text read back wrong");
        }
        break;
      }
      default:
        StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii);
        break;
    }
  }
  if (reader.Remaining() != 0) FuzzFail("packet holds bytes after its fields");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  NetBuffer buffer;
  while (!input.empty()) {
    switch (input.Byte() % 4) {
      case 0: {  // a received chunk of up to 255 bytes
        const std::span<const uint8_t> chunk = input.Take(input.Byte());
        const int32_t before = buffer.Size();
        buffer.Push(chunk, static_cast<int32_t>(chunk.size()));
        if (buffer.Size() != before + static_cast<int32_t>(chunk.size()))
          FuzzFail("NetBuffer::Push added the wrong count");
        if (!chunk.empty() && std::memcmp(buffer.Base().data() + before, chunk.data(), chunk.size()) != 0) {
          FuzzFail("NetBuffer::Push copied wrong bytes");
        }
        break;
      }
      case 1:
        CutFrames(buffer);
        break;
      case 2:
        buffer.Pop(static_cast<int8_t>(input.Byte()));
        break;
      default:
        PacketRoundTrip(input);
        break;
    }
  }
  CutFrames(buffer);
  return 0;
}
