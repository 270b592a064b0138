#pragma once
// OrsalinSDK: the bridge to the publisher's account SDK. Every call is a method of the
// current activity (the static field "currentActivity" of the game's player class),
// called by name over the native bridge with text arguments. Created once per process
// on first use (getInstance), which looks the activity up; without one the calls do
// nothing (logged). Arguments are never logged. Main thread only.

#include <cstdint>
#include <string>

#include "login/OrsalinSdkRecords.h"
#include "platform/NativeBridge.h"

namespace OrsalinSdk {

class OrsalinSDK {
 public:
  static constexpr int32_t kChannelType = 102;

  static OrsalinSDK& getInstance();
  // Drops the bridge, so that the next use looks the activity up again (tests).
  static void Reset();

  void setListener(const std::string& objectName);
  void login();
  void changeAccount();
  void logout();
  void eventCreateRole(const UpdateInfo& info);
  void eventEnterGame(const UpdateInfo& info);
  void eventRoleLevelUp(const UpdateInfo& info);
  void eventVip5(const UpdateInfo& info);
  void eventLogin(const UpdateInfo& info, const std::string& type);
  void eventAchieveSR(const UpdateInfo& info);
  void eventAchieveMR(const UpdateInfo& info);
  void eventAchieveLR(const UpdateInfo& info);
  int32_t channelType() const { return kChannelType; }
  void exit() {}
  void exitGame() {}
  void callSDKShare(const ShareInfo&) {}

  const NativeObject& JavaObjCurrent() const { return mActivity; }

 private:
  void init();
  void CallActivity(const char* method, const NativeArgs& args);
  void CallMilestone(const char* method, const UpdateInfo& info);

  NativeObject mActivity;
};

}  // namespace OrsalinSdk
