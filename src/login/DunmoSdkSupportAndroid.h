#pragma once
// The maker's analytics SDK: calls by name on the instance of its Java wrapper class
// (the setting "dunmoSdkClass"). Only the aggregator glue calls it, on the short-video
// platform's channel. Main thread only.

#include <string>

#include "login/MakerSdkBridge.h"

namespace DunmoSDK {

class DunmoSdkSupportAndroid {
 public:
  static DunmoSdkSupportAndroid& getInstance();
  MakerSdkBridge andObj{"dunmoSdkClass"};
};

// "login" with the player id.
void Login(const std::string& playerId);
// "createRole" and "keyBehavior" with the player id and the server id.
void CreateRole(const std::string& playerId, const std::string& serverId);
void KeyBehavior(const std::string& playerId, const std::string& serverId);

}  // namespace DunmoSDK
