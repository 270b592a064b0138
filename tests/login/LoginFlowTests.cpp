// Whole logins of the Default pipeline against the scripted identify service, login
// server and world server.

#include <string>
#include <vector>

#include "login/LoginFixture.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemLoginAutomation.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"
#include "platform/Crypto.h"
#include "support/TranscriptMessages.h"
#include "support/Transcript.h"

namespace {

using State = UISystemLoginAutomation::State;

TestFrame AccountAuthenticateOk(int32_t guid, int32_t token, const std::string& host, int32_t port) {
  TestFrame frame(1);
  frame.U16(0).I32(guid).I32(token).U16(static_cast<uint16_t>(host.size()));
  frame.Raw(std::span(reinterpret_cast<const uint8_t*>(host.data()), host.size()));
  return frame.I32(port);
}

std::string ReadAscii(NetReader& reader) { return StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii); }

class LoginFlowTest : public LoginFixture {
 protected:
  TcpServerProxy& loginProxy = ServerProxyManager::loginServerProxy();
  TcpServerProxy& worldProxy = ServerProxyManager::worldServerProxy();

  UISystemDefaultAuthenticate* OpenDefaultScreen() {
    UISystemDefaultAuthenticate::Show();
    Step(2);
    return UISystem::Get<UISystemDefaultAuthenticate>();
  }

  // The device login up to the login server's first request; returns its body fields.
  TestConnection& ExpectDeviceRequest(int16_t direct) {
    TestConnection& login = AcceptOn(loginServer, loginProxy);
    ReceivedFrame request = login.Expect(2);
    NetReader reader(request.body());
    EXPECT_EQ(reader.ReadI16(), 0);
    EXPECT_EQ(reader.ReadU16(), 0);
    EXPECT_EQ(reader.ReadI16(), direct);
    EXPECT_EQ(reader.Remaining(), 0u);
    return login;
  }

  // Sends a challenge and checks the answer's digest against the salt slice.
  void AnswerChallenge(TestConnection& login, int64_t challenge, const std::string& slice) {
    Deliver(login, loginProxy, TestFrame(2).I16(0).I64(challenge));
    ReceivedFrame answer = login.Expect(2);
    NetReader reader(answer.body());
    EXPECT_EQ(reader.ReadI16(), 1);
    EXPECT_EQ(reader.ReadU16(), 0);  // the signature
    EXPECT_EQ(ReadAscii(reader), LocalPlayer::deviceHash());
    EXPECT_EQ(ReadAscii(reader), Crypto::Sha256Hex(LocalPlayer::deviceHash() + slice));
  }

  // From the login server's final answer to the accepted world login.
  TestConnection& LogInToWorld(TestConnection& login, int32_t guid) {
    Deliver(login, loginProxy, AccountAuthenticateOk(guid, 5678, "127.0.0.1", worldServer.port()));
    EXPECT_TRUE(login.WaitForClose()) << "the login connection stays open after the answer";
    TestConnection& world = AcceptOn(worldServer, worldProxy);
    ReceivedFrame playerLogin = world.Expect(8);
    NetReader reader(playerLogin.body());
    EXPECT_EQ(reader.ReadI32(), guid);
    EXPECT_EQ(reader.ReadI32(), 5678);
    EXPECT_EQ(ReadAscii(reader), LocalPlayer::deviceHash());
    Deliver(world, worldProxy, TestFrame(8).U16(0).I16(7));
    return world;
  }

  void FinishLogin(TestConnection& world, int32_t guideStep) {
    const WireValue fields = ParseWireValue("{mGuideStep=" + std::to_string(guideStep) + "}");
    Deliver(world, worldProxy, FindServerMessage("PlayerLoad")->encode(fields));
    // Until the account cache reads PlayerLoad, the record's guide step is set here.
    if (!worldProxy.HasHandler(PlayerMessage::PlayerLoad)) LocalPlayer::UpdateGuideStep(guideStep, 0);
    Deliver(world, worldProxy, TestFrame(13).I64(1767000000));
  }

