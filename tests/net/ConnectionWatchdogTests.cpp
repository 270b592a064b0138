// The connection watchdog against the scripted server over loopback: a dropped
// connection resumed, a server restarted within the attempts, giving up after ten,
// the server's kick and logout, and the blockers a failed dispatch would leave open.
// Game time moves only by the engine's fixed steps; waits are on the connections'
// threads (PumpUntil), never on the clock.

#include "net/ConstantNetworkConnectionEnforcer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/ConnectionWatchdogHost.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/StringHelper.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "support/TestServer.h"

namespace {

using Trace = std::vector<std::string>;

// The fake host reports this id and AnswerResume expects it in the request. The reply for another
// player uses the next id, 78.
constexpr int32_t kPlayer = 77;
// Requests and replies share this id. The probe of a connection that may still be alive uses it
// too, with player id 0 in place of kPlayer.
constexpr uint16_t kResume = 11;

// Records every call; the battle is a flag pair, the popup's decision is kept.
struct FakeHost : ConnectionWatchdogHost {
  Trace trace;
  bool loaded = true;
  // Answers both battleExists and battleRunning, so a paused battle still counts as running here;
  // the pause is read from its own flag.
  bool battle = false;
  bool paused = false;
  // Kept instead of being called, so a test plays the player's answer when it chooses. It is empty
  // until the first popup, so wait for popups to rise before calling it.
  std::function<void(bool)> decision;
  std::string popupKey;
  int popups = 0;

  bool accountLoaded() override { return loaded; }
  int32_t playerId() override { return kPlayer; }
  std::string deviceHash() override { return "hash-abc"; }
  bool battleExists() override { return battle; }
  bool battleRunning() override { return battle; }
  bool battlePaused() override { return paused; }
  // Records the call even when the value does not change. That is how a battle the player had
  // already paused gives two "pause" entries and no "unpause".
  void PauseBattle(bool value) override {
    paused = value;
    trace.push_back(value ? "pause" : "unpause");
  }
  void CloseAllInputBlockers() override { trace.push_back("close blockers"); }
  void OpenResumeBlocker() override { trace.push_back("open resume blocker"); }
  void CloseResumeBlocker() override { trace.push_back("close resume blocker"); }
  // The layout number ends the trace entry, as in "popup server_disconnect_kicked 1". The count
  // lets a test wait for a second popup with the same key.
  void ShowPopup(const std::string& key, int layout, std::function<void(bool)> onDecision) override {
    trace.push_back("popup " + key + " " + std::to_string(layout));
    popupKey = key;
    decision = std::move(onDecision);
    ++popups;
  }
  void ReturnToEntrance() override { trace.push_back("entrance"); }
};

// Compares whole messages, so "attempt 1" does not also count "attempt 10".
int CountLogged(const LogCapture& log, const std::string& message) {
  const auto entries = log.Entries();
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](const LogCapture::Entry& e) { return e.message == message; }));
}

// Drives the watchdog and the world connection one engine step at a time against a server the test
// scripts. The world connection belongs to ServerProxyManager, not to the fixture, so it has to be
// brought to rest both before and after a test.
class WatchdogTest : public ::testing::Test {
 protected:
  WatchdogTest() {
    Idle();  // the connection outlives every test
    ConstantNetworkConnectionEnforcer::SetHost(host);
    GameObject* managers = GameObject::Create("Managers");
    (void)managers->AddComponent<ServerProxyManager>();
    watchdog = managers->AddComponent<ConstantNetworkConnectionEnforcer>();
  }
  // Runs before the members are destroyed, so the engine and any server still exist while the
  // connection winds down. The host is detached first, which keeps this disconnect out of the
  // fake.
  ~WatchdogTest() override {
    ConstantNetworkConnectionEnforcer::SetHost(nullptr);
    Idle();
  }
  // Disconnects, gives the proxy two updates without game time, then drops the ping records, which
  // would otherwise be carried into the next test.
  void Idle() {
    ServerProxyManager::DisconnectWithWorldServer();
    world.Update(0.0f);
    world.Update(0.0f);
    world.ResetPings();
  }

