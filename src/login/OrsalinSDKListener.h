#pragma once
// OrsalinSDKListener: the component that receives the publisher SDK's native messages
// and reads their texts (mostly JSON objects) into records before calling the
// callbacks. A login answer that does not read as a user record is a failed login.
// The registered type of a subclass carries the message entry points (AddEntryPoints).

#include <string>

#include "login/OrsalinSdkRecords.h"
#include "platform/Component.h"

namespace OrsalinSdk {

class OrsalinSDKListener : public Component {
 public:
  virtual void onInitSuccess() = 0;
  virtual void onInitFailed(const ErrorMsg& error) = 0;
  virtual void onLoginSuccess(const LoginCallbackInfo& info) = 0;
  virtual void onLoginFailed(const ErrorMsg& error) = 0;
  virtual void onChangeAccountSuccess(const ErrorMsg& error) = 0;
  virtual void onCloseChangeAccount(const ErrorMsg& error) = 0;
  virtual void onLogoutSuccess() = 0;
  virtual void onSucceed(const std::string& answer) = 0;
  virtual void onFailed(const std::string& answer) = 0;
  virtual void onExitSuccess() = 0;

  // The message entry points.
  void MessageInitSuccess(const std::string&) { onInitSuccess(); }
  void MessageInitFailed(const std::string& text);
  void MessageLoginSuccess(const std::string& text);
  void MessageChangeAccountSuccess(const std::string& text);
  void MessageCloseChangeAccount(const std::string& text);
  void MessageLoginFailed(const std::string& text);
  void MessageLogoutSuccess(const std::string&) { onLogoutSuccess(); }
  void MessageExitSuccess(const std::string& text);
  void MessageSucceed(const std::string& text) { onSucceed(text); }
  void MessageFailed(const std::string& text) { onFailed(text); }

  // A login answer; false when it is not a JSON object with a non-empty uid.
  static bool ReadLogin(const std::string& text, LoginCallbackInfo& out);

  template <class Registration>
  static void AddEntryPoints(Registration& registration) {
    registration.EntryPoint("onInitSuccess", &OrsalinSDKListener::MessageInitSuccess)
        .EntryPoint("onInitFailed", &OrsalinSDKListener::MessageInitFailed)
        .EntryPoint("onLoginSuccess", &OrsalinSDKListener::MessageLoginSuccess)
        .EntryPoint("onChangeAccountSuccess", &OrsalinSDKListener::MessageChangeAccountSuccess)
        .EntryPoint("onCloseChangeAccount", &OrsalinSDKListener::MessageCloseChangeAccount)
        .EntryPoint("onLoginFailed", &OrsalinSDKListener::MessageLoginFailed)
        .EntryPoint("onLogoutSuccess", &OrsalinSDKListener::MessageLogoutSuccess)
        .EntryPoint("onExitSuccess", &OrsalinSDKListener::MessageExitSuccess)
        .EntryPoint("onSucceed", &OrsalinSDKListener::MessageSucceed)
        .EntryPoint("onFailed", &OrsalinSDKListener::MessageFailed);
  }
};

}  // namespace OrsalinSdk
