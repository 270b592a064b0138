/*
 * Tests how a TcpServerProxy routes received frames to handlers by message identifier, and how
 * ServerProxyManager drives the login and world connections. Most routing and ping tests hand
 * frames straight to OnReceive with no socket, while the connected tests send them through a
 * loopback server and Update. Handlers append to a shared trace, so one comparison checks which
 * ran, in what order and with what value. For a frame, the identifier's handler runs first and the
 * any-message listeners after it. The engine is stepped before the proxy, because ping stamps come
 * from the engine's unscaled clock. The manager's two connections are process-wide, so its fixture
 * has to leave them idle.
 */
#include "net/TcpServerProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "support/TestServer.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Trace = std::vector<std::string>;

uint16_t Wire(PlayerMessage id) { return static_cast<uint16_t>(id); }

Bytes TcpServerProxyConcat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string TcpServerProxyEndpoint(const std::string& address, int port) {
  return address + ":" + std::to_string(port);
}

float BodyF32(const ReceivedFrame& frame) {
  // The body starts after the 4-byte header, so for a ping frame this is its time stamp.
  NetReader reader(frame.body());
  return reader.ReadF32();
}

// An owner of handlers: records "<name> <id> <i32 read from the body>".
class Receiver : public Component {
 public:
  std::string mName;
  // Not owned; it points at the trace of the running test, which has to outlive the deliveries
  // made to this receiver.
  Trace* mTrace = nullptr;

  void HandleValue(NetReader& reader) { mTrace->push_back(mName + " " + std::to_string(reader.ReadI32())); }
  void HandleAny(PlayerMessage id) { mTrace->push_back(mName + " any " + std::to_string(static_cast<int>(id))); }
};

// A plain (non-engine) owner, held through a shared_ptr.
struct PlainReceiver {
  Trace* mTrace = nullptr;
  void HandleValue(NetReader& reader) { mTrace->push_back("owner " + std::to_string(reader.ReadI32())); }
};

class ProxyTest : public ::testing::Test {
 protected:
  Receiver* MakeReceiver(const std::string& name) {
    // The raw pointer belongs to the engine's object world. Tests end its life through
    // DestroyImmediate, and that is what the proxy's owner checks have to notice.
    auto* receiver = GameObject::Create(name)->AddComponent<Receiver>();
    receiver->mName = name;
    receiver->mTrace = &trace;
    return receiver;
  }
  void Deliver(const TestFrame& frame) {
    // Kept in a local because OnReceive gets a view of the bytes; the vector must live until the
    // handlers have returned.
    const Bytes bytes = frame.bytes();
    proxy.OnReceive(bytes);
  }
  std::function<void(NetReader&)> Record(const std::string& name) {
    // Captures the fixture, not an owner, so a handler made here stays subscribed until it is
    // replaced.
    return [this, name](NetReader& reader) { trace.push_back(name + " " + std::to_string(reader.ReadI32())); };
  }

  // Declared first and so destroyed last: objects and the proxy's references to them go while an
  // engine still exists.
  Engine engine;
  TcpServerProxy proxy;
  Trace trace;
};

// ---- subscriptions

struct Replacement {
  const char* name;
  PlayerMessage first;
  PlayerMessage second;
};

class ProxyReplacement : public ProxyTest, public ::testing::WithParamInterface<Replacement> {};

TEST_P(ProxyReplacement, OnlyTheLaterHandlerOfAnIdentifierRuns) {
  Receiver* cache = MakeReceiver("cache");
  Receiver* screen = MakeReceiver("screen");
  proxy.Subscribe(GetParam().first, cache, &Receiver::HandleValue);
  // The second subscription replaces the first, it does not chain to it. In the shared-number case
  // the two names differ but have the same wire value, so the later one must also win for frames
  // addressed to the first name.
  proxy.Subscribe(GetParam().second, screen, &Receiver::HandleValue);
  Deliver(TestFrame(Wire(GetParam().first)).I32(5));
  Deliver(TestFrame(Wire(GetParam().first)).I32(6));
  EXPECT_EQ(trace, (Trace{"screen 5", "screen 6"}));
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, ProxyReplacement,
    ::testing::Values(Replacement{"SameIdentifier", PlayerMessage::PawnAdd, PlayerMessage::PawnAdd},
                      Replacement{"SharedNumber3050", PlayerMessage::GuildPointUpdate, PlayerMessage::GearFeed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProxyTest, HandlerReplacingItselfFinishesAndTheReplacementTakesTheNextFrame) {
  // The running handler's own state (a capture longer than any small-string buffer)
  // must outlive its replacement; a sanitizer run catches it if it does not.
  const std::string label(64, 'x');
  proxy.Subscribe(PlayerMessage::PawnAdd, [this, label](NetReader& reader) {
    // Replaces the function that is running right now. Reading label and the body afterwards shows
    // that the call keeps its own state alive: the trace gets "first 1 64", 64 being the label's
    // length.
    proxy.Subscribe(PlayerMessage::PawnAdd, Record("second"));
    proxy.Subscribe(PlayerMessage::PawnRemove, Record("remove"));
    trace.push_back("first " + std::to_string(reader.ReadI32()) + " " + std::to_string(label.size()));
  });
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(1));
  // A subscription made inside a handler is in force for the very next frame, for another
  // identifier as well as for its own.
  Deliver(TestFrame(Wire(PlayerMessage::PawnRemove)).I32(2));
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(3));
  EXPECT_EQ(trace, (Trace{"first 1 64", "remove 2", "second 3"}));

  proxy.Subscribe(PlayerMessage::PawnAdd, MessageListenerFunction{});  // an empty function: no handler
  EXPECT_FALSE(proxy.HasHandler(PlayerMessage::PawnAdd));
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(4));
  EXPECT_EQ(trace.size(), 3u);
}

