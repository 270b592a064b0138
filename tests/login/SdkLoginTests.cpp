// Logins of the two SDK pipelines over the desktop stand-ins (scripted answers from
// tests/login/data/sdk, recorded calls) against the scripted login and world servers:
// the requests' bytes, the SDK call traces (goldens), the server's intermediate replies,
// the glue's callbacks, and that no log line holds the SDK user, token or device hash.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/EventParamsBattleInfo.h"
#include "core/ConfigManager.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "login/AppsFlyerSDKIntegration.h"
#include "login/DouYinHelper.h"
#include "login/DunmoSdkSupportAndroid.h"
#include "login/LocalAntiAddiction.h"
#include "login/LoginFixture.h"
#include "login/LumetraySupportAndroid.h"
#include "login/OrsalinSDK.h"
#include "login/OrsalinSdkHandler.h"
#include "login/QuickSDKHandler.h"
#include "login/UISystemLoginAutomation.h"
#include "login/UISystemOrsalinSDKAuthenticate.h"
#include "login/UISystemQuicksdkAuthenticate.h"
#include "login/UmengGameAnalytics.h"
#include "model/EventParamsGuide.h"
#include "net/NetReader.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"
#include "support/Golden.h"
#include "support/Transcript.h"
#include "support/TranscriptMessages.h"

namespace {

using OrsalinSdk::OrsalinSdkHandler;

// Both folder names end in a slash because the tests append bare file names to them.
// GAME_SOURCE_DIR has to be a string literal, since the parts are joined at compile time.
constexpr const char* kSdkData = GAME_SOURCE_DIR "/tests/login/data/sdk/";
constexpr const char* kGoldens = GAME_SOURCE_DIR "/tests/login/goldens/";

// The start-up configuration with extra settings (keys are looked up lower-case).
struct SettingsConfig : InitConfig {
  // Lower-casing here is what lets a test write a key such as umengAppKey in its usual spelling.
  // Setting the same key twice keeps the later value.
  void Set(const std::string& key, const std::string& value) { mData[TextParse::AsciiLower(key)] = value; }
};

TestFrame AccountAuthenticateOk(int32_t guid, const std::string& host, int32_t port) {
  TestFrame frame(1);
  frame.U16(0).I32(guid).I32(5678).U16(static_cast<uint16_t>(host.size()));
  frame.Raw(std::span(reinterpret_cast<const uint8_t*>(host.data()), host.size()));
  return frame.I32(port);
}

// Some request strings are read as ASCII and others with the reader's default encoding, so each
// test must pick the right one per field. Each read moves the reader on, which makes the order of
// the checks part of what is tested.
std::string ReadWireAscii(NetReader& reader) { return StringHelper::ReadStringFromBinary(reader, WireEncoding::Ascii); }

// Shared ground for both pipelines. The handlers keep users and flags in statics that outlive a
// test, so they are reset on the way in and again on the way out.
class SdkLoginTest : public LoginFixture {
 protected:
  SdkLoginTest() {
    NativeBridge::SetRuntime(standIns);
    QuickSDKHandler::Reset();
    OrsalinSdkHandler::Reset();
    OrsalinSdk::OrsalinSDK::Reset();
    DunmoSDK::DunmoSdkSupportAndroid::getInstance().andObj.Reset();
    Lumetra::LumetraySupportAndroid::getInstance().andObj.Reset();
    // As the game's logout does: the bus's Logout, once, whoever asks again meanwhile.
    LoginHooks::logout = [this] {
      // A listener of Logout may itself ask for a logout. That nested request returns here, so it
      // is neither counted nor dispatched again, and the counter tells how many separate logouts
      // took place.
      if (loggingOut) return;
      ++logouts;
      loggingOut = true;
      Events::Invoke(EventEnum::Logout);
      loggingOut = false;
    };
    // Fixed texts let the popup checks compare whole strings. The {0} is filled with a server
    // name, as in "Your account is on Nine".
    Localization::Parse(
        "login_failed_retry_confirm=Retry?\nswitch_server_by_otherway=Your account is on {0}\n"
        "sdk_login_waiting=Signing in\n");
  }
  ~SdkLoginTest() override {
    NativeBridge::SetRuntime(nullptr);
    QuickSDKHandler::Reset();
    OrsalinSdkHandler::Reset();
    OrsalinSdk::OrsalinSDK::Reset();
    ConfigManager::Common() = InitConfig();
  }

