// The play-time limits over whole logins against the scripted login and world servers,
// with the server time on a fake clock: the login check, its refusal and the time-out of
// the record's load, and the once-a-second check that logs a minor or a guest out.

#include "login/PlayTimeFixture.h"
#include "login/QuickSDKHandler.h"
#include "net/NetHelper.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"

namespace {

// Runs whole logins and checks who reaches the castle, who is refused and who is logged out later.
// A typical test sets up the language or channel, opens a login with LogIn at a chosen server
// time, delivers the play-time record with SendRecord, then advances with Step or Play. Results
// are read from castleLoads, logouts and the top popup's text. Counters, rules, screens and
// connections outlive one login, so tests that log in repeatedly tear down between passes or count
// on what was carried over.
TEST_F(PlayTimeLimitTest, MinorEnteringAt215959IsLoggedOutAt2200) {
  const int64_t start = BeijingSeconds(2026, 10, 5, 21, 59, 59);
  TestConnection& world = LogIn(start);
  EXPECT_EQ(castleLoads, 0) << "the check holds the login";
  // The 1 marks a registered player. With 1200 s played, far below the 5400 s that end a minor's
  // day, only the hour can end this visit.
  SendRecord(world, 1, kMinorId, 1200, 0, start);
  StepUntil([&] { return castleLoads == 1; });
  EXPECT_TRUE(rules->loginCheckPassed());

  // A second of game time at the same server time changes nothing.
  engine.Step(1.2f);
  Step();
  EXPECT_EQ(TopPopupText(), "");
  Play(1);
  EXPECT_EQ(TopPopupText(), "Hours over");
  EXPECT_TRUE(rules->limitNoticeShown());
  // The check pauses while the notice is open: no second one.
  Play(5);
  // All open screens are searched because the top popup's text would look the same with a second
  // notice beneath it.
  int notices = 0;
  for (UISystem* screen : UISystem::OpenScreens()) notices += dynamic_cast<UISystemPopupBox*>(screen) != nullptr;
  EXPECT_EQ(notices, 1);
  TapPopupOK();
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoTarnvel(), nullptr) << "the name and number go with the logout";
  EXPECT_FALSE(rules->loginCheckPassed());
  ExpectNothingPersonalLogged();
}

