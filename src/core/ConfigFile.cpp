/*
 * Parses a named text into pairs first, so that Serialize can then read them through GetValue.
 */
#include "core/ConfigFile.h"

#include "core/ConfigReader.h"
#include "platform/TextParse.h"

void ConfigFile::Load() {
  mData = ConfigReader::Parse(Name);
  Serialize();
}

std::string ConfigFile::GetValue(const std::string& key) const {
  auto it = mData.find(TextParse::AsciiLower(key));
  return it == mData.end() ? std::string() : it->second;
}