  // ASSERT_TRUE leaves just this helper when the script can't be loaded. The failure is recorded,
  // but the calling test runs on, so later errors in it may merely follow from this one.
  void UseScript(const std::string& name) { ASSERT_TRUE(standIns->LoadFile(kSdkData + name)); }

  // The final answer, the world login and the account of a new role (last login 0).
  TestConnection& LogInToWorld(TestConnection& login, int32_t guid) {
    // The answer carries the scripted world server's port, which is how the client finds the
    // connection accepted on the next line.
    Deliver(login, loginProxy, AccountAuthenticateOk(guid, "127.0.0.1", worldServer.port()));
    TestConnection& world = AcceptOn(worldServer, worldProxy);
    (void)world.Expect(8);
    // The world replies go out in sequence: the login result with status 0, then the player data,
    // then message 13. The reports that depend on a loaded player can be checked once this helper
    // returns.
    Deliver(world, worldProxy, TestFrame(8).U16(0).I16(7));
    const WireValue fields = ParseWireValue(
        "{mName=\"acct-qa-01\" mNickname=\"Ann\" mCreateTime=1700000000 mLastLoginTime=0 "
        "mLevel=3 mGuild=0 mGuideStep=4}");
    Deliver(world, worldProxy, FindServerMessage("PlayerLoad")->encode(fields));
    Deliver(world, worldProxy, TestFrame(13).I64(1767000000));
    return world;
  }

  // Comparing with an empty list, instead of testing a flag, makes a failure print the offending
  // log lines. The device hash is checked on every call, so callers list just their own secrets.
  void ExpectNothingSecretLogged(const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) EXPECT_EQ(LogLinesHolding(secret), std::vector<std::string>{}) << secret;
    EXPECT_EQ(LogLinesHolding(LocalPlayer::deviceHash()), std::vector<std::string>{});
  }

  // Being a member initialiser, this exists before the constructor body hands it to the bridge.
  // The test keeps its own reference to load scripts and read the trace.
  std::shared_ptr<NativeStandIns> standIns = std::make_shared<NativeStandIns>();
  TcpServerProxy& loginProxy = ServerProxyManager::loginServerProxy();
  TcpServerProxy& worldProxy = ServerProxyManager::worldServerProxy();
  int logouts = 0;
  bool loggingOut = false;
};

// The base constructor has already reset the handlers when the pipeline is chosen here, and this
// happens before a test creates its handler.
class AggregatorLoginTest : public SdkLoginTest {
 protected:
  AggregatorLoginTest() { Defines::AuthPipeline = AuthenticationPipline::Quicksdk; }
  QuickSDKHandler* CreateHandler() {
    QuickSDKHandler* handler = GameObject::Create("QuickSDK")->AddComponent<QuickSDKHandler>();
    Step();
    return handler;
  }
};