TEST_F(PlayTimeLimitTest, LoginCheckVerdicts) {
  // The rows keep the rules apart: the first minor has played nothing, the second is at noon with
  // exactly 5400 s, and the adult exceeds both limits yet enters. "12345" has neither 15 nor 18
  // characters, so it yields no age and 23:30 is refused as for a minor.
  const struct {
    const char* what;
    int64_t serverTime;
    const char* id;
    int64_t played;
    const char* popup;
  } cases[] = {
      {"a minor at 22:00", BeijingSeconds(2026, 10, 5, 22, 0, 0), kMinorId, 0, "Hours over"},
      {"a minor past the day's allowance", BeijingSeconds(2026, 10, 5, 12, 0, 0), kMinorId, 5400, "Day over"},
      {"an adult at night", BeijingSeconds(2026, 10, 5, 23, 30, 0), kAdultId, 90000, nullptr},
      {"a number of the wrong form counts as a minor", BeijingSeconds(2026, 10, 5, 23, 30, 0), "12345", 0,
       "Hours over"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestConnection& world = LogIn(c.serverTime);
    SendRecord(world, 1, c.id, c.played, 0, c.serverTime);
    Step(10);
    EXPECT_EQ(TopPopupText(), c.popup ? c.popup : "");
    EXPECT_EQ(castleLoads, c.popup ? 0 : 1);
    if (c.popup) {
      Step(3);
      TapPopupOK();
      EXPECT_EQ(logouts, 1);
    }
    // The next login starts afresh.
    rules->Clear();
    // The counters add up over the cases; unless zeroed, the second refusal would read two logouts
    // instead of one.
    castleLoads = 0;
    logouts = 0;
    UISystem::CloseAll();
    ServerProxyManager::DisconnectWithWorldServer();
    ServerProxyManager::DisconnectWithLoginServer();
    Step(25);
  }
  ExpectNothingPersonalLogged();
}

TEST_F(PlayTimeLimitTest, RecordThatNeverComesEndsInTheSyncNoticeAndALogout) {
  TestConnection& world = LogIn(BeijingSeconds(2026, 10, 5, 12, 0, 0));
  (void)world.Expect(3400);
  // Brackets the time-out in engine time: nine steps of 1 s stay silent, and the 1.5 s step makes
  // 10.5 s, by which the wait has ended.
  for (int i = 0; i < 9; ++i) engine.Step(1.0f);
  EXPECT_EQ(TopPopupText(), "");
  engine.Step(1.5f);
  Step(3);
  EXPECT_EQ(TopPopupText(), "Sync failed");
  TapPopupOK();
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(castleLoads, 0);
}

TEST_F(PlayTimeLimitTest, WithoutChineseNoCheckRuns) {
  Localization::SetSystemLanguage(SystemLanguage::English);
  ASSERT_NE(Localization::language(), SystemLanguage::ChineseSimplified);
  (void)LogIn(BeijingSeconds(2026, 10, 5, 23, 0, 0));
  // 23:00 is an hour refused to minors and no record was delivered, so reaching the castle shows
  // that the login waited for neither.
  StepUntil([&] { return castleLoads == 1; });
  Play(3);
  EXPECT_EQ(TopPopupText(), "");
}

TEST_F(PlayTimeLimitTest, ChannelGuestWithoutARecordIsCutOffAt3600Seconds) {
  UseChannel12();
  // The matching line lets the channel register names and keeps the game's own rules.
  channelSettings = "// channel reg anti\n7 1 1\n12\t0   1 extra\nbad line\n";
  const int64_t start = BeijingSeconds(2026, 10, 5, 12, 0, 0);
  TestConnection& world = LogIn(start, 3001);
  SendRecord(world, 1, kAdultId, 3000, 0, start);
  StepUntil([&] { return castleLoads == 1; }, 2000);
  ASSERT_TRUE(LocalAntiAddiction::channelSetting().has_value());
  // Tabs and runs of blanks separate the fields of the matching line, and the text after its third
  // field is ignored. The comment, the line of channel 7 and the line without numbers do not
  // disturb the result.
  EXPECT_EQ(*LocalAntiAddiction::channelSetting(), (LocalAntiAddiction::ChannelSetting{12, 0, 1}));
  // No channel record: a guest, whatever the game's own record says.
  Play(600);
  // 3000 s recorded and 600 s played make exactly 3600, still allowed; one more second makes 3601
  // and ends the visit. A minor's 5400 s, by contrast, is used up on being reached.
  EXPECT_EQ(TopPopupText(), "") << "3600 s in all is still allowed";
  Play(1);
  EXPECT_EQ(TopPopupText(), "Guest time over");
  Step(3);
  TapPopupOK();
  EXPECT_EQ(logouts, 1);
}

TEST_F(PlayTimeLimitTest, ChannelWithoutItsSettingsLineLogsOut) {
  UseChannel12();
  channelSettings = "7 1 1\n13 0 0\n";
  const int64_t start = BeijingSeconds(2026, 10, 5, 12, 0, 0);
  TestConnection& world = LogIn(start, 3001);
  // An adult with nothing played, so neither the hours nor an allowance can cause the notice.
  SendRecord(world, 1, kAdultId, 0, 0, start);
  StepUntil([] { return !TopPopupText().empty(); }, 2000);
  EXPECT_EQ(TopPopupText(), "Sync failed");
  EXPECT_FALSE(LocalAntiAddiction::channelSetting().has_value()) << "not the last line's values";
  Step(3);
  TapPopupOK();
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(castleLoads, 0);
}

TEST_F(PlayTimeLimitTest, ChannelFunctionAnswerFillsTheRecordOnlyFromTheRealNameFunction) {
  LocalAntiAddiction::OnQuickSDKCallFunctionResponse(true, "{\"FunctionType\":104,\"uid\":\"u1\",\"age\":30}");
  EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoQuickSDK(), nullptr);
  LocalAntiAddiction::OnQuickSDKCallFunctionResponse(true, "not json");
  // The function number must be a JSON number: 105 in quotes is ignored, as 104 was.
  LocalAntiAddiction::OnQuickSDKCallFunctionResponse(true, "{\"FunctionType\":\"105\"}");
  EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoQuickSDK(), nullptr);
  LocalAntiAddiction::OnQuickSDKCallFunctionResponse(
      true, "{\"FunctionType\":105,\"uid\":\"u-secret-77\",\"age\":\"x\",\"realName\":true,\"resumeGame\":1}");
  const auto* record = LocalAntiAddiction::AntiAddictInfoQuickSDK();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->mUID, "u-secret-77");
  // Fields of the wrong type do not reject the record: the text age reads as 0 and the numeric
  // resumeGame as false, while the boolean realName is kept.
  EXPECT_EQ(record->mAge, 0);
  EXPECT_TRUE(record->mRealName);
  EXPECT_FALSE(record->mResumeGame);
  EXPECT_FALSE(log.Contains("u-secret-77"));
  rules->Clear();
  EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoQuickSDK(), nullptr);
}

