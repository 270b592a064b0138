/*
 * Drives a TcpPeer over real loopback sockets and checks how it connects, cuts the byte stream
 * into frames, sends and ends. RecordingPeer turns callbacks and received packets into counters
 * and byte vectors, and a test moves the peer on by calling Step or StepUntil, so callbacks and
 * dispatch run on the test's own thread inside Update. Bytes arrive meanwhile on a receive thread;
 * a test that needs them present but not yet dispatched waits on pendingBytes without stepping.
 * ConnectedPeer performs the connect, accept and update sequence once, so that later tests begin
 * with a live connection and a handle on the server's end of it.
 */
#include "net/TcpPeer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "net/NetPacket.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "platform/TcpSocket.h"
#include "support/TestServer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Records what the peer reports; onFrame runs inside OnReceive.
class RecordingPeer : public TcpPeer {
 public:
  RecordingPeer() {
    // Added once here and not in Start, so a test that starts the same peer twice cannot register
    // the counter twice and count one disconnect as two.
    OnDisconnect.Add([this] { ++disconnects; });
  }
  // Connects and subscribes the one-shot callbacks for this attempt.
  void Start(const std::string& address, int port) {
    // Subscribing after Connect is not too late: the outcome is delivered by a later Update on
    // this same thread, never from inside Connect, so no report can slip past before the two
    // callbacks are added.
    Connect(address, port);
    OnConnect.Add([this] { ++connects; });
    OnConnectFailed.Add([this] { ++failures; });
  }
  void Step(float deltaTime = 0.016f) { Update(deltaTime); }
  // Updates until the condition holds; false after the time-out. The updates carry no
  // frame time, so waiting on the machine never brings the connect time-out nearer.
  bool StepUntil(const std::function<bool()>& condition, double timeoutSeconds = 5.0) {
    return PumpUntil(
        condition, [this] { Step(0.0f); }, timeoutSeconds);
  }

  std::vector<Bytes> frames;
  // Optional per-test handler. It may throw, close the peer or connect again, which is how the
  // tests reach those paths from inside a dispatch.
  std::function<void(std::span<const uint8_t>)> onFrame;
  int connects = 0;
  int failures = 0;
  int disconnects = 0;
  // Shows that OnUpdate is reached through Update; tests compare it with zero because the number
  // of updates spent waiting depends on the machine.
  int updates = 0;

 protected:
  void OnReceive(std::span<const uint8_t> packet) override {
    // A span owns nothing, so the bytes are copied to stay comparable after this call. The copy is
    // stored before onFrame runs, so a frame whose handler throws or closes the peer still counts
    // as dispatched; the handler tests rely on this in their expected frame counts.
    frames.emplace_back(packet.begin(), packet.end());
    if (onFrame) onFrame(packet);
  }
  void OnUpdate(float) override { ++updates; }
};

// Builds one write out of several frames, or of a frame and part of another, so that a test
// decides where the stream is split instead of leaving it to separate sends.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string Endpoint(const std::string& address, int port) {
  return (address.find(':') == std::string::npos ? address : "[" + address + "]") + ":" + std::to_string(port);
}

// ---- connecting

class TcpPeerConnects : public ::testing::TestWithParam<const char*> {};