// Follows one login from the SDK's answer to the world server, then compares the SDK calls with
// the golden.
TEST_F(AggregatorLoginTest, ChannelLoginSendsItsUserAndReportsTheNewRoleOnce) {
  UseScript("aggregator.txt");
  CreateHandler();
  Step();
  EXPECT_TRUE(QuickSDKHandler::Inited());
  UISystemQuicksdkAuthenticate::Show();
  // The script supplies the user some steps after the screen opens, so the test waits for the
  // cached user before copying it.
  StepUntil([] { return QuickSDKHandler::CachedUserInfo().has_value(); });
  const AggregatorSdk::User user = *QuickSDKHandler::CachedUserInfo();
  // The account name is the uid, an underscore and the channel number on the wire. With the
  // scripted channel type 12 that number is 10000 + 12 = 10012, the same value the request starts
  // with.
  EXPECT_EQ(UISystemLoginAutomation::checkAccount, user.uid + "_10012");

  TestConnection& login = AcceptOn(loginServer, loginProxy);
  ReceivedFrame request = login.Expect(3001);
  NetReader reader(request.body());
  EXPECT_EQ(reader.ReadI32(), 10012);
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), user.uid);
  EXPECT_EQ(ReadWireAscii(reader), user.token);
  EXPECT_EQ(ReadWireAscii(reader), LocalPlayer::deviceHash());
  // Nothing may follow the device hash. An extra field at the end of the request would pass the
  // reads above and fail here.
  EXPECT_EQ(reader.Remaining(), 0u);

  // This is an intermediate reply: status 0, then 1 for a newly made role. It sets CreateRole, but
  // the login goes on to the world server only after message 1, which LogInToWorld sends.
  Deliver(login, loginProxy, TestFrame(3001).U16(0).I16(1));
  EXPECT_TRUE(QuickSDKHandler::CreateRole) << "the server made the role now";
  LogInToWorld(login, 4711);
  EXPECT_FALSE(QuickSDKHandler::CreateRole) << "cleared once reported with the creation flag";
  Events::Invoke(EventEnum::RoleLevelUp, 4);
  // The calls were not cleared since the script was loaded, so the golden also covers start-up and
  // the login dialog, not just the role reports.
  golden::ExpectGolden(std::string(kGoldens) + "aggregator_login.trace", standIns->Trace());
  EXPECT_EQ(logouts, 0);
  ExpectNothingSecretLogged({user.uid, user.token, "qa-channel-user"});
}

TEST_F(AggregatorLoginTest, CachedUserLogsInAgainWithoutTheDialog) {
  UseScript("aggregator.txt");
  QuickSDKHandler* handler = CreateHandler();
  // The user's fields are uid, token and user name. The logout raised inside this call must not
  // lose the user just received: the screen opened below still finds it, while a plain Logout
  // event clears it.
  handler->onLoginSuccess({"u-cached", "t-cached", "n"});
  EXPECT_EQ(logouts, 1) << "a channel login with no aggregator screen open logs out";
  // Clearing the calls narrows the trace to what opening the screen causes, so a login call found
  // below can't be left over from start-up.
  standIns->ClearCalls();
  UISystemQuicksdkAuthenticate::Show();
  Step(2);
  EXPECT_EQ(standIns->Trace().find("Aggregator::login"), std::string::npos);
  EXPECT_EQ(UISystemLoginAutomation::checkAccount, "u-cached_10012");
  // The game's logout ends the channel session.
  Events::Invoke(EventEnum::Logout);
  EXPECT_FALSE(QuickSDKHandler::CachedUserInfo().has_value());
}

TEST_F(AggregatorLoginTest, AccountOnAnotherServerShowsTheMoveAndLogsOut) {
  // Both flag values are tried because the new-role flag has to be taken over even when the status
  // sends the player to another server.
  for (const int16_t newRole : {int16_t{0}, int16_t{1}}) {
    QuickSDKHandler::Reset();
    UseScript("aggregator.txt");
    CreateHandler();
    UISystemQuicksdkAuthenticate::Show();
    TestConnection& login = AcceptOn(loginServer, loginProxy);
    (void)login.Expect(3001);
    // Status 11 is followed by the new-role flag and the number of the server that holds the
    // account. Here 9 becomes the linked server, and the popup shows that server's name, Nine.
    Deliver(login, loginProxy, TestFrame(3001).U16(11).I16(newRole).I32(9));
    EXPECT_EQ(QuickSDKHandler::CreateRole, newRole != 0);
    EXPECT_EQ(Addresses::linkedSrvID(), 9);
    EXPECT_EQ(TopPopupText(), "Your account is on Nine");
    // The counter runs on through both rounds, so the check looks at the difference: one tap on OK
    // gives one logout.
    const int before = logouts;
    TapPopupOK();
    EXPECT_EQ(logouts, before + 1);
    // The second round needs a newly opened screen and a new connection. Without closing both, it
    // would start from the first round's popup and its open login connection.
    UISystem::CloseAll(nullptr);
    ServerProxyManager::DisconnectWithLoginServer();
    Step(130);
  }
}

