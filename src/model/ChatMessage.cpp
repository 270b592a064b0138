/*
 * Converts a chat line between the wire and memory; the extra type, handled after the text,
 * decides which extra-data class reads or writes the rest.
 */
#include "model/ChatMessage.h"

#include "model/WireRecord.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "platform/Log.h"

namespace DataStructure {

void ChatMessage::Read(NetReader& reader) {
  mChannel = static_cast<ChatChannel>(reader.ReadI16());
  mServerID = reader.ReadI16();
  mSender = reader.ReadI32();
  mReceiver = reader.ReadI32();
  mSendTime = reader.ReadI64();
  mContent = WireRecord::ReadFixedText(reader, kContentUnits);
  mExtraType = static_cast<ChatMessageExtraType>(reader.ReadI16());
  // Replaced on each read, so a reused message drops its former extra data even when the new type
  // has no class.
  mExtraData = ChatMessageExtraData::Create(mExtraType);
  if (mExtraData) mExtraData->Read(reader);
}

void ChatMessage::Write(NetPacket& packet) const {
  packet.Push(static_cast<int16_t>(mChannel));
  packet.Push(mServerID);
  packet.Push(mSender);
  packet.Push(mReceiver);
  packet.Push(mSendTime);
  packet.Push(mContent);
  packet.Push(static_cast<int16_t>(mExtraType));
  if (mExtraData && mExtraData->type() == mExtraType) {
    mExtraData->Write(packet);
    return;
  }
  // With ShareTeam and no object, for example, this writes team id 0, power 0 and count 0.
  const std::unique_ptr<ChatMessageExtraData> blank = ChatMessageExtraData::Create(mExtraType);
  if (!blank) return;
  if (mExtraType != ChatMessageExtraType::None) {
    Log::Warning("chat line of extra type {0} has no matching extra data; writing an empty one",
                 static_cast<int>(mExtraType));
  }
  blank->Write(packet);
}

}  // namespace DataStructure