TEST_P(TcpPeerConnects, ReportsOnceThenCarriesFramesBothWays) {
  const std::string address = GetParam();
  // For the name, the server listens on IPv4 loopback alone. If the system resolves localhost to
  // ::1 first, the peer must move on to the next address to pass.
  TestServer server(address == "localhost" ? "127.0.0.1" : address);
  RecordingPeer peer;
  peer.Start(address, server.port());
  EXPECT_EQ(peer.state(), ConnectionState::Connecting);
  EXPECT_FALSE(peer.idle());
  EXPECT_EQ(peer.address(), address);
  EXPECT_EQ(peer.port(), server.port());

  // The server can accept before the peer knows it is connected: the peer's state changes in an
  // update, so the test still has to step afterwards.
  TestConnection& client = server.Accept();
  ASSERT_TRUE(peer.StepUntil([&] { return peer.connected(); }));
  EXPECT_EQ(peer.connects, 1);

  NetPacket packet = NetPacket::Create(PlayerMessage::PawnPull);
  packet.Push(int32_t{1});
  // Comes after the last Push so that the length covers the body. The expected bytes are
  // little-endian: 08 00 is 4 header bytes plus a 4-byte body, 34 00 is identifier 52, and 01 00
  // 00 00 is the pushed integer.
  packet.UpdateHeader();
  peer.Send(packet.Base());
  EXPECT_EQ(client.Expect(52).bytes, (Bytes{0x08, 0x00, 0x34, 0x00, 0x01, 0x00, 0x00, 0x00}));

  client.Send(TestFrame(49).I32(7));
  ASSERT_TRUE(peer.StepUntil([&] { return peer.frames.size() == 1; }));
  EXPECT_EQ(peer.frames[0], TestFrame(49).I32(7).bytes());
  EXPECT_GT(peer.updates, 0);
  // Checked a second time after further updates, to show that the connect report is not repeated
  // while frames flow.
  EXPECT_EQ(peer.connects, 1);
  EXPECT_EQ(peer.failures, 0);
}

INSTANTIATE_TEST_SUITE_P(NumericAndNamed, TcpPeerConnects, ::testing::Values("127.0.0.1", "::1", "localhost"));

// However fast the attempt's thread decides, the outcome is taken by the second update
// after Connect, never the first: a connect started in a frame is not taken in that
// frame on one run and in the next on another.
TEST(TcpPeerConnect, AnOutcomeDecidedBeforeTheFirstUpdateWaitsForTheSecond) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "accepted");
    TestServer server("127.0.0.1");
    RecordingPeer peer;
    peer.Start("127.0.0.1", refused ? UnusedLoopbackPort() : server.port());
    // Waits without stepping the peer, so the attempt's thread decides while no update has run.
    // The count is static and not tied to this peer, so an undecided attempt from elsewhere would
    // hold the wait up as well.
    ASSERT_TRUE(PumpUntil([] { return TcpPeer::UndecidedAttempts() == 0; }));
    peer.Step();
    EXPECT_EQ(peer.state(), ConnectionState::Connecting);
    // The sum covers both outcomes at once: whichever way the thread decided, nothing may be
    // reported yet.
    EXPECT_EQ(peer.connects + peer.failures, 0);
    peer.Step();
    EXPECT_EQ(peer.connects, refused ? 0 : 1);
    EXPECT_EQ(peer.failures, refused ? 1 : 0);
  }
}

// Answers every name with fixed addresses while it lives.
class FixedResolver {
 public:
  explicit FixedResolver(std::vector<std::string> addresses) {
    // The list is captured by value, so the installed function owns its answer. It ignores the
    // name and port it is asked for, which lets a test use a made-up host name.
    TcpSocket::InstallResolver([addresses](const std::string&, int, SocketError&) { return addresses; });
  }
  // The resolver is a process-wide hook, so an empty function is installed here to keep the fixed
  // answer from reaching later tests.
  ~FixedResolver() { TcpSocket::InstallResolver({}); }
};

TEST(TcpPeerConnect, NameWhoseFirstAddressRefusesConnectsToTheNext) {
  TestServer server("127.0.0.1");
  FixedResolver resolver({"::1", "127.0.0.1"});  // nothing listens on ::1 at that port
  // Declared after the resolver and therefore destroyed before it, which keeps the fixed answer in
  // place for the peer's whole life.
  RecordingPeer peer;
  peer.Start("game.test", server.port());
  server.Accept();
  EXPECT_TRUE(peer.StepUntil([&] { return peer.connected(); }));
  EXPECT_EQ(peer.failures, 0);
}

// One attempt that must fail. The sentinel is -2 because -1 is itself a tested port, and the
// refusing port has to be picked when the test runs, not when the parameter table is built.
struct FailingTarget {
  const char* name;
  std::string address;
  int port;  // -2: a refusing loopback port
  const char* logged;
};

class TcpPeerConnectFails : public ::testing::TestWithParam<FailingTarget> {};

