// Server alerts: the notice's control words, window and repeat, the chapter gate on
// event messages, the language a notice is asked for in, and the banner opened and
// closed once a second of server time.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "WorldConnection.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "state/LocalPlayer.h"
#include "support/TestServer.h"
#include "state/LocalPlayerTestAccess.h"
#include "ui/framework/LocalServerInfo.h"

namespace {

constexpr int64_t kNow = 1'700'000'000;

struct FakeBanner : LocalServerInfo::BannerHost {
  bool tray = true;
  bool castle = true;
  bool hiding = false;
  bool open = false;
  int opened = 0;
  float linger = -1.0f;
  bool trayExists() override { return tray; }
  bool trayOnCastleOrAdventure() override { return castle; }
  bool hidingScreenOpen() override { return hiding; }
  void OpenBanner() override { open = true, ++opened; }
  bool bannerOpen() override { return open; }
  void CloseBanner(float lingerTime) override { open = false, linger = lingerTime; }
};

class ServerInfoTest : public ScreenTest {
 protected:
  ServerInfoTest() {
    Clock::Install(clock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kNow);
    LocalServerInfo::Reset();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    info = caches->AddComponent<LocalServerInfo>();
    LocalServerInfo::SetBannerHost(banner);
  }
  ~ServerInfoTest() override {
    LocalServerInfo::SetBannerHost(nullptr);
    LocalServerInfo::Reset();
    LocalPlayer::Clear();
    Clock::InstallSystem();
  }
  void Deliver(const std::vector<uint8_t>& frame) { ServerProxyManager::worldServerProxy().OnReceive(frame); }
  // The account record has no handler yet: its chapter is set through the test access.
  static void Account(int chapter) { LocalPlayerTestAccess::account().mCurrentChapter = chapter; }
  static DataStructure::AlertNotifyMsg Notice(const std::string& text, int64_t start, int64_t end, int32_t repeat = 0) {
    DataStructure::AlertNotifyMsg msg;
    msg.mMsg = text;
    msg.mStartTimeStamp = start;
    msg.mEndedTimeStamp = end;
    msg.mRepeatPeriod = repeat;
    return msg;
  }
  static EventMsgData Event(int32_t kind) {
    EventMsgData msg;
    msg.mKind = kind;
    return msg;
  }
  void Advance(double seconds) { clock->Advance(seconds); }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<FakeBanner> banner = std::make_shared<FakeBanner>();
  LocalServerInfo* info = nullptr;
};

TEST_F(ServerInfoTest, EventMessagesQueueOnlyPastTheHiddenChapterAndStartStopControlThem) {
  Account(0);  // not past mHideEventMsgChapter (0)
  LocalServerInfo::pushMsg(Event(1));
  EXPECT_EQ(LocalServerInfo::eventCount(), 0);

  Account(5);
  LocalServerInfo::pushMsg(Event(1));
  LocalServerInfo::pushMsg(Event(2));
  ASSERT_EQ(LocalServerInfo::eventCount(), 2);
  EXPECT_EQ(LocalServerInfo::curEventMsg()->mKind, 1) << "oldest first";
  LocalServerInfo::SetAlertMsg(Notice("STOP", 0, 0));
  EXPECT_FALSE(LocalServerInfo::activeAlert());
  EXPECT_EQ(LocalServerInfo::eventCount(), 2) << "STOP keeps the queue";
  LocalServerInfo::SetAlertMsg(Notice("START", 0, 0));
  EXPECT_TRUE(LocalServerInfo::activeAlert());
  EXPECT_EQ(LocalServerInfo::eventCount(), 0) << "START empties it";
  EXPECT_EQ(LocalServerInfo::curNotify(), nullptr) << "control words are no notice";

  LocalServerInfo::pushMsg(Event(3));
  LocalServerInfo::SetCurrentPosX(-900.0f);
  LocalServerInfo::popupMsg();
  EXPECT_EQ(LocalServerInfo::eventCount(), 0);
  EXPECT_EQ(LocalServerInfo::currentPosX(), 800.0f);
  LocalServerInfo::popupMsg();  // an empty queue is no fault
}

TEST_F(ServerInfoTest, NoticeShowsInItsWindowAgainAfterItsRepeatPeriodAndEndedOnesAreIgnored) {
  LocalServerInfo::SetAlertMsg(Notice("Maintenance", kNow - 10, kNow + 1000, 600));
  LocalServerInfo::SetAlertMsg(Notice("Old news", kNow - 100, kNow - 1));  // already ended: ignored
  EXPECT_EQ(LocalServerInfo::curNotifyMsg(), "Maintenance");
  EXPECT_TRUE(LocalServerInfo::isNotifyTime());
  LocalServerInfo::UpdateAlertMsg();  // shown at kNow
  EXPECT_FALSE(LocalServerInfo::isNotifyTime());
  Advance(599);
  EXPECT_FALSE(LocalServerInfo::isNotifyTime());
  Advance(1);
  EXPECT_TRUE(LocalServerInfo::isNotifyTime()) << "due again at T + 600";
  Advance(401);  // past its end
  EXPECT_FALSE(LocalServerInfo::isNotifyTime());
  LocalServerInfo::UpdateAlertMsg();
  EXPECT_EQ(LocalServerInfo::curNotify(), nullptr) << "dropped once ended";

  LocalServerInfo::SetAlertMsg(Notice("Later", kNow + 5000, kNow + 9000));
  EXPECT_FALSE(LocalServerInfo::isNotifyTime()) << "before its start";
}

TEST_F(ServerInfoTest, NoticeIsAskedForInTheCurrentLanguagesNumber) {
  TestServer server;
  TestConnection& end = ConnectWorld(server);
  struct Case {
    SystemLanguage language;
    int32_t number;
  };
  for (const Case& c : {Case{SystemLanguage::ChineseTraditional, 1}, Case{SystemLanguage::Spanish, 2},
                        Case{SystemLanguage::Chinese, 0}, Case{SystemLanguage::German, 7}}) {
    Localization::SetLanguage(c.language);
    Deliver(TestFrame(1165).I32(42).bytes());
    const ReceivedFrame obtain = end.Expect(1166);
    NetReader reader(obtain.body());
    EXPECT_EQ(reader.ReadI32(), 42);
    EXPECT_EQ(reader.ReadI32(), c.number) << SystemLanguageName(c.language);
  }
  IdleWorld();
}

TEST_F(ServerInfoTest, BannerOpensOnTheCastlePageAndClosesUnderAHidingScreenOncePerSecond) {
  Account(5);
  Step();  // the first check: nothing queued
  EXPECT_EQ(banner->opened, 0);
  LocalServerInfo::pushMsg(Event(1));
  Step();
  EXPECT_EQ(banner->opened, 0) << "within the same second";
  Advance(1);
  Step();
  EXPECT_TRUE(banner->open);

  banner->hiding = true;  // the guild screen opens
  Step();
  EXPECT_TRUE(banner->open);
  Advance(1);
  Step();
  EXPECT_FALSE(banner->open);
  EXPECT_FLOAT_EQ(banner->linger, 0.1f);

  banner->hiding = false;
  banner->castle = false;  // another tray page
  Advance(1);
  Step();
  EXPECT_FALSE(banner->open);
  banner->castle = true;
  Advance(1);
  Step();
  EXPECT_TRUE(banner->open);
  EXPECT_EQ(banner->opened, 2);
}

}  // namespace