// ---- owners

// One way of owning a handler: subscribes it to PawnAdd and returns what makes its
// owner go away.
struct OwnerKind {
  // The subscribe function gets the proxy and the trace and hands back a second function that ends
  // the owner's life, so one test body serves engine objects and plain ones alike.
  const char* name;
  std::function<std::function<void()>(TcpServerProxy&, Trace&)> subscribe;
};

class ProxyOwner : public ProxyTest, public ::testing::WithParamInterface<OwnerKind> {};

TEST_P(ProxyOwner, HandlerOfAGoneOwnerIsDroppedWhenItsMessageNextArrives) {
  Trace heard;
  // Hears identifier 49 for both deliveries, which separates "no handler ran" from "the frame was
  // not processed".
  proxy.OnAnyMessage.Add([&](PlayerMessage id) { heard.push_back(std::to_string(static_cast<int>(id))); });
  const std::function<void()> kill = GetParam().subscribe(proxy, trace);
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(1));
  ASSERT_EQ(trace, (Trace{"owner 1"}));

  // Ending the owner does not touch the proxy. Its entry stays until a frame for it arrives, finds
  // the owner gone and removes it, so HasHandler can be true for a dead owner.
  kill();
  EXPECT_TRUE(proxy.HasHandler(PlayerMessage::PawnAdd)) << "dropped only when the message arrives";
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(2));
  EXPECT_EQ(trace.size(), 1u) << "the message goes unhandled";
  EXPECT_FALSE(proxy.HasHandler(PlayerMessage::PawnAdd));
  EXPECT_EQ(heard, (Trace{"49", "49"})) << "listeners hear it either way";

  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(3));
  EXPECT_EQ(trace.size(), 1u);
  // The dropped entry must not block its identifier: a new subscription works as on an unused one.
  proxy.Subscribe(PlayerMessage::PawnAdd, Record("again"));
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(4));
  EXPECT_EQ(trace.back(), "again 4");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProxyOwner,
    ::testing::Values(OwnerKind{"ComponentMethod",
                                [](TcpServerProxy& proxy, Trace& trace) -> std::function<void()> {
                                  auto* receiver = GameObject::Create("owner")->AddComponent<Receiver>();
                                  receiver->mName = "owner";
                                  receiver->mTrace = &trace;
                                  proxy.Subscribe(PlayerMessage::PawnAdd, receiver, &Receiver::HandleValue);
                                  // The game object is looked up when this runs, while the
                                  // component is still alive, and destroying it takes the
                                  // component along.
                                  return [receiver] { Object::DestroyImmediate(&receiver->gameObject()); };
                                }},
                      OwnerKind{"ObjectWithCallable",
                                [](TcpServerProxy& proxy, Trace& trace) -> std::function<void()> {
                                  GameObject* object = GameObject::Create("owner");
                                  proxy.Subscribe(PlayerMessage::PawnAdd, object, [&trace](NetReader& reader) {
                                    trace.push_back("owner " + std::to_string(reader.ReadI32()));
                                  });
                                  return [object] {
                                    // Destroy is deferred, so one engine step is needed before the
                                    // owner really is gone; without it the next delivery would
                                    // still find it alive.
                                    Object::Destroy(object);  // at the end of the frame
                                    Engine::Current().Step(0.0f);
                                  };
                                }},
                      OwnerKind{"PlainObject",
                                [](TcpServerProxy& proxy, Trace& trace) -> std::function<void()> {
                                  auto plain = std::make_shared<PlainReceiver>();
                                  plain->mTrace = &trace;
                                  proxy.Subscribe(PlayerMessage::PawnAdd, plain, &PlainReceiver::HandleValue);
                                  // The local pointer ends when the subscribing function returns,
                                  // so this captured copy is the last strong reference. Resetting
                                  // it destroys the owner only if the proxy holds none of its own.
                                  return [plain]() mutable { plain.reset(); };
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProxyTest, LivenessIsCheckedWhenEachFrameIsHandled) {
  Receiver* victim = MakeReceiver("victim");
  Receiver* self = MakeReceiver("self");
  proxy.Subscribe(PlayerMessage::PawnRemove, victim, &Receiver::HandleValue);
  // Destroys another handler's owner, then its own, and still reads its body afterwards.
  proxy.Subscribe(PlayerMessage::PawnAdd, self, [&](NetReader& reader) {
    // The first frame destroys both owners, one of them that of the running handler. The reader
    // views the frame and not the owner, so reading the body afterwards is still valid.
    Object::DestroyImmediate(&victim->gameObject());
    Object::DestroyImmediate(&self->gameObject());
    trace.push_back("self " + std::to_string(reader.ReadI32()));
  });
  proxy.Subscribe(PlayerMessage::PawnUpdate, Record("ownerless"));
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(1));
  // Goes to an owner destroyed one frame earlier and is dropped. The next PawnAdd finds its own
  // owner gone too, and that keeps the handler from touching the destroyed receivers a second
  // time.
  Deliver(TestFrame(Wire(PlayerMessage::PawnRemove)).I32(2));
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(3));
  Deliver(TestFrame(Wire(PlayerMessage::PawnUpdate)).I32(4));
  EXPECT_EQ(trace, (Trace{"self 1", "ownerless 4"}));
  EXPECT_FALSE(proxy.HasHandler(PlayerMessage::PawnRemove));
  EXPECT_FALSE(proxy.HasHandler(PlayerMessage::PawnAdd));

  // A null owner counts as gone.
  proxy.Subscribe(PlayerMessage::PawnLoad, static_cast<Object*>(nullptr), Record("null"));
  // The cast makes the null pointer select the overload that takes an owner. With an owner given,
  // null means gone; a handler subscribed without one is not checked and keeps running.
  Deliver(TestFrame(Wire(PlayerMessage::PawnLoad)).I32(5));
  EXPECT_EQ(trace.size(), 2u);
}

