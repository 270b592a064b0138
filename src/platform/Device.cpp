#include "platform/Device.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>

#include "platform/Files.h"
#include "platform/Log.h"

namespace {

struct DeviceState {
  std::mutex mutex;
  Device::Profile profile;
};

DeviceState& DeviceData() {
  static DeviceState* state = new DeviceState();  // never destroyed: usable during exit
  return *state;
}

// The profile member's slot by name, null for a name the profile does not have.
std::string* Slot(Device::Profile& profile, const std::string& name) {
  if (name == "uniqueIdentifier") return &profile.uniqueIdentifier;
  if (name == "model") return &profile.model;
  if (name == "operatingSystem") return &profile.operatingSystem;
  return nullptr;
}

}  // namespace

std::string Device::uniqueIdentifier() { return profile().uniqueIdentifier; }

std::string Device::model() { return profile().model; }

std::string Device::operatingSystem() { return profile().operatingSystem; }

int32_t Device::processorFrequency() { return profile().processorFrequency; }

Device::Profile Device::profile() {
  DeviceState& s = DeviceData();
  std::lock_guard lock(s.mutex);
  return s.profile;
}

bool Device::LoadProfile(std::string_view json, std::string& error) {
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "malformed JSON";
    return false;
  }
  if (!root.is_object()) {
    error = "/: not an object";
    return false;
  }
  DeviceState& s = DeviceData();
  std::lock_guard lock(s.mutex);
  Profile next = s.profile;
  for (const auto& [name, value] : root.items()) {
    if (name == "processorFrequency") {
      if (!value.is_number_integer() || value.get<int64_t>() <= 0 || value.get<int64_t>() > INT32_MAX) {
        error = "/" + name + ": not a positive 32-bit integer";
        return false;
      }
      next.processorFrequency = value.get<int32_t>();
      continue;
    }
    std::string* slot = Slot(next, name);
    if (slot == nullptr) {
      error = "/" + name + ": not a device fact";
      return false;
    }
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      error = "/" + name + ": not a non-empty text";
      return false;
    }
    *slot = value.get<std::string>();
  }
  s.profile = std::move(next);
  return true;
}

bool Device::LoadProfileFile(const std::string& path) {
  std::string text;
  if (!Files::ReadText(path, text)) return false;  // Files logs the path
  std::string error;
  if (!LoadProfile(text, error)) {
    Log::Warning("Device: profile {0} not used: {1}", path, error);
    return false;
  }
  return true;
}

void Device::SetUniqueIdentifier(std::string_view id) {
  DeviceState& s = DeviceData();
  std::lock_guard lock(s.mutex);
  s.profile.uniqueIdentifier = id.empty() ? std::string(kDefaultUniqueIdentifier) : std::string(id);
}

void Device::SetProcessorFrequency(int32_t megahertz) {
  DeviceState& s = DeviceData();
  std::lock_guard lock(s.mutex);
  s.profile.processorFrequency = megahertz > 0 ? megahertz : kDefaultProcessorFrequency;
}

void Device::Reset() {
  DeviceState& s = DeviceData();
  std::lock_guard lock(s.mutex);
  s.profile = Profile();
}