// The channel type goes on the wire as 10000 + type: one the aggregator answers out of
// range (negative, or past what the sum can hold) is read as 0.
TEST_F(AggregatorLoginTest, ChannelTypeOutOfRangeIsReadAsZero) {
  // With 10000 added, the largest type that fits in 32 bits is 2147473647, so 2147483647 would
  // overflow. The type -3 would give 9997, below the base of 10000.
  for (const char* type : {"2147483647", "-3"}) {
    QuickSDKHandler::Reset();
    ASSERT_EQ(standIns->Load(std::string("answer org.squadclient.sdk.Aggregator.getChannelType int ") + type), 0);
    // The handler is destroyed at once, since the channel type it read is static and can still be
    // checked. This also leaves no handler behind for the next round or for the login below.
    Object::Destroy(&CreateHandler()->gameObject());
    EXPECT_EQ(QuickSDKHandler::channelType(), 0) << type;
    EXPECT_TRUE(log.Contains("channel type " + std::string(type) + " is out of range")) << type;
  }
  UISystemQuicksdkAuthenticate::Show();
  Step(2);
  // Calling the screen directly passes a user in without any SDK answer. The type read as 0 then
  // gives 10000 in the request and in the account name.
  UISystem::Get<UISystemQuicksdkAuthenticate>()->RequestLogin({"u-9", "t-9", "n"});
  TestConnection& login = AcceptOn(loginServer, loginProxy);
  ReceivedFrame request = login.Expect(3001);
  NetReader reader(request.body());
  EXPECT_EQ(reader.ReadI32(), 10000);
  EXPECT_EQ(UISystemLoginAutomation::checkAccount, "u-9_10000");
}

TEST_F(AggregatorLoginTest, CallbacksOfTheAggregator) {
  UseScript("aggregator.txt");
  QuickSDKHandler* handler = CreateHandler();
  // A failed login asks: OK logs out, Cancel leaves through the aggregator's exit.
  handler->onLoginSuccess({"u-1", "t-1", "n"});
  handler->onLoginFailed("denied");
  EXPECT_FALSE(QuickSDKHandler::CachedUserInfo().has_value());
  EXPECT_EQ(TopPopupText(), "Retry?");
  // Taken after the first login, which may itself have logged out, so the counts below cover just
  // the steps from here on.
  const int before = logouts;
  TapPopupOK();
  EXPECT_EQ(logouts, before + 1);
  handler->onLoginFailed("denied");
  ASSERT_TRUE(UITestDriver::TapPath("PopupBox(Clone)/Window/ButtonLayout/ButtonCancel"));
  Step();
  // Cancel makes the exit call, and this callback confirms it and leads to exitGame. The trace
  // check at the end wants the two calls on neighbouring lines, with nothing between them.
  handler->onExitSuccess();
  handler->onSwitchAccountSuccess({"u-2", "t-2", "n"});
  EXPECT_EQ(QuickSDKHandler::CachedUserInfo()->uid, "u-2");
  handler->onLogoutSuccess();
  EXPECT_FALSE(QuickSDKHandler::CachedUserInfo().has_value());
  // OK accounts for one of the three logouts. The cancel, exit, account switch and logout steps
  // after it add two more between them.
  EXPECT_EQ(logouts, before + 3);
  const std::string trace = standIns->Trace();
  EXPECT_NE(trace.find("Aggregator::exit()\norg.squadclient.sdk.Aggregator::exitGame()"), std::string::npos) << trace;
}

