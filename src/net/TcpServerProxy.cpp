#include "net/TcpServerProxy.h"

#include <algorithm>
#include <cmath>

#include "net/NetPacket.h"
#include "platform/Time.h"

// ---- owners

TcpServerProxy::OwnerLink TcpServerProxy::OwnerLink::Of(Object* owner) {
  OwnerLink link;
  link.kind = Kind::Engine;
  link.object = Ref<Object>(owner);
  return link;
}

TcpServerProxy::OwnerLink TcpServerProxy::OwnerLink::Of(std::weak_ptr<const void> owner) {
  OwnerLink link;
  link.kind = Kind::Plain;
  link.plain = std::move(owner);
  return link;
}

bool TcpServerProxy::OwnerLink::Alive() const {
  switch (kind) {
    case Kind::None:
      return true;
    case Kind::Engine:
      return static_cast<bool>(object);
    case Kind::Plain:
      return !plain.expired();
  }
  return false;
}

// ---- any-message listeners

struct TcpServerProxy::AnyMessageList::Entry {
  int id;
  OwnerLink owner;
  AnyMessageFunction call;
  bool removed = false;
};

int TcpServerProxy::AnyMessageList::Add(AnyMessageFunction listener) { return Store({}, std::move(listener)); }

int TcpServerProxy::AnyMessageList::Add(Object* owner, AnyMessageFunction listener) {
  return Store(OwnerLink::Of(owner), std::move(listener));
}

int TcpServerProxy::AnyMessageList::Store(OwnerLink owner, AnyMessageFunction listener) {
  const int id = mNextId++;
  if (!listener) return id;  // nothing to call; the id removes nothing
  mEntries.push_back(std::make_unique<Entry>(Entry{id, std::move(owner), std::move(listener)}));
  return id;
}

void TcpServerProxy::AnyMessageList::Remove(int id) {
  for (auto& entry : mEntries) {
    if (entry->id != id || entry->removed) continue;
    entry->removed = true;
    mHasRemoved = true;
    break;
  }
  // During a call the entries stay in place (only marked), so the walk and the
  // listener running now are undisturbed; they are erased when the walk ends.
  if (mWalking == 0 && mHasRemoved) {
    std::erase_if(mEntries, [](const auto& entry) { return entry->removed; });
    mHasRemoved = false;
  }
}

int TcpServerProxy::AnyMessageList::count() const {
  return static_cast<int>(
      std::count_if(mEntries.begin(), mEntries.end(), [](const auto& entry) { return !entry->removed; }));
}

void TcpServerProxy::AnyMessageList::Call(PlayerMessage id) {
  struct Walk {
    AnyMessageList& list;
    explicit Walk(AnyMessageList& l) : list(l) { ++list.mWalking; }
    ~Walk() {
      if (--list.mWalking == 0 && list.mHasRemoved) {
        std::erase_if(list.mEntries, [](const auto& entry) { return entry->removed; });
        list.mHasRemoved = false;
      }
    }
  } walk(*this);
  // Listeners added by a listener are appended behind the count taken here. Entries
  // are owned by pointer, so an append that moves the vector leaves them in place.
  const size_t count = mEntries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *mEntries[i];
    if (entry.removed) continue;
    if (!entry.owner.Alive()) {
      entry.removed = true;
      mHasRemoved = true;
      continue;
    }
    entry.call(id);
  }
}

// ---- proxy

TcpServerProxy::TcpServerProxy() { mPings.reserve(NumSampledPings + 1); }

TcpServerProxy::~TcpServerProxy() = default;

void TcpServerProxy::Subscribe(PlayerMessage msg, Object* owner, MessageListenerFunction func) {
  Store(msg, OwnerLink::Of(owner), std::move(func));
}

void TcpServerProxy::Subscribe(PlayerMessage msg, MessageListenerFunction func) {
  Store(msg, OwnerLink{}, std::move(func));
}

void TcpServerProxy::Store(PlayerMessage msg, OwnerLink owner, MessageListenerFunction func) {
  const int32_t key = static_cast<int32_t>(msg);
  if (!func) {
    mMessageHandlers.erase(key);
    return;
  }
  // Assigning drops this map's share of the earlier handler; if it is running now, the
  // dispatch still holds a share until it returns.
  mMessageHandlers[key] = std::make_shared<const Handler>(Handler{std::move(owner), std::move(func), nullptr});
}