  // Connects the world connection and lets the watchdog arm.
  TestConnection& LogIn() {
    // True here means that the attempt has begun. The connection counts as made only after the
    // server has accepted it and later steps have seen it.
    EXPECT_TRUE(ServerProxyManager::ConnectToWorldServer(server->address(), server->port()));
    TestConnection& end = server->Accept();
    // Keeps frames with id 0 from getting in the way when a test later expects the resume request.
    end.Ignore(0);
    EXPECT_TRUE(StepUntil([&] { return world.connected(); }));
    // Arming takes a frame after the connection is up. Tests that drop the connection need the
    // watchdog armed first.
    engine.Step(0.0f);
    EXPECT_TRUE(watchdog->armed());
    return end;
  }
  // Frames of 0.25 s of game time; the 2 s before each attempt take eight of them.
  bool StepUntil(const std::function<bool()>& condition, float dt = 0.0f) {
    // With the default dt of 0 the loop waits for the network threads while game time stands
    // still. Pass a positive dt when a timer has to run out, such as the wait before an attempt.
    return PumpUntil(condition, [&] { engine.Step(dt); });
  }
  // Answers the resume request on the new connection with result.
  void AnswerResume(TestConnection& end, int16_t result) {
    ReceivedFrame request = end.Expect(kResume);
    NetReader reader(request.body());
    EXPECT_EQ(reader.ReadI32(), kPlayer);
    EXPECT_EQ(StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii), "hash-abc");
    // The other player's reply carries 0, a refusal, and goes first. If it were taken for this
    // player's, a test that answers 1 would end at the popup instead of resuming.
    end.Send(TestFrame(kResume).I32(kPlayer + 1).I16(0));  // another player's: ignored
    end.Send(TestFrame(kResume).I32(kPlayer).I16(result));
  }

  Engine engine;
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  // Optional so that a test can take the server down with reset and bring it back on the same port
  // with emplace.
  std::optional<TestServer> server{std::in_place};
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  ConstantNetworkConnectionEnforcer* watchdog = nullptr;
  LogCapture log;
};

// The battle's state at the moment of the drop. pausedByPlayer matters only with a battle, since
// the trace is expected to hold no pause without one.
struct DropCase {
  const char* name;
  bool battle;
  bool pausedByPlayer;
};

class WatchdogDrop : public WatchdogTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(WatchdogDrop, DroppedConnectionIsRebuiltAndResumedWithTheBattleAsItWas) {
  TestConnection& first = LogIn();
  host->battle = GetParam().battle;
  host->paused = GetParam().pausedByPlayer;
  // Pings the old connection left unanswered must not count against the new one.
  for (int i = 0; i < 5; ++i) engine.Step(TcpServerProxy::PingInterval);
  first.Reset();
  // No game time passes here, so the loss has to be noticed from the connection itself and not
  // from a timer.
  ASSERT_TRUE(StepUntil([&] { return watchdog->resuming(); }));
  if (GetParam().battle) {
    EXPECT_TRUE(host->paused) << "a running battle pauses at once";
  }

  ASSERT_TRUE(StepUntil([&] { return world.connected(); }, 0.25f));
  TestConnection& second = server->Accept();
  second.Ignore(0);
  EXPECT_TRUE(world.pings().empty());
  AnswerResume(second, 1);
  ASSERT_TRUE(StepUntil([&] { return !watchdog->resuming(); }));

