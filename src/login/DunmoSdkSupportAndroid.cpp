/*
 * Turns each free function into a named call on the one MakerSdkBridge that getInstance() holds.
 */
#include "login/DunmoSdkSupportAndroid.h"

namespace DunmoSDK {

DunmoSdkSupportAndroid& DunmoSdkSupportAndroid::getInstance() {
  // Built on first use, so the bridge does not exist until one of the calls needs it.
  static DunmoSdkSupportAndroid instance;
  return instance;
}

void Login(const std::string& playerId) { DunmoSdkSupportAndroid::getInstance().andObj.Call("login", {playerId}); }

void CreateRole(const std::string& playerId, const std::string& serverId) {
  DunmoSdkSupportAndroid::getInstance().andObj.Call("createRole", {playerId, serverId});
}

void KeyBehavior(const std::string& playerId, const std::string& serverId) {
  DunmoSdkSupportAndroid::getInstance().andObj.Call("keyBehavior", {playerId, serverId});
}

}  // namespace DunmoSDK