// ---- overrides

// A screen overrides a cache's handler while it is open; closing it, or its object
// going away, hands the message back to the cache.
TEST_F(ProxyTest, OverrideRunsUntilRestoredOrItsOwnerIsGoneThenTheHandlerBehindIt) {
  Receiver* cache = MakeReceiver("cache");
  proxy.Subscribe(PlayerMessage::FirstRechargeStatusLoad, cache, &Receiver::HandleValue);
  const uint16_t id = Wire(PlayerMessage::FirstRechargeStatusLoad);

  Receiver* screen = MakeReceiver("screen");
  // The returned token identifies this one override. It is needed because the caller may restore
  // late, twice or after its owner has died, and must never remove somebody else's handler.
  TcpServerProxy::Override open = proxy.SubscribeOverride(PlayerMessage::FirstRechargeStatusLoad, screen,
                                                          [&](NetReader& reader) { screen->HandleValue(reader); });
  EXPECT_TRUE(open.active());
  Deliver(TestFrame(id).I32(1));
  // Takes the override off and marks the token spent, so frame 2 reaches the cache without it
  // having to subscribe again.
  proxy.Restore(open);
  EXPECT_FALSE(open.active());
  Deliver(TestFrame(id).I32(2));
  proxy.Restore(open);  // spent: nothing more comes off the stack
  Deliver(TestFrame(id).I32(3));
  EXPECT_EQ(trace, (Trace{"screen 1", "cache 2", "cache 3"}));

  // Destroyed without a restore: the next arrival already goes to the cache.
  trace.clear();
  Receiver* gone = MakeReceiver("gone");
  TcpServerProxy::Override dropped = proxy.SubscribeOverride(PlayerMessage::FirstRechargeStatusLoad, gone,
                                                             [&](NetReader& reader) { gone->HandleValue(reader); });
  // With the owner gone there is no lost message: frame 4 skips the dead override and is handled
  // by the cache in the same delivery.
  Object::DestroyImmediate(&gone->gameObject());
  Deliver(TestFrame(id).I32(4));
  // The token refers to an entry that the delivery has already dropped. Restoring it must leave
  // the cache in place, which frame 5 confirms.
  proxy.Restore(dropped);
  Deliver(TestFrame(id).I32(5));
  EXPECT_EQ(trace, (Trace{"cache 4", "cache 5"}));

  // Over no handler at all: restoring leaves the identifier without one.
  TcpServerProxy::Override alone = proxy.SubscribeOverride(PlayerMessage::PawnAdd, screen, Record("alone"));
  // Nothing was behind this override, so the identifier goes back to having no handler instead of
  // keeping the last one.
  proxy.Restore(alone);
  EXPECT_FALSE(proxy.HasHandler(PlayerMessage::PawnAdd));
}

TEST_F(ProxyTest, OverridesRestoredOutOfOrderLeaveTheRestOfTheStackAndASubscriptionWins) {
  proxy.Subscribe(PlayerMessage::PawnAdd, Record("cache"));
  Receiver* owner = MakeReceiver("owner");
  TcpServerProxy::Override a = proxy.SubscribeOverride(PlayerMessage::PawnAdd, owner, Record("a"));
  TcpServerProxy::Override b = proxy.SubscribeOverride(PlayerMessage::PawnAdd, owner, Record("b"));
  // Removal goes by token and not by position. Had it popped the top, frame 1 would have gone to
  // a; b handles it instead, and restoring b then exposes the cache, since a is already out.
  proxy.Restore(a);  // from under b
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(1));
  proxy.Restore(b);
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(2));
  EXPECT_EQ(trace, (Trace{"b 1", "cache 2"}));

  // A cache that subscribes again while a screen overrides keeps its new handler.
  trace.clear();
  TcpServerProxy::Override c = proxy.SubscribeOverride(PlayerMessage::PawnAdd, owner, Record("c"));
  // A plain subscription made while an override is open. Restoring the override afterwards must
  // not bring back the older handler it once covered, so frame 3 goes to "woken".
  proxy.Subscribe(PlayerMessage::PawnAdd, Record("woken"));
  proxy.Restore(c);
  Deliver(TestFrame(Wire(PlayerMessage::PawnAdd)).I32(3));
  EXPECT_EQ(trace, (Trace{"woken 3"}));
}

// ---- any-message listeners