  void ExpectNoSecretLogged() {
    EXPECT_EQ(LogLinesHolding(LocalPlayer::deviceHash()), std::vector<std::string>{});
    EXPECT_EQ(LogLinesHolding(kSalt), std::vector<std::string>{});
    EXPECT_EQ(LogLinesHolding(std::string(kSalt).substr(0, 20)), std::vector<std::string>{});
  }
};

TEST_F(LoginFlowTest, KnownDeviceAnswersTheChallengeAndEntersTheCastle) {
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  ASSERT_NE(screen, nullptr);
  TestConnection& login = ExpectDeviceRequest(0);
  // The hash travels in the header only, never in the address.
  ASSERT_EQ(Queries().size(), 1u);
  EXPECT_EQ(Queries()[0], "/identify?server=7&key=");
  EXPECT_EQ(Headers()[0], LocalPlayer::deviceHash());
  UISystemLoginAutomation* automation = screen->loginAutomation();
  ASSERT_NE(automation, nullptr);
  EXPECT_EQ(automation->state(), State::Authenticating);

  // 795: indexes 79, 0, 1, 2, 3, 4 of the salt.
  const std::string salt = kSalt;
  AnswerChallenge(login, 795, salt.substr(79, 1) + salt.substr(0, 5));
  TestConnection& world = LogInToWorld(login, 1234);
  EXPECT_EQ(automation->state(), State::AccountLoading);
  EXPECT_EQ(LocalPlayer::guid(), 1234);
  EXPECT_EQ(LocalPlayer::currServerID(), 7);

  FinishLogin(world, 5);
  EXPECT_TRUE(LocalPlayer::loaded());
  EXPECT_EQ(castleLoads, 0) << "the castle waits for the fade";
  Step(6);
  EXPECT_EQ(castleLoads, 1);
  EXPECT_EQ(introLoads, 0);
  EXPECT_TRUE(worldProxy.connected()) << "the world connection stays for the session";
  ExpectNoSecretLogged();
}

TEST_F(LoginFlowTest, VacantDeviceGetsTheOptionsAndPlaysDirectlyAsANewAccount) {
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  TestConnection& first = ExpectDeviceRequest(0);
  Deliver(first, loginProxy, TestFrame(2).I16(1).U16(10));
  EXPECT_TRUE(screen->loginOptionsShown());
  EXPECT_EQ(screen->loginAutomation(), nullptr);
  // The refusal released the login connection, so the chosen option can connect.
  EXPECT_TRUE(first.WaitForClose());
  Step(3);  // the closed automation is gone

  ASSERT_TRUE(UITestDriver::TapPath("LoginOptions/Window/ButtonLayout/ButtonDirect"));
  TestConnection& second = ExpectDeviceRequest(1);
  AnswerChallenge(second, 9, std::string(kSalt).substr(0, 10));
  TestConnection& world = LogInToWorld(second, 99);
  FinishLogin(world, 0);
  EXPECT_EQ(introLoads, 1) << "a new account goes to the intro and its character creation";
  Step(6);
  EXPECT_EQ(castleLoads, 0);
  ExpectNoSecretLogged();
}