TEST_F(AggregatorLoginTest, ShortVideoChannelReadsTheGuestFlagAndFeedsTheMakersSdks) {
  // Each case gives a raw user name and what should come out. The name ends at the first "@@@",
  // and "True" behind it marks a guest; "false", "maybe" or no marker does not.
  struct Case {
    const char* userName;
    const char* name;
    bool guest;
  };
  for (const Case& c : {Case{"ann@@@True", "ann", true}, Case{"ann@@@@@@false", "ann", false},
                        Case{"ann", "ann", false}, Case{"ann@@@maybe", "ann", false}}) {
    // The guest flag is static. Without the reset, the true from the first case could carry over
    // into the next ones and hide a parsing error.
    DouYinHelper::Reset();
    AggregatorSdk::User user{"u", "t", c.userName};
    // The user is changed in place: "ann@@@True" comes back with the name "ann", and the flag is
    // kept by the helper rather than in the user.
    DouYinHelper::ProcessUserInfo(user);
    EXPECT_EQ(user.userName, c.name) << c.userName;
    EXPECT_EQ(DouYinHelper::IsGuest(), c.guest) << c.userName;
  }
  SettingsConfig config;
  // The makers' class names come from the configuration, so the trace below can be matched against
  // these invented names.
  config.Set("dunmoSdkClass", "org.squadclient.maker.Analytics");
  config.Set("lumetraSdkClass", "org.squadclient.maker.Attribution");
  ConfigManager::Common() = config;
  UseScript("short-video.txt");
  QuickSDKHandler* handler = CreateHandler();
  EXPECT_EQ(QuickSDKHandler::channelType(), 1787);
  handler->onLoginSuccess({"u-77", "t-77", "qa@@@True"});
  EXPECT_EQ(QuickSDKHandler::CachedUserInfo()->userName, "qa");
  EXPECT_TRUE(DouYinHelper::IsGuest());
  standIns->ClearCalls();
  Events::Invoke(EventEnum::Login);
  Events::Invoke(EventEnum::RoleLevelUp, 8);
  const std::string trace = standIns->Trace();
  // Both makers' SDKs must get the uid in this order, attribution first and analytics second, with
  // no other call between them. Matching one joined string checks order and adjacency together.
  EXPECT_NE(trace.find("org.squadclient.maker.Attribution.login(\"u-77\", \"mobile\", true)\n"
                       "org.squadclient.maker.Analytics::getInstance()\n"
                       "org.squadclient.maker.Analytics.login(\"u-77\")"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("org.squadclient.maker.Attribution.levelUp(8)"), std::string::npos) << trace;
}

// Counterpart of the test above: the settings name a maker's class and the same events are raised,
// but the script's channel is a different one, so no call may mention that class.
TEST_F(AggregatorLoginTest, OtherChannelsNeverReachTheMakersSdks) {
  SettingsConfig config;
  config.Set("dunmoSdkClass", "org.squadclient.maker.Analytics");
  ConfigManager::Common() = config;
  UseScript("aggregator.txt");
  QuickSDKHandler* handler = CreateHandler();
  handler->onLoginSuccess({"u-1", "t-1", "n"});
  Events::Invoke(EventEnum::Login);
  Events::Invoke(EventEnum::RoleLevelUp, 8);
  EXPECT_EQ(standIns->Trace().find("maker"), std::string::npos);
}

class PublisherLoginTest : public SdkLoginTest {
 protected:
  PublisherLoginTest() { Defines::AuthPipeline = AuthenticationPipline::OrsalinSDK; }
  OrsalinSdkHandler* CreateHandler() {
    // The object's name matters, because native messages are addressed to "OrsalinSDK" and to a
    // method name.
    OrsalinSdkHandler* handler = GameObject::Create("OrsalinSDK")->AddComponent<OrsalinSdkHandler>();
    Step();
    return handler;
  }
};

TEST_F(PublisherLoginTest, PublisherLoginSendsItsUserAndReportsTheMilestones) {
  UseScript("publisher.txt");
  CreateHandler();
  UISystemOrsalinSDKAuthenticate::Show();
  StepUntil([] { return OrsalinSdkHandler::CachedUserInfo().has_value(); });
  const OrsalinSdk::LoginCallbackInfo user = *OrsalinSdkHandler::CachedUserInfo();
  // This pipeline uses the bare uid as the account name, without the channel suffix the aggregator
  // adds.
  EXPECT_EQ(UISystemLoginAutomation::checkAccount, user.uid);

  TestConnection& login = AcceptOn(loginServer, loginProxy);
  // The body holds a number, the user name and uid in the default encoding, then login time,
  // signature and device hash as ASCII. A swap of two fields shows up as a mismatch here.
  ReceivedFrame request = login.Expect(5017);
  NetReader reader(request.body());
  EXPECT_EQ(reader.ReadI32(), 102);
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), user.username);
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), user.uid);
  EXPECT_EQ(ReadWireAscii(reader), user.loginTime);
  EXPECT_EQ(ReadWireAscii(reader), user.gameSign);
  EXPECT_EQ(ReadWireAscii(reader), LocalPlayer::deviceHash());
  EXPECT_EQ(reader.Remaining(), 0u);

  Deliver(login, loginProxy, TestFrame(5017).U16(0).I16(1));
  EXPECT_TRUE(OrsalinSdkHandler::CreateRole);
  EXPECT_TRUE(log.Contains("OrsalinSdk Authenticate Success!"));
  LogInToWorld(login, 4711);
  // Neighbouring VIP levels are raised so that the golden pins down which of them lead to a
  // report.
  for (const int vip : {4, 5, 6}) Events::Invoke(EventEnum::VipLevelUp, vip);
  Events::Invoke(EventEnum::RoleLevelUp, 4);
  golden::ExpectGolden(std::string(kGoldens) + "publisher_login.trace", standIns->Trace());
  // The account name from the scripted player data is checked as well, next to the values the SDK
  // supplied.
  ExpectNothingSecretLogged({user.uid, user.username, user.gameSign, "acct-qa-01"});

  // The game's logout ends the publisher session.
  LoginHooks::Logout();
  EXPECT_FALSE(OrsalinSdkHandler::CachedUserInfo().has_value());
}