  // With a running battle the full order is pause, close blockers, open resume blocker, close
  // resume blocker, unpause. The blockers are closed before the resume blocker opens, or it would
  // be closed with them.
  Trace expected{"close blockers", "open resume blocker", "close resume blocker"};
  if (GetParam().battle) {
    expected.insert(expected.begin(), "pause");
    expected.push_back(GetParam().pausedByPlayer ? "pause" : "unpause");
  }
  EXPECT_EQ(host->trace, expected);
  EXPECT_EQ(host->paused, GetParam().pausedByPlayer);
  EXPECT_EQ(CountLogged(log, "attempt 1"), 1);
  EXPECT_TRUE(log.Contains("Resume Connection Succeeded"));
  EXPECT_EQ(world.GetPacketLoss(), 0);
  // Success leaves the watchdog disarmed, so a connection lost before the next frame would not yet
  // be watched.
  EXPECT_FALSE(watchdog->armed());
  engine.Step(0.0f);
  EXPECT_TRUE(watchdog->armed()) << "armed again on the next frame";
}

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, WatchdogDrop,
                         ::testing::Values(DropCase{"OutsideBattle", false, false},
                                           DropCase{"RunningBattle", true, false},
                                           DropCase{"BattlePausedByPlayer", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchdogTest, RefusedResumeLeadsThroughThePopupToTheEntrance) {
  TestConnection& first = LogIn();
  first.Close();
  ASSERT_TRUE(StepUntil([&] { return watchdog->resuming(); }));  // the old connection is gone
  ASSERT_TRUE(StepUntil([&] { return world.connected(); }, 0.25f));
  TestConnection& second = server->Accept();
  AnswerResume(second, 0);
  ASSERT_TRUE(StepUntil([&] { return host->popups == 1; }));
  EXPECT_EQ(host->popupKey, "server_disconnect");
  EXPECT_TRUE(watchdog->atDisconnectionMessage());
  // The connection the server refused is closed, so the next login can connect again.
  EXPECT_TRUE(second.WaitForClose());
  // Under this key true leads to the entrance; under "server_disconnect_retry" it starts new
  // attempts.
  host->decision(true);
  EXPECT_EQ(host->trace.back(), "entrance");
  EXPECT_FALSE(watchdog->atDisconnectionMessage());
}

TEST_F(WatchdogTest, AResumeReplyThatNeverComesCountsAsRefused) {
  TestConnection& first = LogIn();
  first.Close();
  ASSERT_TRUE(StepUntil([&] { return watchdog->resuming(); }));
  ASSERT_TRUE(StepUntil([&] { return world.connected(); }, 0.25f));
  TestConnection& silent = server->Accept();
  silent.Ignore(0);
  silent.Expect(kResume);
  // 10 s of unscaled time, each frame counting at most 0.2 s: 50 frames of 1 s.
  for (int i = 0; i < 49; ++i) engine.Step(1.0f);
  EXPECT_EQ(host->popups, 0);
  engine.Step(1.0f);
  ASSERT_TRUE(StepUntil([&] { return host->popups == 1; }, 1.0f));
  EXPECT_EQ(host->popupKey, "server_disconnect");
  EXPECT_TRUE(log.Contains("no resume reply; treated as refused"));
  EXPECT_TRUE(silent.WaitForClose());
}

TEST_F(WatchdogTest, RestartedServerIsReachedWithinTheAttempts) {
  TestConnection& first = LogIn();
  // Read before reset destroys the server, because the new one must listen on the port the client
  // keeps trying.
  const int port = server->port();
  first.Close();
  server.reset();  // the server goes down: attempts are refused
  // Waiting for idle as well makes sure attempt 3 has ended, so the frames that follow start from
  // a quiet connection.
  ASSERT_TRUE(StepUntil([&] { return CountLogged(log, "attempt 3") == 1 && world.idle(); }, 0.25f));
  // Game time alone decides when the next attempt starts: none while it stands still.
  for (int i = 0; i < 20; ++i) engine.Step(0.0f);
  EXPECT_EQ(CountLogged(log, "attempt 4"), 0);

  server.emplace("127.0.0.1", port);
  ASSERT_TRUE(StepUntil([&] { return world.connected(); }, 0.25f));
  AnswerResume(server->Accept(), 1);
  ASSERT_TRUE(StepUntil([&] { return !watchdog->resuming(); }));
  EXPECT_EQ(host->popups, 0);
  EXPECT_TRUE(log.Contains("Resume Connection Succeeded"));
  EXPECT_TRUE(world.connected());
}

TEST_F(WatchdogTest, TenFailedAttemptsOfferARetryWithTenMore) {
  TestConnection& first = LogIn();
  first.Close();
  server.reset();
  const float lostAt = Time::time();
  ASSERT_TRUE(StepUntil([&] { return host->popups == 1; }, 0.25f));
  EXPECT_EQ(host->popupKey, "server_disconnect_retry");
  EXPECT_EQ(CountLogged(log, "attempt 10"), 1);
  EXPECT_EQ(CountLogged(log, "attempt 11"), 0);
  // Ten attempts with 2 s of game time before each take at least 20 s.
  EXPECT_GE(Time::time() - lostAt, 20.0f);
  EXPECT_EQ(host->trace.back(), "close resume blocker");

  host->decision(true);  // retry: a fresh count of ten
  ASSERT_TRUE(StepUntil([&] { return host->popups == 2; }, 0.25f));
  // The numbering starts again after a retry, so both rounds log "attempt 1" and "attempt 10",
  // giving two of each.
  EXPECT_EQ(CountLogged(log, "attempt 1"), 2);
  EXPECT_EQ(CountLogged(log, "attempt 10"), 2);
  host->decision(false);
  EXPECT_EQ(host->trace.back(), "entrance");
}

// A message that ends the session, its reason, and the text key the popup must show. A logout
// reason without a text of its own, such as 2, gives an empty key, yet the popup still appears.
struct ServerEnd {
  const char* name;
  uint16_t message;
  int16_t reason;
  const char* textKey;
};

class WatchdogServerEnd : public WatchdogTest, public ::testing::WithParamInterface<ServerEnd> {};

TEST_P(WatchdogServerEnd, KickOrLogoutShowsItsTextAndLeadsToTheEntrance) {
  TestConnection& end = LogIn();
  end.Send(TestFrame(GetParam().message).I16(GetParam().reason));
  ASSERT_TRUE(StepUntil([&] { return host->popups == 1; }));
  // The exact trace also shows that no resume blocker was opened.
  EXPECT_EQ(host->trace, (Trace{"close blockers", std::string("popup ") + GetParam().textKey + " 1"}));
  EXPECT_TRUE(end.WaitForClose());
  // 20 x 0.25 = 5 s, well past the 2 s that come before an attempt.
  for (int i = 0; i < 20; ++i) engine.Step(0.25f);
  EXPECT_FALSE(watchdog->resuming()) << "no resume behind a popup";
  host->decision(true);
  EXPECT_EQ(host->trace.back(), "entrance");
}

INSTANTIATE_TEST_SUITE_P(Reasons, WatchdogServerEnd,
                         ::testing::Values(ServerEnd{"KickByNewLogin", 10, 13, "server_disconnect_kicked"},
                                           ServerEnd{"KickBySystem", 10, 14, "server_disconnect"},
                                           ServerEnd{"LogoutReason0", 9, 0, "server_disconnect_logout"},
                                           ServerEnd{"LogoutReason1", 9, 1, "server_disconnect"},
                                           ServerEnd{"LogoutOtherReason", 9, 2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WatchdogTest, LostPingsOnAnAnsweringConnectionNeedNoReconnect) {
  TestConnection& end = LogIn();
  // Each step is slightly longer than the ping interval, and the server answers none of the pings,
  // so the connection is judged lost although its socket is still open.
  for (int i = 0; i < 5; ++i) engine.Step(TcpServerProxy::PingInterval + 0.01f);
  ASSERT_TRUE(world.connectionLost());
  engine.Step(0.0f);
  ASSERT_TRUE(watchdog->resuming());
  EXPECT_EQ(NetReader(end.Expect(kResume).body()).ReadI32(), 0) << "the probe";
  // The probe's reply holds just the id 0, with no result after it. Any answer to the probe shows
  // that the connection works, so no attempt is logged.
  end.Send(TestFrame(kResume).I32(0));
  ASSERT_TRUE(StepUntil([&] { return !watchdog->resuming(); }, 0.05f));
  EXPECT_TRUE(log.Contains("Connection is legit. no need for resuming."));
  EXPECT_EQ(CountLogged(log, "attempt 1"), 0);
  EXPECT_TRUE(world.connected());
}

TEST_F(WatchdogTest, AHandlerThatThrowsClosesEveryBlockerEvenUnarmed) {
  host->loaded = false;  // before login: nothing to resume, blockers still close
  ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(server->address(), server->port()));
  TestConnection& end = server->Accept();
  ASSERT_TRUE(StepUntil([&] { return world.connected(); }));
  GameObject* owner = GameObject::Create("Screen");
  // The exception is raised while the message is dispatched inside an engine step. It must not
  // escape that step, or the test would end there.
  world.Subscribe(PlayerMessage::PawnAdd, owner, [](NetReader&) { throw std::runtime_error("bad reply"); });
  end.Send(TestFrame(static_cast<uint16_t>(PlayerMessage::PawnAdd)).I32(1));
  ASSERT_TRUE(StepUntil([&] { return !host->trace.empty(); }));
  EXPECT_EQ(host->trace, Trace{"close blockers"});
  EXPECT_FALSE(watchdog->resuming());
}

TEST_F(WatchdogTest, OutOfFocusTimeAddsUpOnTheClock) {
  auto clock = std::make_shared<FakeClock>();
  Clock::Install(clock);
  watchdog->OnApplicationFocus(false);
  clock->Advance(8.0);
  // If this call restarted the measurement at 8 s, the total below would be 0 instead of 8.
  watchdog->OnApplicationFocus(false);  // still unfocused: the start stays
  watchdog->OnApplicationFocus(true);
  // The total is static and adds up over calls, so this expects it to be 0 when the test begins.
  // The second absence brings it to 8 + 1.5 = 9.5.
  EXPECT_FLOAT_EQ(ConstantNetworkConnectionEnforcer::outOfFocusTime(), 8.0f);
  watchdog->OnApplicationFocus(false);
  clock->Advance(1.5);
  watchdog->OnApplicationFocus(true);
  EXPECT_FLOAT_EQ(ConstantNetworkConnectionEnforcer::outOfFocusTime(), 9.5f);
  // The installed clock is global, so the system clock is put back for the tests that follow.
  Clock::InstallSystem();
}

}  // namespace
