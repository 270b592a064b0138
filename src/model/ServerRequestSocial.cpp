// Requests of the social side and the account that write records of the player data
// model: a chat line, a batch of hero merges.

#include <vector>

#include "core/Defines.h"
#include "model/ChatMessage.h"
#include "model/ChatMessageExtraData.h"
#include "model/PawnMergeCombine.h"
#include "net/NetPacket.h"
#include "net/RequestTextLimit.h"
#include "net/ServerRequest.h"

void ServerRequest::PlayerChat(const DataStructure::ChatMessage& message) {
  constexpr PlayerMessage msg = PlayerMessage::Chat;
  if (!RequestTextLimit::Fits(msg, "chat line", message.mContent, Defines::MaxChatMessageLength)) return;
  // A recruiting notice's introduction is written only when its object is of the type.
  if (message.mExtraType == ChatMessageExtraType::Recruit && message.mExtraData &&
      message.mExtraData->type() == ChatMessageExtraType::Recruit) {
    const auto& recruit = static_cast<const DataStructure::ChatMessageExtraData_Recruit&>(*message.mExtraData);
    if (!RequestTextLimit::Fits(msg, "recruiting introduction", recruit.mIntroduction, Defines::MaxLengthGuildIntro))
      return;
  }
  NetPacket packet = NetPacket::Create(msg);
  message.Write(packet);
  Send(packet);
}

void ServerRequest::PawnBatchMerge(const std::vector<DataStructure::PawnMergeCombine>& combines) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnBatchMerge);
  packet.Push(static_cast<int32_t>(combines.size()));
  for (const DataStructure::PawnMergeCombine& combine : combines) combine.Attach(packet);
  Send(packet, Block::Animated, PlayerMessage::PawnBatchMerge);
}