TEST_F(ProxyTest, ListenersHearEveryFrameAfterItsHandlerInOrderAdded) {
  proxy.Subscribe(PlayerMessage::MoneyUpdate, Record("money"));
  Receiver* screen = MakeReceiver("screen");
  Receiver* doomed = MakeReceiver("doomed");
  // Captured by reference, because the listener that removes it is added first and the token is
  // assigned a few lines later, before any frame is delivered.
  int removable = 0;
  proxy.OnAnyMessage.Add([&](PlayerMessage id) {
    trace.push_back("first any " + std::to_string(static_cast<int>(id)));
    if (id == PlayerMessage::StaminaUpdate) {
      // Takes effect at once: for identifier 20 the removed listener stays silent although it was
      // still ahead in that round. The one added next is held back until the following frame,
      // 9999.
      proxy.OnAnyMessage.Remove(removable);  // behind it in this very call
      proxy.OnAnyMessage.Add(
          [&](PlayerMessage later) { trace.push_back("added any " + std::to_string(static_cast<int>(later))); });
    }
  });
  removable = proxy.OnAnyMessage.Add(
      [&](PlayerMessage id) { trace.push_back("removable any " + std::to_string(static_cast<int>(id))); });
  proxy.OnAnyMessage.Add(screen, &Receiver::HandleAny);
  proxy.OnAnyMessage.Add(doomed, &Receiver::HandleAny);
  // A destroyed owner silences its listener, but the entry still counts: the 4 below are the
  // first, the removable, the screen's and the doomed one.
  Object::DestroyImmediate(&doomed->gameObject());
  EXPECT_EQ(proxy.OnAnyMessage.count(), 4);

  Deliver(TestFrame(Wire(PlayerMessage::MoneyUpdate)).I32(10));
  Deliver(TestFrame(Wire(PlayerMessage::StaminaUpdate)));  // no handler
  // Listeners hear an identifier that has no enumerator and no handler; it is passed on as a plain
  // number.
  Deliver(TestFrame(9999));                                // an identifier no message has
  EXPECT_EQ(trace, (Trace{"money 10", "first any 18", "removable any 18", "screen any 18", "first any 20",
                          "screen any 20", "first any 9999", "screen any 9999", "added any 9999"}));
  // What remains is the first listener, the screen's and the one added during the second frame.
  EXPECT_EQ(proxy.OnAnyMessage.count(), 3) << "the dead owner's listener and the removed one are gone";
}

// ---- ping accounting (no connection: pings are counted but go nowhere)

class PingAccounting : public ProxyTest {
 protected:
  void Tick(float dt) {
    // The engine goes first so that the unscaled clock already includes this frame when the proxy
    // stamps a ping: after one tick of 1.5 s the stamp is 1.5, not 0.
    engine.Step(dt);
    proxy.OnUpdate(dt);
  }
  void SendPings(int count) {
    // 1.5 s in one tick exceeds the interval, so the pings get evenly spaced stamps and the
    // expected latencies can be worked out by hand.
    for (int i = 0; i < count; ++i) Tick(1.5f);  // one ping each, time stamps 1.5, 3.0, ...
  }
};

struct PingReply {
  const char* name;
  int pingsSent;
  // The stamp the server sends back. It serves both to measure the time and to find the ping it
  // answers.
  float stampReplied;
  float latency;  // ms expected after the reply (now = last ping + 0.25 s)
  // Loss leaves out the newest ping, which may still be on its way: two unanswered pings count as
  // 1, not 2.
  int lossBefore;
  int lossAfter;
  int answeredIndex;  // the status marked answered, -1 for none
};

class PingReplies : public PingAccounting, public ::testing::WithParamInterface<PingReply> {};

// Traced for OlderPing: pings go out at 1.5 and 3.0, and the clock then reads 3.25. A reply with
// 1.5 gives (3.25 - 1.5) * 1000 = 1750 ms and marks status 0 answered, so loss falls from 1 to 0.
// NewestPing answers status 1, which was never counted, so the loss stays at 1.
TEST_P(PingReplies, ReplyMeasuresLatencyAndMarksItsPing) {
  const PingReply& c = GetParam();
  SendPings(c.pingsSent);
  Tick(0.25f);
  EXPECT_EQ(proxy.GetPacketLoss(), c.lossBefore);
  // Identifier 0 is the ping reply. It needs no subscription, as the proxy reads the stamp itself.
  Deliver(TestFrame(0).F32(c.stampReplied));
  EXPECT_NEAR(proxy.GetLatency(), c.latency, 0.02f);
  EXPECT_EQ(proxy.GetPacketLoss(), c.lossAfter);
  for (size_t i = 0; i < proxy.pings().size(); ++i) {
    // A status starts as lost and is cleared by its reply, so the newest ping also reads as lost
    // here although the loss figure leaves it out.
    EXPECT_EQ(proxy.pings()[i].mLost, static_cast<int>(i) != c.answeredIndex) << "status " << i;
  }
  if (!proxy.pings().empty()) {
    EXPECT_FLOAT_EQ(proxy.pings().back().mTimeStamp, 1.5f * static_cast<float>(c.pingsSent));
  }
}