TEST_P(TcpPeerConnectFails, ReportsFailureOnceAndLogsIt) {
  const FailingTarget& target = GetParam();
  // Declared before the peer so that it captures from the start of the attempt.
  LogCapture log;
  RecordingPeer peer;
  peer.Start(target.address, target.port == -2 ? UnusedLoopbackPort() : target.port);
  ASSERT_TRUE(peer.StepUntil([&] { return peer.failures == 1; }));
  EXPECT_TRUE(peer.idle());
  EXPECT_EQ(peer.connects, 0);
  EXPECT_TRUE(log.Contains(target.logged)) << target.logged;
  // There is no extra wait here: by the time the failure has been reported, the thread's end line
  // must already be in the log.
  EXPECT_TRUE(log.Contains("connect Thread end"));
  // One more update after the report, to catch a failure that is delivered again from the idle
  // state.
  peer.Step();
  EXPECT_EQ(peer.failures, 1);
  peer.Send(TestFrame(1).bytes());  // no connection: nothing happens
}

// 65535 is the largest TCP port, so 65536 tests the first value above it. Range errors are tried
// with numeric addresses and with a name, since all of them must end in the same InvalidArgument
// report.
INSTANTIATE_TEST_SUITE_P(
    Targets, TcpPeerConnectFails,
    ::testing::Values(FailingTarget{"Refused", "127.0.0.1", -2, "SocketErrorCode: ConnectionRefused."},
                      FailingTarget{"NegativePort", "127.0.0.1", -1, "SocketErrorCode: InvalidArgument."},
                      FailingTarget{"PortTooLarge", "::1", 65536, "SocketErrorCode: InvalidArgument."},
                      FailingTarget{"NamedPortTooLarge", "localhost", 70000, "SocketErrorCode: InvalidArgument."}),
    [](const auto& info) { return std::string(info.param.name); });

class TcpPeerSilentServer : public ::testing::TestWithParam<const char*> {};

TEST_P(TcpPeerSilentServer, NumericAttemptGivesUpAfterFiveSecondsOfUpdateTime) {
  SilentListener silent(GetParam());
  LogCapture log;
  RecordingPeer peer;
  peer.Start(GetParam(), silent.port());
  // 2.5 is exact in binary, so two steps add up to exactly 5.0 and the test can tell "past the
  // limit" from "at the limit". The following 0.01 crosses it, which changes the state, and the
  // update after that calls the callback.
  peer.Step(2.5f);
  peer.Step(2.5f);
  peer.Send(TestFrame(1).bytes());  // not connected: nothing happens
  EXPECT_EQ(peer.state(), ConnectionState::Connecting) << "5.0 s is not past the limit";
  peer.Step(0.01f);
  EXPECT_EQ(peer.state(), ConnectionState::ConnectFailed);
  EXPECT_EQ(peer.failures, 0) << "reported by the next update";
  peer.Step(0.01f);
  EXPECT_EQ(peer.failures, 1);
  EXPECT_EQ(peer.connects, 0);
  EXPECT_TRUE(peer.idle());
  // The blocked connect was interrupted, not left to the system's time-out.
  EXPECT_TRUE(PumpUntil([&] { return log.Contains("connect Thread end"); }, {}, 30.0));  // far below the system's own
}

INSTANTIATE_TEST_SUITE_P(Families, TcpPeerSilentServer, ::testing::Values("127.0.0.1", "::1"));

class TcpPeerCloseWhileConnecting : public ::testing::TestWithParam<const char*> {};

TEST_P(TcpPeerCloseWhileConnecting, EndsTheAttemptAsFailedAndNeverConnects) {
  SilentListener silent;
  LogCapture log;
  RecordingPeer peer;
  peer.Start(GetParam(), silent.port());
  // 3 s stays below the five-second limit, so the failure that follows can only come from Close
  // and not from the time-out.
  peer.Step(3.0f);
  peer.Close();
  // While connecting, Close changes the state at once; the callback and the return to idle still
  // wait for the next update.
  EXPECT_EQ(peer.state(), ConnectionState::ConnectFailed);
  peer.Step();
  EXPECT_EQ(peer.failures, 1);
  EXPECT_EQ(peer.connects, 0);
  EXPECT_TRUE(peer.idle());
  EXPECT_TRUE(PumpUntil([&] { return log.Contains("connect Thread end"); }, {}, 30.0));  // far below the system's own
}