// The developer build's test login, the screen's button below its window: the user of
// the configuration's debug settings. Other builds hide the button.
TEST_F(PublisherLoginTest, TestLoginOfDeveloperBuildsTakesTheConfiguredUser) {
  const char* button = "OrsalinSDKAuthenticate/Window/ButtonTestLogin";
  // Whether the debug login screen is registered tells the two kinds of build apart at run time.
  // In the other builds the test ends after showing that the button can't be tapped.
  if (!ComponentRegistry::Find("UISystemDebugAuthenticate")) {
    UISystemOrsalinSDKAuthenticate::Show();
    Step(2);
    EXPECT_FALSE(UITestDriver::TapPath(button)) << "hidden outside developer builds";
    return;
  }
  SettingsConfig config;
  config.Set("debugOrsalinUsername", "qa-publisher");
  config.Set("debugOrsalinUid", "7000001");
  config.Set("debugOrsalinLoginTime", "1767000000");
  config.Set("debugOrsalinSign", "00112233445566778899aabbccddeeff");
  // The settings are in place before the screen opens. No SDK script is loaded and no handler is
  // created, so the user in the request can come only from these values.
  ConfigManager::Common() = config;
  UISystemOrsalinSDKAuthenticate::Show();
  Step(2);
  ASSERT_TRUE(UITestDriver::TapPath(button));
  TestConnection& login = AcceptOn(loginServer, loginProxy);
  ReceivedFrame request = login.Expect(5017);
  NetReader reader(request.body());
  EXPECT_EQ(reader.ReadI32(), 102);
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), "qa-publisher");
  EXPECT_EQ(StringHelper::ReadStringFromBinary(reader), "7000001");
  EXPECT_EQ(ReadWireAscii(reader), "1767000000");
  EXPECT_EQ(ReadWireAscii(reader), "00112233445566778899aabbccddeeff");
  EXPECT_EQ(UISystemLoginAutomation::checkAccount, "7000001");
}

TEST_F(PublisherLoginTest, CallbacksOfThePublisherSdk) {
  UseScript("publisher.txt");
  OrsalinSdkHandler* handler = CreateHandler();
  // Messages as the native side sends them, delivered at the next step.
  NativeBridge::SendMessage("OrsalinSDK", "onLoginSuccess", "{\"uid\":12,\"username\":\"p\"}");
  Step();
  EXPECT_EQ(OrsalinSdkHandler::CachedUserInfo()->uid, "12") << "a numeric uid reads as text";
  EXPECT_EQ(logouts, 1) << "no publisher screen is open";
  // Three ways to be unreadable: text that is not JSON, an object without a uid, and an array
  // instead of an object. The first also has to clear the user cached above.
  for (const char* unreadable : {"not json", "{\"username\":\"p\"}", "[]"}) {
    NativeBridge::SendMessage("OrsalinSDK", "onLoginSuccess", unreadable);
    Step();
    EXPECT_FALSE(OrsalinSdkHandler::CachedUserInfo().has_value()) << unreadable << " is a failed login";
  }
  // One logout from the readable login and one for each of the three unreadable messages make 4.
  EXPECT_EQ(logouts, 4);
  NativeBridge::SendMessage("OrsalinSDK", "onInitSuccess", "");
  NativeBridge::SendMessage("OrsalinSDK", "onCloseChangeAccount", "{\"code\":\"3\"}");
  Step();
  EXPECT_TRUE(OrsalinSdkHandler::Inited());
  EXPECT_EQ(logouts, 4) << "closing the account dialog only logs";
  // Called directly instead of through a message, so it takes effect without a step.
  handler->onChangeAccountSuccess({"0", "Success"});
  EXPECT_EQ(logouts, 5);
}

