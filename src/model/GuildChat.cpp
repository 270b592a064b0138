/*
 * Reads a chat line: 16 bytes of numbers, then a fixed text field.
 */
#include "model/GuildChat.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GuildChat::Read(NetReader& reader) {
  mGuild = reader.ReadI32();
  mSender = reader.ReadI32();
  mTime = reader.ReadI64();
  // With kWireSize at 274, the text takes 258 bytes, two for each of its 129 units.
  mContent = WireRecord::ReadFixedText(reader, 129);
}

}  // namespace DataStructure