INSTANTIATE_TEST_SUITE_P(NumericAndNamed, TcpPeerCloseWhileConnecting, ::testing::Values("127.0.0.1", "localhost"));

TEST(TcpPeerConnect, NamedAttemptWaitsForTheSystemNotFiveSeconds) {
  SilentListener silent;
  RecordingPeer peer;
  peer.Start("localhost", silent.port());
  // Ten seconds of update time is twice the limit that ends a numeric attempt, yet a named one
  // must still be pending.
  for (int i = 0; i < 10; ++i) peer.Step(1.0f);
  EXPECT_EQ(peer.state(), ConnectionState::Connecting);
  EXPECT_EQ(peer.failures, 0);
}

TEST(TcpPeerConnect, RetryFromOnConnectFailedProceeds) {
  TestServer server;
  RecordingPeer peer;
  peer.Start("127.0.0.1", UnusedLoopbackPort());
  // Runs inside the failure report, right after the counter added by Start. The retry must survive
  // the rest of that update instead of being reset to idle by it.
  peer.OnConnectFailed.Add([&] {
    // Added anew because a reported outcome uses up both callbacks. If the one from Start had
    // outlived the failure, the later connect would count twice and the check for 1 would fail.
    peer.OnConnect.Add([&] { ++peer.connects; });
    peer.Connect(server.address(), server.port());
  });
  ASSERT_TRUE(peer.StepUntil([&] { return peer.failures == 1; }));
  server.Accept();
  ASSERT_TRUE(peer.StepUntil([&] { return peer.connected(); }));
  EXPECT_EQ(peer.connects, 1);
  EXPECT_EQ(peer.failures, 1);
}

TEST(TcpPeerConnect, ConnectingAgainDropsEveryByteOfTheEarlierConnection) {
  TestServer first;
  TestServer second;
  RecordingPeer peer;
  peer.Start(first.address(), first.port());
  TestConnection& old = first.Accept();
  ASSERT_TRUE(peer.StepUntil([&] { return peer.connected(); }));
  old.Send(TestFrame(1));
  old.SendBytes(TestFrame(2).I32(5).bytes());
  // 4 bytes for the bare frame plus 8 for the one with an integer. Waiting without stepping leaves
  // both undispatched, so Connect has something to drop.
  ASSERT_TRUE(PumpUntil([&] { return peer.pendingBytes() == 12; }));

  peer.Connect(second.address(), second.port());  // without Close
  // The old bytes must be gone as soon as Connect returns, not at the next update; otherwise they
  // would be cut as the first frames of the new connection.
  EXPECT_EQ(peer.pendingBytes(), 0u);
  TestConnection& fresh = second.Accept();
  EXPECT_TRUE(old.WaitForClose());
  fresh.Send(TestFrame(4));
  ASSERT_TRUE(peer.StepUntil([&] { return !peer.frames.empty(); }));
  // Extra updates give any leftover frame of the first connection a chance to show up before the
  // count is checked.
  for (int i = 0; i < 5; ++i) peer.Step();
  ASSERT_EQ(peer.frames.size(), 1u);
  EXPECT_EQ(peer.frames[0], TestFrame(4).bytes());
}

// Each attempt's thread reports its start and its end however the attempt ends, so the
// tests' frame pump never waits on a thread that is gone; with none running the pump
// steps on its own.
TEST(TcpPeerWorkerReports, EveryAttemptEndsWhatItStartedAndThePumpStepsWithoutOne) {
  // The count spans the whole process, so a worker left running by an earlier test would spoil the
  // comparisons below.
  ASSERT_EQ(RunningWorkers(), 0);
  int steps = 0;
  EXPECT_TRUE(PumpUntil([&] { return steps == 100; }, [&] { ++steps; }, 5.0));
  for (const std::string ending : {"refused", "closed here", "closed there"}) {
    SCOPED_TRACE(ending);
    {
      // The inner scope destroys the peer and the server before the count is read again, so a
      // worker that outlived its peer would show up as a count above zero.
      TestServer server;
      RecordingPeer peer;
      peer.Start(server.address(), ending == "refused" ? UnusedLoopbackPort() : server.port());
      // Started is reported before the worker exists; a refused attempt may already
      // have ended by now, a connection cannot end before one side closes it.
      EXPECT_LE(RunningWorkers(), 1);
      if (ending == "refused") {
        ASSERT_TRUE(peer.StepUntil([&] { return peer.failures == 1; }));
      } else {
        TestConnection& client = server.Accept();
        ASSERT_TRUE(peer.StepUntil([&] { return peer.connected(); }));
        EXPECT_EQ(RunningWorkers(), 1);
        if (ending == "closed here") {
          peer.Close();
        } else {
          client.Close();
        }
        // Both closings are noticed in an update: a local Close is settled there, and a remote one
        // is seen there once the receive thread has met the end of the stream.
        ASSERT_TRUE(peer.StepUntil([&] { return peer.idle(); }));
      }
    }
    EXPECT_EQ(RunningWorkers(), 0);
  }
}

