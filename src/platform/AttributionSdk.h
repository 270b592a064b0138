#pragma once
// The client side of the advertising-attribution SDK, over the native bridge (static
// methods of its class): the customer user id, the developer key, the application id,
// initialisation (application id and the object that receives the SDK's callbacks)
// and in-app events with text attributes. The key is the caller's setting; like every
// argument it is never logged.

#include <map>
#include <string>

class AttributionSdk {
 public:
  static constexpr const char* kClassName = "org.squadclient.sdk.Attribution";

  static void SetCustomerUserId(const std::string& id);
  static void SetDevKey(const std::string& key);
  static void SetAppId(const std::string& appId);
  static void Init(const std::string& appId, const std::string& callbackObject);
  // The attributes go as one JSON object of texts, in key order.
  static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
};
