// Server discovery: the address texts, and a whole discovery against HTTP server
// lists on loopback and two echoing game servers that answer at different delays.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/Localization.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace {

TEST(AddressTexts, ServerInfoSkipsCommentsAndStopsAtTheFirstEmptyLine) {
  EXPECT_EQ(Addresses::ReadServerInfo("http://a/list\n- backup\n  http://b/list \r\n\nhttp://c/list\n"),
            (std::vector<std::string>{"http://a/list", "http://b/list"}));
  EXPECT_TRUE(Addresses::ReadServerInfo("\nhttp://a/list\n").empty());
  EXPECT_TRUE(Addresses::ReadServerInfo("").empty());
}

TEST(AddressTexts, ServerListsNeedSevenLinesAndAHostWithAPort) {
  const std::string tail = "\nver\nbulletin/{0}\nstatus\nunused\nmail\nprivacy";
  struct Case {
    std::string text;
    bool prepared;
    std::string host;
    int port;
  };
  const Case cases[] = {
      {"10.0.0.1 7001" + tail, true, "10.0.0.1", 7001},
      {"  10.0.0.1\t7001 extra" + tail, true, "10.0.0.1", 7001},
      {"login.example.org   7002" + tail + "\nhotfix\nid\nreal\nsetting\nredeem\nignored", true, "login.example.org",
       7002},
      {"10.0.0.1" + tail, false, "", 0},                                     // no port
      {"10.0.0.1 70x1" + tail, false, "", 0},                                // port not a number
      {"10.0.0.1 99999999999" + tail, false, "", 0},                         // port out of range
      {"10.0.0.1 7001\nver\nbulletin\nstatus\nunused\nmail", false, "", 0},  // six lines
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AddressGroup group;
    group.Read(c.text);
    EXPECT_EQ(group.mPrepared, c.prepared);
    EXPECT_EQ(group.mFailed, !c.prepared);
    EXPECT_EQ(group.mServerUrl, c.host);
    EXPECT_EQ(group.mServerPort, c.port);
  }
  AddressGroup seven;
  seven.Read("10.0.0.1 7001" + tail);
  EXPECT_EQ(seven.mBulletinUrl, "bulletin/{0}");
  EXPECT_EQ(seven.mPrivacyPolicyUrl, "privacy");
  EXPECT_EQ(seven.mHotfixUrl, "");
  EXPECT_EQ(seven.mConsumeRedeemCodeUrl, "");
  AddressGroup full;
  full.Read("h 1" + tail + "\nhotfix\nid\nreal\nsetting\nredeem\nignored");
  EXPECT_EQ(full.mHotfixUrl, "hotfix");
  EXPECT_EQ(full.mCheckIdentifyUrl, "id");
  EXPECT_EQ(full.mConsumeRedeemCodeUrl, "redeem");
  EXPECT_EQ(full.mRoundTripTime, std::numeric_limits<float>::max());
}

// A game server that echoes each Ping a fixed number of timed frames after the frame
// that sent it. It runs on the test's thread, driven by the fixture's frame loop.
class EchoServer {
 public:
  explicit EchoServer(int delayFrames) : mDelayFrames(delayFrames) {}
  int port() const { return mServer.port(); }
  int echoed() const { return mEchoed; }

  // Takes the pings the client has sent (expected of them, all sent by now) and holds
  // each until its frame comes.
  void Receive(int expected, int64_t frame) {
    while (mReceived < expected) {
      if (mClient == nullptr) mClient = &mServer.Accept();
      const ReceivedFrame ping = mClient->Expect(0);
      if (ping.body().size() < 6) throw std::runtime_error("a short Ping");
      Held held;
      std::memcpy(&held.index, ping.body().data(), 2);
      std::memcpy(&held.sent, ping.body().data() + 2, 4);
      held.due = frame + mDelayFrames;
      mHeld.push_back(held);
      ++mReceived;
    }
  }
  // Echoes the held pings whose frame has come.
  void Answer(int64_t frame) {
    std::erase_if(mHeld, [&](const Held& held) {
      if (held.due > frame) return false;
      mClient->Send(TestFrame(0).I16(held.index).F32(held.sent));
      ++mEchoed;
      return true;
    });
  }