TEST_F(PublisherLoginTest, OtherPipelinesDeactivateThePublisherObject) {
  // Overrides the pipeline chosen by the fixture. It has to happen before the component is added,
  // so that the handler meets the other pipeline from its start.
  Defines::AuthPipeline = AuthenticationPipline::Default;
  UseScript("publisher.txt");
  GameObject* object = GameObject::Create("OrsalinSDK");
  (void)object->AddComponent<OrsalinSdkHandler>();
  Step();
  EXPECT_FALSE(object->activeSelf());
  Events::Invoke(EventEnum::Login);
  // An empty trace means that no SDK call was made at all, neither at start-up nor for the Login
  // event.
  EXPECT_EQ(standIns->Trace(), "");
}

// The analytics and attribution glue: what a new account's first login, a level-up,
// battles and a tutorial step report, in order, with the keys from the configuration.
TEST_F(SdkLoginTest, FunctionAnswersOfEitherSdkAreLoggedBySizeOnlyAndForwarded) {
  // The real-name answer carries the player's identity.
  const std::string answer = R"({"FunctionType":105,"uid":"u-secret-5","age":30,"realName":true,"resumeGame":false})";
  // The expected log text holds the answer's length in bytes, computed from the string so that the
  // answer can be edited freely.
  const std::string size = std::to_string(answer.size()) + " bytes";
  auto* rules = GameObject::Create("Rules")->AddComponent<LocalAntiAddiction>();
  struct Case {
    AuthenticationPipline pipeline;
    const char* script;
    std::function<void(bool)> answer;
  };
  QuickSDKHandler* aggregator = nullptr;
  OrsalinSdkHandler* publisher = nullptr;
  const std::vector<Case> cases = {
      {AuthenticationPipline::Quicksdk, "aggregator.txt",
       [&](bool ok) {
         // The handler is created on the first call, not up front, so that its own case's pipeline
         // and script are already set when it starts. The later call reuses the same object.
         if (!aggregator) aggregator = GameObject::Create("QuickSDK")->AddComponent<QuickSDKHandler>();
         ok ? aggregator->onSucceed(answer) : aggregator->onFailed(answer);
       }},
      {AuthenticationPipline::OrsalinSDK, "publisher.txt",
       [&](bool ok) {
         if (!publisher) publisher = GameObject::Create("OrsalinSDK")->AddComponent<OrsalinSdkHandler>();
         ok ? publisher->onSucceed(answer) : publisher->onFailed(answer);
       }},
  };
  for (const Case& c : cases) {
    Defines::AuthPipeline = c.pipeline;
    UseScript(c.script);
    // This local capture hides the fixture's log, so each case is judged by its own lines and
    // can't pass on those of the case before.
    LogCapture log;
    // The failure comes first because its check needs an empty record. After a success it could
    // not show that a failed call fills nothing.
    c.answer(false);
    EXPECT_TRUE(log.Contains("onFailed: " + size)) << c.script;
    EXPECT_EQ(LocalAntiAddiction::AntiAddictInfoQuickSDK(), nullptr) << "a failed call fills nothing";
    c.answer(true);
    EXPECT_TRUE(log.Contains("onSucceed: " + size)) << c.script;
    // Both pipelines fill this same record, whichever SDK the answer came from.
    const auto* record = LocalAntiAddiction::AntiAddictInfoQuickSDK();
    ASSERT_NE(record, nullptr) << c.script;
    EXPECT_EQ(record->mUID, "u-secret-5");
    EXPECT_FALSE(log.Contains("u-secret-5")) << c.script;
    // Empties the shared record, as the next case begins by expecting none.
    rules->Clear();
  }
  Defines::AuthPipeline = AuthenticationPipline::Default;
}