// ---- a connected peer

class ConnectedPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    peer.Start(server.address(), server.port());
    // The pointer refers to a connection held by the server, so it is usable for as long as the
    // fixture's server lives.
    client = &server.Accept();
    ASSERT_TRUE(peer.StepUntil([&] { return peer.connected(); }));
  }
  // Waits until the receive thread holds count bytes, without dispatching them.
  void WaitForBytes(size_t count) {
    // The first check waits for enough bytes, the second rejects too many, so a test knows exactly
    // what the next Step will find. A fatal assertion here returns from this helper only; the
    // calling test goes on.
    ASSERT_TRUE(PumpUntil([&] { return peer.pendingBytes() >= count; })) << "received " << peer.pendingBytes();
    ASSERT_EQ(peer.pendingBytes(), count);
  }

  // Declared before the peer, so the peer is destroyed first and its connection ends while the
  // server still exists.
  TestServer server;
  RecordingPeer peer;
  TestConnection* client = nullptr;
};

TEST_F(ConnectedPeer, CloseIsSettledByTheNextUpdateWithoutCallbacks) {
  client->Send(TestFrame(1));
  WaitForBytes(4);
  peer.Close();
  // Unlike a close during connecting, this one leaves the state unchanged until the next update,
  // which then drops the 4 pending bytes instead of dispatching them.
  EXPECT_TRUE(peer.connected());
  peer.Step();
  EXPECT_TRUE(peer.idle());
  EXPECT_TRUE(peer.frames.empty()) << "bytes of a closed connection are not dispatched";
  EXPECT_TRUE(client->WaitForClose());
  peer.Send(TestFrame(2).bytes());
  EXPECT_EQ(peer.disconnects, 0);
  EXPECT_EQ(peer.failures, 0);
}

struct RemoteEnd {
  const char* name;
  bool reset;
};

class ConnectedPeerRemoteEnd : public ConnectedPeer, public ::testing::WithParamInterface<RemoteEnd> {};

TEST_P(ConnectedPeerRemoteEnd, DisappearingMidFrameEndsAfterTheWholeFrames) {
  LogCapture log;
  const Bytes whole = TestFrame(10).I32(1).bytes();
  const Bytes cut = TestFrame(11).I32(2).I32(3).bytes();
  // Sends 14 bytes: a whole 8-byte frame, then the first 6 of a 12-byte one, that is its header
  // and half of its first integer.
  client->SendBytes(Concat({whole, Bytes(cut.begin(), cut.begin() + 6)}));
  // The bytes must be in the peer's own buffer before the connection ends, because a reset may
  // discard what is still in the socket and the whole frame would then be lost.
  WaitForBytes(whole.size() + 6);
  if (GetParam().reset) {
    client->Reset();
  } else {
    client->Close();
  }
  ASSERT_TRUE(peer.StepUntil([&] { return peer.idle(); }));
  ASSERT_EQ(peer.frames.size(), 1u);
  EXPECT_EQ(peer.frames[0], whole);
  EXPECT_EQ(peer.disconnects, 0) << "the remote end closing calls no callback";
  const std::string disconnect = "Disconnect from " + Endpoint(server.address(), server.port()) + ".";
  // Just the reset is logged as a disconnect; an orderly close by the server ends in the idle
  // state without that line.
  EXPECT_EQ(log.Contains(disconnect), GetParam().reset);
  if (GetParam().reset) {
    EXPECT_TRUE(log.Contains("SocketErrorCode: ConnectionReset."));
  }
  peer.Send(TestFrame(1).bytes());
}