 private:
  struct Held {
    int16_t index = 0;
    float sent = 0.0f;
    int64_t due = 0;
  };
  TestServer mServer;
  TestConnection* mClient = nullptr;
  int mDelayFrames;
  int mReceived = 0;
  int mEchoed = 0;
  std::vector<Held> mHeld;
};

class AddressesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetHelper::Reset();
    NetHelper::SetTransferTimeoutForTests(600'000);  // a list fetch ends on frame time only
    Addresses::Reset();
    Localization::Reset();
    Preferences::OpenInMemory();
    Resources::SetRoot(mTemp.path());
    std::filesystem::create_directories(std::filesystem::path(mTemp.path()) / "Config");
  }
  void TearDown() override {
    Resources::SetRoot({});
    Addresses::Reset();
    NetHelper::Reset();
  }

  void WriteServerInfo(const std::string& text) {
    std::ofstream(std::filesystem::path(mTemp.path()) / "Config" / "ServerInfo.txt", std::ios::binary) << text;
  }
  void ServeList(const std::string& path, const std::string& body) {
    mHttp.server().Get(
        path, [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "text/plain"); });
  }
  static std::string List(int port, const std::string& name) {
    return "127.0.0.1\t" + std::to_string(port) + "\n" + name + "/version\n" + name + "/bulletin?lang={0}\n" + name +
           "/status\nunused\n" + name + "/mail\n" + name + "/privacy\n" + name + "/hotfix\n";
  }
  void StartDiscovery() { (void)GameObject::Create("Discovery")->AddComponent<Addresses>(); }

  // Runs discovery to its end in timed frames of dt. Time stands still (frames of 0 s)
  // while something is in flight that a real network would deliver within a frame: an
  // HTTP request, a connection attempt, a ping not yet at its server, an echo not yet
  // handled. So every outcome depends on frame counts, never on how busy the machine is.
  bool RunUntilDone(float dt, std::initializer_list<EchoServer*> servers = {}, int maxFrames = 5000) {
    const auto still = [&] { mEngine.Step(0.0f); };
    int64_t frame = 0;
    mEngine.Step(0.0f);  // the discovery starts
    while (Addresses::preparing()) {
      if (frame++ > maxFrames) return false;
      if (!PumpUntil([] { return !NetHelper::processing() && !Addresses::speedTestConnecting(); }, still, 30.0))
        return false;
      int echoed = 0;
      for (EchoServer* server : servers) {
        int sent = 0;
        for (const Addresses::Ping& ping : Addresses::pingRecords()) {
          const size_t group = static_cast<size_t>(ping.mGroupIndex);
          if (group < Addresses::groups().size() && Addresses::groups()[group].mServerPort == server->port()) ++sent;
        }
        server->Receive(sent, frame);
        server->Answer(frame);
        echoed += server->echoed();
      }
      const auto answered = [&] {
        int count = 0;
        for (const Addresses::Ping& ping : Addresses::pingRecords())
          if (ping.mRoundTripTime < 10000.0f) ++count;
        return count >= echoed;
      };
      if (!PumpUntil(answered, still, 30.0)) return false;
      mEngine.Step(dt);
    }
    return true;
  }

  TempFolder mTemp{"addresses"};
  Engine mEngine;
  LoopbackHttpServer mHttp;
};

