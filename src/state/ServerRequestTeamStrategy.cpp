// The team strategy request, defined with the team strategy cache whose option record
// it encodes.

#include "state/ServerRequestTeamStrategy.h"

#include "net/NetPacket.h"
#include "net/ServerRequestSend.h"

void ServerRequest::PlayerUpdateTeamMemberStrategy(int32_t team, int16_t pos,
                                                   const LocalTeamStrategy::StrategyOption& strategy) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerUpdateTeamMemberStrategy);
  packet.Push(team);
  packet.Push(pos);
  packet.Push(strategy.EncodeTargt());
  packet.Push(strategy.EncodeUltra());
  packet.Push(strategy.EncodeSupport());
  packet.Push(static_cast<int16_t>(strategy.mInUse ? 1 : 0));
  Send(packet);
}
