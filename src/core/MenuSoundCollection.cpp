/*
 * Turns a JSON menu sound set into records of clips and picks a random clip for a sound kind. Load
 * reads the text at a resource path and hands it to FromBytes, which checks the asset type and
 * lets Parse fill a fresh set. Parse stops at the first bad entry with a message that starts with
 * that entry's path in the JSON; FromBytes then logs it and returns null, so a half-filled set
 * never reaches the caller. GetClip only reads the finished records.
 */
#include "core/MenuSoundCollection.h"

#include <array>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace {

// A name's position here is its Type value, so the list must keep the enum's order and length.
// ReadType also takes its size as the limit for numeric kinds.
constexpr std::array<const char*, 17> kTypeNames = {
    "Nothing", "Confirmative", "Dismissive", "FlipPage",     "Tap",  "GlassSmash", "Stone",       "Thump", "Coin",
    "Click",   "LevelUp",      "Drop",       "MechanicMenu", "Drum", "Ding",       "BattleStart", "Count"};

bool ReadType(const nlohmann::json& value, MenuSoundCollection::Type& out) {
  if (value.is_number_integer()) {
    const int64_t v = value.get<int64_t>();
    // The range is tested on the 64-bit value, because the cast to the 32-bit enum could cut a
    // large number down to a valid kind: 4294967297 would become 1.
    if (v < 0 || v >= static_cast<int64_t>(kTypeNames.size())) return false;
    out = static_cast<MenuSoundCollection::Type>(v);
    return true;
  }
  if (value.is_string())
    for (size_t i = 0; i < kTypeNames.size(); ++i)
      if (value.get<std::string>() == kTypeNames[i]) {
        out = static_cast<MenuSoundCollection::Type>(i);
        return true;
      }
  return false;
}

bool Parse(MenuSoundCollection& set, const std::string& text, std::string& error) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // ends in the same error as a missing array.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object() || !json.contains("collections") || !json["collections"].is_array()) {
    error = "/collections: expects an array";
    return false;
  }
  const nlohmann::json& records = json["collections"];
  if (records.size() > 64) {
    error = "/collections: more than 64 records";
    return false;
  }
  for (size_t i = 0; i < records.size(); ++i) {
    const nlohmann::json& r = records[i];
    const std::string at = fmt::format("/collections/{}", i);
    MenuSoundCollection::Collection record;
    if (!r.is_object() || !r.contains("type") || !ReadType(r["type"], record.type)) {
      error = at + "/type: expects a menu sound kind";
      return false;
    }
    if (r.contains("clips")) {
      const nlohmann::json& clips = r["clips"];
      if (!clips.is_array() || clips.size() > 256) {
        error = at + "/clips: expects an array of at most 256 clips";
        return false;
      }
      for (size_t c = 0; c < clips.size(); ++c) {
        const nlohmann::json& clip = clips[c];
        // The order matters: each test guards the reads after it, since get throws on a wrong type
        // and a const lookup needs the key to exist.
        const bool ok = clip.is_object() && clip.contains("name") && clip["name"].is_string() &&
                        clip.contains("length") && clip["length"].is_number() &&
                        std::isfinite(clip["length"].get<double>()) && clip["length"].get<double>() >= 0.0 &&
                        clip["length"].get<double>() <= 1e7;
        if (!ok) {
          error = fmt::format("{}/clips/{}: expects a name and a length of 0 seconds or more", at, c);
          return false;
        }
        record.clips.push_back(
            std::make_shared<AudioClip>(clip["name"].get<std::string>(), clip["length"].get<float>()));
      }
    }
    set.collections.push_back(std::move(record));
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> MenuSoundCollection::GetClip(Type type) const {
  const int kind = static_cast<int>(type);
  // Kind 3 needs at least three records and reads collections[2]; with only two, the size test
  // returns null before the index is used.
  if (kind < 1 || kind > 15 || static_cast<size_t>(kind) > collections.size()) return nullptr;
  const auto& clips = collections[static_cast<size_t>(kind - 1)].clips;
  if (clips.empty()) return nullptr;
  // The upper bound is exclusive, so a single clip is drawn with Range(0, 1) and gives index 0.
  return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

std::shared_ptr<MenuSoundCollection> MenuSoundCollection::FromBytes(const std::string& name, AssetType type,
                                                                    std::string bytes) {
  if (type != AssetType::DataAsset && type != AssetType::Text) {
    Log::Warning("asset {0} is a {1}, not a menu sound set", name, AssetTypeName(type));
    return nullptr;
  }
  auto set = std::make_shared<MenuSoundCollection>(name);
  std::string error;
  if (!Parse(*set, bytes, error)) {
    Log::Warning("menu sound set {0}: {1}", name, error);
    return nullptr;
  }
  return set;
}

std::shared_ptr<MenuSoundCollection> MenuSoundCollection::Load(std::string_view resourcePath) {
  if (!Resources::IsValidPath(resourcePath)) {
    Log::Warning("menu sound set path {0} is not a resource path", std::string(resourcePath));
    return nullptr;
  }
  std::optional<std::string> text = Resources::LoadText(std::string(resourcePath) + ".json");
  if (!text) return nullptr;  // Resources warned
  return FromBytes(std::string(resourcePath), AssetType::DataAsset, std::move(*text));
}
