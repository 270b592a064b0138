#include "login/OrsalinSDK.h"

#include <memory>

#include "platform/Log.h"

namespace OrsalinSdk {

namespace {

std::unique_ptr<OrsalinSDK>& InstanceSlot() {
  static std::unique_ptr<OrsalinSDK> _instance;
  return _instance;
}

}  // namespace

OrsalinSDK& OrsalinSDK::getInstance() {
  std::unique_ptr<OrsalinSDK>& slot = InstanceSlot();
  if (!slot) {
    slot = std::make_unique<OrsalinSDK>();
    slot->init();
  }
  return *slot;
}

void OrsalinSDK::Reset() { InstanceSlot().reset(); }

void OrsalinSDK::init() {
  mActivity = NativeBridge::CurrentActivity();
  if (!mActivity) Log::Error("publisher SDK: no current activity; its calls do nothing");
}

void OrsalinSDK::CallActivity(const char* method, const NativeArgs& args) {
  if (mActivity) (void)NativeBridge::Call(mActivity, method, args);
}

void OrsalinSDK::CallMilestone(const char* method, const UpdateInfo& info) {
  CallActivity(method, {info.serverId, info.uid, info.roleId, info.level});
}

void OrsalinSDK::setListener(const std::string& objectName) {
  Log::Info("Set OrsalinSdk Listener:{0}", objectName);
  CallActivity("SetListener", {objectName});
}

void OrsalinSDK::login() { CallActivity("initAndLogin", {}); }
void OrsalinSDK::changeAccount() { CallActivity("accountManger", {}); }
void OrsalinSDK::logout() { CallActivity("accountManger", {}); }
void OrsalinSDK::eventCreateRole(const UpdateInfo& info) { CallMilestone("register", info); }
void OrsalinSDK::eventEnterGame(const UpdateInfo& info) { CallMilestone("enterGame", info); }
void OrsalinSDK::eventRoleLevelUp(const UpdateInfo& info) { CallMilestone("roleLevelup", info); }
void OrsalinSDK::eventVip5(const UpdateInfo& info) { CallMilestone("vip5", info); }
void OrsalinSDK::eventLogin(const UpdateInfo& info, const std::string& type) {
  CallActivity("onLoginEvent", {info.serverId, info.uid, info.roleId, info.level, type});
}
void OrsalinSDK::eventAchieveSR(const UpdateInfo& info) { CallMilestone("achieveSR", info); }
void OrsalinSDK::eventAchieveMR(const UpdateInfo& info) { CallMilestone("achieveMR", info); }
void OrsalinSDK::eventAchieveLR(const UpdateInfo& info) { CallMilestone("achieveLR", info); }

}  // namespace OrsalinSdk
