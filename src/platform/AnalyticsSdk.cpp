/*
 * Forwards each call, with its arguments in order, to a static method of the analytics class
 * through CallAnalytics. No state is kept here, and the bridge's result is discarded, so callers
 * learn nothing of the outcome.
 */
#include "platform/AnalyticsSdk.h"

#include <nlohmann/json.hpp>

#include "platform/NativeBridge.h"

namespace {

void CallAnalytics(const char* method, const NativeArgs& args = {}) {
  (void)NativeBridge::Runtime().CallStatic(AnalyticsSdk::kClassName, method, args);
}

}  // namespace

void AnalyticsSdk::Start(const std::string& appKey, const std::string& channel) {
  CallAnalytics("start", {appKey, channel});
}
void AnalyticsSdk::SetLogEnabled(bool on) { CallAnalytics("setLogEnabled", {on}); }
void AnalyticsSdk::ProfileSignIn(const std::string& user) { CallAnalytics("onProfileSignIn", {user}); }
void AnalyticsSdk::ProfileSignOff() { CallAnalytics("onProfileSignOff"); }
void AnalyticsSdk::Event(const std::string& name, const std::string& value) { CallAnalytics("onEvent", {name, value}); }
// Uses a different native method from the single-value overload, since the attributes travel as
// one JSON text. Bytes that are not UTF-8 become replacement characters; the default handling
// would throw from dump.
void AnalyticsSdk::Event(const std::string& name, const std::map<std::string, std::string>& attributes) {
  CallAnalytics("onEventObject",
                {name, nlohmann::json(attributes).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}
void AnalyticsSdk::StartLevel(const std::string& level) { CallAnalytics("startLevel", {level}); }
void AnalyticsSdk::FinishLevel(const std::string& level) { CallAnalytics("finishLevel", {level}); }
void AnalyticsSdk::FailLevel(const std::string& level) { CallAnalytics("failLevel", {level}); }
