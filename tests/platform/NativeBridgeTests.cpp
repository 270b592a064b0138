// The native bridge over the desktop stand-ins: class lookup, static fields and
// instances, scripted answers, recorded calls, and native messages raised a number of
// frames later and delivered through entry points (unknown targets dropped). Neither
// arguments nor message texts reach the log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/AggregatorSdk.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NativeBridge.h"
#include "platform/NativeStandIns.h"

namespace {

// Native messages find OnText by the name the fixture registers for it; the method's own C++ name
// plays no part in the lookup.
class MessageSink : public Component {
 public:
  void OnText(const std::string& text) { received.push_back(text); }
  std::vector<std::string> received;
};

// Writes each callback as one line of text, so a single comparison covers which callbacks ran, in
// what order and with what they carried. The reason for a failed init is left out of its line.
class ListenerProbe : public AggregatorListener {
 public:
  void onInitSuccess() override { events.push_back("init"); }
  void onInitFailed(const std::string&) override { events.push_back("init-failed"); }
  void onLoginSuccess(AggregatorSdk::User user) override { events.push_back("login " + user.uid + " " + user.token); }
  void onSwitchAccountSuccess(AggregatorSdk::User user) override { events.push_back("switch " + user.uid); }
  void onLoginFailed(const std::string& reason) override { events.push_back("login-failed " + reason); }
  void onLogoutSuccess() override { events.push_back("logout"); }
  void onSucceed(const std::string& answer) override { events.push_back("succeed " + answer); }
  void onFailed(const std::string& answer) override { events.push_back("failed " + answer); }
  void onExitSuccess() override { events.push_back("exit"); }
  std::vector<std::string> events;
};

class NativeBridgeTest : public ::testing::Test {
 protected:
  NativeBridgeTest() {
    // Registration comes before any test adds these components, since messages are delivered
    // through the entry points named here. For the listener, AddEntryPoints supplies the whole
    // set.
    ComponentRegistry::Register<MessageSink>("MessageSink").EntryPoint("OnText", &MessageSink::OnText);
    auto registration = ComponentRegistry::Register<ListenerProbe>("ListenerProbe");
    AggregatorListener::AddEntryPoints(registration);
    NativeBridge::SetRuntime(standIns);
  }
  ~NativeBridgeTest() override { NativeBridge::SetRuntime(nullptr); }

  // Declared before the engine, so it is there when the constructor hands it over, and it is
  // destroyed after the engine.
  std::shared_ptr<NativeStandIns> standIns = std::make_shared<NativeStandIns>();
  LogCapture log;
  Engine engine;
};

TEST_F(NativeBridgeTest, ClassesFieldsAndAnswersFollowTheScript) {
  // Load returns how many lines it couldn't read, here 3: a number that isn't one, a raise without
  // its frames and target, and the nonsense line. The comment line doesn't count, and the readable
  // lines still take effect.
  EXPECT_EQ(standIns->Load("# a comment\n"
                           "field org.Player.currentActivity org.Activity\n"
                           "answer org.Activity.getVersion int 28\n"
                           "answer org.Activity.isReady bool true\n"
                           "answer org.Activity.name text Main Activity\n"
                           "answer org.Activity.scale float 1.5\n"
                           "class org.Wrapper\n"
                           "answer org.Activity.broken int twelve\n"
                           "raise org.Activity.go\n"
                           "nonsense line\n"),
            3);
  // Only classes that the script names can be found. org.Player has no class line of its own;
  // being named by a field is enough.
  EXPECT_FALSE(NativeBridge::FindClass("org.Missing").has_value());
  const auto player = NativeBridge::FindClass("org.Player");
  ASSERT_TRUE(player.has_value());
  const NativeObject activity = player->GetStatic("currentActivity").AsObject();
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity.className, "org.Activity");
  EXPECT_EQ(player->GetStatic("currentActivity").AsObject(), activity) << "one object per class";
  EXPECT_EQ(NativeBridge::Call(activity, "getVersion").AsInt(), 28);
  EXPECT_TRUE(NativeBridge::Call(activity, "isReady").AsBool());
  EXPECT_EQ(NativeBridge::Call(activity, "name").AsText(), "Main Activity");
  EXPECT_FLOAT_EQ(NativeBridge::Call(activity, "scale").AsFloat(), 1.5f);
  // A method without a scripted answer gives null, yet the call is still recorded with its
  // arguments, one for each of four value types.
  EXPECT_TRUE(NativeBridge::Call(activity, "unscripted", {"secret-token", true, int32_t{3}, 0.5f}).IsNull());
  EXPECT_TRUE(NativeBridge::Call(NativeObject{}, "getVersion").IsNull()) << "a null object answers nothing";
  // The script's class line is enough for getInstance to give an object of that class.
  const NativeObject wrapper = NativeBridge::FindClass("org.Wrapper")->GetInstance();
  EXPECT_EQ(wrapper.className, "org.Wrapper");
  NativeBridge::Call(wrapper, "login", {"42"});

  // Static access is written with "::" and calls on an object with ".". Both reads of the field
  // are there, while the class lookups and the call on the null object leave no line. Text
  // arguments are quoted and the others are not.
  EXPECT_EQ(standIns->Trace(),
            "org.Player::currentActivity()\n"
            "org.Player::currentActivity()\n"
            "org.Activity.getVersion()\n"
            "org.Activity.isReady()\n"
            "org.Activity.name()\n"
            "org.Activity.scale()\n"
            "org.Activity.unscripted(\"secret-token\", true, 3, 0.5)\n"
            "org.Wrapper::getInstance()\n"
            "org.Wrapper.login(\"42\")\n");
  EXPECT_TRUE(log.Contains("stand-in call org.Activity.unscripted, 4 arguments"));
  EXPECT_FALSE(log.Contains("secret-token")) << "arguments are never logged";
  EXPECT_TRUE(log.Contains("line 8 does not read"));
}

