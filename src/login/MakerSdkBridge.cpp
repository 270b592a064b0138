#include "login/MakerSdkBridge.h"

#include "core/ConfigManager.h"
#include "platform/Log.h"

void MakerSdkBridge::Call(const char* method, const NativeArgs& args) {
  if (!mLookedUp) {
    mLookedUp = true;
    const std::string className = ConfigManager::Common().GetValue(mSettingKey);
    if (className.empty()) {
      Log::Warning("no SDK wrapper class in the setting {0}; its calls do nothing", mSettingKey);
    } else if (const auto wrapper = NativeBridge::FindClass(className)) {
      mInstance = wrapper->GetInstance();
      if (!mInstance) Log::Warning("the SDK wrapper of {0} gives no instance", mSettingKey);
    }
  }
  if (mInstance) (void)NativeBridge::Call(mInstance, method, args);
}

void MakerSdkBridge::Reset() {
  mInstance = {};
  mLookedUp = false;
}
