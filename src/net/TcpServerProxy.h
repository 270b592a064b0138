#pragma once
// A TCP connection to a game server that knows the protocol. Every received frame goes
// to the one handler subscribed for its message identifier, then to the any-message
// listeners; while connected it sends a ping every PingInterval seconds of the frame
// time it is stepped with, and counts the pings left unanswered.
//
// Handlers belong to an owner: an engine object (held through Ref), a plain object
// (held weakly through its std::shared_ptr), or none for a free or static function. A
// handler whose owner is gone is never called; it is dropped when its identifier next
// arrives, and that message goes unhandled. A handler may send, subscribe, replace
// handlers (its own included) or close the connection while it runs: the running
// handler stays intact until it returns, and a replacement takes effect from the next
// frame. A failure thrown by a handler or by a read past the end of its frame closes the
// connection (TcpPeer).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "net/NetReader.h"
#include "net/PlayerMessage.h"
#include "net/TcpPeer.h"
#include "platform/Object.h"
#include "platform/Ref.h"

// One sent ping.
struct PingStatus {
  float mTimeStamp = 0.0f;  // the time stamp sent, unscaled seconds
  bool mLost = true;        // from sending until the matching reply arrives
};

// A message handler: reads the body through a reader placed after the 4-byte header.
using MessageListenerFunction = std::function<void(NetReader&)>;
// An any-message listener: gets the identifier of every received frame.
using AnyMessageFunction = std::function<void(PlayerMessage)>;

class TcpServerProxy : public TcpPeer {
 private:
  struct OwnerLink;
  struct Handler;

 public:
  static constexpr float PingInterval = 1.25f;  // seconds between pings
  static constexpr int NumSampledPings = 5;     // pings kept for the loss count

  // Listeners told the identifier of every received frame, after its handler ran (or
  // was dropped, or was missing). Called in the order added; one added during a call
  // first hears the next frame, one removed during a call is not called again.
  class AnyMessageList {
   public:
    int Add(AnyMessageFunction listener);  // returns the id that Remove takes
    int Add(Object* owner, AnyMessageFunction listener);
    template <class Owner, class Base>
    requires std::is_base_of_v<Object, Owner> && std::is_base_of_v<Base, Owner>
    int Add(Owner* owner, void (Base::*method)(PlayerMessage));
    void Remove(int id);
    int count() const;  // listeners held, dead owners not yet dropped included

   private:
    friend class TcpServerProxy;
    struct Entry;
    int Store(OwnerLink owner, AnyMessageFunction listener);
    void Call(PlayerMessage id);

    std::vector<std::unique_ptr<Entry>> mEntries;
    int mNextId = 1;
    int mWalking = 0;
    bool mHasRemoved = false;
  };

  TcpServerProxy();
  ~TcpServerProxy() override;

  // Makes the handler the only one of msg on this connection, replacing any earlier
  // one. An empty function leaves msg without a handler.
  template <class Owner, class Base>
  requires std::is_base_of_v<Object, Owner> && std::is_base_of_v<Base, Owner>
  void Subscribe(PlayerMessage msg, Owner* owner, void (Base::*method)(NetReader&));
  template <class Owner, class Base>
  requires std::is_base_of_v<Base, Owner>
  void Subscribe(PlayerMessage msg, const std::shared_ptr<Owner>& owner, void (Base::*method)(NetReader&));
  // A callable bound to an engine object; a null owner is treated as already gone.
  void Subscribe(PlayerMessage msg, Object* owner, MessageListenerFunction func);
  // A free or static function: no owner, always called.
  void Subscribe(PlayerMessage msg, MessageListenerFunction func);
  // Whether msg has a handler, one of a dead owner not yet dropped included.
  bool HasHandler(PlayerMessage msg) const;

  // A handler put in front of msg's handler for a while (a screen that hears a message
  // of a cache while it is open). The handler it displaced is kept behind it and comes
  // back when the override is restored, or when the override's owner is gone and msg
  // arrives: that message then goes to the handler behind. A plain Subscribe of msg
  // made meanwhile replaces the whole stack, so neither restores anything over it.
  class Override {
   public:
    Override() = default;
    // Subscribed and not yet restored.
    bool active() const { return mInstalled != nullptr; }

