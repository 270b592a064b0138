/*
 * Matches replies for rival teams to the panels that asked, by order alone. Request appends an ask
 * to one shared queue and sends the message; Dispatch gives each reply to the oldest ask of the
 * current connection. An ask whose panel is gone, or that a newer one replaced, still uses up its
 * reply without running its handler.
 */
#include "modes/xarena/XarenaRivalTeams.h"

#include <deque>
#include <utility>

#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace XarenaRivalTeams {
namespace {

struct Ask {
  Ref<Object> requester;
  int32_t player = 0;
  ReplyHandler onReply;
  bool superseded = false;
  uint32_t connection = 0;  // the world connection the request went out on
};

std::deque<Ask>& Asks() {
  static std::deque<Ask> asks;
  return asks;
}

void Dispatch(NetReader& reader) {
  std::deque<Ask>& asks = Asks();
  // Asks sent over an earlier connection are answered by none.
  const uint32_t connection = ServerProxyManager::worldConnections();
  // An ask left from a lost connection would otherwise take the first new reply and shift every
  // later one to the wrong panel.
  while (!asks.empty() && asks.front().connection != connection) {
    Log::Info("XarenaGetParticipantTeams: player {0} was asked for on an earlier connection, forgotten.",
              asks.front().player);
    asks.pop_front();
  }
  if (asks.empty()) {
    Log::Warning("XarenaGetParticipantTeams: a reply nobody asked for, dropped.");
    return;
  }
  // The ask leaves the queue before its handler runs, so a handler may call Request again without
  // disturbing it.
  Ask ask = std::move(asks.front());
  asks.pop_front();
  if (!ask.requester) {
    Log::Info("XarenaGetParticipantTeams: the panel that asked for player {0} is gone, reply dropped.", ask.player);
    return;
  }
  if (ask.superseded) {
    Log::Info("XarenaGetParticipantTeams: player {0}'s reply came after a newer ask, dropped.", ask.player);
    return;
  }
  if (ask.onReply) ask.onReply(reader);
}

}  // namespace

void Request(Object& requester, int32_t player, bool block, ReplyHandler onReply) {
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  const Ref<Object> who(&requester);
  // Older asks are marked, not erased, because their replies are still due. If a panel asks for
  // player 7 and then 9, the first reply is dropped and the second reaches 9's handler.
  for (Ask& ask : Asks())
    if (ask.requester == who) ask.superseded = true;
  Asks().push_back({who, player, std::move(onReply), false, ServerProxyManager::worldConnections()});
  // The handler is ours alone; subscribing again keeps it ours whoever subscribed since.
  world.Subscribe(PlayerMessage::XarenaGetParticipantTeams, &Dispatch);
  ServerRequest::RequestXarenaGetParticipantTeams(player, block);
}

std::size_t Waiting() { return Asks().size(); }

void Clear() { Asks().clear(); }

}  // namespace XarenaRivalTeams
