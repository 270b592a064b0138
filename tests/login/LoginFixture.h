#pragma once
// A running client for login tests: the screen test's engine, templates, scenes and main
// canvas (tests/ui/framework/ScreenFixture.h), the connections and the account cache, a scripted identify service
// (HTTP), a login server and a world server (TCP, tests/support/TestServer.h), and the login's hand-over points
// recorded instead of followed. Network waits step frames of zero time, so no time-out runs while the servers answer;
// waits of the login itself step frames of kFrame seconds.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "core/Defines.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "login/AuthenticationSalt.h"
#include "login/LoginComponents.h"
#include "login/LoginHooks.h"
#include "net/Addresses.h"
#include "net/NetHelper.h"
#include "net/ServerProxyManager.h"
#include "platform/GameObject.h"
#include "platform/HttpDownload.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "state/LocalPlayer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"

class LoginFixture : public ScreenTest {
 protected:
  // The test value of the sample data's salt file.
  static constexpr const char* kSalt =
      "u8jzPde0IgxLd6GncfBAepfJBd0Kh8oOOL8dKLzdocJ2isAjIhKtJ0RlgLKOmxgJTeKdNnFRIBXuDL7D";

  LoginFixture() {
    RegisterLoginComponents();
    Localization::Parse(
        "login_status_0=Connecting\nlogin_status_13=Refused\nlogin_status_16=Banned\n"
        "login_timeout=No answer\nlogin_identify_error=Identify failed\nlogin_sms_error=SMS failed\n"
        "server_name_7=Seven\nserver_name_9=Nine\nswitch_server_confirm=Move to {0}?\n"
        "switch_server_confirm_ok=Now on {0}\nswitch_server_limitmsg=Level {0} needed\n"
        "switch_server_maintain=Maintenance\nlevel_expression=Lv. {0}\n");
    Log::SetMinimumLevel(LogLevel::Debug);
    Defines::ResetSwitches();
    Defines::AuthPipeline = AuthenticationPipline::Default;
    Addresses::Reset();
    NetHelper::Reset();
    LoginHooks::Reset();
    AuthenticationSalt::Reset();
    setenv(AuthenticationSalt::kPathVariable, GAME_SOURCE_DIR "/data/auth_salt.txt", 1);

    (void)GameObject::Create("Net")->AddComponent<ServerProxyManager>();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();

    LoginHooks::loadEntrance = [this] { ++entranceLoads; };
    LoginHooks::exitCastleSession = [this] { ++castleExits; };
    LoginHooks::enterIntro = [this] { ++introLoads; };
    LoginHooks::loadCastleSession = [this] { ++castleLoads; };
    LoginHooks::quitApplication = [this] { ++quits; };

    AddressGroup group;
    group.mServerUrl = "127.0.0.1";
    group.mServerPort = loginServer.port();
    group.mCheckIdentifyUrl = identifyHttp.Url("/identify?server={0}&key={1}");
    group.mServerStatusUrl = identifyHttp.Url("/status");
    group.mClientVersionUrl = identifyHttp.Url("/version");
    group.mEmailVerifyUrl = identifyHttp.Url("/verify?address={0}&kind={1}&language={2}");
    Addresses::UseGroup(group);
    Addresses::SetLinkedSrvID(7);
    identifyHttp.server().Get("/identify", [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock<std::mutex> lock(mIdentifyMutex);
      identifyQueries.push_back(request.target);
      identifyHeaders.push_back(request.get_header_value("X-Device-Hash"));
      if (identifySilent) {
        lock.unlock();
        identifyHttp.WaitReleased();  // never answers while the test runs
        return;
      }
      response.status = identifyStatus;
      response.set_content(
          identifyBody.empty() ? "7\t127.0.0.1 " + std::to_string(loginServer.port()) + "\n" : identifyBody,
          "text/plain");
    });
  }

  ~LoginFixture() override {
    ServerProxyManager::DisconnectWithLoginServer();
    ServerProxyManager::DisconnectWithWorldServer();
    engine.Step(0.0f);
    LocalPlayer::Clear();
    LoginHooks::Reset();
    AuthenticationSalt::Reset();
    unsetenv(AuthenticationSalt::kPathVariable);
    Addresses::Reset();
    NetHelper::Reset();
    Defines::ResetSwitches();
    Log::SetMinimumLevel(LogLevel::Info);
  }

