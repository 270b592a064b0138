/*
 * Turns the configuration's text values into typed fields, each number passing through ReadInt,
 * which throws instead of falling back to a default.
 */
#include "core/InitConfig.h"

#include <stdexcept>

#include "platform/TextParse.h"

int32_t InitConfig::ReadInt(const char* key) const {
  std::string text = GetValue(key);
  int32_t value = 0;
  if (!TextParse::TryParseInt32(text, value))
    throw std::runtime_error(std::string(key) + ": \"" + text + "\" is not a 32-bit integer");
  return value;
}

void InitConfig::Serialize() {
  mChannelName = GetValue("channel");
  // Any positive number switches this on; 0 and negatives leave it off.
  mEnableAppsFlyer = ReadInt("enableAppsFlyer") > 0;
  mCheckVersion = ReadInt("checkVersion");
  mDisplayVersion = GetValue("displayVersion");
  mEnableUmeng = ReadInt("enableUmeng") > 0;
}
