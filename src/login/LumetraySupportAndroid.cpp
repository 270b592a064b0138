#include "login/LumetraySupportAndroid.h"

namespace Lumetra {

LumetraySupportAndroid& LumetraySupportAndroid::getInstance() {
  static LumetraySupportAndroid instance;
  return instance;
}

void Login(const std::string& userId, const std::string& method, bool success) {
  LumetraySupportAndroid::getInstance().andObj.Call("login", {userId, method, success});
}

void CreateRole(const std::string& roleId) {
  LumetraySupportAndroid::getInstance().andObj.Call("createRole", {roleId});
}

void LevelUp(int32_t level) { LumetraySupportAndroid::getInstance().andObj.Call("levelUp", {level}); }

}  // namespace Lumetra