TcpServerProxy::Override TcpServerProxy::SubscribeOverride(PlayerMessage msg, Object* owner,
                                                           MessageListenerFunction func) {
  Override override;
  if (!func) return override;
  const int32_t key = static_cast<int32_t>(msg);
  auto handler = std::make_shared<const Handler>(Handler{OwnerLink::Of(owner), std::move(func), nullptr});
  if (auto found = mMessageHandlers.find(key); found != mMessageHandlers.end()) handler->behind = found->second;
  mMessageHandlers[key] = handler;
  override.mMsg = msg;
  override.mInstalled = std::move(handler);
  return override;
}

void TcpServerProxy::Restore(Override& override) {
  const std::shared_ptr<const Handler> installed = std::move(override.mInstalled);
  override.mInstalled.reset();
  if (!installed) return;
  const auto found = mMessageHandlers.find(static_cast<int32_t>(override.mMsg));
  if (found == mMessageHandlers.end()) return;
  if (found->second == installed) {
    if (installed->behind) found->second = installed->behind;
    else mMessageHandlers.erase(found);
    return;
  }
  for (const Handler* above = found->second.get(); above; above = above->behind.get()) {
    if (above->behind == installed) {
      above->behind = installed->behind;
      return;
    }
  }
}

bool TcpServerProxy::HasHandler(PlayerMessage msg) const {
  return mMessageHandlers.contains(static_cast<int32_t>(msg));
}

void TcpServerProxy::OnReceive(std::span<const uint8_t> packet) {
  NetReader reader(packet);
  reader.ReadU16();  // the length: the peer already cut the frame by it
  const uint16_t wireId = reader.ReadU16();
  const PlayerMessage id = static_cast<PlayerMessage>(wireId);

  if (id == PlayerMessage::Ping && mPingEnabled) HandlePingReply(reader);

  if (auto found = mMessageHandlers.find(wireId); found != mMessageHandlers.end()) {
    // An override whose owner is gone gives way to the handler behind it.
    while (!found->second->owner.Alive() && found->second->behind) found->second = found->second->behind;
    if (found->second->owner.Alive()) {
      std::shared_ptr<const Handler> handler = found->second;  // survives its own replacement
      handler->call(reader);
    } else {
      mMessageHandlers.erase(found);
    }
  }

  OnAnyMessage.Call(id);
}

void TcpServerProxy::OnUpdate(float deltaTime) {
  if (!mPingEnabled) return;
  if (deltaTime > 0.0f) mPingDelta += deltaTime;  // a NaN would stop the pings for good
  if (!(mPingDelta > PingInterval)) return;

  const float t = Time::unscaledTime();
  NetPacket packet = NetPacket::Create(PlayerMessage::Ping);
  packet.Push(t);
  packet.UpdateHeader();
  Send(packet.Base());

  mPings.push_back(PingStatus{t, true});
  while (mPings.size() > static_cast<size_t>(NumSampledPings)) mPings.erase(mPings.begin());
  CountPacketLoss();
  mPingDelta = 0.0f;
}

void TcpServerProxy::HandlePingReply(NetReader& reader) {
  const float t = reader.ReadF32();
  const float now = Time::unscaledTime();
  float elapsed = now - t;
  // The time stamp comes from the network: a reply from the future or a value that is
  // not a number reads as no delay.
  if (!(elapsed > 0.0f) || !std::isfinite(elapsed)) elapsed = 0.0f;
  mLatency = elapsed * 1000.0f;

  // A stamp that is not finite would make the relative tolerance infinite and match
  // any ping: it answers none.
  for (PingStatus& status : mPings) {
    if (!std::isfinite(t)) break;
    const float tolerance = 1e-6f * std::max(std::fabs(status.mTimeStamp), std::fabs(t));
    if (std::fabs(status.mTimeStamp - t) <= tolerance) {
      status.mLost = false;
      break;
    }
  }
  CountPacketLoss();
}

void TcpServerProxy::CountPacketLoss() {
  // The newest ping has only just been sent, so it is not counted. Written as i + 1 <
  // size so that an empty list (a reply before any ping) counts nothing.
  int32_t lost = 0;
  for (size_t i = 0; i + 1 < mPings.size(); ++i)
    if (mPings[i].mLost) ++lost;
  mPacketLoss = lost;
}

void TcpServerProxy::ResetPacketLoss() {
  mPacketLoss = 0;
  for (size_t i = 0; i + 1 < mPings.size(); ++i) mPings[i].mLost = false;
}

void TcpServerProxy::ResetPings() {
  mPings.clear();
  mPingDelta = 0.0f;
  mPacketLoss = 0;
}
