#pragma once
// ChatMessage: one chat line with its typed extra data. The server sends the text in a
// fixed field of 129 units (280 bytes before the extra data); the client writes it as a
// counted text. Reading creates the extra-data object that the type names (none for a
// type without a class); writing follows the type.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "model/ChatChannel.h"
#include "model/ChatMessageExtraData.h"
#include "model/ChatMessageExtraType.h"

class NetReader;
class NetPacket;

namespace DataStructure {

class ChatMessage {
 public:
  // Bytes on the wire before the extra data.
  static constexpr std::size_t kWireSize = 280;
  static constexpr int32_t kContentUnits = 129;

  void Read(NetReader& reader);
  // The five leading fields, the text counted, the type, then the extra data of that
  // type: nothing for None or a type without a class. An extra-data object of another
  // class than the type names (or none) is written as a new one of the right class, so
  // the request stays well formed.
  void Write(NetPacket& packet) const;

  ChatChannel mChannel{};
  int16_t mServerID = 0;  // sender's server
  int32_t mSender = 0;
  int32_t mReceiver = 0;  // 0 for a channel line
  int64_t mSendTime = 0;
  std::string mContent;
  ChatMessageExtraType mExtraType{};
  std::unique_ptr<ChatMessageExtraData> mExtraData;
};

}  // namespace DataStructure
