// The team strategy request, defined with the team strategy cache whose option record
// it encodes.

#include "state/ServerRequestTeamStrategy.h"

#include "net/ServerRequestSend.h"

void ServerRequest::PlayerUpdateTeamMemberStrategy(int32_t team, int16_t pos,
                                                   const LocalTeamStrategy::StrategyOption& strategy) {
  Request(PlayerMessage::PlayerUpdateTeamMemberStrategy, Block::None, team, pos, strategy.EncodeTargt(),
          strategy.EncodeUltra(), strategy.EncodeSupport(), static_cast<int16_t>(strategy.mInUse ? 1 : 0));
}
