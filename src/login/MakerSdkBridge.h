#pragma once
// MakerSdkBridge: the way to one of the maker's own native SDKs: a Java wrapper class,
// named by a setting of the start-up configuration, whose static "getInstance" gives
// the object every call goes to. The instance is looked up on first use and kept; a
// missing setting or class leaves the bridge without one, and its calls do nothing
// (logged once). Main thread only.

#include <string>

#include "platform/NativeBridge.h"

class MakerSdkBridge {
 public:
  // settingKey: the configuration key holding the wrapper class name.
  explicit MakerSdkBridge(std::string settingKey) : mSettingKey(std::move(settingKey)) {}

  void Call(const char* method, const NativeArgs& args);
  // Forgets the instance, so that the next call looks it up again (tests, new runtime).
  void Reset();

 private:
  std::string mSettingKey;
  NativeObject mInstance;
  bool mLookedUp = false;
};