// With six pings sent, the loss of 4 plus the newest shows that five are kept; the one at 1.5 is
// gone, yet its reply still measures 9.25 - 1.5 = 7.75 s. Stamps match within a relative
// tolerance, so 3.0 scaled by 1 + 5e-7 finds its ping and by 1 + 4e-6 does not. A stamp from the
// future or one that is not finite gives a latency of 0 and marks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PingReplies,
    ::testing::Values(PingReply{"OlderPing", 2, 1.5f, 1750.0f, 1, 0, 0},
                      PingReply{"NewestPing", 2, 3.0f, 250.0f, 1, 1, 1},
                      PingReply{"WithinOneMillionth", 2, 3.0f * (1.0f + 5e-7f), 250.0f, 1, 1, 1},
                      PingReply{"BeyondOneMillionth", 2, 3.0f * (1.0f + 4e-6f), 250.0f, 1, 1, -1},
                      PingReply{"NoSuchPing", 2, 2.0f, 1250.0f, 1, 1, -1},
                      PingReply{"PingAlreadyDropped", 6, 1.5f, 7750.0f, 4, 4, -1},
                      PingReply{"BeforeAnyPing", 0, 0.1f, 150.0f, 0, 0, -1},
                      PingReply{"FromTheFuture", 1, 60.0f, 0.0f, 0, 0, -1},
                      PingReply{"NotANumber", 1, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0, 0, -1},
                      // An infinite stamp would make the relative tolerance infinite too.
                      PingReply{"Infinity", 2, std::numeric_limits<float>::infinity(), 0.0f, 1, 1, -1},
                      PingReply{"NegativeInfinity", 2, -std::numeric_limits<float>::infinity(), 0.0f, 1, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PingAccounting, IdentifierZeroHandlerReadsAfterTheStampOnlyWhenPingIsOn) {
  std::vector<float> read;
  proxy.Subscribe(PlayerMessage::Ping, [&](NetReader& reader) { read.push_back(reader.ReadF32()); });
  SendPings(1);
  // While pings are on, the proxy consumes the first float as the stamp before it calls the
  // handler, which therefore reads 42. With pings off the same layout gives the handler 7 first.
  Deliver(TestFrame(0).F32(1.5f).F32(42.0f));
  EXPECT_EQ(read, (std::vector<float>{42.0f}));
  EXPECT_FALSE(proxy.pings()[0].mLost);

  proxy.SetPingEnabled(false);
  SendPings(1);
  EXPECT_EQ(proxy.pings().size(), 1u) << "no ping while disabled";
  // Remembered so that the next reply can be shown to leave the measured latency alone while pings
  // are off.
  const float latency = proxy.GetLatency();
  Deliver(TestFrame(0).F32(7.0f).F32(42.0f));
  EXPECT_EQ(read, (std::vector<float>{42.0f, 7.0f})) << "the speed test reads the stamp itself";
  EXPECT_EQ(proxy.GetLatency(), latency);
}

TEST_F(PingAccounting, PingGoesOutOnlyAfterMoreThanTheIntervalAndStampsUnscaledTime) {
  // Stops the scaled clock. Pings must go by the unscaled one, or a paused game would look like a
  // dead connection.
  Time::SetTimeScale(0.0f);
  // Five quarters make 1.25 s and send nothing, the sixth makes 1.5 s and sends one: the interval
  // has to be exceeded, not just reached.
  for (int i = 0; i < 5; ++i) Tick(0.25f);
  EXPECT_TRUE(proxy.pings().empty()) << "1.25 s is not above the interval";
  Tick(0.25f);
  ASSERT_EQ(proxy.pings().size(), 1u);
  EXPECT_FLOAT_EQ(proxy.pings()[0].mTimeStamp, 1.5f);
  EXPECT_EQ(Time::time(), 0.0f);
  // A NaN added to the elapsed time would stay there, and a comparison with NaN is false, so no
  // ping would ever follow. The tick of 1.3 s shows that the sum is still a usable number.
  for (int i = 0; i < 6; ++i) Tick(std::numeric_limits<float>::quiet_NaN());
  Tick(1.3f);
  EXPECT_EQ(proxy.pings().size(), 2u) << "a bad frame time does not stop the pings";
}

// ---- over a real loopback connection

class ConnectedProxy : public ProxyTest {
 protected:
  void SetUp() override {
    // Off by default, so that ping frames do not mix with what a test expects at the server's end;
    // a ping test switches them on itself.
    proxy.SetPingEnabled(false);
    proxy.OnDisconnect.Add([this] { ++disconnects; });
    proxy.Connect(server.address(), server.port());
    client = &server.Accept();
    ASSERT_TRUE(StepUntil([&] { return proxy.connected(); }));
  }
  // Frame time 0 keeps the clocks where the test puts them.
  void Step(float dt = 0.0f) {
    engine.Step(dt);
    // Update, not OnUpdate as in the ping fixture: it also settles the connection's state and cuts
    // the received bytes into frames.
    proxy.Update(dt);
  }
  bool StepUntil(const std::function<bool()>& condition, double timeoutSeconds = 5.0) {
    return PumpUntil(
        condition, [this] { Step(); }, timeoutSeconds);
  }
  void WaitForBytes(size_t count) {
    // Polls without stepping, so the bytes stay undispatched and the following Step meets them all
    // at once.
    ASSERT_TRUE(PumpUntil([&] { return proxy.pendingBytes() >= count; })) << proxy.pendingBytes();
    ASSERT_EQ(proxy.pendingBytes(), count);
  }

  TestServer server;
  TestConnection* client = nullptr;
  int disconnects = 0;
};

TEST_F(ConnectedProxy, DispatchFollowsArrivalOrderAcrossSplitAndCoalescedWrites) {
  Receiver* account = MakeReceiver("account");
  Receiver* roster = MakeReceiver("roster");
  proxy.Subscribe(PlayerMessage::MoneyUpdate, account, &Receiver::HandleValue);
  proxy.Subscribe(PlayerMessage::PawnAdd, roster, &Receiver::HandleValue);
  proxy.Subscribe(PlayerMessage::PawnPull, [&](NetReader& reader) {
    // Reads 2 of the 10 body bytes. The next frame begins where the header's length says and not
    // where the reader stopped, so a handler may leave the rest unread.
    trace.push_back("pull " + std::to_string(reader.ReadI16()));  // leaves ids unread: skipped
  });
  proxy.OnAnyMessage.Add([&](PlayerMessage id) { trace.push_back("any " + std::to_string(static_cast<int>(id))); });

  const Bytes money = TestFrame(18).I32(100).bytes();
  const Bytes pawn1 = TestFrame(49).I32(1).bytes();
  const Bytes pawn2 = TestFrame(49).I32(2).bytes();
  const Bytes pull = TestFrame(52).I16(2).I32(1).I32(2).bytes();
  const Bytes unhandled = TestFrame(20).I32(9).bytes();
  // Two frames in one write, then a frame over three writes whose last also carries a
  // whole frame and the first byte of the next.
  client->SendBytes(TcpServerProxyConcat({money, pawn1}));
  WaitForBytes(money.size() + pawn1.size());
  // The 14-byte frame leaves as 1, 5 and 8 bytes, and the last 8 share a write with a whole 8-byte
  // frame and 1 byte of the next. TCP keeps no write boundaries, so the result may not depend on
  // how these arrive.
  client->SendBytes(std::span(pull).first(1));
  client->SendBytes(std::span(pull).subspan(1, 5));
  const Bytes tail =
      TcpServerProxyConcat({Bytes(pull.begin() + 6, pull.end()), unhandled, Bytes(pawn2.begin(), pawn2.begin() + 1)});
  client->SendBytes(tail);
  client->SendBytes(std::span(pawn2).subspan(1));
  // Nine entries: four handled frames give a handler line and a listener line apiece, and the
  // unhandled one gives a listener line alone.
  ASSERT_TRUE(StepUntil([&] { return trace.size() == 9; }));
  EXPECT_EQ(trace,
            (Trace{"account 100", "any 18", "roster 1", "any 49", "pull 2", "any 52", "any 20", "roster 2", "any 49"}));
  EXPECT_EQ(proxy.pendingBytes(), 0u);
  EXPECT_EQ(disconnects, 0);
}

TEST_F(ConnectedProxy, FloodOfSmallFramesReachesItsHandlersInOrder) {
  constexpr int kFrames = 100000;
  constexpr int kIds = 8;
  std::vector<int32_t> sequence;
  sequence.reserve(kFrames);
  int heard = 0;
  std::vector<Receiver*> owners;
  for (int id = 0; id < kIds; ++id) {
    owners.push_back(MakeReceiver("r" + std::to_string(id)));
    // The identifier is captured by value, because the loop variable changes and is gone before
    // the first frame arrives.
    proxy.Subscribe(static_cast<PlayerMessage>(100 + id), owners.back(), [&sequence, id](NetReader& reader) {
      const int32_t value = reader.ReadI32();
      // Values are sent to identifier 100 + value % 8, so the remainder names the one correct
      // handler. A throw here closes the connection and so becomes visible to the waiting test.
      if (value % kIds != id) throw std::logic_error("frame reached the wrong handler");
      sequence.push_back(value);
    });
  }
  proxy.OnAnyMessage.Add([&](PlayerMessage) { ++heard; });
  Bytes batch;
  for (int i = 0; i < kFrames; ++i) {
    // Neighbouring values go to different handlers, so the shared sequence would show any
    // reordering between identifiers.
    const Bytes frame = TestFrame(static_cast<uint16_t>(100 + i % kIds)).I32(i).bytes();
    batch.insert(batch.end(), frame.begin(), frame.end());
    if (batch.size() >= 64 * 1024 || i == kFrames - 1) {
      client->SendBytes(batch);
      batch.clear();
      Step();
    }
  }
  // Losing the connection also ends the wait, so a misrouted frame fails the test at once instead
  // of after 60 seconds.
  ASSERT_TRUE(StepUntil([&] { return sequence.size() == kFrames || !proxy.connected(); }, 60.0)) << sequence.size();
  ASSERT_EQ(sequence.size(), static_cast<size_t>(kFrames));
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(sequence[i], i);
  // The listener count has to match the frames as well: a handler that ran does not keep a frame
  // from the listeners.
  EXPECT_EQ(heard, kFrames);
  EXPECT_TRUE(proxy.connected());
}

// A handler that fails: the connection closes, the frames behind it are not handled,
// and the failing frame reaches no listener.
struct Failure {
  const char* name;
  bool pingEnabled;
  std::function<Bytes()> failingFrame;  // identifier 49 gets the failing handler
};

class ConnectedProxyFailure : public ConnectedProxy, public ::testing::WithParamInterface<Failure> {};

TEST_P(ConnectedProxyFailure, ClosesTheConnectionAndHandlesNothingBehindIt) {
  LogCapture log;
  proxy.SetPingEnabled(GetParam().pingEnabled);
  proxy.Subscribe(PlayerMessage::MoneyUpdate, Record("money"));
  proxy.Subscribe(PlayerMessage::PawnAdd, [](NetReader& reader) {
    // One handler covers two failures: the value 13 throws an ordinary exception, and another
    // value goes on to a second read that a 4-byte body cannot satisfy.
    if (reader.ReadI32() == 13) throw std::runtime_error("handler fault");
    reader.ReadI32();  // past the end of a 4-byte body
  });
  int heard = 0;
  proxy.OnAnyMessage.Add([&](PlayerMessage) { ++heard; });
  // The failing frame sits between two good ones in a single write. "money 1" must be handled and
  // "money 2" must not, although its bytes may already be there.
  client->SendBytes(
      TcpServerProxyConcat({TestFrame(18).I32(1).bytes(), GetParam().failingFrame(), TestFrame(18).I32(2).bytes()}));
  ASSERT_TRUE(StepUntil([&] { return disconnects > 0; }));
  EXPECT_EQ(trace, (Trace{"money 1"}));
  // Only the first frame is heard: listeners run after the handler, so one that throws keeps its
  // frame from them.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(disconnects, 1);
  EXPECT_TRUE(log.Contains("Disconnect from " + TcpServerProxyEndpoint(server.address(), server.port()) + "."));
  EXPECT_TRUE(client->WaitForClose());
  Step();
  EXPECT_TRUE(proxy.idle());
  EXPECT_EQ(trace.size(), 1u);
}

// The short reply fails without any subscribed handler: with pings on, the proxy itself wants a
// 4-byte stamp and the body holds 2.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConnectedProxyFailure,
    ::testing::Values(Failure{"HandlerThrows", false, [] { return TestFrame(49).I32(13).I32(0).bytes(); }},
                      Failure{"ReadPastTheEnd", false, [] { return TestFrame(49).I32(7).bytes(); }},
                      Failure{"ShortPingReply", true, [] { return TestFrame(0).U16(1).bytes(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectedProxy, HandlerClosingItsConnectionStopsTheDispatch) {
  proxy.Subscribe(PlayerMessage::PlayerKick, [&](NetReader& reader) {
    trace.push_back("kick " + std::to_string(reader.ReadI16()));
    // Called from inside the dispatch. The same update must stop cutting frames and settle the
    // close, which is why the proxy is expected to be idle without a further step.
    proxy.Close();
  });
  proxy.Subscribe(PlayerMessage::MoneyUpdate, Record("money"));
  client->Send({TestFrame(10).I16(13), TestFrame(18).I32(1)});
  ASSERT_TRUE(StepUntil([&] { return !trace.empty(); }));
  EXPECT_TRUE(proxy.idle());
  EXPECT_EQ(trace, (Trace{"kick 13"}));
  EXPECT_EQ(disconnects, 0) << "closing is no failure";
  EXPECT_TRUE(client->WaitForClose());
}

TEST_F(ConnectedProxy, FiveUnansweredPingsLoseTheConnectionUntilReset) {
  proxy.SetPingEnabled(true);
  struct Expected {
    int loss;
    bool lost;
  };
  // Loss and connectionLost after each ping that the server leaves unanswered.
  const Expected expected[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}};
  // The loss after ping n is n - 1, as the newest is left out, and the connection counts as lost
  // from a loss of 3, that is with the fourth unanswered ping.
  for (int ping = 0; ping < 5; ++ping) {
    for (int i = 0; i < 5; ++i) Step(0.25f);
    EXPECT_EQ(proxy.pings().size(), static_cast<size_t>(ping)) << "1.25 s is not above the interval";
    Step(0.25f);
    const ReceivedFrame sent = client->Expect(0);
    // A 4-byte header and the 4-byte stamp. The stamp can be compared exactly with the clock, as
    // no frame has passed since it was sent.
    EXPECT_EQ(sent.bytes.size(), 8u);
    EXPECT_EQ(BodyF32(sent), Time::unscaledTime());
    EXPECT_EQ(proxy.GetPacketLoss(), expected[ping].loss) << "after ping " << ping + 1;
    EXPECT_EQ(proxy.connectionLost(), expected[ping].lost) << "after ping " << ping + 1;
  }
  proxy.ResetPacketLoss();
  // The reset clears the figure but forgets no ping still in flight. When the next one goes out,
  // the former newest becomes an older unanswered ping and the loss is 1 again.
  EXPECT_EQ(proxy.GetPacketLoss(), 0);
  EXPECT_FALSE(proxy.connectionLost());
  for (int i = 0; i < 6; ++i) Step(0.25f);
  client->Expect(0);
  EXPECT_EQ(proxy.GetPacketLoss(), 1) << "the newest ping at the reset is still unanswered";
}

TEST_F(ConnectedProxy, EchoedPingMeasuresTheRoundTrip) {
  proxy.SetPingEnabled(true);
  for (int i = 0; i < 6; ++i) Step(0.25f);
  const ReceivedFrame ping = client->Expect(0);
  // The one bit of clock time between ping and reply: 0.125 s, exact in binary, hence 125 ms.
  // Waiting for the reply adds nothing, because those steps have a frame time of 0.
  Step(0.125f);
  client->SendBytes(ping.bytes);  // the server sends the body back unchanged
  ASSERT_TRUE(StepUntil([&] { return proxy.GetLatency() > 0.0f; }));
  EXPECT_FLOAT_EQ(proxy.GetLatency(), 125.0f);
  EXPECT_FALSE(proxy.pings().back().mLost);
}

// ---- the manager and the two process-wide connections

class ManagerTest : public ::testing::Test {
 protected:
  ~ManagerTest() override {
    // The connections outlive every test: leave them idle for the next.
    ServerProxyManager::DisconnectWithLoginServer();
    ServerProxyManager::DisconnectWithWorldServer();
    ServerProxyManager::loginServerProxy().Update(0.0f);
    ServerProxyManager::worldServerProxy().Update(0.0f);
    ServerProxyManager::loginServerProxy().Update(0.0f);
    ServerProxyManager::worldServerProxy().Update(0.0f);
    // The time scale is global too, and a test here sets it to 0.
    Time::SetTimeScale(1.0f);
  }
  ServerProxyManager* MakeManager(const std::string& name = "Managers") {
    return GameObject::Create(name)->AddComponent<ServerProxyManager>();
  }
  // Frames of 0 s: waiting on the machine moves neither the connect time-out nor the pings.
  bool StepUntil(const std::function<bool()>& condition) {
    return PumpUntil(condition, [&] { engine.Step(0.0f); });
  }

  // References to the process-wide connections, not new ones: handlers, pings and elapsed ping
  // time carry over from test to test.
  TcpServerProxy& login = ServerProxyManager::loginServerProxy();
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  TestServer loginServer;
  TestServer worldServer;
  // Declared last and so destroyed first, which takes the managers away before the servers they
  // talk to.
  Engine engine;
};

TEST_F(ManagerTest, ConnectsOnlyAnIdleConnection) {
  MakeManager();
  ASSERT_TRUE(login.idle());
  ASSERT_TRUE(world.idle());
  EXPECT_TRUE(ServerProxyManager::ConnectToWorldServer(worldServer.address(), worldServer.port()));
  // A refused call returns false and leaves the running attempt alone; a plain Connect on the peer
  // would drop it and start over.
  EXPECT_FALSE(ServerProxyManager::ConnectToWorldServer(worldServer.address(), worldServer.port())) << "connecting";
  EXPECT_TRUE(login.idle()) << "the login connection is separate";
  worldServer.Accept();
  ASSERT_TRUE(StepUntil([&] { return world.connected(); }));
  EXPECT_FALSE(ServerProxyManager::ConnectToWorldServer(worldServer.address(), worldServer.port())) << "connected";
  ServerProxyManager::DisconnectWithWorldServer();
  // The disconnect is settled by the step, and the connection has to be idle before another
  // connect is accepted.
  engine.Step(0.0f);
  EXPECT_TRUE(world.idle());
  EXPECT_TRUE(ServerProxyManager::ConnectToWorldServer(worldServer.address(), worldServer.port()));
}

TEST_F(ManagerTest, StepsBothConnectionsOnUnscaledTimeWithSeparateHandlers) {
  MakeManager();
  Time::SetTimeScale(0.0f);  // a paused game
  Trace trace;
  GameObject* owner = GameObject::Create("Cache");
  // Both proxies use the same identifier, so a handler table shared between them would let the
  // second subscription replace the first.
  login.Subscribe(PlayerMessage::AccountAuthenticate, owner,
                  [&](NetReader& reader) { trace.push_back("login " + std::to_string(reader.ReadI16())); });
  world.Subscribe(PlayerMessage::AccountAuthenticate, owner,
                  [&](NetReader& reader) { trace.push_back("world " + std::to_string(reader.ReadI16())); });
  ASSERT_TRUE(ServerProxyManager::ConnectToLoginServer(loginServer.address(), loginServer.port()));
  ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(worldServer.address(), worldServer.port()));
  TestConnection& loginEnd = loginServer.Accept();
  TestConnection& worldEnd = worldServer.Accept();
  ASSERT_TRUE(StepUntil([&] { return login.connected() && world.connected(); }));

  loginEnd.Send(TestFrame(1).I16(1));
  worldEnd.Send(TestFrame(1).I16(2));
  ASSERT_TRUE(StepUntil([&] { return trace.size() == 2; }));
  // The two sockets are independent and either frame may arrive first, so the order is removed
  // before comparing.
  std::sort(trace.begin(), trace.end());
  EXPECT_EQ(trace, (Trace{"login 1", "world 2"}));

  // 1.5 s of frame time is more than one ping interval, whatever the proxy carried over.
  const float before = world.pings().empty() ? -1.0f : world.pings().back().mTimeStamp;
  // Six steps guarantee at least one ping even though the proxy may start with elapsed time left
  // from an earlier test. A changed stamp is compared, not a count, because old statuses may still
  // be in the list.
  for (int i = 0; i < 6; ++i) engine.Step(0.25f);
  ASSERT_FALSE(world.pings().empty());
  EXPECT_NE(world.pings().back().mTimeStamp, before) << "pings go out while the game is paused";
  EXPECT_GT(BodyF32(worldEnd.Expect(0)), 0.0f);
  EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(ManagerTest, DisablingClosesBothConnections) {
  ServerProxyManager* manager = MakeManager();
  ASSERT_TRUE(ServerProxyManager::ConnectToLoginServer(loginServer.address(), loginServer.port()));
  ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(worldServer.address(), worldServer.port()));
  TestConnection& loginEnd = loginServer.Accept();
  TestConnection& worldEnd = worldServer.Accept();
  ASSERT_TRUE(StepUntil([&] { return login.connected() && world.connected(); }));
  // Both server ends must see the close without another engine step, since a disabled manager no
  // longer updates its connections.
  manager->SetEnabled(false);
  EXPECT_TRUE(loginEnd.WaitForClose());
  EXPECT_TRUE(worldEnd.WaitForClose());
  manager->SetEnabled(true);
  // After enabling, one step settles the closes; the connections come back idle and are not
  // reconnected.
  engine.Step(0.0f);
  EXPECT_TRUE(login.idle());
  EXPECT_TRUE(world.idle());
}

TEST_F(ManagerTest, ASecondManagerNeitherStepsTwiceNorClosesWhenItGoes) {
  ServerProxyManager* first = MakeManager("First");
  ServerProxyManager* second = MakeManager("Second");
  ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(worldServer.address(), worldServer.port()));
  TestConnection& worldEnd = worldServer.Accept();
  // The steps below make the proxy send pings, which mean nothing to this test, so the server's
  // end is told to disregard identifier 0.
  worldEnd.Ignore(0);
  ASSERT_TRUE(StepUntil([&] { return world.connected(); }));
  EXPECT_TRUE(first->stepping());
  EXPECT_FALSE(second->stepping());

  // Steps between two pings: 6 of 0.25 s when the connection is stepped once a frame.
  auto stepsToNextPing = [&] {
    // Counts frames until the newest stamp changes. If both managers stepped the connection, time
    // would add up twice as fast and the answer would be 3. A result of 0 means no ping within 12
    // steps.
    const float last = world.pings().empty() ? -1.0f : world.pings().back().mTimeStamp;
    for (int steps = 1; steps <= 12; ++steps) {
      engine.Step(0.25f);
      if (!world.pings().empty() && world.pings().back().mTimeStamp != last) return steps;
    }
    return 0;
  };
  // The first call only lines up with a ping, because an unknown part of the interval may have
  // elapsed already. The second then measures a full one.
  stepsToNextPing();
  EXPECT_EQ(stepsToNextPing(), 6);

  // Destroying the manager that does not step must leave the connection open; destroying the
  // stepping one closes it.
  Object::DestroyImmediate(&second->gameObject());
  engine.Step(0.0f);
  EXPECT_TRUE(world.connected());
  Object::DestroyImmediate(&first->gameObject());
  EXPECT_TRUE(worldEnd.WaitForClose());
}

}  // namespace
