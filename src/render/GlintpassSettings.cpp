/*
 * Builds a settings asset from JSON text, taking defaults for absent keys and refusing the whole
 * asset on the first malformed one. Load and FromBytes both end in FromJson, which runs one small
 * reader per key. The readers share a contract: true means read or absent, false means the error
 * text is filled, and their output is then not to be used.
 */
#include "render/GlintpassSettings.h"

#include <cmath>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace Glintpass {

namespace {

using Json = nlohmann::ordered_json;

// An absent key keeps the default already in out. A number that is not finite is ignored the same
// way and is not an error; only a value of the wrong kind fails.
bool ReadFloat(const Json& json, const char* key, float& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  float v = 0.0f;
  if (!ReadPropertyValue(*it, v, error)) return false;
  if (std::isfinite(v)) out = v;
  return true;
}

bool ReadMixer(const Json& json, const char* key, PerChannelMixer& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  glm::vec3 v{0.0f};
  if (!ReadPropertyValue(*it, v, error)) return false;
  // Each channel is judged alone, so one that is not finite keeps its default while the others are
  // taken.
  if (std::isfinite(v.x)) out.red = v.x;
  if (std::isfinite(v.y)) out.green = v.y;
  if (std::isfinite(v.z)) out.blue = v.z;
  return true;
}

bool ReadColor(const Json& json, const char* key, glm::vec4& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  glm::vec4 v{0.0f};
  if (!ReadPropertyValue(*it, v, error)) return false;
  for (int i = 0; i < 4; ++i)
    if (std::isfinite(v[i])) out[i] = v[i];
  return true;
}

// Keys [time, value] (tangents 0) or [time, value, in, out]; at least one.
bool ReadCurve(const Json& json, const char* key, AnimationCurve& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  // An empty list is refused rather than read as a curve without keys.
  if (!it->is_array() || it->empty()) {
    error = "expects a list of keys [time, value] or [time, value, inTangent, outTangent]";
    return false;
  }
  // Filled apart from out and moved there at the end, so a bad key halfway leaves the default
  // curve whole.
  AnimationCurve curve;
  for (const Json& k : *it) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      error = "expects each key as [time, value] or [time, value, inTangent, outTangent]";
      return false;
    }
    float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < k.size(); ++i) {
      // A two-number key leaves both tangents at the 0 set above: [0.5, 0.8] becomes {0.5, 0.8, 0,
      // 0}.
      if (!ReadPropertyValue(k[i], f[i], error)) return false;
      // A key that is not a number is no key; a bad tangent is flat.
      if (!std::isfinite(f[i]) && i < 2) {
        error = "expects finite key times and values";
        return false;
      }
      if (!std::isfinite(f[i])) f[i] = 0.0f;
    }
    curve.AddKey({f[0], f[1], f[2], f[3]});
  }
  out = std::move(curve);
  return true;
}

// {"octaves": [{"amplitude": a, "frequency": f}, ...], "absolute": false}, or null for none.
bool ReadProfile(const Json& json, const char* key, std::optional<SinNoiseProfile>& out, std::string& error) {
  auto it = json.find(key);
  // Null and an absent key both leave out as it was, which for new settings means no profile.
  if (it == json.end() || it->is_null()) return true;
  if (!it->is_object()) {
    error = "expects {\"octaves\": [{\"amplitude\": a, \"frequency\": f}], \"absolute\": false} or null";
    return false;
  }
  SinNoiseProfile profile;
  if (auto octaves = it->find("octaves"); octaves != it->end()) {
    if (!octaves->is_array()) {
      error = "expects \"octaves\" as a list";
      return false;
    }
    // A given list replaces the profile's starting octaves instead of adding to them, and an empty
    // list leaves none. Without the key the starting octaves stay.
    profile.octaves.clear();
    for (const Json& o : *octaves) {
      if (!o.is_object()) {
        error = "expects each octave as {\"amplitude\": a, \"frequency\": f}";
        return false;
      }
      SinNoiseProfile::Octave octave;
      // An octave may omit either number and keeps that default.
      if (!ReadFloat(o, "amplitude", octave.amplitude, error) || !ReadFloat(o, "frequency", octave.frequency, error))
        return false;
      profile.octaves.push_back(octave);
    }
  }
  if (auto absolute = it->find("absolute"); absolute != it->end())
    if (!ReadPropertyValue(*absolute, profile.absolute, error)) return false;
  out = std::move(profile);
  return true;
}

}  // namespace

