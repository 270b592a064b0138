/*
 * Forwards each call to a static method of one bridge class and drops the bridge's result, so a
 * caller gets no sign of whether the call went through.
 */
#include "platform/AttributionSdk.h"

#include <nlohmann/json.hpp>

#include "platform/NativeBridge.h"

namespace {

void CallAttribution(const char* method, const NativeArgs& args = {}) {
  (void)NativeBridge::Runtime().CallStatic(AttributionSdk::kClassName, method, args);
}

}  // namespace

void AttributionSdk::SetCustomerUserId(const std::string& id) { CallAttribution("setCustomerUserId", {id}); }
void AttributionSdk::SetDevKey(const std::string& key) { CallAttribution("setDevKey", {key}); }
void AttributionSdk::SetAppId(const std::string& appId) { CallAttribution("setAppID", {appId}); }
void AttributionSdk::Init(const std::string& appId, const std::string& callbackObject) {
  CallAttribution("init", {appId, callbackObject});
}
void AttributionSdk::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  // The replace handler writes U+FFFD for invalid UTF-8, where dump's default handler would throw
  // out of SendEvent.
  CallAttribution("sendEvent",
                  {name, nlohmann::json(values).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}
