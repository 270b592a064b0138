#pragma once
// The start-up configuration "Config/InitConfig": the login channel, the SDK switches
// and the client's version numbers for the version check and the version label.

#include <cstdint>
#include <string>

#include "core/ConfigFile.h"

class InitConfig : public ConfigFile {
 public:
  InitConfig() : ConfigFile("Config/InitConfig") {}

  const std::string& ChannelName() const { return mChannelName; }
  bool EnableAppsFlyer() const { return mEnableAppsFlyer; }
  int32_t CheckVersion() const { return mCheckVersion; }
  const std::string& DisplayVersion() const { return mDisplayVersion; }
  bool EnableUmeng() const { return mEnableUmeng; }

 protected:
  // Reads "channel", "enableAppsFlyer", "checkVersion", "displayVersion" and
  // "enableUmeng" in that order; a numeric key that is absent or not a number stops
  // the reading there (throws), leaving the later values at their defaults.
  void Serialize() override;

 private:
  int32_t ReadInt(const char* key) const;

  std::string mChannelName;
  bool mEnableAppsFlyer = false;
  int32_t mCheckVersion = 0;
  std::string mDisplayVersion;
  bool mEnableUmeng = false;
};
