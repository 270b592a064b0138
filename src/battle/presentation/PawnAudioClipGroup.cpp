/*
 * Reads a set of sounds from JSON and picks clips from it. FromBytes and ReadInline both lead to
 * FromJson, whose helper readers throw a Fault carrying the position in the document; FromJson
 * turns that into one warning and a null result, so a caller gets a whole set or none. The
 * footstep lookups are separate and only read the finished lists.
 */
#include "battle/presentation/PawnAudioClipGroup.h"

#include <algorithm>

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using Json = nlohmann::ordered_json;

// Its message begins with the path inside the document, so that the warning reads like
// "name/hits/2: expects a sound with a name".
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

PawnAudioClipGroup::Sound ReadSound(const Json& j, const std::string& at) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    throw Fault(at + ": expects a sound with a name");
  float length = 0.0f;
  if (j.contains("length")) {
    const Json& l = j["length"];
    // The type test must come first: get on a non-number throws the JSON library's own exception,
    // which FromJson's handler for Fault does not catch.
    if (!l.is_number() || !std::isfinite(l.get<double>()) || l.get<double>() < 0.0 || l.get<double>() > 1e7)
      throw Fault(at + "/length: expects seconds, 0 or more");
    length = l.get<float>();
  }
  return std::make_shared<AudioClip>(j["name"].get<std::string>(), length);
}

// A missing key is an empty list, not a fault, but one malformed sound rejects the entire
// document.
std::vector<PawnAudioClipGroup::Sound> ReadSounds(const Json& j, const char* key, const std::string& at) {
  std::vector<PawnAudioClipGroup::Sound> sounds;
  if (!j.contains(key)) return sounds;
  const Json& list = j[key];
  const std::string path = at + "/" + key;
  if (!list.is_array()) throw Fault(path + ": expects a list");
  for (size_t i = 0; i < list.size(); ++i) sounds.push_back(ReadSound(list[i], path + "/" + std::to_string(i)));
  return sounds;
}

}  // namespace

PawnAudioClipGroup::Sound PawnAudioClipGroup::GetFootstepClip(GroundSurfaceType ground) const {
  for (const FootstepAudio& step : steps) {
    if (step.ground != ground) continue;
    // Tested before the draw, since an empty list has no valid index. The search also ends here: a
    // later entry for the same ground is not tried.
    if (step.clips.empty()) return nullptr;
    return step.clips[static_cast<size_t>(Random::Range(0, static_cast<int>(step.clips.size())))];
  }
  return nullptr;
}

PawnAudioClipGroup::Sound PawnAudioClipGroup::GetFootstepClip(GroundSurfaceType ground, float roll) const {
  for (const FootstepAudio& step : steps) {
    if (step.ground == ground) return Pick(step.clips, roll);
  }
  return nullptr;
}

PawnAudioClipGroup::Sound PawnAudioClipGroup::Pick(const std::vector<Sound>& list, float roll) {
  if (list.empty()) return nullptr;
  const auto n = list.size();
  // A negative or NaN roll takes the first, one of 1 or more the last.
  const size_t index = roll >= 0.0f ? static_cast<size_t>(std::min(roll, 1.0f) * static_cast<float>(n)) : 0;
  // With three sounds a roll of 0.5 gives 1.5, so index 1; a roll of 1 gives 3, which is brought
  // back to 2.
  return list[index < n ? index : n - 1];
}

std::shared_ptr<PawnAudioClipGroup> PawnAudioClipGroup::FromJson(const std::string& name, const Json& json) {
  auto group = std::make_shared<PawnAudioClipGroup>(name);
  try {
    if (!json.is_object()) throw Fault(": expects an object");
    if (json.contains("steps")) {
      const Json& steps = json["steps"];
      if (!steps.is_array()) throw Fault("/steps: expects a list");
      for (size_t i = 0; i < steps.size(); ++i) {
        const std::string at = "/steps/" + std::to_string(i);
        const Json& s = steps[i];
        // Each test guards the next, and the range is checked on 64 bits so that a large number is
        // refused before the cast to 32 bits could wrap it into range.
        if (!s.is_object() || !s.contains("ground") || !s["ground"].is_number_integer() ||
            s["ground"].get<int64_t>() < 0 || s["ground"].get<int64_t>() > 7)
          throw Fault(at + "/ground: expects a ground surface from 0 to 7");
        group->steps.push_back(
            {static_cast<GroundSurfaceType>(s["ground"].get<int32_t>()), ReadSounds(s, "clips", at)});
      }
    }
    group->footsteps = ReadSounds(json, "footsteps", "");
    // Without this key defaultStep stays null.
    if (json.contains("defaultStep")) group->defaultStep = ReadSound(json["defaultStep"], "/defaultStep");
    group->whooshes = ReadSounds(json, "whooshes", "");
    group->hits = ReadSounds(json, "hits", "");
    group->ultraBlink = ReadSounds(json, "ultraBlink", "");
  } catch (const Fault& fault) {
    Log::Warning("PawnAudioClipGroup {0}{1}", name, fault.what());
    return nullptr;
  }
  return group;
}

std::shared_ptr<PawnAudioClipGroup> PawnAudioClipGroup::FromBytes(const std::string& name, AssetType type,
                                                                  std::string bytes) {
  if (type != AssetType::DataAsset) {
    Log::Warning("asset {0} is a {1}, not a sound set", name, AssetTypeName(type));
    return nullptr;
  }
  // With exceptions off, broken JSON yields a discarded value, which is not an object, so FromJson
  // reports it like any other wrong document.
  return FromJson(name, Json::parse(bytes, nullptr, /*allow_exceptions=*/false));
}

void PawnAudioClipGroup::ReadInline(const Json& json, const std::string& owner,
                                    std::shared_ptr<const PawnAudioClipGroup>& clips, std::string& authored) {
  // The text is kept even if parsing then fails, so WriteInline still returns what was authored.
  // JSON null clears both outputs.
  authored = json.is_null() ? std::string() : json.dump();
  clips = json.is_null() ? nullptr : FromJson(owner + " clips", json);
}

Json PawnAudioClipGroup::WriteInline(const std::string& authored) {
  // Empty text can stand for null because a dumped value has at least one character.
  return authored.empty() ? Json() : Json::parse(authored);
}
