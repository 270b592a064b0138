// Requests of the social side and the account that write records of the player data
// model (a chat line, a batch of hero merges) or take an enum of the tables or the model
// (leaderboards, sync tickets, cheats).

#include "model/ServerRequestSocial.h"

#include <vector>

#include "core/Defines.h"
#include "model/ChatMessage.h"
#include "model/ChatMessageExtraData.h"
#include "model/CheatMode.h"
#include "model/PawnMergeCombine.h"
#include "model/UsedTicketType.h"
#include "net/NetPacket.h"
#include "net/RequestTextLimit.h"
#include "net/ServerRequestSend.h"
#include "tables/LeaderboardType.h"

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
  Request(msg, Block::None, message);
}

void ServerRequest::PawnBatchMerge(const std::vector<DataStructure::PawnMergeCombine>& combines) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PawnBatchMerge);
  packet.Push(static_cast<int32_t>(combines.size()));
  for (const DataStructure::PawnMergeCombine& combine : combines) combine.Attach(packet);
  Send(packet, Block::Animated, PlayerMessage::PawnBatchMerge);
}

// ---- Leaderboards, achievements, tickets and cheats ---------------------------------------

void ServerRequest::ReuqestLeaderboardQueryPlayer(int32_t player, LeaderboardType type, bool block) {
  Request(PlayerMessage::LeaderboardQueryPlayer, block ? Block::Animated : Block::None, player,
          static_cast<int16_t>(type));
}

void ServerRequest::ReuqestLeaderboardQueryRangeByRank(LeaderboardType type, uint32_t start, uint32_t count,
                                                       bool block) {
  Request(PlayerMessage::LeaderboardQueryRangeByRank, block ? Block::Animated : Block::None, static_cast<int16_t>(type),
          start, count);
}

void ServerRequest::ReuqestLeaderboardSubmit(LeaderboardType type, bool block) {
  Request(PlayerMessage::LeaderboardSubmit, block ? Block::Animated : Block::None, static_cast<int16_t>(type));
}

void ServerRequest::RequestAchievementRecord(LeaderboardType type, int32_t startID) {
  Request(PlayerMessage::AchievementQueryRecord, Block::Animated, static_cast<int16_t>(type), startID);
}

void ServerRequest::PurchaseSyncTicket(UsedTicketType nType) {
  Request(PlayerMessage::SyncTicketPurchase, Block::Animated, static_cast<int32_t>(nType));
}

void ServerRequest::CheatcodeInput(CheatMode mode, int32_t number, int32_t appendix) {
  Request(PlayerMessage::CheatcodeInput, Block::None, static_cast<int16_t>(mode), number, appendix);
}