TEST_F(NativeBridgeTest, RaisedMessagesArriveAfterTheirFramesThroughEntryPoints) {
  GameObject* sink = GameObject::Create("Sink");
  MessageSink* receiver = sink->AddComponent<MessageSink>();
  (void)standIns->Load(
      "raise org.Sdk.login 3 Sink OnText {\"uid\":\"u-1\"}\n"
      "raise org.Sdk.login 1 Sink OnText first\n"
      "raise org.Sdk.login 1 Nobody OnText lost\n"
      "raise org.Sdk.login 1 Sink NoSuchEntry lost\n");
  // One call sets off all four raise lines for login, each with its own delay and target.
  NativeBridge::Runtime().CallStatic("org.Sdk", "login", {});
  EXPECT_TRUE(receiver->received.empty()) << "never inside the call";
  // Delays count steps, not time, so steps of zero seconds are enough. The first step brings every
  // message with a delay of 1, two of which have nobody to receive them. The second brings none,
  // and the third brings the last.
  engine.Step(0.0f);
  EXPECT_EQ(receiver->received, std::vector<std::string>{"first"});
  engine.Step(0.0f);
  EXPECT_EQ(receiver->received.size(), 1u);
  engine.Step(0.0f);
  EXPECT_EQ(receiver->received, (std::vector<std::string>{"first", "{\"uid\":\"u-1\"}"}));
  EXPECT_TRUE(log.Contains("native message Nobody.OnText dropped: no active object"));
  EXPECT_TRUE(log.Contains("native message Sink.NoSuchEntry dropped: nothing on the object receives it"));
  EXPECT_FALSE(log.Contains("u-1")) << "message texts are never logged";

  // An inactive object does not receive; a message from another thread waits for a step.
  sink->SetActive(false);
  // The message is dropped at the step that finds its object inactive. It isn't kept for later:
  // the count is still 2 after the object is active again.
  NativeBridge::SendMessage("Sink", "OnText", "while inactive");
  engine.Step(0.0f);
  EXPECT_EQ(receiver->received.size(), 2u);
  sink->SetActive(true);
  // The join makes sure that the message has been sent before the next check, which shows that it
  // still waits for a step on the engine's own thread.
  std::thread([] { NativeBridge::SendMessage("Sink", "OnText", "from a worker"); }).join();
  EXPECT_EQ(receiver->received.size(), 2u);
  engine.Step(0.0f);
  EXPECT_EQ(receiver->received.back(), "from a worker");
}

TEST_F(NativeBridgeTest, AggregatorListenerReadsItsMessages) {
  // The object's name has to be the one the script's raise lines give as their target.
  GameObject* object = GameObject::Create("QuickSDK");
  ListenerProbe* probe = object->AddComponent<ListenerProbe>();
  (void)standIns->Load(
      "answer org.squadclient.sdk.Aggregator.getChannelType int 12\n"
      "raise org.squadclient.sdk.Aggregator.init 1 QuickSDK onInitSuccess\n"
      "raise org.squadclient.sdk.Aggregator.login 2 QuickSDK onLoginSuccess "
      "{\"uid\":\"u-7\",\"token\":\"t-9\",\"userName\":\"n\"}\n"
      "raise org.squadclient.sdk.Aggregator.switchAccount 1 QuickSDK onSwitchAccountSuccess [1,2]\n"
      "raise org.squadclient.sdk.Aggregator.logout 1 QuickSDK onLogoutSuccess\n"
      "raise org.squadclient.sdk.Aggregator.callFunction 1 QuickSDK onSucceed {\"FunctionType\":105}\n");
  EXPECT_EQ(AggregatorSdk::ChannelType(), 12);
  AggregatorSdk::Init();
  AggregatorSdk::Login();
  // All three calls are made before the first step. Init and the function's answer have a delay of
  // 1 and arrive together in the order of the calls; the login, with 2, comes a step later.
  AggregatorSdk::CallFunction(105);
  for (int i = 0; i < 3; ++i) engine.Step(0.0f);
  AggregatorSdk::SwitchAccount();
  AggregatorSdk::Logout();
  engine.Step(0.0f);
  // The account switch raised a JSON array where a user record was expected, so it ends in the
  // login-failed callback and not in a switch event.
  EXPECT_EQ(probe->events, (std::vector<std::string>{"init", "succeed {\"FunctionType\":105}", "login u-7 t-9",
                                                     "login-failed unreadable user record", "logout"}));
  AggregatorSdk::UpdateRoleInfo({{"roleName", "Ann"}, {"roleId", "5"}}, true);
  // The pairs become one JSON object sent as text, in the order given: roleName stays ahead of
  // roleId, which sorted keys would not do. The flag follows as the second argument.
  EXPECT_EQ(standIns->calls().back().args[0].AsText(), "{\"roleName\":\"Ann\",\"roleId\":\"5\"}");
  EXPECT_TRUE(standIns->calls().back().args[1].AsBool());
  // The byte 0xFF never occurs in UTF-8, and the JSON library's default is to throw on such text
  // when writing it. It must instead become the replacement character U+FFFD, whose three bytes
  // are EF BF BD.
  EXPECT_NO_THROW(AggregatorSdk::UpdateRoleInfo({{"roleName", "bad \xff byte"}}, false));
  EXPECT_EQ(standIns->calls().back().args[0].AsText(), "{\"roleName\":\"bad \xEF\xBF\xBD byte\"}");
  // The login's token reached the listener above, but must not show up in the log.
  EXPECT_FALSE(log.Contains("t-9"));
}

}  // namespace