   private:
    friend class TcpServerProxy;
    PlayerMessage mMsg = PlayerMessage::Nothing;
    std::shared_ptr<const Handler> mInstalled;
  };
  // Makes func, bound to owner, msg's handler, keeping the current one behind it.
  [[nodiscard]] Override SubscribeOverride(PlayerMessage msg, Object* owner, MessageListenerFunction func);
  // Takes the override out of msg's stack wherever it stands, the handler behind it
  // moving up; nothing when a plain subscription has replaced the stack since. The
  // override is spent either way; restoring a spent or empty one does nothing.
  void Restore(Override& override);

  AnyMessageList OnAnyMessage;

  bool IsPingEnabled() const { return mPingEnabled; }
  // Off: no pings are sent and a Ping frame goes to the handler of identifier 0 with
  // the reader at the start of its body.
  void SetPingEnabled(bool enabled) { mPingEnabled = enabled; }
  float GetLatency() const { return mLatency; }  // ms, round trip of the last reply; 0 before
  int GetPacketLoss() const { return mPacketLoss; }
  // More than 2 of the older sampled pings went unanswered.
  bool connectionLost() const { return mPacketLoss > 2; }
  // Clears the loss and marks every ping but the newest as answered (after a resume).
  void ResetPacketLoss();
  // Forgets every sampled ping, the loss and the time since the last ping: a new
  // connection is not judged by the pings of the one before (ServerProxyManager calls
  // it before each connect).
  void ResetPings();
  // The sampled pings, oldest first.
  const std::vector<PingStatus>& pings() const { return mPings; }

  // Dispatch of one whole frame, header included.
  void OnReceive(std::span<const uint8_t> packet) override;
  // The ping step, while connected.
  void OnUpdate(float deltaTime) override;

 private:
  struct OwnerLink {
    enum class Kind : uint8_t { None, Engine, Plain };
    Kind kind = Kind::None;
    Ref<Object> object;
    std::weak_ptr<const void> plain;

    static OwnerLink Of(Object* owner);
    static OwnerLink Of(std::weak_ptr<const void> owner);
    bool Alive() const;
  };
  struct Handler {
    OwnerLink owner;
    MessageListenerFunction call;
    // For an override: the handler it displaced (null: none). Restoring an override
    // deeper in the stack relinks the one above it.
    mutable std::shared_ptr<const Handler> behind;
  };

  void Store(PlayerMessage msg, OwnerLink owner, MessageListenerFunction func);
  void HandlePingReply(NetReader& reader);
  void CountPacketLoss();

  bool mPingEnabled = true;
  float mPingDelta = 0.0f;
  float mLatency = 0.0f;
  std::vector<PingStatus> mPings;  // oldest first, at most NumSampledPings
  int32_t mPacketLoss = 0;
  // Shared so that a handler replaced while it runs lives until it returns.
  std::unordered_map<int32_t, std::shared_ptr<const Handler>> mMessageHandlers;
};

template <class Owner, class Base>
requires std::is_base_of_v<Object, Owner> && std::is_base_of_v<Base, Owner>
void TcpServerProxy::Subscribe(PlayerMessage msg, Owner* owner, void (Base::*method)(NetReader&)) {
  MessageListenerFunction call;
  if (method) {
    Ref<Owner> ref(owner);
    call = [ref, method](NetReader& reader) {
      if (Owner* o = ref.Get()) (o->*method)(reader);
    };
  }
  Store(msg, OwnerLink::Of(owner), std::move(call));
}

template <class Owner, class Base>
requires std::is_base_of_v<Base, Owner>
void TcpServerProxy::Subscribe(PlayerMessage msg, const std::shared_ptr<Owner>& owner,
                               void (Base::*method)(NetReader&)) {
  MessageListenerFunction call;
  std::weak_ptr<Owner> weak = owner;
  if (method && owner) {
    call = [weak, method](NetReader& reader) {
      if (std::shared_ptr<Owner> o = weak.lock()) ((*o).*method)(reader);
    };
  }
  Store(msg, OwnerLink::Of(std::weak_ptr<const void>(weak)), std::move(call));
}

template <class Owner, class Base>
requires std::is_base_of_v<Object, Owner> && std::is_base_of_v<Base, Owner>
int TcpServerProxy::AnyMessageList::Add(Owner* owner, void (Base::*method)(PlayerMessage)) {
  AnyMessageFunction call;
  if (method) {
    Ref<Owner> ref(owner);
    call = [ref, method](PlayerMessage id) {
      if (Owner* o = ref.Get()) (o->*method)(id);
    };
  }
  return Store(OwnerLink::Of(owner), std::move(call));
}