INSTANTIATE_TEST_SUITE_P(CloseOrReset, ConnectedPeerRemoteEnd,
                         ::testing::Values(RemoteEnd{"Close", false}, RemoteEnd{"Reset", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- cutting frames

TEST_F(ConnectedPeer, FramesOfOneReadAreAllDispatchedInOneUpdateInOrder) {
  // The sizes are 8, 4 and 5 bytes. Waiting for all 17 puts them in one buffer, so a single Step
  // must loop over the frames and not stop after the first.
  client->Send({TestFrame(1).I32(10), TestFrame(2), TestFrame(3).U8(9)});
  WaitForBytes(8 + 4 + 5);
  peer.Step();
  ASSERT_EQ(peer.frames.size(), 3u);
  EXPECT_EQ(peer.frames[0], TestFrame(1).I32(10).bytes());
  EXPECT_EQ(peer.frames[1], TestFrame(2).bytes());
  EXPECT_EQ(peer.frames[2], TestFrame(3).U8(9).bytes());
}

TEST_F(ConnectedPeer, FrameSplitOverThreeReadsIsDispatchedOnceAfterItsLastByte) {
  // The frame is 4 header bytes plus 4, 8 and 4 of body. It is sent as 1, then 4, then 15 bytes,
  // which stops once inside the length field and once inside the body.
  const Bytes frame = TestFrame(5).I32(1).I64(2).I32(3).bytes();  // 20 bytes
  const std::span<const uint8_t> all(frame);
  client->SendBytes(all.first(1));  // one byte: no length yet
  WaitForBytes(1);
  peer.Step();
  EXPECT_TRUE(peer.frames.empty());
  client->SendBytes(all.subspan(1, 4));  // a whole header, a length beyond what arrived
  // Expecting 5 and not 4 also shows that the earlier update left the first byte in place: an
  // incomplete frame stays pending as a whole.
  WaitForBytes(5);
  peer.Step();
  EXPECT_TRUE(peer.frames.empty());
  client->SendBytes(all.subspan(5));
  WaitForBytes(frame.size());
  peer.Step();
  ASSERT_EQ(peer.frames.size(), 1u);
  EXPECT_EQ(peer.frames[0], frame);
  peer.Step();
  EXPECT_EQ(peer.frames.size(), 1u);
  EXPECT_EQ(peer.pendingBytes(), 0u);
}

TEST_F(ConnectedPeer, EmptyAndLargestFramesArriveWhole) {
  // With the 4 header bytes this makes 65535, the largest value the 16-bit length can hold.
  Bytes body(65531);
  // Multiplying by 7 gives a pattern that repeats after 256 bytes, so a lost or shifted stretch
  // changes the comparison where a constant fill would hide it.
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>(i * 7);
  client->Send({TestFrame(7), TestFrame(8).Raw(body), TestFrame(9)});
  ASSERT_TRUE(peer.StepUntil([&] { return peer.frames.size() == 3; }));
  EXPECT_EQ(peer.frames[0], (Bytes{4, 0, 7, 0}));
  EXPECT_EQ(peer.frames[1].size(), 65535u);
  EXPECT_EQ(peer.frames[1], TestFrame(8).Raw(body).bytes());
  EXPECT_EQ(peer.frames[2], (Bytes{4, 0, 9, 0}));
}

TEST_F(ConnectedPeer, FloodOfSmallFramesArrivesCompleteAndInOrder) {
  constexpr int kFrames = 100000;
  std::vector<int32_t> sequence;
  sequence.reserve(kFrames);
  peer.onFrame = [&](std::span<const uint8_t> packet) {
    NetReader reader(packet);
    // The packet still carries its header, so 4 bytes are skipped to reach the sequence number.
    reader.Skip(4);
    sequence.push_back(reader.ReadI32());
  };
  Bytes batch;
  for (int i = 0; i < kFrames; ++i) {
    const Bytes frame = TestFrame(static_cast<uint16_t>(i % 600)).I32(i).bytes();
    batch.insert(batch.end(), frame.begin(), frame.end());
    // A frame is 8 bytes, so a batch goes out after 8192 of them: twelve full batches and a last
    // one of 1696 frames, which the second condition flushes.
    if (batch.size() >= 64 * 1024 || i == kFrames - 1) {
      client->SendBytes(batch);
      batch.clear();
      peer.Step();
    }
  }
  ASSERT_TRUE(peer.StepUntil([&] { return sequence.size() == kFrames; }, 60.0)) << sequence.size();
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(sequence[i], i);
  EXPECT_TRUE(peer.connected());
}

// A server sending faster than the frames are cut: the receive thread holds at most one
// read past the backlog limit and leaves the rest in the socket, then reads on as
// soon as an update takes the bytes; nothing is lost or reordered.
TEST_F(ConnectedPeer, BacklogStopsReadingAtItsLimitAndResumesWhenTaken) {
  constexpr int kFrames = 12 * 1024;  // 12 MiB of 1 KiB frames, three times the limit
  // Written by the sender thread and read after the join, so it needs no lock.
  std::string sendFailure;
  // The peer stops reading at its limit, so a send may block until updates take bytes. On the
  // test's thread that would be a deadlock, as the same thread has to run those updates.
  std::thread sender([&] {
    try {
      for (int i = 0; i < kFrames;) {
        Bytes batch;
        for (int n = 0; n < 64 && i < kFrames; ++n, ++i) {
          const Bytes frame = TestFrame(7).I32(i).Raw(Bytes(1016, 0x5A)).bytes();
          batch.insert(batch.end(), frame.begin(), frame.end());
        }
        client->SendBytes(batch);
      }
    } catch (const std::exception& e) {
      sendFailure = e.what();
    }
  });
  ASSERT_TRUE(PumpUntil([&] { return peer.pendingBytes() >= TcpPeer::kReceiveBacklogLimit; }));
  // A read starts while the backlog is below the limit, at most limit - 1 bytes, and adds at most
  // one chunk; the total therefore stays strictly below the sum.
  EXPECT_LT(peer.pendingBytes(), TcpPeer::kReceiveBacklogLimit + TcpPeer::kReceiveChunkSize);

  std::vector<int32_t> sequence;
  // Installing the handler this late loses nothing, because no update has run since the sender
  // started and dispatch happens in updates.
  peer.onFrame = [&](std::span<const uint8_t> packet) {
    NetReader reader(packet);
    reader.Skip(4);
    sequence.push_back(reader.ReadI32());
  };
  const bool all = peer.StepUntil([&] { return sequence.size() == static_cast<size_t>(kFrames); }, 60.0);
  // Joined before sendFailure is read and before the assertions below, which may return from the
  // test.
  sender.join();
  ASSERT_TRUE(all) << sequence.size();
  EXPECT_EQ(sendFailure, "");
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(sequence[i], i);
}

class ConnectedPeerBadLength : public ConnectedPeer, public ::testing::WithParamInterface<int> {};

TEST_P(ConnectedPeerBadLength, ClosesCallsOnDisconnectAndDispatchesNothingAfter) {
  LogCapture log;
  const uint8_t length = static_cast<uint8_t>(GetParam());
  // Three 4-byte pieces: a good frame, a header whose length is smaller than the header itself,
  // and another good frame. Once a length is wrong the next boundary is unknown, so the third must
  // not be dispatched.
  client->SendBytes(Concat({TestFrame(1).bytes(), Bytes{length, 0, 2, 0}, TestFrame(3).bytes()}));
  WaitForBytes(12);
  peer.Step();
  ASSERT_EQ(peer.frames.size(), 1u);
  EXPECT_EQ(peer.frames[0], TestFrame(1).bytes());
  // Bad data counts as a disconnect and calls the callback, unlike a close by the remote end or by
  // the peer's own Close.
  EXPECT_EQ(peer.disconnects, 1);
  EXPECT_TRUE(peer.idle());
  EXPECT_TRUE(log.Contains("Disconnect from " + Endpoint(server.address(), server.port()) + "."));
  EXPECT_TRUE(client->WaitForClose());
  peer.Step();
  EXPECT_EQ(peer.frames.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BelowTheHeader, ConnectedPeerBadLength, ::testing::Values(0, 1, 2, 3));

TEST_F(ConnectedPeer, HandlerFailureClosesAndLeavesTheFramesBehindIt) {
  LogCapture log;
  peer.onFrame = [](std::span<const uint8_t> packet) {
    NetReader reader(packet);
    reader.Skip(4);
    reader.ReadI32();  // frame 2 is too short for it: a read past the end
  };
  client->Send({TestFrame(1).I32(1), TestFrame(2).U8(1), TestFrame(3).I32(3)});
  ASSERT_TRUE(peer.StepUntil([&] { return peer.idle(); }));
  // Two and not one: the failing frame was recorded before its handler threw. The third, already
  // received, stays undispatched.
  ASSERT_EQ(peer.frames.size(), 2u);
  EXPECT_EQ(peer.frames[1], TestFrame(2).U8(1).bytes());
  EXPECT_EQ(peer.disconnects, 1);
  EXPECT_TRUE(log.Contains("Disconnect from " + Endpoint(server.address(), server.port()) + "."));
  EXPECT_TRUE(client->WaitForClose());
}

TEST_F(ConnectedPeer, HandlerThatClosesStopsTheDispatch) {
  peer.onFrame = [&](std::span<const uint8_t>) { peer.Close(); };
  client->Send({TestFrame(1).I32(1), TestFrame(2), TestFrame(3)});
  ASSERT_TRUE(peer.StepUntil([&] { return peer.idle(); }));
  // Frames 2 and 3 arrived with the first but belong to a connection the handler has closed. That
  // is an ordinary close, so no disconnect is reported.
  ASSERT_EQ(peer.frames.size(), 1u);
  EXPECT_EQ(peer.disconnects, 0);
  EXPECT_TRUE(client->WaitForClose());
}

TEST_F(ConnectedPeer, HandlerThatConnectsAgainStartsAFreshConnection) {
  TestServer next;
  peer.onFrame = [&](std::span<const uint8_t> packet) {
    // Byte 2 is the low byte of the identifier, after the two length bytes. The test keeps later
    // frames from starting yet another connection.
    if (packet[2] == 1) {
      peer.Connect(next.address(), next.port());
      peer.OnConnect.Add([&] { ++peer.connects; });
    }
  };
  client->Send({TestFrame(1), TestFrame(2)});
  // Frame 2 came over the old connection, so the count must stay at 1 once the handler has asked
  // for a new one.
  ASSERT_TRUE(peer.StepUntil([&] { return peer.frames.size() == 1 && !peer.connected(); }));
  TestConnection& fresh = next.Accept();
  ASSERT_TRUE(peer.StepUntil([&] { return peer.connected(); }));
  fresh.Send(TestFrame(3));
  ASSERT_TRUE(peer.StepUntil([&] { return peer.frames.size() == 2; }));
  EXPECT_EQ(peer.frames[1], TestFrame(3).bytes());
  // One report from SetUp's connection and one from the callback added in the handler.
  EXPECT_EQ(peer.connects, 2);
}

// ---- sending

TEST_F(ConnectedPeer, FrameTheSocketCannotTakeIsDroppedAndLoggedAndTheConnectionStays) {
  LogCapture log;
  const Bytes frame = TestFrame(60).Raw(Bytes(1020, 0xAB)).bytes();
  int sent = 0;
  // The server never reads: the socket's buffers fill until it cannot take a frame.
  while (!log.Contains("Send dropped a frame of 1024 bytes") && sent < 200000) {
    // Send gives no result that is used here, so the log line is the signal that a frame was
    // dropped. The cap of 200000 frames, about 205 MB, ends the loop if that never happens.
    peer.Send(frame);
    ++sent;
  }
  ASSERT_TRUE(log.Contains("Send dropped a frame of 1024 bytes to " + Endpoint(server.address(), server.port())))
      << "after " << sent << " frames";
  // A full buffer is not a broken connection: it must be logged as a drop, and the update after it
  // must find the peer still connected.
  EXPECT_FALSE(log.Contains("Send failed"));
  peer.Step();
  EXPECT_TRUE(peer.connected());
  EXPECT_EQ(peer.disconnects, 0);
  client->Reset();  // the unread bytes would otherwise hold the peer's lingering close
}

}  // namespace