// The aggregator's real-name function: asked through the aggregator glue and answered
// a few frames later; when it never answers, three tries of 10 s end in the sync notice,
// and the login stops there (no settings download, no second notice, no castle).
TEST_F(PlayTimeLimitTest, ChannelRealNameFunctionIsAskedThroughTheAggregator) {
  // The answered pass comes first and its counts are kept: castleLoads is already 1 when the
  // silent pass begins, while logouts is still 0.
  for (const bool answers : {true, false}) {
    auto standIns = std::make_shared<NativeStandIns>();
    (void)standIns->Load(answers ? "" : "answer org.squadclient.sdk.Aggregator.isFunctionSupported bool true\n");
    // The silent pass only declares the function supported, so the call is made but no answer
    // arrives.
    if (answers) {
      ASSERT_TRUE(standIns->LoadFile(GAME_SOURCE_DIR "/tests/login/data/sdk/real-name.txt"));
    }
    NativeBridge::SetRuntime(standIns);
    UseChannel12();
    QuickSDKHandler::Reset();
    GameObject* glue = GameObject::Create("QuickSDK");
    (void)glue->AddComponent<QuickSDKHandler>();
    channelSettings = "12 0 1\n";
    const int64_t start = BeijingSeconds(2026, 10, 5, 12, 0, 0);
    TestConnection& world = LogIn(start, 3001);
    SendRecord(world, 1, kAdultId, 3000, 0, start);
    if (answers) {
      StepUntil([&] { return castleLoads == 1; }, 2000);
      ASSERT_NE(LocalAntiAddiction::AntiAddictInfoQuickSDK(), nullptr);
      EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoQuickSDK()->mAge, 30);
      // 3000 + 700 s is past the 3600 s a guest gets, so staying in shows that the channel's
      // record was used.
      Play(700);
      EXPECT_EQ(TopPopupText(), "") << "a registered adult is no guest";
      EXPECT_FALSE(log.Contains("u-real-31"));
    } else {
      StepUntil([] { return !TopPopupText().empty(); }, 2000);
      EXPECT_EQ(TopPopupText(), "Sync failed");
      EXPECT_EQ(LocalAntiAddiction::channelSetting(), std::nullopt) << "shown before the settings download";
    }
    const std::string trace = standIns->Trace();
    size_t calls = 0;
    for (size_t at = trace.find("callFunction(105)"); at != std::string::npos;
         at = trace.find("callFunction(105)", at + 1))
      ++calls;
    EXPECT_EQ(calls, answers ? 1u : 3u);
    if (!answers) {
      Step(120);
      EXPECT_FALSE(NetHelper::processing());
      EXPECT_EQ(LocalAntiAddiction::channelSetting(), std::nullopt) << "the login went on behind the notice";
      EXPECT_EQ(castleLoads, 1) << "only the first pass's";
      TapPopupOK();
      Step(3);
      EXPECT_EQ(logouts, 1);
      EXPECT_EQ(TopPopupText(), "") << "a second notice under the first";
    }
    Object::Destroy(glue);
    rules->Clear();
    UISystem::CloseAll(nullptr);
    ServerProxyManager::DisconnectWithLoginServer();
    ServerProxyManager::DisconnectWithWorldServer();
    Step(30);
    NativeBridge::SetRuntime(nullptr);
  }
}

}  // namespace
