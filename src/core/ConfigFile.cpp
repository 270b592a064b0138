#include "core/ConfigFile.h"

#include "core/ConfigReader.h"

void ConfigFile::Load() {
  mData = ConfigReader::Parse(Name);
  Serialize();
}

std::string ConfigFile::GetValue(const std::string& key) const {
  std::string lower = key;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  auto it = mData.find(lower);
  return it == mData.end() ? std::string() : it->second;
}