// The default curve is the straight line from (0, 0) to (1, 1): both keys have tangents of 1, the
// slope of that line, so luminance 0.5 maps to 0.5.
GlintpassSettings::GlintpassSettings(std::string name)
    : Asset(std::move(name)), lumaCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}} {}

std::shared_ptr<GlintpassSettings> GlintpassSettings::FromJson(const std::string& name, std::string_view text) {
  // With exceptions off, broken text yields a discarded value, which is no object and so falls
  // into the warning below.
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    Log::Warning("GlintpassSettings {0}: expects a JSON object", name);
    return nullptr;
  }
  auto s = std::make_shared<GlintpassSettings>(name);
  std::string error;
  struct FloatField {
    const char* key;
    float GlintpassSettings::*field;
  };
  // Pairs each key with a pointer to its member, so a new plain number needs only a line here.
  static constexpr FloatField kFloats[] = {
      {"bloomThreshold", &GlintpassSettings::bloomThreshold},
      {"bloomIntensity", &GlintpassSettings::bloomIntensity},
      {"gammaCompressionPower", &GlintpassSettings::gammaCompressionPower},
      {"hdrMaxIntensity", &GlintpassSettings::hdrMaxIntensity},
      {"hueShift", &GlintpassSettings::hueShift},
      {"saturation", &GlintpassSettings::saturation},
      {"contrast", &GlintpassSettings::contrast},
      {"brightness", &GlintpassSettings::brightness},
      {"brightnessFlick", &GlintpassSettings::brightnessFlick},
      {"vignetteBeginRadius", &GlintpassSettings::vignetteBeginRadius},
      {"vignetteExpandRadius", &GlintpassSettings::vignetteExpandRadius},
  };
  // Holds the key being read, so the warning can name the one that failed.
  const char* member = "";
  bool ok = true;
  for (const FloatField& f : kFloats) {
    member = f.key;
    // Assigns ok and tests it at once; the loop stops with member still naming the bad key.
    if (!(ok = ReadFloat(json, f.key, (*s).*f.field, error))) break;
  }
  // Once a read has failed, the later steps do nothing, so member and error keep describing the
  // first failure.
  auto step = [&](const char* key, auto&& read) {
    if (!ok) return;
    member = key;
    ok = read(key);
  };
  step("outRed", [&](const char* k) { return ReadMixer(json, k, s->outRed, error); });
  step("outGreen", [&](const char* k) { return ReadMixer(json, k, s->outGreen, error); });
  step("outBlue", [&](const char* k) { return ReadMixer(json, k, s->outBlue, error); });
  step("vignetteColor", [&](const char* k) { return ReadColor(json, k, s->vignetteColor, error); });
  step("lumaCurve", [&](const char* k) { return ReadCurve(json, k, s->lumaCurve, error); });
  step("hueShiftDynamic", [&](const char* k) { return ReadProfile(json, k, s->hueShiftDynamic, error); });
  step("brightnessDynamic", [&](const char* k) { return ReadProfile(json, k, s->brightnessDynamic, error); });
  // The partly filled object is dropped here, so callers get either complete settings or null.
  if (!ok) {
    Log::Warning("GlintpassSettings {0}: /{1}: {2}", name, member, error);
    return nullptr;
  }
  return s;
}

std::shared_ptr<GlintpassSettings> GlintpassSettings::FromBytes(const std::string& name, AssetType type,
                                                                std::string bytes) {
  if (type != AssetType::DataAsset && type != AssetType::Text) {
    Log::Warning("GlintpassSettings {0}: not a data asset", name);
    return nullptr;
  }
  return FromJson(name, bytes);
}

// Parses anew on each call, so two loads of one path give separate objects. The asset's name is
// the path without ".json", which lets the settings property write back a path it can load again.
std::shared_ptr<GlintpassSettings> GlintpassSettings::Load(std::string_view resourcePath) {
  const std::string path(resourcePath);
  std::optional<std::string> text = Resources::LoadText(path + ".json");  // warns when missing
  if (!text) return nullptr;
  return FromJson(path, *text);
}

}  // namespace Glintpass
