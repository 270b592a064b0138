/*
 * Turns JSON text into particle settings in three steps: Load and FromBytes obtain the text,
 * FromJson parses it and clamps the counts, and Parse hands the members one after another to a
 * small reader for their kind of value. The readers share one contract: an absent key returns true
 * and leaves the field at its default, while a value of the wrong shape returns false, with error
 * as the place for the reason. Parse adds the member's name, and FromJson joins both into one
 * warning and returns null, dropping the half-filled object.
 */
#include "render/VectorFieldParticleEmitterInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Resources.h"

namespace {

using Json = nlohmann::ordered_json;

// A finite number, or the fallback (NaN and infinities in data read as not given).
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

bool ReadFloat(const Json& json, const char* key, float& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  float v = 0.0f;
  if (!ReadPropertyValue(*it, v, error)) return false;
  // A value that converts but is not finite leaves the field as it was, so its default survives;
  // ranges and vectors fall back to 0 instead.
  out = Finite(v, out);
  return true;
}

// Checks no bounds: FromJson clamps the three integer members once parsing has succeeded.
bool ReadInt(const Json& json, const char* key, int32_t& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  int v = 0;
  if (!ReadPropertyValue(*it, v, error)) return false;
  out = v;
  return true;
}

bool ReadBool(const Json& json, const char* key, bool& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  return ReadPropertyValue(*it, out, error);
}

bool ReadRange(const Json& json, const char* key, glm::vec2& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  glm::vec2 v{0.0f};
  if (!ReadPropertyValue(*it, v, error)) return false;
  // The two ends fall back separately, and to 0 rather than to the field's default: a
  // startRotation with an infinite first end and 180 as the second reads [0, 180], not [-180,
  // 180].
  out = {Finite(v.x, 0.0f), Finite(v.y, 0.0f)};
  return true;
}

bool ReadVector(const Json& json, const char* key, glm::vec3& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  glm::vec3 v{0.0f};
  if (!ReadPropertyValue(*it, v, error)) return false;
  out = {Finite(v.x, 0.0f), Finite(v.y, 0.0f), Finite(v.z, 0.0f)};
  return true;
}

bool ReadColor(const Json& json, const char* key, Color32& out, std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  glm::vec4 v{1.0f};
  if (!ReadPropertyValue(*it, v, error)) return false;
  // A channel that is not finite reads 1, so (0.5, infinity, 0, 1) becomes (0.5, 1, 0, 1).
  out = Color32::From(glm::vec4(Finite(v.x, 1.0f), Finite(v.y, 1.0f), Finite(v.z, 1.0f), Finite(v.w, 1.0f)));
  return true;
}

// An enumeration by name or number; an unknown one is refused.
template <class E>
bool ReadEnum(const Json& json, const char* key, std::initializer_list<std::pair<const char*, E>> names, E& out,
              std::string& error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  for (const auto& [name, value] : names) {
    // The kind is tested before get, which throws on a mismatch that nothing here catches. Names
    // must match exactly and numbers must be written as integers: for "method", 1 and
    // "FixedLocation" match, while 2, 1.0 and "fixedlocation" do not.
    if ((it->is_string() && it->get<std::string>() == name) ||
        (it->is_number_integer() && it->get<int64_t>() == static_cast<int64_t>(value))) {
      out = value;
      return true;
    }
  }
  error = "expects one of its names or numbers";
  return false;
}

// Gathers both lists locally and calls SetKeys at the end, so a faulty entry leaves the gradient
// as it was. A list left out is passed on empty.
bool ReadGradient(const Json& json, Gradient& out, std::string& error) {
  auto it = json.find("colorOverTime");
  if (it == json.end()) return true;
  if (!it->is_object()) {
    error = "expects an object with colors and alphas";
    return false;
  }
  std::vector<Gradient::ColorKey> colors;
  std::vector<Gradient::AlphaKey> alphas;
  if (auto c = it->find("colors"); c != it->end()) {
    if (!c->is_array()) {
      error = "/colors: expects a list";
      return false;
    }
    for (const auto& key : *c) {
      glm::vec4 color{1.0f};
      float time = 0.0f;
      // contains has to come before key["color"], because operator[] on a const object requires
      // the key to exist. The colour is mandatory; a missing time reads 0.
      if (!key.is_object() || !key.contains("color") || !ReadPropertyValue(key["color"], color, error) ||
          !ReadFloat(key, "time", time, error)) {
        // The list's name goes in front, so the warning reads as a path below colorOverTime. The
        // inner reason is added when a reader gave one; an entry that is not an object has none.
        error = "/colors: expects {\"color\", \"time\"} entries" + (error.empty() ? "" : ": " + error);
        return false;
      }
      colors.push_back({glm::vec3(color), Finite(time, 0.0f)});
    }
  }
  if (auto a = it->find("alphas"); a != it->end()) {
    if (!a->is_array()) {
      error = "/alphas: expects a list";
      return false;
    }
    for (const auto& key : *a) {
      float alpha = 1.0f;
      float time = 0.0f;
      // Both members may be absent here: an empty object is a key of alpha 1 at time 0.
      if (!key.is_object() || !ReadFloat(key, "alpha", alpha, error) || !ReadFloat(key, "time", time, error)) {
        error = "/alphas: expects {\"alpha\", \"time\"} entries" + (error.empty() ? "" : ": " + error);
        return false;
      }
      alphas.push_back({alpha, Finite(time, 0.0f)});
    }
  }
  out.SetKeys(std::move(colors), std::move(alphas));
  return true;
}

bool ReadMaterial(const std::string& name, const Json& json, std::shared_ptr<Material>& out, std::string& error) {
  auto it = json.find("particleMaterial");
  if (it == json.end()) return true;
  if (it->is_string()) {
    // The result is true whatever Load gives back, so a missing material does not refuse the rest
    // of the settings.
    out = Material::Load(it->get<std::string>());  // warns when missing
    return true;
  }
  if (it->is_object()) {
    // The nested object is written out as text again because FromBytes takes bytes; ordered_json
    // keeps its members in the order of the document. The derived name ties the material's
    // warnings to this emitter.
    out = Material::FromBytes(name + " material", AssetType::Material, it->dump());  // warns when faulty
    return true;
  }
  error = "expects a material's resource path or a material object";
  return false;
}

// Stops at the first member that fails, with the earlier ones already written to e. A new setting
// needs its key twice, once for the warning and once for the lookup, and a default in the class
// for documents without it.
bool Parse(VectorFieldParticleEmitterInfo& e, const Json& json, std::string& member, std::string& error) {
  // The reader has already run when this is called, since its result is the argument. As && then
  // skips the remaining readers, member and error describe the same failure: with emitRate and
  // tileX both malformed, emitRate alone is reported.
  const auto at = [&](const char* key, bool ok) {
    if (!ok) member = key;
    return ok;
  };
  return at("maxParticles", ReadInt(json, "maxParticles", e.maxParticles, error)) &&
         at("emitRate", ReadFloat(json, "emitRate", e.emitRate, error)) &&
         at("method", ReadEnum(json, "method",
                               {{"FrustumBound", ParticleEmitMethod::FrustumBound},
                                {"FixedLocation", ParticleEmitMethod::FixedLocation}},
                               e.method, error)) &&
         at("shape", ReadEnum(json, "shape", {{"Box", ParticleEmitShape::Box}, {"Cone", ParticleEmitShape::Cone}},
                              e.shape, error)) &&
         at("frustumMinDepth", ReadFloat(json, "frustumMinDepth", e.frustumMinDepth, error)) &&
         at("frustumMaxDepth", ReadFloat(json, "frustumMaxDepth", e.frustumMaxDepth, error)) &&
         at("lifetime", ReadRange(json, "lifetime", e.lifetime, error)) &&
         at("color0", ReadColor(json, "color0", e.color0, error)) &&
         at("color1", ReadColor(json, "color1", e.color1, error)) &&
         at("startSize", ReadRange(json, "startSize", e.startSize, error)) &&
         at("startSpeed", ReadRange(json, "startSpeed", e.startSpeed, error)) &&
         at("startAngularSpeed", ReadRange(json, "startAngularSpeed", e.startAngularSpeed, error)) &&
         at("negateAngularSpeedRandomly",
            ReadBool(json, "negateAngularSpeedRandomly", e.negateAngularSpeedRandomly, error)) &&
         at("acceleration", ReadRange(json, "acceleration", e.acceleration, error)) &&
         at("startRotation", ReadRange(json, "startRotation", e.startRotation, error)) &&
         at("rotateAlongMovement", ReadBool(json, "rotateAlongMovement", e.rotateAlongMovement, error)) &&
         at("tileX", ReadInt(json, "tileX", e.tileX, error)) && at("tileY", ReadInt(json, "tileY", e.tileY, error)) &&
         at("externalForce", ReadVector(json, "externalForce", e.externalForce, error)) &&
         at("drag", ReadFloat(json, "drag", e.drag, error)) &&
         at("colorOverTime", ReadGradient(json, e.colorOverTime, error)) &&
         at("particleMaterial", ReadMaterial(e.name(), json, e.particleMaterial, error));
}

}  // namespace

