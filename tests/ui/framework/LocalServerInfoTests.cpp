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
#include "state/LocalPlayerTestAccess.h"
#include "support/TestServer.h"
#include "tables/AlertEventTable.h"
#include "ui/framework/LocalServerInfo.h"
#include "ui/framework/UISystemAlertViewer.h"

namespace {

// These tests drive the static state of LocalServerInfo, either directly through its own calls or
// with a frame handed to the world proxy. The fixture ties server time to kNow on a fake clock and
// puts a fake gate in place of the real screens. Tests move time with Advance, run frames with
// Step where a per-frame check matters, then read the static state, the request sent or the open
// banner. That state outlives a single test, so the fixture resets it on both sides.
constexpr int64_t kNow = 1'700'000'000;

// The defaults let the banner open; a test flips one switch between frames to block it.
struct FakeGate : LocalServerInfo::BannerGate {
  bool tray = true;
  bool castle = true;
  bool hiding = false;
  bool trayExists() override { return tray; }
  bool trayOnCastleOrAdventure() override { return castle; }
  bool hidingScreenOpen() override { return hiding; }
};

class ServerInfoTest : public ScreenTest {
 protected:
  // The fake clock goes in before the server time is recorded, so that kNow is anchored to it and
  // Advance moves server time by the same number of seconds.
  ServerInfoTest() {
    Clock::Install(clock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kNow);
    LocalServerInfo::Reset();
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalPlayer>();
    info = caches->AddComponent<LocalServerInfo>();
    LocalServerInfo::SetBannerGate(gate);
    AlertEventTable().Load("1 1 1 5 0 0\n", false);
  }
  ~ServerInfoTest() override {
    LocalServerInfo::SetBannerGate(nullptr);
    AlertEventTable::Clear();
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
  // Moves time without running a frame: isNotifyTime sees the new time at once, but the banner
  // reacts only at the next Step.
  void Advance(double seconds) { clock->Advance(seconds); }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<FakeGate> gate = std::make_shared<FakeGate>();
  LocalServerInfo* info = nullptr;
};

TEST_F(ServerInfoTest, EventMessagesQueueOnlyPastTheHiddenChapterAndStartStopControlThem) {
  Account(0);  // not past mHideEventMsgChapter (0)
  LocalServerInfo::pushMsg(Event(1));
  EXPECT_EQ(LocalServerInfo::eventCount(), 0);

  Account(5);
  // The event refused at chapter 0 was dropped, not held back: these two pushes bring the count to
  // 2, not 3.
  LocalServerInfo::pushMsg(Event(1));
  LocalServerInfo::pushMsg(Event(2));
  ASSERT_EQ(LocalServerInfo::eventCount(), 2);
  EXPECT_EQ(LocalServerInfo::curEventMsg()->mKind, 1) << "oldest first";
  // Control words act whatever their window: 0 to 0 ended long before kNow, yet STOP and START
  // still take effect.
  LocalServerInfo::SetAlertMsg(Notice("STOP", 0, 0));
  EXPECT_FALSE(LocalServerInfo::activeAlert());
  EXPECT_EQ(LocalServerInfo::eventCount(), 2) << "STOP keeps the queue";
  LocalServerInfo::SetAlertMsg(Notice("START", 0, 0));
  EXPECT_TRUE(LocalServerInfo::activeAlert());
  EXPECT_EQ(LocalServerInfo::eventCount(), 0) << "START empties it";
  EXPECT_EQ(LocalServerInfo::curNotify(), nullptr) << "control words are no notice";

  LocalServerInfo::pushMsg(Event(3));
  // A position other than 800 is set first, so the check below proves that popupMsg puts it back.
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
  // One second short of the repeat period, which pins the exact second at which the notice falls
  // due again.
  Advance(599);
  EXPECT_FALSE(LocalServerInfo::isNotifyTime());
  Advance(1);
  EXPECT_TRUE(LocalServerInfo::isNotifyTime()) << "due again at T + 600";
  // No UpdateAlertMsg has run since kNow, so the repeat is still due; at 599 + 1 + 401 = 1001 s it
  // is the end at kNow + 1000 that silences the notice.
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
    // The server announces notice 42, and the client's 1166 must return that id followed by the
    // language number, for example 42 then 1 for ChineseTraditional.
    Deliver(TestFrame(1165).I32(42).bytes());
    const ReceivedFrame obtain = end.Expect(1166);
    NetReader reader(obtain.body());
    EXPECT_EQ(reader.ReadI32(), 42);
    EXPECT_EQ(reader.ReadI32(), c.number) << SystemLanguageName(c.language);
  }
  IdleWorld();
}

TEST_F(ServerInfoTest, BannerOpensOnTheCastlePageAndClosesUnderAHidingScreenOncePerSecond) {
  // Looks the screen up afresh on each call, since a kept pointer would dangle once the banner is
  // destroyed.
  const auto banner = [] { return UISystem::Get<UISystemAlertViewer>(); };
  Account(5);
  Step();  // the first check: nothing queued
  EXPECT_EQ(banner(), nullptr);
  // The Step above used up this second's check, so the message has to wait for the clock to move
  // on.
  LocalServerInfo::pushMsg(Event(1));
  Step();
  EXPECT_EQ(banner(), nullptr) << "within the same second";
  Advance(1);
  Step();
  ASSERT_NE(banner(), nullptr);
  // The Ref turns false when the object is destroyed, which tells a banner that is closed but
  // still fading from one that is gone.
  Ref<GameObject> first(&banner()->gameObject());

  gate->hiding = true;  // the guild screen opens
  Step();
  EXPECT_NE(banner(), nullptr);
  Advance(1);
  Step();
  EXPECT_EQ(banner(), nullptr);
  EXPECT_TRUE(first) << "closed, still fading out";
  Step(2);
  EXPECT_FALSE(first) << "destroyed 0.1 s after the close";

  gate->hiding = false;
  // With no hiding screen open, the page alone must now keep the banner shut.
  gate->castle = false;  // another tray page
  Advance(1);
  Step();
  EXPECT_EQ(banner(), nullptr);
  gate->castle = true;
  Advance(1);
  Step();
  EXPECT_NE(banner(), nullptr);
  EXPECT_EQ(LocalServerInfo::eventCount(), 1) << "the message was never finished";
}

}  // namespace
