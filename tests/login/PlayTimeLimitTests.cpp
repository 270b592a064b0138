// The play-time limits over whole logins against the scripted login and world servers,
// with the server time on a fake clock: the login check, its refusal and the time-out of
// the record's load, and the once-a-second check that logs a minor or a guest out.

#include <string>
#include <vector>

#include "login/BeijingTime.h"
#include "login/LocalAntiAddiction.h"
#include "login/LoginFixture.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemLoginAutomation.h"
#include "net/NetPacket.h"
#include "platform/DateTime.h"
#include "platform/FakeClock.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"

namespace {

using State = UISystemLoginAutomation::State;

// Fixed-width UTF-16LE text of 33 characters.
std::vector<uint8_t> Fixed33(const std::u16string& text) {
  std::vector<uint8_t> bytes(66, 0);
  for (size_t i = 0; i < text.size() && i < 33; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  return bytes;
}

constexpr char16_t kName[] = u"\u5F20\u5C0F\u660E";
constexpr const char* kMinorId = "110105201103150014";  // born 15 March 2011
constexpr const char* kAdultId = "110105199003150019";

class PlayTimeLimitTest : public LoginFixture {
 protected:
  PlayTimeLimitTest() {
    Clock::Install(clock);
    previousSystemLanguage = Localization::systemLanguage();
    Localization::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    Localization::Parse(
        "anti_addiction_check_error_1=Hours over\nanti_addiction_check_error_2=Day over\n"
        "anti_addiction_guest_mode_end=Guest time over\nanti_addiction_sync_channel_failed=Sync failed\n");
    LoginHooks::logout = [this] { ++logouts; };
    // The castle's scene load takes the login's screens and its hub the loading fade.
    LoginHooks::loadCastleSession = [this] {
      ++castleLoads;
      UISystem::CloseAll();
    };
    GameObject* rulesObject = GameObject::Create("Rules");
    rules = rulesObject->AddComponent<LocalAntiAddiction>();
    identifyHttp.server().Get("/realname", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(channelSettings, "text/plain");
    });
  }
  ~PlayTimeLimitTest() override {
    Localization::SetSystemLanguage(previousSystemLanguage);
    Clock::InstallSystem();
  }

  // Logs in up to PlayerLoginFinish at the server time; the account last logged in then.
  TestConnection& LogIn(int64_t serverTime, int firstRequest = 2) {
    if (firstRequest == 2) {
      UISystemDefaultAuthenticate::Show();
      Step(2);
    } else {
      NetPacket request = NetPacket::Create(PlayerMessage::AccountAuthenticateQuicksdk);
      request.Push(int32_t{10012});
      request.Push(std::string("user"));
      request.UpdateHeader();
      automation = UISystemLoginAutomation::Begin(std::move(request), false);
    }
    TestConnection& login = AcceptOn(loginServer, ServerProxyManager::loginServerProxy());
    (void)login.Expect(firstRequest);
    TestFrame accepted(1);
    const std::string host = "127.0.0.1";
    accepted.U16(0).I32(1234).I32(5678).U16(static_cast<uint16_t>(host.size()));
    accepted.Raw(std::span(reinterpret_cast<const uint8_t*>(host.data()), host.size())).I32(worldServer.port());
    Deliver(login, ServerProxyManager::loginServerProxy(), accepted);
    TestConnection& world = AcceptOn(worldServer, worldProxy);
    (void)world.Expect(8);
    Deliver(world, worldProxy, TestFrame(8).U16(0).I16(7));
    Deliver(world, worldProxy,
            FindServerMessage("PlayerLoad")->encode(
                ParseWireValue("{mLastLoginTime=" + std::to_string(serverTime) + " mGuideStep=4}")));
    Deliver(world, worldProxy, TestFrame(13).I64(serverTime));
    return world;
  }
  // Answers the load request 3400 with a record.
  void SendRecord(TestConnection& world, int16_t status, const std::string& id, int64_t playedThatDay,
                  int32_t lastPlayDay, int64_t serverTime) {
    (void)world.Expect(3400);
    std::u16string id16(id.begin(), id.end());
    TestFrame record(3400);
    record.I16(status).Raw(Fixed33(status > 0 ? kName : u"")).Raw(Fixed33(id16));
    record.I32(lastPlayDay).I64(playedThatDay).I32(0).F32(0.0f).I32(0).I64(serverTime);
    Deliver(world, worldProxy, record);
    Step(2);
  }
  // Seconds of server time and as much game time, in steps of a second.
  void Play(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      clock->Advance(1.0);
      engine.Step(1.0f);
    }
    Step();
  }
  // The Quicksdk pipeline on channel 12, its settings text on the scripted service.
  void UseChannel12() {
    Defines::AuthPipeline = AuthenticationPipline::Quicksdk;
    LoginHooks::quicksdkChannelType = 12;
    AddressGroup group;
    group.mServerUrl = "127.0.0.1";
    group.mServerPort = loginServer.port();
    group.mCheckIdentifyUrl = identifyHttp.Url("/identify?server={0}&key={1}");
    group.mRealNameRegistrationUrl = identifyHttp.Url("/realname");
    Addresses::UseGroup(group);
  }
  void ExpectNothingPersonalLogged() {
    std::string name;
    for (const char16_t c : std::u16string(kName)) {
      name += static_cast<char>(0xE0 | (c >> 12));
      name += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      name += static_cast<char>(0x80 | (c & 0x3F));
    }
    for (const std::string& secret : {name, std::string(kMinorId), std::string(kAdultId), std::string("5678")})
      EXPECT_EQ(LogLinesHolding(secret), std::vector<std::string>{}) << secret;
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks);
  TcpServerProxy& worldProxy = ServerProxyManager::worldServerProxy();
  LocalAntiAddiction* rules = nullptr;
  UISystemLoginAutomation* automation = nullptr;
  SystemLanguage previousSystemLanguage{};
  std::string channelSettings;
  int logouts = 0;
};

TEST_F(PlayTimeLimitTest, MinorEnteringAt215959IsLoggedOutAt2200) {
  const int64_t start = BeijingSeconds(2026, 10, 5, 21, 59, 59);
  TestConnection& world = LogIn(start);
  EXPECT_EQ(castleLoads, 0) << "the check holds the login";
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
      {"a number of the wrong form counts as a minor", BeijingSeconds(2026, 10, 5, 23, 30, 0), "12345", 0, "Hours over"},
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
  EXPECT_EQ(*LocalAntiAddiction::channelSetting(), (LocalAntiAddiction::ChannelSetting{12, 0, 1}));
  // No channel record: a guest, whatever the game's own record says.
  Play(600);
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
  LocalAntiAddiction::OnQuickSDKCallFunctionResponse(true, "{\"FunctionType\":\"105\"}");
  EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoQuickSDK(), nullptr);
  LocalAntiAddiction::OnQuickSDKCallFunctionResponse(
      true, "{\"FunctionType\":105,\"uid\":\"u-secret-77\",\"age\":\"x\",\"realName\":true,\"resumeGame\":1}");
  const auto* record = LocalAntiAddiction::AntiAddictInfoQuickSDK();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->mUID, "u-secret-77");
  EXPECT_EQ(record->mAge, 0);
  EXPECT_TRUE(record->mRealName);
  EXPECT_FALSE(record->mResumeGame);
  EXPECT_FALSE(log.Contains("u-secret-77"));
  rules->Clear();
  EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoQuickSDK(), nullptr);
}

}  // namespace
