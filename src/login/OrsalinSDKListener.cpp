#include "login/OrsalinSDKListener.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace OrsalinSdk {

namespace {

nlohmann::json ParseObject(const std::string& text) {
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  return value.is_object() ? value : nlohmann::json::object();
}

// A field as text: a string as it is, an integer in decimal, anything else empty.
std::string TextField(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  return {};
}

}  // namespace

bool OrsalinSDKListener::ReadLogin(const std::string& text, LoginCallbackInfo& out) {
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  if (!answer.is_object()) return false;
  LoginCallbackInfo info;
  info.uid = TextField(answer, "uid");
  info.username = TextField(answer, "username");
  info.gameSign = TextField(answer, "gameSign");
  info.loginTime = TextField(answer, "loginTime");
  if (info.uid.empty()) return false;
  out = std::move(info);
  return true;
}

void OrsalinSDKListener::MessageInitFailed(const std::string& text) {
  ErrorMsg error;
  error.errMsg = TextField(ParseObject(text), "msg");
  onInitFailed(error);
}

void OrsalinSDKListener::MessageLoginSuccess(const std::string& text) {
  LoginCallbackInfo info;
  if (!ReadLogin(text, info)) {
    Log::Error("publisher SDK login answer does not read as a user record");
    onLoginFailed(ErrorMsg{"", "unreadable user record"});
    return;
  }
  onLoginSuccess(info);
}

void OrsalinSDKListener::MessageChangeAccountSuccess(const std::string&) {
  onChangeAccountSuccess(ErrorMsg{"0", "Success"});
}

void OrsalinSDKListener::MessageCloseChangeAccount(const std::string& text) {
  const nlohmann::json answer = ParseObject(text);
  onCloseChangeAccount(ErrorMsg{TextField(answer, "code"), TextField(answer, "msg")});
}

void OrsalinSDKListener::MessageLoginFailed(const std::string& text) {
  ErrorMsg error;
  error.errMsg = TextField(ParseObject(text), "msg");
  onLoginFailed(error);
}

void OrsalinSDKListener::MessageExitSuccess(const std::string&) {
  Log::Info("onExitSuccess");
  onExitSuccess();
}

}  // namespace OrsalinSdk