TEST_F(LoginFlowTest, RefusedSteps) {
  struct Case {
    uint16_t result;
    State state;
    std::string popup;
  };
  const std::vector<Case> cases = {
      {7, State::AccountBanned, ""},
      {5, State::AuthenticationFailed, ""},
      {9, State::AuthenticationFailed, "SMS failed"},
      {12, State::AuthenticationFailed, "切换服务器"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
    TestConnection& login = ExpectDeviceRequest(0);
    Ref<UISystemLoginAutomation> automation(screen->loginAutomation());
    Deliver(login, loginProxy, TestFrame(1).U16(c.result));
    ASSERT_NE(automation.Get(), nullptr);
    EXPECT_EQ(automation->state(), c.state);
    EXPECT_TRUE(login.WaitForClose());
    EXPECT_EQ(TopPopupText(), c.popup);
    if (c.result == 12) {
      TapPopupOK();
      EXPECT_EQ(castleExits, 1);
      EXPECT_EQ(entranceLoads, 1);
    }
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    Step();
    // A tap takes the failure away.
    ASSERT_TRUE(UITestDriver::TapPath("LoginAutomation(Clone)/InputBlock"));
    Step();
    EXPECT_TRUE(automation->closing());
    screen->Close(0.0f);
    Step(25);
  }
}

TEST_F(LoginFlowTest, ChallengeWithoutSaltFailsTheLoginAndFreesTheConnection) {
  unsetenv(AuthenticationSalt::kPathVariable);
  setenv(AuthenticationSalt::kPathVariable, "/nonexistent/auth_salt.txt", 1);
  AuthenticationSalt::Reset();
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  TestConnection& login = ExpectDeviceRequest(0);
  Deliver(login, loginProxy, TestFrame(2).I16(0).I64(5));
  EXPECT_TRUE(login.WaitForClose());
  EXPECT_EQ(screen->loginAutomation()->state(), State::AuthenticationFailed);
}

TEST_F(LoginFlowTest, FailedIdentifyOffersTheEntranceWithoutTapToClose) {
  identifyStatus = 503;
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  Ref<UISystemLoginAutomation> automation(screen->loginAutomation());
  StepUntil([] { return !TopPopupText().empty(); }, 2000);
  EXPECT_EQ(TopPopupText(), "Identify failed");
  EXPECT_EQ(Queries().size(), static_cast<size_t>(UISystemLoginAutomation::kIdentifyAttempts));
  EXPECT_FALSE(automation->gameObject().Find("InputBlock")->activeSelf());
  EXPECT_TRUE(loginProxy.idle());
  TapPopupOK();
  EXPECT_EQ(entranceLoads, 1);
}

// The two waits that no message ends: each times out on the frame clock with a popup
// whose OK restarts the login.
TEST_F(LoginFlowTest, UnreadableIdentifyReplyTimesOut) {
  identifyBody = "7 127.0.0.1\n";
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  UISystemLoginAutomation* automation = screen->loginAutomation();
  StepUntil([&] { return automation->stalled(); });
  EXPECT_TRUE(loginProxy.idle());
  Step(static_cast<int>(UISystemLoginAutomation::kStallTimeout / kFrame) - 2);
  EXPECT_EQ(TopPopupText(), "");
  Step(3);
  EXPECT_EQ(TopPopupText(), "No answer");
  TapPopupOK();
  EXPECT_EQ(entranceLoads, 1);
}

TEST_F(LoginFlowTest, DeviceLoginAfterTooLongOutOfFocusSendsNoWorldLoginAndTimesOut) {
  LoginHooks::runtimePlatform = LoginHooks::kAndroidPlatform;
  LoginHooks::outOfFocusTime = [] { return UISystemLoginAutomation::focusThreshold + 1.0f; };
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  UISystemLoginAutomation* automation = screen->loginAutomation();
  TestConnection& login = ExpectDeviceRequest(0);
  Deliver(login, loginProxy, AccountAuthenticateOk(5, 6, "127.0.0.1", worldServer.port()));
  TestConnection& world = AcceptOn(worldServer, worldProxy);
  EXPECT_TRUE(automation->stalled());
  EXPECT_EQ(automation->state(), State::Authenticating);
  StepUntil([] { return !TopPopupText().empty(); }, 200);
  EXPECT_EQ(TopPopupText(), "No answer");
  // The world connection that carried no login is released, and PlayerLogin never went.
  EXPECT_TRUE(world.WaitForClose());
}

}  // namespace
