// The scripted server's own behaviour, with a bare socket as its client: the lines it
// refuses, the server list it hands out, the speed-test connections it lets go, the
// pings it answers, a request other than the one expected, and its sync service.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

#include "net/Addresses.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedServer.h"
#include "support/TestServer.h"
#include "support/Transcript.h"

namespace {

// A blocking loopback client; reads wait at most 30 s (SO_RCVTIMEO) so a failure ends.
class RawClient {
 public:
  explicit RawClient(int port) {
    mFd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{30, 0};
    ::setsockopt(mFd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    mConnected = ::connect(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { Close(); }
  bool connected() const { return mConnected; }
  int localPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    return ::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &size) == 0 ? ntohs(address.sin_port) : 0;
  }
  bool Send(const std::vector<uint8_t>& bytes) {
    return ::send(mFd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  std::vector<uint8_t> Read(size_t count) {
    std::vector<uint8_t> bytes(count);
    size_t got = 0;
    while (got < count) {
      const ssize_t n = ::recv(mFd, bytes.data() + got, count - got, 0);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
  }
  void Close() {
    if (mFd >= 0) ::close(mFd);
    mFd = -1;
  }

 private:
  int mFd = -1;
  bool mConnected = false;
};

// Runs the server on its own thread; the result is the outcome or the error's text.
std::future<std::string> RunOnThread(ScriptedServer& server) {
  return std::async(std::launch::async, [&server] {
    try {
      return std::string(server.Run() == ScriptedServer::Outcome::Done ? "done" : "idle");
    } catch (const TranscriptError& e) {
      return std::string(e.what());
    }
  });
}

TEST(ScriptedServerTest, RefusesLinesItCannotPlay) {
  struct Case {
    const char* transcript;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"on login\nframes 3\n", "line 2: the scripted server plays no step frames"},
      {"identify\n", "line 1: the argument server= is missing"},
      {"status text=[1]\n", "line 1: text= wants a text or a number"},
      {"# comment\nPlayerLoad mNickname=\"Ann\n", "line 2:"},
      {"on world\nPlayerLoad mLevel=30 mNickname=\"Ann\"\n", "line 2:"},  // fields out of wire order
      {"raw PlayerLogin 0\n", "line 1: hex bytes come in pairs of digits"},
      {"on world\npings count=0\n", "line 2: count= wants at least 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transcript);
    try {
      ScriptedServer server(c.transcript, {});
      ADD_FAILURE() << "accepted";
    } catch (const TranscriptError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
    }
  }
}

TEST(ScriptedServerTest, ServerListNamesTheLoginServerAndTheService) {
  ScriptedServer server("identify server=7\n", {});
  httplib::Client http("127.0.0.1", server.httpPort());
  const httplib::Result list = http.Get("/serverlist.txt");
  ASSERT_TRUE(list);
  // The client's own reader of server lists.
  AddressGroup group;
  group.Read(list->body);
  ASSERT_TRUE(group.mPrepared);
  EXPECT_EQ(group.mServerUrl, "127.0.0.1");
  EXPECT_EQ(group.mServerPort, server.loginPort());
  const std::string base = "http://127.0.0.1:" + std::to_string(server.httpPort());
  EXPECT_EQ(group.mClientVersionUrl, base + "/version");
  EXPECT_EQ(group.mServerStatusUrl, base + "/status");
  EXPECT_EQ(group.mCheckIdentifyUrl, base + "/identify?server={0}&key={1}");
  EXPECT_EQ(group.mHotfixUrl, "");
  EXPECT_EQ(group.mConsumeRedeemCodeUrl, base + "/redeem?server={0}&player={1}&code={2}");

  // The identify reply needs the device hash's header; an unset answer is a 404.
  const httplib::Result bare = http.Get("/identify?server=7&key=");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->status, 404);
  const httplib::Result identify = http.Get("/identify?server=7&key=", {{"X-Device-Hash", "abc"}});
  ASSERT_TRUE(identify);
  EXPECT_EQ(identify->body, "7\t127.0.0.1 " + std::to_string(server.loginPort()) + "\n");
  const httplib::Result status = http.Get("/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->status, 404);
}

TEST(ScriptedServerTest, AnswersPingsLetsSpeedTestsGoAndNamesAnUnexpectedRequest) {
  ScriptedServer server("on login\nexpect PlayerLogin\n", {});
  std::future<std::string> result = RunOnThread(server);

  const std::vector<uint8_t> ping = TestFrame(0).I16(0).F32(1.5f).bytes();
  {
    RawClient speedTest(server.loginPort());
    ASSERT_TRUE(speedTest.connected());
    ASSERT_TRUE(speedTest.Send(ping));
    EXPECT_EQ(speedTest.Read(ping.size()), ping);
  }
  RawClient client(server.loginPort());
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.Send(ping));
  EXPECT_EQ(client.Read(ping.size()), ping);
  ASSERT_TRUE(client.Send(TestFrame(2).I16(0).U16(0).I16(0).bytes()));
  EXPECT_EQ(result.get(), "line 2: the client sent AccountAuthenticateDefault, not PlayerLogin");
}

TEST(ScriptedServerTest, PlaysTheWorldLinesThenWaitsForTheClientToClose) {
  ScriptedServer server("on world\nexpect PlayerLogin\nlogged-in server=7\nPlayerLoginFinish serverTime=5\n", {});
  std::future<std::string> result = RunOnThread(server);
  RawClient client(server.worldPort());
  ASSERT_TRUE(client.connected());
  ASSERT_TRUE(client.Send(TestFrame(8).I32(1).bytes()));
  EXPECT_EQ(client.Read(8), TestFrame(8).U16(0).I16(7).bytes());
  EXPECT_EQ(client.Read(12), TestFrame(13).I64(5).bytes());
  // After the last line pings are still answered.
  const std::vector<uint8_t> ping = TestFrame(0).I16(1).F32(2.0f).bytes();
  ASSERT_TRUE(client.Send(ping));
  EXPECT_EQ(client.Read(ping.size()), ping);
  client.Close();
  EXPECT_EQ(result.get(), "done");
}

// `pings` answers pings and lets other requests by; `drop` closes the connection and the
// next line takes a new one; `kill` closes it and refuses every later connect.
TEST(ScriptedServerTest, DropTakesTheNextConnectionAndKillRefusesConnects) {
  ScriptedServer server("on world\nexpect PlayerLogin\npings count=1\ndrop\nexpect PlayerLogin\nkill\n", {});
  std::vector<std::string> reports;
  server.report = [&reports](const std::string& line) { reports.push_back(line); };
  std::future<std::string> result = RunOnThread(server);
  const std::vector<uint8_t> login = TestFrame(8).I32(1).bytes();
  const std::vector<uint8_t> ping = TestFrame(0).I16(0).F32(1.5f).bytes();
  RawClient first(server.worldPort());
  ASSERT_TRUE(first.connected());
  ASSERT_TRUE(first.Send(login));
  ASSERT_TRUE(first.Send(TestFrame(52).I32(7).bytes()));  // not a ping: left unanswered
  ASSERT_TRUE(first.Send(ping));
  EXPECT_EQ(first.Read(ping.size()), ping);
  EXPECT_TRUE(first.Read(1).empty()) << "the dropped connection is closed";

  RawClient second(server.worldPort());
  ASSERT_TRUE(second.connected());
  ASSERT_TRUE(second.Send(login));
  EXPECT_TRUE(second.Read(1).empty()) << "the killed server's connection is closed";
  EXPECT_EQ(result.get(), "done");
  EXPECT_NE(std::find(reports.begin(), reports.end(), "  left unanswered: PawnPull"), reports.end()) << reports.size();
  RawClient third(server.worldPort());
  EXPECT_FALSE(third.connected()) << "a killed server takes no connection";
}

// `await` leaves the requests before the one it names unanswered (and reports them); its
// name=value arguments, like `expect`'s, must be fields of that request as sent, so a
// battle the client reports lost is not confirmed as won.
TEST(ScriptedServerTest, AwaitLetsOtherRequestsByAndHoldsTheRequestToItsFields) {
  ScriptedServer server("on world\nawait BattleEnd result=1\nBattleEnd result=1\nawait BattleEnd result=1\n", {});
  std::vector<std::string> reports;
  server.report = [&reports](const std::string& line) { reports.push_back(line); };
  std::future<std::string> result = RunOnThread(server);
  RawClient client(server.worldPort());
  ASSERT_TRUE(client.connected());
  const auto kill = TestFrame(172).I32(3).F32(1.0f).F32(0.0f).F32(30.0f).F32(500.0f).F32(520.0f).bytes();
  ASSERT_TRUE(client.Send(kill));
  // A won battle with one hero: its id and statistics.
  const auto won = TestFrame(171)
                       .I16(1)
                       .I16(1)
                       .I32(11)
                       .I16(1)
                       .I32(2)
                       .I32(0)
                       .F32(900.0f)
                       .F32(120.0f)
                       .F32(0.0f)
                       .F32(0.0f)
                       .F32(0.0f)
                       .I32(0)
                       .I32(0)
                       .I32(1)
                       .bytes();
  ASSERT_TRUE(client.Send(won));
  EXPECT_EQ(client.Read(6), TestFrame(171).I16(1).bytes());
  ASSERT_TRUE(client.Send(TestFrame(171).I16(2).I16(0).bytes()));
  const std::string error = result.get();
  EXPECT_EQ(error.rfind("line 4: the client sent BattleEnd result=2", 0), 0u) << error;
  EXPECT_NE(error.find("not result=1"), std::string::npos) << error;
  EXPECT_NE(std::find(reports.begin(), reports.end(), "  left unanswered: BattleKill"), reports.end())
      << reports.size();
}

// The sync service answers once the lines have done all the client's bytes ask of them:
// the bytes the server sent on each connection then (all of them, though the client has
// read none), whether it closed it, and nothing of a connection it does not know.
TEST(ScriptedServerTest, SyncServiceAnswersOnceTheLinesWaitForTheClient) {
  ScriptedServer server(
      "on world\nexpect PlayerLogin\nlogged-in server=7\nPlayerLoginFinish serverTime=5\ndrop\n"
      "expect PlayerLogin\n",
      {});
  std::future<std::string> result = RunOnThread(server);
  RawClient sync(server.syncPort());
  ASSERT_TRUE(sync.connected());
  struct Seen {
    int port;
    bool known;
    uint64_t bytes;
    bool closed;
    bool operator==(const Seen&) const = default;
  };
  // Asks about the connections (port, bytes sent there) and reads the answer.
  const auto ask = [&sync](const std::vector<std::pair<int, uint64_t>>& sent) {
    TestFrame question(1);
    question.U16(static_cast<uint16_t>(sent.size()));
    for (const auto& [port, bytes] : sent) question.U16(static_cast<uint16_t>(port)).U64(bytes);
    std::vector<Seen> seen;
    if (!sync.Send(question.bytes())) return seen;
    const std::vector<uint8_t> head = sync.Read(6);
    if (head.size() != 6 || head[2] != 2 || head[3] != 0) return seen;
    const std::vector<uint8_t> body = sync.Read(12u * (head[4] | (head[5] << 8)));
    for (size_t at = 0; at + 12 <= body.size(); at += 12) {
      uint64_t bytes = 0;
      for (int i = 7; i >= 0; --i) bytes = (bytes << 8) | body[at + 3 + static_cast<size_t>(i)];
      seen.push_back({body[at] | (body[at + 1] << 8), body[at + 2] != 0, bytes, body[at + 11] != 0});
    }
    return seen;
  };
  RawClient first(server.worldPort());
  ASSERT_TRUE(first.connected());
  const int port = first.localPort();
  // Accepted, nothing asked of the lines yet; a port nobody connected from is unknown.
  EXPECT_EQ(ask({{port, 0}, {1, 0}}), (std::vector<Seen>{{port, true, 0, false}, {1, false, 0, false}}));
  const std::vector<uint8_t> login = TestFrame(8).I32(1).bytes();
  ASSERT_TRUE(first.Send(login));
  // The login's answer (8 + 12 bytes) is sent and the connection dropped before the
  // service answers.
  EXPECT_EQ(ask({{port, login.size()}}), (std::vector<Seen>{{port, true, 20, true}}));
  EXPECT_EQ(first.Read(20).size(), 20u);
  RawClient second(server.worldPort());
  ASSERT_TRUE(second.connected());
  ASSERT_TRUE(second.Send(login));
  // The last line has played: the lines wait for pings or the close.
  EXPECT_EQ(ask({{second.localPort(), login.size()}}), (std::vector<Seen>{{second.localPort(), true, 0, false}}));
  second.Close();
  EXPECT_EQ(result.get(), "done");
}

TEST(ScriptedServerTest, StopsWhenTheClientStaysSilent) {
  ScriptedServerOptions options;
  options.idleSeconds = 0.05;
  ScriptedServer server("on login\nexpect AccountAuthenticateDefault\n", options);
  EXPECT_EQ(server.Run(), ScriptedServer::Outcome::Idle);
}

}  // namespace
