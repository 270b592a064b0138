#pragma once
// The maker's attribution SDK: calls by name on the instance of its Java wrapper class
// (the setting "lumetraSdkClass"). Only the aggregator glue calls it, on the short-video
// platform's channel. Main thread only.

#include <cstdint>
#include <string>

#include "login/MakerSdkBridge.h"

namespace Lumetra {

class LumetraySupportAndroid {
 public:
  static LumetraySupportAndroid& getInstance();
  MakerSdkBridge andObj{"lumetraSdkClass"};
};

// "login" with the user id, the login method and whether it succeeded.
void Login(const std::string& userId, const std::string& method, bool success);
// "createRole" with the role id.
void CreateRole(const std::string& roleId);
// "levelUp" with the level as an integer.
void LevelUp(int32_t level);

}  // namespace Lumetra
