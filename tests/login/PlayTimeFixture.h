#pragma once
// A login fixture for the real-name and play-time rules: the server time on a fake
// clock, the device's language Simplified Chinese, a live LocalAntiAddiction, logouts
// counted, logins up to PlayerLoginFinish at a chosen server time and the play-time
// record 3400 answered with chosen fields.

#include <memory>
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

// Fixed-width UTF-16LE text of 33 characters.
inline std::vector<uint8_t> Fixed33(const std::u16string& text) {
  std::vector<uint8_t> bytes(66, 0);
  for (size_t i = 0; i < text.size() && i < 33; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
  return bytes;
}

inline constexpr char16_t kName[] = u"\u5F20\u5C0F\u660E";
inline constexpr const char* kMinorId = "110105201103150014";  // born 15 March 2011
inline constexpr const char* kAdultId = "110105199003150017";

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
            FindServerMessage("PlayerLoad")
                ->encode(ParseWireValue("{mLastLoginTime=" + std::to_string(serverTime) + " mGuideStep=4}")));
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
