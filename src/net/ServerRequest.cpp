#include "net/ServerRequest.h"
#include "net/ServerRequestSend.h"

#include <utility>

#include "net/CustomTimeline.h"
#include "net/NetPacket.h"
#include "net/ServerProxyManager.h"
#include "net/ServerTimeline.h"
#include "platform/Log.h"

namespace {

// Installed by the screen layer; empty until then and in tests that watch no blockers.
ServerRequest::InputBlockerHook& InputBlocker() {
  static ServerRequest::InputBlockerHook hook;
  return hook;
}

}  // namespace

void ServerRequest::SetInputBlocker(InputBlockerHook hook) { InputBlocker() = std::move(hook); }

bool ServerRequest::Send(NetPacket& packet, Block block, PlayerMessage until) {
  const bool framed = packet.UpdateHeader();
  const bool sent = framed && ServerProxyManager::worldServerProxy().Send(packet.Base());
  if (!sent) {
    if (block != Block::None)
      Log::Warning("Request not sent, no input blocker for {0}: the world connection did not take it.",
                   PlayerMessageName(until));
    return false;
  }
  if (block != Block::None && InputBlocker()) InputBlocker()(until, block == Block::Animated, BlockerDelay);
  return true;
}

void ServerRequest::PlayerLogout() {
  NetPacket packet = NetPacket::Create(PlayerMessage::PlayerLogout);
  Send(packet, Block::Animated, PlayerMessage::PlayerLogout);
}

void ServerRequest::AvatarUpdate(int32_t kind) {
  NetPacket packet = NetPacket::Create(PlayerMessage::AvatarUpdate);
  packet.Push(kind);
  Send(packet, Block::Animated, PlayerMessage::AvatarUpdate);
}

void ServerRequest::UpdateHideVip(int16_t mHideVip) {
  NetPacket packet = NetPacket::Create(PlayerMessage::UpdateHideVip);
  packet.Push(mHideVip);
  Send(packet, Block::Animated, PlayerMessage::UpdateHideVip);
}

void ServerRequest::MoneyPurchase(int16_t type, int16_t option) {
  NetPacket packet = NetPacket::Create(PlayerMessage::MoneyPurchase);
  packet.Push(type);
  packet.Push(option);
  Send(packet, Block::Animated, PlayerMessage::MoneyPurchase);
}

void ServerRequest::SummonPurchase(int16_t option) {
  NetPacket packet = NetPacket::Create(PlayerMessage::SummonPurchase);
  packet.Push(option);
  Send(packet, Block::Animated, PlayerMessage::SummonPurchase);
}

void ServerRequest::StaminaPurchase() {
  NetPacket packet = NetPacket::Create(PlayerMessage::StaminaPurchase);
  Send(packet, Block::Animated, PlayerMessage::StaminaPurchase);
}

void ServerRequest::GuideClear(int32_t guide) {
  NetPacket packet = NetPacket::Create(PlayerMessage::GuideClear);
  packet.Push(guide);
  Send(packet);
}

void ServerRequest::ServiceEssentialReplicate() {
  NetPacket packet = NetPacket::Create(PlayerMessage::ServiceEssentialReplicate);
  Send(packet);
}

void ServerRequest::ServerTimelineReplicate(TimelineType type) {
  NetPacket packet = NetPacket::Create(PlayerMessage::ServerTimelineReplicate);
  packet.Push(static_cast<int16_t>(type));
  Send(packet);
}

void ServerRequest::CustomTimelineReplicate(CustomTimelineType type) {
  NetPacket packet = NetPacket::Create(PlayerMessage::CustomTimelineReplicate);
  packet.Push(static_cast<int16_t>(type));
  Send(packet);
}
