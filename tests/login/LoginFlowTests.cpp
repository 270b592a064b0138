// Whole logins of the Default pipeline against the scripted identify service, login
// server and world server.

#include <string>
#include <vector>

#include "login/LoginFixture.h"
#include "login/UISystemDefaultAuthenticate.h"
#include "login/UISystemLoginAutomation.h"
#include "login/UISystemSwitchServers.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"
#include "platform/Crypto.h"
#include "platform/Text.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"
#include "ui/framework/UISystemFade.h"

namespace {

using State = UISystemLoginAutomation::State;

TestFrame AccountAuthenticateOk(int32_t guid, int32_t token, const std::string& host, int32_t port) {
  TestFrame frame(1);
  frame.U16(0).I32(guid).I32(token).U16(static_cast<uint16_t>(host.size()));
  frame.Raw(std::span(reinterpret_cast<const uint8_t*>(host.data()), host.size()));
  return frame.I32(port);
}

std::vector<int32_t> IdsOf(const std::vector<std::unique_ptr<UISystemSwitchServers::ServerEntry>>& rows) {
  std::vector<int32_t> ids;
  for (const auto& row : rows) ids.push_back(row->srvData().mServerID);
  return ids;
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
  Localization::Parse("login_option_email=By mail\nlogin_option_direct=Go\n");
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  TestConnection& first = ExpectDeviceRequest(0);
  Deliver(first, loginProxy, TestFrame(2).I16(1).U16(10));
  EXPECT_TRUE(screen->loginOptionsShown());
  // The options' captions come from the localisation texts, never the template's English.
  for (const auto& [path, caption] : {std::pair{"LoginOptions/Window/ButtonLayout/ButtonEmail/Label", "By mail"},
                                      std::pair{"LoginOptions/Window/ButtonLayout/ButtonDirect/Label", "Go"}}) {
    const Text* label = screen->gameObject().GetComponentAt<Text>(path);
    ASSERT_NE(label, nullptr) << path;
    EXPECT_EQ(label->text(), caption);
  }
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
    if (c.result == 7) {
      // While a step is under way a tap does nothing.
      ASSERT_TRUE(UITestDriver::TapPath("LoginAutomation(Clone)/InputBlock"));
      Step();
      EXPECT_FALSE(automation->closing());
    }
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

TEST_F(LoginFlowTest, EmailLoginOfAnAccountOnAnotherServerSwitchesAndRestarts) {
  Localization::Parse("switch_server_by_email_code=Your account is on {0}\n");
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  TestConnection& first = ExpectDeviceRequest(0);
  Deliver(first, loginProxy, TestFrame(2).I16(1).U16(10));
  EXPECT_TRUE(first.WaitForClose());
  Step(3);

  screen->OnEmailVerificationConfirm("ann@example.org", "4711");
  TestConnection& login = AcceptOn(loginServer, loginProxy);
  ReceivedFrame request = login.Expect(7);
  NetReader reader(request.body());
  EXPECT_EQ(reader.ReadI16(), 0);
  EXPECT_EQ(reader.ReadU16(), 0);
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), "ann@example.org");
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), "4711");

  // The e-mail login's challenge answer has no signature field.
  Deliver(login, loginProxy, TestFrame(7).I16(0).I64(800));
  ReceivedFrame answer = login.Expect(7);
  NetReader answerReader(answer.body());
  EXPECT_EQ(answerReader.ReadI16(), 1);
  EXPECT_EQ(ReadAscii(answerReader), LocalPlayer::deviceHash());
  EXPECT_EQ(ReadAscii(answerReader), Crypto::Sha256Hex(LocalPlayer::deviceHash() + std::string(kSalt).substr(0, 1)));
  EXPECT_EQ(answerReader.Remaining(), 0u);

  // 12 in the e-mail login is a server switch, not the automation's fixed popup.
  Deliver(login, loginProxy, TestFrame(7).I16(1).U16(12).I32(9));
  EXPECT_EQ(Addresses::linkedSrvID(), 9);
  EXPECT_EQ(screen->loginAutomation(), nullptr);
  EXPECT_TRUE(login.WaitForClose()) << "the refusal releases the login connection";
  EXPECT_EQ(TopPopupText(), "Your account is on Nine:(12)");
  TapPopupOK();
  EXPECT_EQ(castleExits, 1);
  EXPECT_EQ(entranceLoads, 1);
  ExpectNoSecretLogged();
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

