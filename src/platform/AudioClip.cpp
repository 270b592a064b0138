/*
 * Turns a JSON payload into a clip. LoadResource reads the text of a resource and hands it to
 * FromBytes, which checks the type and each value before it constructs anything, so a refused
 * payload gives null and never a partly filled clip.
 */
#include "platform/AudioClip.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"

AudioClip::AudioClip(std::string name, float length, std::string sound)
    : Asset(std::move(name)),
      mLength(std::isfinite(length) && length > 0.0f ? length : 0.0f),
      mSound(std::move(sound)) {
  // The parameter `name` was moved from above and hides the accessor, hence `this->`.
  if (mSound.empty()) mSound = this->name();
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path, std::string_view owner) {
  if (path.empty()) return nullptr;
  if (!Resources::IsValidPath(path)) {
    Log::Warning("{0}: clip path {1} is not a resource path", owner, path);
    return nullptr;
  }
  std::optional<std::string> text = Resources::LoadText(path + ".json");
  return text ? FromBytes(path, AssetType::AudioClip, std::move(*text)) : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::AudioClip && type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not an audio clip", name, AssetTypeName(type));
    return nullptr;
  }
  // With exceptions off, malformed text yields a discarded value, which is no object and so meets
  // the same refusal as a wrong JSON type.
  const nlohmann::json json = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    Log::Warning("audio clip {0}: expects a JSON object", name);
    return nullptr;
  }
  auto it = json.find("length");
  if (it == json.end() || !it->is_number()) {
    Log::Warning("audio clip {0}: \"length\" must be a number", name);
    return nullptr;
  }
  const double length = it->get<double>();
  // Checked as a double, before the narrowing to float; 0 is accepted.
  if (!std::isfinite(length) || length < 0.0 || length > 1e7) {
    Log::Warning("audio clip {0}: length {1} is out of range", name, length);
    return nullptr;
  }
  std::string sound;
  // A missing key leaves `sound` empty, and the constructor then uses the clip's name.
  if (auto s = json.find("sound"); s != json.end()) {
    if (!s->is_string() || s->get<std::string>().empty()) {
      Log::Warning("audio clip {0}: \"sound\" must be a non-empty string", name);
      return nullptr;
    }
    sound = s->get<std::string>();
  }
  return std::make_shared<AudioClip>(name, static_cast<float>(length), std::move(sound));
}
