/*
 * Builds a note from JSON bytes and later hands out one of its clips per call. Loading is all or
 * nothing: a single bad variant rejects the whole document, so a note returned by FromBytes holds
 * only named clips.
 */
#include "battle/presentation/BeatNoteDesc.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/VisualRandom.h"
#include "platform/AssetBundleFile.h"
#include "platform/Log.h"

std::shared_ptr<AudioClip> BeatNoteDesc::GetClip() const {
  if (variants.empty()) return nullptr;
  return variants[static_cast<size_t>(VisualRandom::Range(0, static_cast<int>(variants.size())))];
}

std::shared_ptr<BeatNoteDesc> BeatNoteDesc::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a beat note", name, AssetTypeName(type));
    return nullptr;
  }
  // With exceptions off, broken JSON gives a discarded value, which is no object, so the check
  // below catches syntax errors too.
  const auto json = nlohmann::json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    Log::Warning("BeatNoteDesc {0}: expects an object", name);
    return nullptr;
  }
  auto note = std::make_shared<BeatNoteDesc>(name);
  // A missing list is valid: {} gives a note whose GetClip returns null, while {"variants": null}
  // is rejected below.
  if (!json.contains("variants")) return note;
  const auto& list = json["variants"];
  if (!list.is_array()) {
    Log::Warning("BeatNoteDesc {0}/variants: expects a list", name);
    return nullptr;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& v = list[i];
    // The order matters: on a const json, operator[] needs an existing key, so contains comes
    // first.
    const bool named =
        v.is_object() && v.contains("name") && v["name"].is_string() && !v["name"].get<std::string>().empty();
    const bool timed =
        named && (!v.contains("length") || (v["length"].is_number() && std::isfinite(v["length"].get<double>()) &&
                                            v["length"].get<double>() >= 0.0));
    if (!timed) {
      Log::Warning("BeatNoteDesc {0}/variants/{1}: expects a clip with a name and a length of 0 s or more", name, i);
      return nullptr;
    }
    note->variants.push_back(std::make_shared<AudioClip>(v["name"].get<std::string>(), v.value("length", 0.0f)));
  }
  return note;
}