// A silent identify service: its attempts end on the frame clock, kAnswerTimeout in all,
// and the popup says the login took too long (not that a server switch failed).
TEST_F(LoginFlowTest, SilentIdentifyServiceGivesUpAfterTheStepsTimeout) {
  identifySilent = true;
  NetHelper::SetTransferTimeoutForTests(600000);  // frame time alone ends an attempt
  UISystemDefaultAuthenticate::Show();
  StepPastSilence(2);
  auto* screen = UISystem::Get<UISystemDefaultAuthenticate>();
  ASSERT_NE(screen, nullptr);
  Ref<UISystemLoginAutomation> automation(screen->loginAutomation());
  ASSERT_TRUE(automation);
  ASSERT_TRUE(NetHelper::processing()) << "the identify request is under way";
  const int frames = static_cast<int>(UISystemLoginAutomation::kAnswerTimeout / kFrame + 0.5f);
  StepPastSilence(frames - 10);
  EXPECT_EQ(TopPopupText(), "");
  StepPastSilence(20);
  EXPECT_EQ(TopPopupText(), "No answer");
  EXPECT_FALSE(NetHelper::processing());
  EXPECT_EQ(automation->state(), State::Nothing);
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
  StepUntil([&] { return automation->awaiting(); });
  EXPECT_TRUE(loginProxy.idle());
  Step(static_cast<int>(UISystemLoginAutomation::kAnswerTimeout / kFrame) - 2);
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
  EXPECT_TRUE(automation->awaiting());
  EXPECT_EQ(automation->state(), State::Authenticating);
  StepUntil([] { return !TopPopupText().empty(); }, 200);
  EXPECT_EQ(TopPopupText(), "No answer");
  // The world connection that carried no login is released, and PlayerLogin never went.
  EXPECT_TRUE(world.WaitForClose());
}

// Each wait on a server's answer, against a server that accepts and then says nothing
// at that step: the count of kAnswerTimeout runs out, both connections close and the
// popup's OK restarts the login.
enum class SilentAfter { Request, ChallengeAnswer, PlayerLogin, PlayerLoginAccepted };

struct SilentCase {
  const char* name;
  SilentAfter after;
  State state;
};

class LoginTimeoutTest : public LoginFlowTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(LoginTimeoutTest, ServerSilentAtTheStepTimesOutWithThePopup) {
  const SilentCase& c = GetParam();
  UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
  Ref<UISystemLoginAutomation> automation(screen->loginAutomation());
  TestConnection& login = ExpectDeviceRequest(0);
  TestConnection* silent = &login;
  if (c.after != SilentAfter::Request) AnswerChallenge(login, 9, std::string(kSalt).substr(0, 10));
  if (c.after == SilentAfter::PlayerLogin || c.after == SilentAfter::PlayerLoginAccepted) {
    Deliver(login, loginProxy, AccountAuthenticateOk(1234, 5678, "127.0.0.1", worldServer.port()));
    silent = &AcceptOn(worldServer, worldProxy);
    silent->Expect(8);
  }
  if (c.after == SilentAfter::PlayerLoginAccepted) Deliver(*silent, worldProxy, TestFrame(8).U16(0).I16(7));
  ASSERT_NE(automation.Get(), nullptr);
  EXPECT_EQ(automation->state(), c.state);
  EXPECT_TRUE(automation->awaiting());