TEST_F(SdkLoginTest, AnalyticsAndAttributionReportsOfANewAccount) {
  SettingsConfig config;
  config.Set("umengAppKey", "test-analytics-key-00000");
  config.Set("appsFlyerDevKey", "test-attribution-key-01");
  config.Set("appsFlyerAppId", "org.squadclient.test");
  ConfigManager::Common() = config;
  Defines::EnableAppsFlyer = true;
  Defines::EnableUmeng = true;
  GameObject* manager = GameObject::Create("SDKManager");
  (void)GameObject::Create("AppsFlyer", manager)->AddComponent<AppsFlyerSDKIntegration>();
  (void)GameObject::Create("UmengSDK", manager)->AddComponent<UmengGameAnalytics>();
  Step();
  const WireValue fields = ParseWireValue("{mNickname=\"Ann\" mLastLoginTime=0 mLevel=3}");
  // The player's identity is set by hand and the player data is passed straight to the proxy, so
  // this test needs no server connection. A last login of 0 makes it a new account.
  LocalPlayer::Setup(4711, 7);
  worldProxy.OnReceive(FindServerMessage("PlayerLoad")->encode(fields));
  Events::Invoke(EventEnum::RoleLevelUp, 4);
  // Each mode gets a start and a success with the same level, so the golden shows which modes are
  // reported and how.
  for (const BattleMode mode :
       {BattleMode::Campaign, BattleMode::Arena, BattleMode::Paralogue, BattleMode::ChallengeTower}) {
    Events::Invoke(EventEnum::BattleStart, EventParams::BattleInfo{mode, 12});
    Events::Invoke(EventEnum::BattleSuccess, EventParams::BattleInfo{mode, 12});
  }
  Events::Invoke(EventEnum::BattleFail, EventParams::BattleInfo{BattleMode::Campaign, 3});
  Events::Invoke(EventEnum::GuideStepUpdate, EventParams::Guide{7, 2});
  Events::Invoke(EventEnum::Logout);
  // The analytics SDK logs only in developer builds (those register the debug login); the
  // golden is the developer build's.
  std::string trace = standIns->Trace();
  const bool developer = ComponentRegistry::Find("UISystemDebugAuthenticate") != nullptr;
  const std::string quiet = "setLogEnabled(false)";
  const auto at = trace.find(quiet);
  // The two sides must agree: the quiet setting is missing from the trace exactly when this is a
  // developer build. Other builds have it rewritten below, so that one golden serves both.
  EXPECT_EQ(at == std::string::npos, developer) << trace;
  if (at != std::string::npos) trace.replace(at, quiet.size(), "setLogEnabled(true)");
  golden::ExpectGolden(std::string(kGoldens) + "analytics_attribution.trace", trace);
  // Searching for the key without its last characters also finds a log line that holds a shortened
  // key.
  EXPECT_EQ(LogLinesHolding("test-analytics-key"), std::vector<std::string>{});
  EXPECT_EQ(LogLinesHolding("test-attribution-key"), std::vector<std::string>{});
}

TEST_F(SdkLoginTest, AnalyticsChannelIsTheAggregatorsOnItsPipeline) {
  UseScript("aggregator.txt");
  // The script is already loaded, yet the answer stays "Default" until the aggregator's pipeline
  // is chosen. The loaded script alone does not decide the channel.
  EXPECT_EQ(UmengGameAnalytics::ChannelText(), "Default");
  Defines::AuthPipeline = AuthenticationPipline::Quicksdk;
  EXPECT_EQ(UmengGameAnalytics::ChannelText(), "qa-store");
  EXPECT_EQ(UmengGameAnalytics::LevelName({BattleMode::Campaign, 12}), "主线-12");
  // Arena battles have no level name, so callers must handle an empty result; a campaign battle
  // gives its prefix and the level number.
  EXPECT_EQ(UmengGameAnalytics::LevelName({BattleMode::Arena, 12}), std::nullopt);
}

}  // namespace
