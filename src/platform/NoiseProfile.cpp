/*
 * Turns JSON text into wave lists and sums them into a shake. Load parses the text and passes it
 * to FromJson, which reads both channels through ReadChannel and ReadAxes; the first failure sets
 * the error text and ends the read. Evaluate works on the finished lists and changes nothing.
 */
#include "platform/NoiseProfile.h"

#include <cmath>
#include <optional>

#include <glm/gtc/constants.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// A number for all three axes or an array of three numbers.
bool ReadAxes(const nlohmann::ordered_json& value, glm::vec3& out) {
  if (value.is_number()) {
    out = glm::vec3(value.get<float>());
  } else if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
             value[2].is_number()) {
    out = glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  } else {
    return false;
  }
  // Tested after the conversion, since a finite double such as 1e39 becomes infinite as a float.
  return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

bool ReadChannel(const nlohmann::ordered_json& json, const char* name, std::vector<NoiseProfile::Wave>& out,
                 std::string& error) {
  const auto it = json.find(name);
  // A missing channel is no error: its list stays empty and evaluates to zero.
  if (it == json.end()) return true;
  if (!it->is_array()) {
    error = std::string("/") + name + ": expected an array of waves";
    return false;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const nlohmann::ordered_json& wave = (*it)[i];
    const std::string at = std::string("/") + name + "/" + std::to_string(i);
    NoiseProfile::Wave w;
    // The const operator[] needs the key to exist, so contains is asked first.
    if (!wave.is_object() || !wave.contains("frequency") || !ReadAxes(wave["frequency"], w.frequency)) {
      error = at + "/frequency: expected a number or three numbers";
      return false;
    }
    if (!wave.contains("amplitude") || !ReadAxes(wave["amplitude"], w.amplitude)) {
      error = at + "/amplitude: expected a number or three numbers";
      return false;
    }
    out.push_back(w);
  }
  return true;
}

}  // namespace

// One wave of 0.5 Hz and amplitude 0.1, at time 0.5 with offset 0, has phase pi/2 and gives 0.1.
glm::vec3 NoiseProfile::Evaluate(const std::vector<Wave>& waves, float time, const glm::vec3& offsets) {
  glm::vec3 sum(0.0f);
  for (const Wave& w : waves)
    for (int a = 0; a < 3; ++a) {
      // In double: offsets reach 10000 s, where a float phase would lose the shake.
      const double phase = glm::two_pi<double>() * double(w.frequency[a]) * (double(time) + double(offsets[a]));
      sum[a] += w.amplitude[a] * static_cast<float>(std::sin(phase));
    }
  return sum;
}

std::shared_ptr<const NoiseProfile> NoiseProfile::FromJson(const nlohmann::ordered_json& json, std::string& error) {
  if (!json.is_object()) {
    error = "/: expected an object";
    return nullptr;
  }
  auto profile = std::make_shared<NoiseProfile>();
  if (!ReadChannel(json, "position", profile->position, error)) return nullptr;
  if (!ReadChannel(json, "orientation", profile->orientation, error)) return nullptr;
  return profile;
}

std::shared_ptr<const NoiseProfile> NoiseProfile::Load(std::string_view path) {
  const std::optional<std::string> text = Resources::LoadText(path);
  if (!text) return nullptr;
  // With exceptions off, malformed text comes back as a discarded value instead of a throw.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(*text, nullptr, false);
  std::string error;
  auto profile = json.is_discarded() ? nullptr : FromJson(json, error);
  // FromJson did not run on discarded text, so error is empty then and the message is chosen here.
  if (!profile) Log::Warning("noise profile {0}: {1}", path, json.is_discarded() ? "not JSON" : error);
  return profile;
}
