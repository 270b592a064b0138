/*
 * Puts requests on the world connection and opens the input blocker for those that await a reply.
 * The functions at the end pass an identifier, a blocking mode and their fields to Request; a
 * finished packet goes out through Send. TakePacket and GivePacket recycle packet storage through
 * a small pool per thread.
 */
#include "net/ServerRequest.h"
#include "net/ServerRequestSend.h"

#include <utility>
#include <vector>

#include "core/Hook.h"
#include "net/CustomTimeline.h"
#include "net/NetPacket.h"
#include "net/ServerProxyManager.h"
#include "net/ServerTimeline.h"
#include "platform/Log.h"

namespace {

// Installed by the screen layer; empty until then and in tests that watch no blockers.
HookFor<ServerRequest::InputBlockerHook> gInputBlockerHook{"ServerRequest::SetInputBlocker"};
HookFor<ServerRequest::InputBlockerHook>& InputBlocker() { return gInputBlockerHook; }

// Storage of sent packets, per thread. Packets that grew large are let go rather than kept.
constexpr size_t kSparePackets = 4;
constexpr int32_t kLargestSparePacket = 4096;
// One pool per thread, so taking and giving need no lock.
thread_local std::vector<NetPacket> tSparePackets;

}  // namespace

// Takes the packet given back last. It still holds its previous message, so Restart must run
// before new fields are written.
NetPacket ServerRequest::TakePacket(PlayerMessage id) {
  if (tSparePackets.empty()) return NetPacket::Create(id);
  NetPacket packet = std::move(tSparePackets.back());
  tSparePackets.pop_back();
  packet.Restart(id);
  return packet;
}

void ServerRequest::GivePacket(NetPacket&& packet) {
  // A fifth spare, or a packet above 4096, is not taken over and stays with the caller; exactly
  // 4096 is still kept.
  if (tSparePackets.size() >= kSparePackets || packet.Base().size() > kLargestSparePacket) return;
  // Reserved once, so the push below does not reallocate.
  if (tSparePackets.capacity() == 0) tSparePackets.reserve(kSparePackets);
  tSparePackets.push_back(std::move(packet));
}

void ServerRequest::SetInputBlocker(InputBlockerHook hook) { InputBlocker() = std::move(hook); }

// True means the connection took the packet, not that the server answered.
bool ServerRequest::Send(NetPacket& packet, Block block, PlayerMessage until) {
  const bool framed = packet.UpdateHeader();
  // The && keeps a packet whose header could not be completed away from the connection.
  const bool sent = framed && ServerProxyManager::worldServerProxy().Send(packet.Base());
  if (!sent) {
    if (block != Block::None)
      Log::Warning("Request not sent, no input blocker for {0}: the world connection did not take it.",
                   PlayerMessageName(until));
    return false;
  }
  // Comes after the hand-over, since a failed send brings no reply to close the blocker. A
  // blocking mode other than Animated passes false, for a plain blocker.
  if (block != Block::None && InputBlocker()) InputBlocker()(until, block == Block::Animated, kBlockerDelay);
  return true;
}

void ServerRequest::PlayerLogout() { Request(PlayerMessage::PlayerLogout, Block::Animated); }

void ServerRequest::AvatarUpdate(int32_t kind) { Request(PlayerMessage::AvatarUpdate, Block::Animated, kind); }

void ServerRequest::UpdateHideVip(int16_t mHideVip) {
  Request(PlayerMessage::UpdateHideVip, Block::Animated, mHideVip);
}

void ServerRequest::MoneyPurchase(int16_t type, int16_t option) {
  Request(PlayerMessage::MoneyPurchase, Block::Animated, type, option);
}

void ServerRequest::SummonPurchase(int16_t option) { Request(PlayerMessage::SummonPurchase, Block::Animated, option); }

void ServerRequest::StaminaPurchase() { Request(PlayerMessage::StaminaPurchase, Block::Animated); }

void ServerRequest::GuideClear(int32_t guide) { Request(PlayerMessage::GuideClear, Block::None, guide); }

void ServerRequest::ServiceEssentialReplicate() { Request(PlayerMessage::ServiceEssentialReplicate, Block::None); }

// The enum is 16 bits wide, so the cast loses nothing.
void ServerRequest::ServerTimelineReplicate(TimelineType type) {
  Request(PlayerMessage::ServerTimelineReplicate, Block::None, static_cast<int16_t>(type));
}

void ServerRequest::CustomTimelineReplicate(CustomTimelineType type) {
  Request(PlayerMessage::CustomTimelineReplicate, Block::None, static_cast<int16_t>(type));
}