std::shared_ptr<VectorFieldParticleEmitterInfo> VectorFieldParticleEmitterInfo::FromJson(const std::string& name,
                                                                                         std::string_view text) {
  // With exceptions off, a syntax error yields a discarded value, which is not an object either,
  // so broken text and a valid non-object end in the same warning.
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_object()) {
    Log::Warning("VectorFieldParticleEmitterInfo {0}: expects a JSON object", name);
    return nullptr;
  }
  auto info = std::make_shared<VectorFieldParticleEmitterInfo>(name);
  std::string member;
  std::string error;
  if (!Parse(*info, json, member, error)) {
    Log::Warning("VectorFieldParticleEmitterInfo {0}: /{1}: {2}", name, member, error);
    return nullptr;
  }
  // Counts that size the pools and the sprite sheet stay where arrays and divisions hold.
  info->maxParticles = std::clamp(info->maxParticles, 0, kMaxParticlesLimit);
  // std::clamp would hand a NaN through unchanged; ReadFloat has already kept non-finite values
  // out. A rate of -5 becomes 0 and 2e6 becomes 1e6.
  info->emitRate = std::clamp(info->emitRate, 0.0f, kMaxEmitRate);
  // The lower bound is 1 because these are divisors of the sheet: 0 becomes 1, and 5000 becomes
  // 1024.
  info->tileX = std::clamp(info->tileX, 1, 1024);
  info->tileY = std::clamp(info->tileY, 1, 1024);
  return info;
}

std::shared_ptr<VectorFieldParticleEmitterInfo> VectorFieldParticleEmitterInfo::FromBytes(const std::string& name,
                                                                                          AssetType type,
                                                                                          std::string bytes) {
  if (type != AssetType::DataAsset && type != AssetType::Text) {
    Log::Warning("VectorFieldParticleEmitterInfo {0}: not a data asset", name);
    return nullptr;
  }
  return FromJson(name, bytes);
}

std::shared_ptr<VectorFieldParticleEmitterInfo> VectorFieldParticleEmitterInfo::Load(std::string_view resourcePath) {
  // The path without its extension also serves as the asset's name, so warnings show what the
  // caller asked for.
  const std::string path(resourcePath);
  std::optional<std::string> text = Resources::LoadText(path + ".json");  // warns when missing
  if (!text) return nullptr;
  return FromJson(path, *text);
}
