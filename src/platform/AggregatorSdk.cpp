/*
 * Passes each request to a static method of the aggregator's class through CallAggregator, and
 * turns the login answers that come back as text into User records. Login and SwitchAccount return
 * nothing: their outcome reaches the listener later as a message, so SetListener has to name the
 * listener object before answers are expected. Both success messages go through ReadUser, which
 * decides whether the success or the failure callback runs.
 */
#include "platform/AggregatorSdk.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/NativeBridge.h"

namespace {

NativeValue CallAggregator(const char* method, const NativeArgs& args = {}) {
  return NativeBridge::Runtime().CallStatic(AggregatorSdk::kClassName, method, args);
}

}  // namespace

void AggregatorSdk::SetListener(const std::string& objectName) { CallAggregator("setListener", {objectName}); }
void AggregatorSdk::Init() { CallAggregator("init"); }
int32_t AggregatorSdk::ChannelType() { return CallAggregator("getChannelType").AsInt(0); }
std::string AggregatorSdk::ChannelName() { return CallAggregator("getChannelName").AsText(); }
std::string AggregatorSdk::SdkVersion() { return CallAggregator("getSdkVersion").AsText(); }
void AggregatorSdk::Login() { CallAggregator("login"); }
void AggregatorSdk::SwitchAccount() { CallAggregator("switchAccount"); }
void AggregatorSdk::Logout() { CallAggregator("logout"); }
bool AggregatorSdk::ChannelHasExitDialog() { return CallAggregator("isChannelHasExitDialog").AsBool(false); }
void AggregatorSdk::Exit() { CallAggregator("exit"); }
void AggregatorSdk::ExitGame() { CallAggregator("exitGame"); }
bool AggregatorSdk::IsFunctionSupported(int32_t function) {
  return CallAggregator("isFunctionSupported", {function}).AsBool(false);
}
void AggregatorSdk::CallFunction(int32_t function) { CallAggregator("callFunction", {function}); }

void AggregatorSdk::UpdateRoleInfo(const std::vector<std::pair<std::string, std::string>>& role, bool created) {
  // The ordered variant keeps the pairs in the caller's order, where plain json would sort them by
  // name. A repeated name keeps its first place and takes the last value.
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  for (const auto& [name, value] : role) record[name] = value;
  // A text that is not UTF-8 goes with replacement characters rather than failing the call.
  CallAggregator("updateRoleInfo", {record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), created});
}

bool AggregatorSdk::ReadUser(const std::string& text, User& out) {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // fails the next check.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) return false;
  // A missing field or one that is not text reads as empty, so a numeric token does not reject the
  // record.
  const auto field = [&record](const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // Only the uid is required: {"uid": 7} and {"uid": ""} both fail. The check comes before the
  // first write, so out is unchanged when false is returned.
  const auto uid = record.find("uid");
  if (uid == record.end() || !uid->is_string() || uid->get<std::string>().empty()) return false;
  out.uid = field("uid");
  out.token = field("token");
  out.userName = field("userName");
  return true;
}

void AggregatorListener::MessageLoginSuccess(const std::string& text) {
  AggregatorSdk::User user;
  if (!AggregatorSdk::ReadUser(text, user)) {
    Log::Error("aggregator login answer does not read as a user record");
    onLoginFailed("unreadable user record");
    return;
  }
  onLoginSuccess(std::move(user));
}

void AggregatorListener::MessageSwitchAccountSuccess(const std::string& text) {
  AggregatorSdk::User user;
  if (!AggregatorSdk::ReadUser(text, user)) {
    Log::Error("aggregator account switch answer does not read as a user record");
    // A switch has no failure callback of its own, so the listener hears of it as a failed login.
    onLoginFailed("unreadable user record");
    return;
  }
  onSwitchAccountSuccess(std::move(user));
}
