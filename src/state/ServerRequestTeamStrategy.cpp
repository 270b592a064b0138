// The team strategy request: a member of ServerRequest defined here because the option
// record it encodes belongs to the team strategy cache, which sits above the network
// library.

#include "net/NetPacket.h"
#include "net/ServerRequest.h"
#include "state/LocalTeamStrategy.h"

template <class Cache>
void ServerRequest::PlayerUpdateTeamMemberStrategy(int32_t team, int16_t pos,
                                                   const typename Cache::StrategyOption& strategy) {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerUpdateTeamMemberStrategy);
  packet.Push(team);
  packet.Push(pos);
  packet.Push(strategy.EncodeTargt());
  packet.Push(strategy.EncodeUltra());
  packet.Push(strategy.EncodeSupport());
  packet.Push(static_cast<int16_t>(strategy.mInUse ? 1 : 0));
  Send(packet);
}

template void ServerRequest::PlayerUpdateTeamMemberStrategy<LocalTeamStrategy>(
    int32_t team, int16_t pos, const LocalTeamStrategy::StrategyOption& strategy);
