#pragma once
// The sending path the request builders of every library share; only their sources
// include it, so callers of the requests see none of it.

#include "net/PlayerMessage.h"
#include "net/ServerRequest.h"

class NetPacket;

namespace ServerRequest {

enum class Block { None, Animated, Plain };

// Finishes the packet, sends it on the world connection and, when asked, opens the
// blocker bound to `until`. False when nothing was sent.
bool Send(NetPacket& packet, Block block = Block::None, PlayerMessage until = PlayerMessage::Nothing);

}  // namespace ServerRequest