  // Frames of kFrame seconds; while an HTTP request runs, each waits for it to move on.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine.Step(kFrame);
      if (!HttpDownload::WaitForActivity(30000)) ADD_FAILURE() << "the HTTP worker stalled for 30 s";
    }
  }
  // Frames of kFrame seconds that never wait for an HTTP worker: for a service that
  // does not answer, whose attempts end on frame time alone.
  void StepPastSilence(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }
  // Steps frames until the condition holds; fails after `limit` frames.
  void StepUntil(const std::function<bool()>& condition, int limit = 400) {
    for (int i = 0; i < limit && !condition(); ++i) Step();
    ASSERT_TRUE(condition()) << "condition not met after " << limit << " frames";
  }
  // Frames of zero time until the condition holds (network waits; bounded in wall time).
  void Pump(const std::function<bool()>& condition) {
    ASSERT_TRUE(PumpUntil(condition, [this] { engine.Step(0.0f); }));
  }
  // Waits until the proxy started connecting, accepts it and waits until it is up.
  TestConnection& AcceptOn(TestServer& server, TcpServerProxy& proxy) {
    StepUntil([&] { return !proxy.idle(); });
    TestConnection& connection = server.Accept();
    Pump([&] { return proxy.connected(); });
    connection.Ignore(0);  // pings
    return connection;
  }
  // Sends a frame and runs one zero-time frame once the client holds all of it.
  void Deliver(TestConnection& connection, TcpServerProxy& proxy, const std::vector<uint8_t>& frame) {
    const size_t before = proxy.pendingBytes();
    connection.SendBytes(frame);
    // The receive thread fills the buffer; no frame runs until all of it is there.
    ASSERT_TRUE(PumpUntil([&] { return proxy.pendingBytes() >= before + frame.size() || !proxy.connected(); }));
    engine.Step(0.0f);
  }
  void Deliver(TestConnection& connection, TcpServerProxy& proxy, const TestFrame& frame) {
    Deliver(connection, proxy, frame.bytes());
  }

  // One server of a SwitchServerList reply (3002): its nickname in a fixed field of 17
  // UTF-16 units.
  static TestFrame& PushServer(TestFrame& frame, int32_t id, int32_t player, int16_t level, int16_t users,
                               int16_t state, int16_t newest, const std::u16string& nick) {
    frame.I32(id).I32(player).I16(level).I16(users).I16(state).I16(newest).I32(0);
    std::vector<uint8_t> name(34, 0);
    for (size_t i = 0; i < nick.size() && i < 17; ++i) {
      name[2 * i] = static_cast<uint8_t>(nick[i] & 0xFF);
      name[2 * i + 1] = static_cast<uint8_t>(nick[i] >> 8);
    }
    return frame.Raw(name);
  }

  // The text of the newest open popup box, or "" when none is open.
  static std::string TopPopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    if (!box) return "";
    GameObject* field = box->gameObject().Find("Window/TextField");
    Text* text = field ? field->GetComponent<Text>() : nullptr;
    return text ? text->text() : "";
  }
  void TapPopupOK() {
    ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonOK"));
    Step();
  }

  // Every captured log line holding the text.
  std::vector<std::string> LogLinesHolding(std::string_view text) const {
    std::vector<std::string> lines;
    for (const LogCapture::Entry& entry : log.Entries())
      if (entry.message.find(text) != std::string::npos) lines.push_back(entry.message);
    return lines;
  }

  std::vector<std::string> Queries() {
    std::lock_guard<std::mutex> lock(mIdentifyMutex);
    return identifyQueries;
  }
  std::vector<std::string> Headers() {
    std::lock_guard<std::mutex> lock(mIdentifyMutex);
    return identifyHeaders;
  }

  LogCapture log;
  LoopbackHttpServer identifyHttp;
  TestServer loginServer;
  TestServer worldServer;
  int identifyStatus = 200;
  // The identify service takes the request and never answers.
  std::atomic<bool> identifySilent{false};
  std::string identifyBody;
  int entranceLoads = 0;
  int castleExits = 0;
  int introLoads = 0;
  int castleLoads = 0;
  int quits = 0;

 private:
  std::mutex mIdentifyMutex;
  std::vector<std::string> identifyQueries;
  std::vector<std::string> identifyHeaders;
};
