#pragma once
// XarenaRivalTeams: the one handler of XarenaGetParticipantTeams (3473). The attack
// setting and the target info both ask for a participant's three defence teams, and the
// reply names neither the panel nor the player: the server answers a connection's
// requests in the order they were sent, so each ask waits in a queue and each reply goes
// to the oldest ask still waiting.
//
// A reply goes to its asker only when that asker is alive and has not asked again since:
// a panel that asked for another player (or for the same one again) gets only the reply
// to its newest ask, never an older one that would show teams it no longer stands for.
// A reply with no ask waiting is logged and dropped, and asks sent over an earlier world
// connection are forgotten (a new connection answers none of them). Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>

class NetReader;
class Object;

namespace XarenaRivalTeams {

using ReplyHandler = std::function<void(NetReader&)>;

// Sends XarenaGetParticipantTeams for the player on behalf of requester (held weakly),
// blocking input until the reply when block is set; onReply gets the reply's body.
void Request(Object& requester, int32_t player, bool block, ReplyHandler onReply);

// Asks still waiting for their reply, superseded ones and those of gone askers included.
std::size_t Waiting();
// Forgets every waiting ask.
void Clear();

}  // namespace XarenaRivalTeams
