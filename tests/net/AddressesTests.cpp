// Server discovery: the address texts, and a whole discovery against HTTP server
// lists on loopback and two echoing game servers that answer at different delays.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <thread>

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
      {"login.example.org   7002" + tail + "\nhotfix\nid\nreal\nsetting\nredeem\nignored", true,
       "login.example.org", 7002},
      {"10.0.0.1" + tail, false, "", 0},           // no port
      {"10.0.0.1 70x1" + tail, false, "", 0},      // port not a number
      {"10.0.0.1 99999999999" + tail, false, "", 0},  // port out of range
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

// A game server that accepts one client and echoes each Ping after a delay.
class EchoServer {
 public:
  explicit EchoServer(int delayMs) : mDelayMs(delayMs) {
    mPort = mServer.port();
    mThread = std::thread([this] { Serve(); });
  }
  ~EchoServer() {
    mStop = true;
    mThread.join();
  }
  int port() const { return mPort; }
  int echoed() const { return mEchoed.load(); }

 private:
  void Serve() {
    try {
      TestConnection& client = mServer.Accept(10.0);
      while (!mStop) {
        try {
          ReceivedFrame frame = client.Receive(0.1);
          if (frame.id != 0 || frame.body().size() < 6) continue;
          int16_t index = 0;
          float sent = 0.0f;
          std::memcpy(&index, frame.body().data(), 2);
          std::memcpy(&sent, frame.body().data() + 2, 4);
          std::this_thread::sleep_for(std::chrono::milliseconds(mDelayMs));
          client.Send(TestFrame(0).I16(index).F32(sent));
          ++mEchoed;
        } catch (const std::exception&) {
          // nothing arrived within the wait; look again
        }
      }
    } catch (const std::exception&) {
      // no client came
    }
  }

  TestServer mServer;
  int mPort = 0;
  int mDelayMs;
  std::atomic<bool> mStop = false;
  std::atomic<int> mEchoed = 0;
  std::thread mThread;
};

class AddressesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetHelper::Reset();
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
    mHttp.server().Get(path, [body](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "text/plain");
    });
  }
  static std::string List(int port, const std::string& name) {
    return "127.0.0.1\t" + std::to_string(port) + "\n" + name + "/version\n" + name + "/bulletin?lang={0}\n" + name +
           "/status\nunused\n" + name + "/mail\n" + name + "/privacy\n" + name + "/hotfix\n";
  }
  void StartDiscovery() { (void)GameObject::Create("Discovery")->AddComponent<Addresses>(); }

  // Steps with the wall time that passed, as a real frame loop does.
  bool RunUntilDone(double limitSeconds) {
    auto last = std::chrono::steady_clock::now();
    const auto end = last + std::chrono::duration<double>(limitSeconds);
    bool started = false;
    while (std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const auto now = std::chrono::steady_clock::now();
      mEngine.Step(std::chrono::duration<float>(now - last).count());
      last = now;
      started = started || Addresses::preparing();
      if (started && !Addresses::preparing()) return true;
    }
    return false;
  }

  TempFolder mTemp{"addresses"};
  Engine mEngine;
  LoopbackHttpServer mHttp;
};

TEST_F(AddressesTest, TheFasterReadableGroupIsPickedAndUnreadableListsAreSkipped) {
  EchoServer slow(90);
  EchoServer fast(5);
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
  ASSERT_TRUE(RunUntilDone(20.0));

  ASSERT_EQ(Addresses::groups().size(), 4u);
  EXPECT_TRUE(Addresses::groups()[2].mFailed);
  EXPECT_TRUE(Addresses::groups()[3].mFailed);
  EXPECT_EQ(afterEmpty.load(), 0);
  EXPECT_EQ(slow.echoed(), 5);
  EXPECT_EQ(fast.echoed(), 5);
  const float slowRtt = Addresses::groups()[0].mRoundTripTime;
  const float fastRtt = Addresses::groups()[1].mRoundTripTime;
  EXPECT_GT(slowRtt, 0.085f);
  EXPECT_LT(slowRtt, 1.0f);
  EXPECT_LT(fastRtt, slowRtt);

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
  // A refused connection waits out the connect window on game time.
  for (int i = 0; i < 200 && (Addresses::preparing() || i < 2); ++i) {
    mEngine.Step(0.1f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(Addresses::preparing());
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