TEST_F(AddressesTest, TheFasterReadableGroupIsPickedAndUnreadableListsAreSkipped) {
  EchoServer slow(9);  // frames of 10 ms: 90 ms
  EchoServer fast(1);
  std::atomic<int> afterEmpty = 0;
  ServeList("/slow", List(slow.port(), "slow"));
  ServeList("/fast", List(fast.port(), "fast"));
  ServeList("/short", "127.0.0.1 7001\nv\nb\ns\nu\nm\n");
  mHttp.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  mHttp.server().Get("/late", [&](const httplib::Request&, httplib::Response& res) {
    ++afterEmpty;
    res.set_content(List(fast.port(), "late"), "text/plain");
  });
  WriteServerInfo("- main lists\n" + mHttp.Url("/slow") + "\n- backup\n" + mHttp.Url("/fast") + "\n" +
                  mHttp.Url("/missing") + "\n" + mHttp.Url("/short") + "\n\n" + mHttp.Url("/late") + "\n");

  LogCapture log;
  EXPECT_EQ(Addresses::hotfixUrl(), "");  // nothing picked yet
  StartDiscovery();
  ASSERT_TRUE(RunUntilDone(0.01f, {&slow, &fast}));

  ASSERT_EQ(Addresses::groups().size(), 4u);
  EXPECT_TRUE(Addresses::groups()[2].mFailed);
  EXPECT_TRUE(Addresses::groups()[3].mFailed);
  EXPECT_EQ(afterEmpty.load(), 0);
  EXPECT_EQ(slow.echoed(), 5);
  EXPECT_EQ(fast.echoed(), 5);
  const float slowRtt = Addresses::groups()[0].mRoundTripTime;
  const float fastRtt = Addresses::groups()[1].mRoundTripTime;
  // Round trips on unscaled frame time: the echo's delay in frames.
  EXPECT_NEAR(slowRtt, 0.09f, 1e-4f);
  EXPECT_NEAR(fastRtt, 0.01f, 1e-4f);

  EXPECT_TRUE(Addresses::ready());
  EXPECT_EQ(Addresses::pickedIndex(), 1u);
  EXPECT_EQ(Addresses::serverUrl(), "127.0.0.1");
  EXPECT_EQ(Addresses::serverPort(), fast.port());
  EXPECT_EQ(Addresses::hotfixUrl(), "fast/hotfix");
  EXPECT_EQ(Addresses::identifyUrl(), "");
  EXPECT_EQ(Addresses::bulletinUrl(),
            "fast/bulletin?lang=" + std::to_string(static_cast<int>(Localization::language())));
  int rttLines = 0;
  for (const auto& entry : log.Entries())
    if (entry.message.starts_with("RTT = ")) ++rttLines;
  EXPECT_EQ(rttLines, 2);  // only the readable groups are measured
}

TEST_F(AddressesTest, AReadableGroupThatCannotBeMeasuredIsStillPickedWhenAlone) {
  ServeList("/dead", List(UnusedLoopbackPort(), "dead"));
  WriteServerInfo(mHttp.Url("/dead") + "\n");
  StartDiscovery();
  // A refused connection waits out the connect window on game time: 3.5 s in frames
  // of 0.1 s.
  ASSERT_TRUE(RunUntilDone(0.1f, {}, 60));
  EXPECT_TRUE(Addresses::ready());
  EXPECT_EQ(Addresses::hotfixUrl(), "dead/hotfix");
  EXPECT_EQ(Addresses::groups()[0].mRoundTripTime, std::numeric_limits<float>::max());
}

TEST_F(AddressesTest, NoListsEndsAtOnceWithNothingPicked) {
  WriteServerInfo("\n" + mHttp.Url("/never") + "\n");
  StartDiscovery();
  mEngine.Step(0.016f);
  mEngine.Step(0.016f);
  EXPECT_FALSE(Addresses::preparing());
  EXPECT_FALSE(Addresses::ready());
  EXPECT_TRUE(Addresses::groups().empty());
  EXPECT_EQ(Addresses::serverPort(), 0);
  EXPECT_EQ(Addresses::bulletinUrl(), "");
  Addresses::SetServerUrl("10.0.0.9");  // no picked group: nothing to change
  EXPECT_EQ(Addresses::serverUrl(), "");
}

}  // namespace
