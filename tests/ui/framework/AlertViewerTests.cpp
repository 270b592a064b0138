// The alert banner on its shipped template, over the sample tables and English texts:
// the line of every event type, where each line starts and stops, the notice before the
// queue, a kind without a row, and relayed names cut and escaped.

#include "ui/framework/UISystemAlertViewer.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "ScreenFixture.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/TempFolder.h"
#include "tables/AlertEventTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/MilestoneTable.h"
#include "tables/PawnTable.h"
#include "tables/SummonPoolTable.h"
#include "ui/framework/LocalServerInfo.h"
#include "ui/framework/PlayerText.h"

namespace {

constexpr int64_t kServerNow = 1'700'000'000;

std::string SampleText(const std::filesystem::path& relative) {
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR "/data/Bundles") / relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

template <class T>
void LoadSample() {
  T().Load(SampleText(std::filesystem::path("tables") / (std::string(T::kAsset) + ".txt")), false);
}

class AlertViewerTest : public ScreenTest {
 protected:
  AlertViewerTest() {
    Clock::Install(clock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kServerNow);
    LocalServerInfo::Reset();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
    LocalPlayerTestAccess::account().mCurrentChapter = 5;  // past the hidden chapter: messages queue
    Localization::Load(SampleText("localization/English.txt"));
    LoadSample<AlertEventTable>();
    LoadSample<PawnTable>();
    LoadSample<SummonPoolTable>();
    LoadSample<GuildChapterTable>();
    LoadSample<MilestoneTable>();
  }
  ~AlertViewerTest() override {
    AlertEventTable::Clear();
    PawnTable::Clear();
    SummonPoolTable::Clear();
    GuildChapterTable::Clear();
    MilestoneTable::Clear();
    LocalServerInfo::Reset();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }

