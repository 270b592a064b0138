#pragma once
// The team strategy request, declared with the team strategy cache whose option record
// it encodes. It reopens the ServerRequest namespace of net/ServerRequest.h.

#include <cstdint>

#include "state/LocalTeamStrategy.h"

namespace ServerRequest {

// One team place's strategy options: i32 team, i16 place, the target, ultra and support
// option words (i64 each), i16 in use (1 or 0).
void PlayerUpdateTeamMemberStrategy(int32_t team, int16_t pos, const LocalTeamStrategy::StrategyOption& strategy);

}  // namespace ServerRequest
