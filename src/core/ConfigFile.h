#pragma once
// A configuration text shipped inside the application: key=value pairs read by
// ConfigReader, then turned into typed values by the subclass's Serialize.

#include <map>
#include <string>

class ConfigFile {
 public:
  explicit ConfigFile(std::string name) : Name(std::move(name)) {}
  virtual ~ConfigFile() = default;

  // Resource path of the text, without extension.
  std::string Name;

  // Parses the text into mData, then runs Serialize. Throws on a missing text or a
  // value Serialize cannot read; what was read before the failure stays.
  void Load();
  // The value of a key (looked up lower-case); empty when absent or not loaded.
  std::string GetValue(const std::string& key) const;

 protected:
  virtual void Serialize() {}

  std::map<std::string, std::string> mData;
};