  Step(static_cast<int>(UISystemLoginAutomation::kAnswerTimeout / kFrame) - 2);
  EXPECT_EQ(TopPopupText(), "");
  Step(3);
  EXPECT_EQ(TopPopupText(), "No answer");
  EXPECT_FALSE(automation->awaiting());
  EXPECT_TRUE(silent->WaitForClose()) << "the silent server's connection stays open";
  EXPECT_FALSE(loginProxy.connected());
  EXPECT_FALSE(worldProxy.connected());
  TapPopupOK();
  EXPECT_EQ(entranceLoads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LoginTimeoutTest,
    ::testing::Values(
        SilentCase{"LoginServerAfterTheRequest", SilentAfter::Request, State::Authenticating},
        SilentCase{"LoginServerAfterTheChallengeAnswer", SilentAfter::ChallengeAnswer, State::Authenticating},
        SilentCase{"WorldServerAfterPlayerLogin", SilentAfter::PlayerLogin, State::LoginVerifying},
        SilentCase{"WorldServerAfterAcceptingPlayerLogin", SilentAfter::PlayerLoginAccepted, State::AccountLoading}),
    [](const ::testing::TestParamInfo<SilentCase>& info) { return info.param.name; });

// A world server that sends a record now and then but never the step's answer: the
// step still ends kAnswerTimeout seconds after it began, whatever arrived meanwhile.
TEST_F(LoginFlowTest, RecordsTrickledDuringAStepNeverHoldTheLogin) {
  for (const State step : {State::LoginVerifying, State::AccountLoading}) {
    SCOPED_TRACE(LoginStateName(step));
    entranceLoads = 0;
    UISystemDefaultAuthenticate* screen = OpenDefaultScreen();
    Ref<UISystemLoginAutomation> automation(screen->loginAutomation());
    TestConnection& login = ExpectDeviceRequest(0);
    AnswerChallenge(login, 9, std::string(kSalt).substr(0, 10));
    Deliver(login, loginProxy, AccountAuthenticateOk(1234, 5678, "127.0.0.1", worldServer.port()));
    TestConnection& world = AcceptOn(worldServer, worldProxy);
    world.Expect(8);
    if (step == State::AccountLoading) Deliver(world, worldProxy, TestFrame(8).U16(0).I16(7));
    ASSERT_EQ(automation->state(), step);

    // A record every 4 s, the last one half a second before the time-out.
    const std::vector<uint8_t> record = FindServerMessage("PlayerLoad")->encode(ParseWireValue("{mGuideStep=5}"));
    for (int i = 0; i < 3; ++i) {
      Step(static_cast<int>(4.0f / kFrame));
      Deliver(world, worldProxy, record);
    }
    Step(static_cast<int>((UISystemLoginAutomation::kAnswerTimeout - 12.0f) / kFrame) - 5);
    Deliver(world, worldProxy, record);
    EXPECT_EQ(TopPopupText(), "");
    Step(10);
    EXPECT_EQ(TopPopupText(), "No answer");
    EXPECT_EQ(automation->state(), step);
    EXPECT_FALSE(automation->awaiting());
    EXPECT_TRUE(world.WaitForClose()) << "the trickling server's connection stays open";
    TapPopupOK();
    EXPECT_EQ(entranceLoads, 1);
    automation->Close(0.0f);
    screen->Close(0.0f);
    Step(25);
  }
}

TEST_F(LoginFlowTest, ServerSwitchRestartsTheLoginAgainstTheNewServer) {
  LoginHooks::loadEntrance = [this] {
    ++entranceLoads;
    ServerProxyManager::DisconnectWithWorldServer();  // the entrance's logout
  };
  Localization::Parse("switch_server_msg_4=Refused 4\n");
  OpenDefaultScreen();
  TestConnection& login = ExpectDeviceRequest(0);
  const std::string salt = kSalt;
  AnswerChallenge(login, 0, salt.substr(0, 1));
  TestConnection& world = LogInToWorld(login, 1234);
  FinishLogin(world, 5);
  Step(6);
  ASSERT_EQ(castleLoads, 1);
  // The castle takes the loading fade and the login's screens away.
  UISystemFade::RemoveLoading();
  UISystem::CloseAll();
  Step(25);

  UISystemSwitchServers::Show();
  Step(2);
  UISystemSwitchServers* switcher = UISystem::Get<UISystemSwitchServers>();
  ASSERT_NE(switcher, nullptr);
  ASSERT_TRUE(worldProxy.connected());
  world.Expect(3002);
  TestFrame list(3002);
  list.I16(3);
  PushServer(list, 7, 1234, 30, 120, 0, 0, u"Ann");
  PushServer(list, 8, 0, 90, 300, 0, 0, u"");  // no character: its level does not count
  PushServer(list, 9, 55, 12, 80, 0, 1, u"Bo");
  Deliver(world, worldProxy, list);
  EXPECT_EQ(switcher->maxCharLevel(), 30);
  // The linked server first, then the recommended one.
  EXPECT_EQ(IdsOf(switcher->currentServers()), (std::vector<int32_t>{7, 9}));
  ASSERT_EQ(IdsOf(switcher->serverList()), (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(switcher->serverList()[1]->stateIcon(), 1);
  EXPECT_EQ(switcher->serverList()[2]->stateIcon(), 2);
  // A list that announces more entries than it holds changes nothing.
  TestFrame cut(3002);
  cut.I16(5);
  PushServer(cut, 11, 1, 1, 1, 0, 0, u"");
  Deliver(world, worldProxy, cut);
  EXPECT_EQ(IdsOf(switcher->serverList()), (std::vector<int32_t>{7, 8, 9}));
  EXPECT_TRUE(worldProxy.connected());

  // The linked server never asks to switch.
  GameObject* linkedRow = switcher->serverList()[0]->gameobject();
  switcher->OnRowTapped(linkedRow);
  switcher->OnRowTapped(linkedRow);
  Step();
  EXPECT_EQ(TopPopupText(), "");
  EXPECT_TRUE(switcher->serverList()[0]->selected());

  GameObject* row = switcher->serverList()[2]->gameobject();
  switcher->OnRowTapped(row);
  EXPECT_TRUE(switcher->serverList()[2]->selected());
  EXPECT_FALSE(switcher->serverList()[0]->selected());
  switcher->OnRowTapped(row);
  Step();
  EXPECT_EQ(TopPopupText(), "Move to Nine?");
  TapPopupOK();
  ReceivedFrame submit = world.Expect(3003);
  NetReader reader(submit.body());
  EXPECT_EQ(reader.ReadI32(), 9);

  Deliver(world, worldProxy, TestFrame(3003).I16(4));
  EXPECT_EQ(TopPopupText(), "Refused 4");
  EXPECT_EQ(Addresses::linkedSrvID(), 7);
  TapPopupOK();

  switcher->OnRowTapped(row);
  Step();
  TapPopupOK();
  world.Expect(3003);
  Deliver(world, worldProxy, TestFrame(3003).I16(0).I32(9));
  EXPECT_EQ(Addresses::linkedSrvID(), 9);
  EXPECT_EQ(TopPopupText(), "Now on Nine");
  TapPopupOK();
  EXPECT_EQ(castleExits, 1);
  EXPECT_EQ(entranceLoads, 1);
  switcher->Close(0.0f);
  Step(25);

  // The restarted login identifies against the new server.
  identifyBody = "9\t127.0.0.1 " + std::to_string(loginServer.port()) + "\n";
  OpenDefaultScreen();
  ExpectDeviceRequest(0);
  ASSERT_EQ(Queries().size(), 2u);
  EXPECT_EQ(Queries()[1], "/identify?server=9&key=");
}

TEST(RecommendedServer, PrefersTheLeastLoadedOpenServerAndTheLaterOnATie) {
  auto servers = [](std::vector<std::pair<int16_t, int16_t>> stateAndUsers) {
    std::vector<DataStructure::SwitchServerInfo> list;
    for (auto [state, users] : stateAndUsers) {
      list.emplace_back();
      list.back().mServerState = state;
      list.back().mUserCount = users;
    }
    return list;
  };
  EXPECT_EQ(UISystemSwitchServers::RecommendedServer(servers({{0, 120}, {0, 80}, {0, 80}})), 2u);
  EXPECT_EQ(UISystemSwitchServers::RecommendedServer(servers({{0, 50}, {-1, 10}, {0, 60}})), 0u);
  EXPECT_EQ(UISystemSwitchServers::RecommendedServer(servers({{-1, 1}, {-2, 1}})), std::nullopt);
  EXPECT_EQ(UISystemSwitchServers::RecommendedServer({}), std::nullopt);
}

TEST(StateIconIndex, MaintenanceBusyOrFree) {
  DataStructure::SwitchServerInfo server;
  for (auto [state, users, icon] : {std::tuple{0, 299, 2}, {0, 300, 1}, {-1, 10, 0}, {-1, 500, 0}}) {
    server.mServerState = static_cast<int16_t>(state);
    server.mUserCount = static_cast<int16_t>(users);
    EXPECT_EQ(UISystemSwitchServers::StateIconIndex(server), icon) << state << " " << users;
  }
}

}  // namespace
