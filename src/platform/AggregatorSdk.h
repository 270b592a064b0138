#pragma once
// The client side of the channel login aggregator: one login, account switcher, exit
// dialog and real-name service in front of many distribution channels. Calls go over
// the native bridge to the static methods of the aggregator's class; its answers come
// back as native messages to the listener object named by SetListener, whose
// AggregatorListener component turns them into the nine callbacks.
//
// Messages (method: text): onInitSuccess, onInitFailed (a reason), onLoginSuccess and
// onSwitchAccountSuccess (a JSON user record {"uid", "token", "userName"}),
// onLoginFailed (a reason), onLogoutSuccess, onSucceed and onFailed (the answer of a
// function call), onExitSuccess. A user record that does not read is a failed login.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"

class AggregatorSdk {
 public:
  static constexpr const char* kClassName = "org.squadclient.sdk.Aggregator";

  // The user of a channel login.
  struct User {
    std::string uid;
    std::string token;
    std::string userName;
  };

  static void SetListener(const std::string& objectName);
  static void Init();
  static int32_t ChannelType();
  static std::string ChannelName();
  static std::string SdkVersion();
  static void Login();
  static void SwitchAccount();
  static void Logout();
  static bool ChannelHasExitDialog();
  static void Exit();
  static void ExitGame();
  // The role record as ordered name and value pairs, and whether it was created now.
  static void UpdateRoleInfo(const std::vector<std::pair<std::string, std::string>>& role, bool created);
  static bool IsFunctionSupported(int32_t function);
  static void CallFunction(int32_t function);

  // A user record from its JSON text; false when it is not an object with a text uid.
  static bool ReadUser(const std::string& text, User& out);
};

// The listener: a component whose registered type carries the message entry points
// (AddEntryPoints on its registration).
class AggregatorListener : public Component {
 public:
  virtual void onInitSuccess() = 0;
  virtual void onInitFailed(const std::string& reason) = 0;
  virtual void onLoginSuccess(AggregatorSdk::User user) = 0;
  virtual void onSwitchAccountSuccess(AggregatorSdk::User user) = 0;
  virtual void onLoginFailed(const std::string& reason) = 0;
  virtual void onLogoutSuccess() = 0;
  virtual void onSucceed(const std::string& answer) = 0;
  virtual void onFailed(const std::string& answer) = 0;
  virtual void onExitSuccess() = 0;

  // The message entry points, which read the texts and call the callbacks.
  void MessageInitSuccess(const std::string&) { onInitSuccess(); }
  void MessageInitFailed(const std::string& text) { onInitFailed(text); }
  void MessageLoginSuccess(const std::string& text);
  void MessageSwitchAccountSuccess(const std::string& text);
  void MessageLoginFailed(const std::string& text) { onLoginFailed(text); }
  void MessageLogoutSuccess(const std::string&) { onLogoutSuccess(); }
  void MessageSucceed(const std::string& text) { onSucceed(text); }
  void MessageFailed(const std::string& text) { onFailed(text); }
  void MessageExitSuccess(const std::string&) { onExitSuccess(); }

  template <class Registration>
  static void AddEntryPoints(Registration& registration) {
    registration.EntryPoint("onInitSuccess", &AggregatorListener::MessageInitSuccess)
        .EntryPoint("onInitFailed", &AggregatorListener::MessageInitFailed)
        .EntryPoint("onLoginSuccess", &AggregatorListener::MessageLoginSuccess)
        .EntryPoint("onSwitchAccountSuccess", &AggregatorListener::MessageSwitchAccountSuccess)
        .EntryPoint("onLoginFailed", &AggregatorListener::MessageLoginFailed)
        .EntryPoint("onLogoutSuccess", &AggregatorListener::MessageLogoutSuccess)
        .EntryPoint("onSucceed", &AggregatorListener::MessageSucceed)
        .EntryPoint("onFailed", &AggregatorListener::MessageFailed)
        .EntryPoint("onExitSuccess", &AggregatorListener::MessageExitSuccess);
  }
};