  // An event message from Ann of server 7 (Ashford); kind 1 has a row in the sample.
  static EventMsgData Event(int32_t type, int32_t data1 = 0, int32_t data2 = 0, int32_t data3 = 0) {
    EventMsgData msg;
    msg.mServerID = 7;
    msg.mKind = 1;
    msg.mData0 = type;
    msg.mData1 = data1;
    msg.mData2 = data2;
    msg.mData3 = data3;
    msg.mNickName = "Ann";
    return msg;
  }
  static const Text& Label(const UISystemAlertViewer& banner) {
    return *banner.gameObject().Find("Backboard/Label")->GetComponent<Text>();
  }
  static float LabelX(const UISystemAlertViewer& banner) {
    return banner.gameObject().Find("Backboard/Label")->GetComponent<RectTransform>()->anchoredPosition().x;
  }
  // Steps until the banner has closed itself; false when it is still open after limit frames.
  bool StepUntilClosed(const UISystemAlertViewer& banner, int limit = 1000) {
    for (int i = 0; i < limit && !banner.closing(); ++i) Step();
    return banner.closing();
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

TEST_F(AlertViewerTest, EveryEventTypeShowsItsLocalisedLine) {
  struct Case {
    int32_t type, data1, data2, data3;
    const char* opposite;
    const char* line;  // as a reader sees it, tags left out
  };
  const Case cases[] = {
      {1, 1, 101, 5, "", "Ann [Ashford] summoned Aldric (Legendary) from Standard Summon!"},
      {2, 102, 4, 0, "", "Ann [Ashford] merged heroes into Brenna (Epic)!"},
      {3, 4, 0, 0, "", "Ann [Ashford] rose to the Gold tier of the Arena!"},
      {4, 12, 0, 0, "", "Ann [Ashford] reached floor 12 of the Main Tower!"},
      {6, 30, 0, 0, "", "Ann [Ashford] reached floor 30 of the Tower of Roots!"},
      {8, 7, 0, 0, "", "Ann [Ashford] reached floor 7 of the Tower of Dusk!"},
      {9, 1003001, 0, 0, "", "Ann [Ashford] cleared campaign stage 3!"},
      {10, 4001002, 0, 0, "", "The guild of Ann [Ashford] defeated Boss 2!"},
      {10, 400123, 0, 0, "", "The guild of Ann [Ashford] defeated Guild Challenge Level 123!"},
      {11, 5, 0, 0, "", "The guild of Ann [Ashford] reached level 5!"},
      {12, 3, 0, 0, "Elms", "The guild of Ann [Ashford] beat Elms in guild war round 3!"},
      {13, 1, 0, 0, "", "Ann [Ashford] bought the Monthly Card!"},
      {14, 2, 0, 0, "", "Ann [Ashford] joined the Campaign Growth Plan!"},
      {15, 1, 0, 0, "", "Ann [Ashford] reached the rank of Adventurer!"},
      {15, 70000, 0, 0, "", "Ann [Ashford] reached the rank of !"},  // no such milestone: an empty name
      {16, 0, 0, 0, "", "Ann [Ashford] drew a grand prize from the tarot cards!"},
      {17, 103, 0, 0, "", "Ann [Ashford] drew Cassius from the tarot cards!"},
      {17, 999, 0, 0, "", "Ann [Ashford] drew  from the tarot cards!"},  // no such hero
      {0, 0, 0, 0, "", ""},
      {18, 0, 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    EventMsgData msg = Event(c.type, c.data1, c.data2, c.data3);
    msg.mOpposite = c.opposite;
    LocalServerInfo::pushMsg(msg);
    UISystemAlertViewer* banner = UISystemAlertViewer::Show();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->taken()) << c.type;
    EXPECT_FALSE(banner->isNotifyMsg()) << c.type;
    EXPECT_EQ(Label(*banner).ReadableText(), c.line) << c.type << " " << c.data1;
    banner->Close(0.0f);
    LocalServerInfo::popupMsg();
    Step(2);
  }
}

// The first line of a process starts at x 900, every later one at 800; the line steps
// 4 units every 0.02 s of game time (a paused game holds it) and is done at -800.
TEST_F(AlertViewerTest, FirstLineStartsAt900LaterOnesAt800AndEachRunsToMinus800) {
  LocalServerInfo::pushMsg(Event(16));
  LocalServerInfo::pushMsg(Event(11, 4));
  UISystemAlertViewer* first = UISystemAlertViewer::Show();
  EXPECT_EQ(LabelX(*first), 900.0f);
  Step();
  EXPECT_EQ(LabelX(*first), 896.0f) << "the first step runs in the start sequence";
  Step(10);
  EXPECT_EQ(LabelX(*first), 856.0f);
  EXPECT_EQ(LocalServerInfo::currentPosX(), 856.0f) << "written back at every step";
  Time::SetTimeScale(0.0f);
  Step(10);
  EXPECT_EQ(LabelX(*first), 856.0f) << "game time stands still";
  Time::SetTimeScale(1.0f);

  ASSERT_TRUE(StepUntilClosed(*first));
  EXPECT_EQ(LabelX(*first), -800.0f);
  EXPECT_EQ(LocalServerInfo::eventCount(), 1) << "the shown message left the queue";
  EXPECT_EQ(UISystem::Get<UISystemAlertViewer>(), nullptr);
  Ref<GameObject> gone(&first->gameObject());
  Step(2);
  EXPECT_FALSE(gone) << "destroyed 0.1 s after closing";

  UISystemAlertViewer* second = UISystemAlertViewer::Show();
  EXPECT_EQ(LabelX(*second), 800.0f);
  EXPECT_EQ(Label(*second).ReadableText(), "The guild of Ann [Ashford] reached level 4!");
}

// The cache closes the banner when a screen that hides it opens: the line stops, its x
// stays with the cache and the unfinished message stays queued, so the next banner
// takes the same message up from there.
TEST_F(AlertViewerTest, BannerClosedMidScrollLeavesTheNextStartingWhereItStood) {
  LocalServerInfo::pushMsg(Event(13, 1));
  UISystemAlertViewer* first = UISystemAlertViewer::Show();
  Step(200);
  const float stoppedAt = LabelX(*first);
  EXPECT_EQ(stoppedAt, 900.0f - 4.0f * 200);
  first->Close(0.1f);
  Step(5);
  EXPECT_EQ(LocalServerInfo::currentPosX(), stoppedAt);
  EXPECT_EQ(LocalServerInfo::eventCount(), 1);

  UISystemAlertViewer* second = UISystemAlertViewer::Show();
  EXPECT_EQ(LabelX(*second), stoppedAt);
  EXPECT_EQ(Label(*second).ReadableText(), "Ann [Ashford] bought the Monthly Card!");
  ASSERT_TRUE(StepUntilClosed(*second));
  EXPECT_EQ(LocalServerInfo::eventCount(), 0);
  EXPECT_EQ(LocalServerInfo::currentPosX(), 800.0f);
}

// A kind without a row in the alert event table is dropped unshown and the banner goes
// at once; the message queued behind it waits for the next banner.
TEST_F(AlertViewerTest, KindWithoutARowIsDroppedAndTheBannerClosesAtOnce) {
  EventMsgData rowless = Event(11, 9);
  rowless.mKind = 99;
  LocalServerInfo::pushMsg(rowless);
  LocalServerInfo::pushMsg(Event(16));
  UISystemAlertViewer* banner = UISystemAlertViewer::Show();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->taken());
  EXPECT_TRUE(banner->closing());
  EXPECT_FALSE(banner->gameObject().Find("Backboard")->activeSelf()) << "nothing shown";
  ASSERT_EQ(LocalServerInfo::eventCount(), 1);
  EXPECT_EQ(LocalServerInfo::curEventMsg()->mData0, 16);
  Step(5);
  EXPECT_EQ(LocalServerInfo::eventCount(), 1) << "no scroll ran to drop the next one";

  // Nothing at all to show closes the same way.
  LocalServerInfo::popupMsg();
  EXPECT_TRUE(UISystemAlertViewer::Show()->closing());
}

// A notice that is due goes before the queue; once scrolled it is marked shown and
// repeats only after its period, and the queued message stays for the next banner.
TEST_F(AlertViewerTest, DueNoticeGoesFirstAndIsMarkedShownWhenDone) {
  DataStructure::AlertNotifyMsg notice;
  notice.mMsg = "Maintenance at 04:00";
  notice.mStartTimeStamp = kServerNow - 10;
  notice.mEndedTimeStamp = kServerNow + 5000;
  notice.mRepeatPeriod = 600;
  LocalServerInfo::SetAlertMsg(notice);
  LocalServerInfo::pushMsg(Event(16));
  UISystemAlertViewer* banner = UISystemAlertViewer::Show();
  EXPECT_TRUE(banner->isNotifyMsg());
  EXPECT_EQ(Label(*banner).text(), "Maintenance at 04:00");
  ASSERT_TRUE(StepUntilClosed(*banner));
  EXPECT_FALSE(LocalServerInfo::isNotifyTime());
  EXPECT_NE(LocalServerInfo::curNotify(), nullptr);
  EXPECT_EQ(LocalServerInfo::eventCount(), 1);
  Step(2);
  EXPECT_FALSE(UISystemAlertViewer::Show()->isNotifyMsg()) << "the event message's turn";
}

// Names and notices from the server are arguments, never format or markup: a '<' cannot
// open a tag, braces stay as written, line breaks go, and each is cut to its cap.
TEST_F(AlertViewerTest, RelayedTextIsCutAndEscaped) {
  EventMsgData msg = Event(12, 2);
  msg.mNickName = "<color=red>{1}";
  msg.mOpposite = std::string(40, 'x');
  LocalServerInfo::pushMsg(msg);
  UISystemAlertViewer* banner = UISystemAlertViewer::Show();
  const std::string shown = Label(*banner).text();
  EXPECT_NE(shown.find("<\u200Bcolor=red>{1}</color>"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" beat " + std::string(PlayerText::kNameCap, 'x') + " in "), std::string::npos) << shown;
  banner->Close(0.0f);
  LocalServerInfo::popupMsg();
  Step(2);

  DataStructure::AlertNotifyMsg notice;
  notice.mMsg = "<b>Line one\nline two</b>" + std::string(300, '!');
  notice.mEndedTimeStamp = kServerNow + 5000;
  LocalServerInfo::SetAlertMsg(notice);
  const std::string line = Label(*UISystemAlertViewer::Show()).text();
  EXPECT_TRUE(line.starts_with("<\u200Bb>Line oneline two<\u200B/b>!!")) << line;
  EXPECT_EQ(line.size(), PlayerText::kNoticeCap + 2 * std::string("\u200B").size());
}

// Without its template the banner opens nothing, says so and takes nothing from the queue.
TEST_F(AlertViewerTest, MissingTemplateOpensNothing) {
  LocalServerInfo::pushMsg(Event(16));
  TempFolder empty("banner");
  Resources::SetRoot(empty.path());
  LogCapture log;
  EXPECT_EQ(UISystemAlertViewer::Show(), nullptr);
  EXPECT_TRUE(log.Contains("cannot be built"));
  EXPECT_EQ(LocalServerInfo::eventCount(), 1);
}

}  // namespace
